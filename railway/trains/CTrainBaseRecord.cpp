// The car record of the fleet section of the game save. One routine writes and
// reads it; a read refuses values out of bounds by failing the stream.
#include <cmath>
#include <cstdlib>

#include "engine/core/Object.h"
#include "game/CSceneManager.h"
#include "railway/rail/CRailManager.h"
#include "railway/trains/CTrainBase.h"

namespace {

using CMemoryStream = lib::libdef::CMemoryStream;
using eTYPE = CMemoryStream::eTYPE;

// Cells of a car and of its path may lie off the map (the ring behind a start
// step near the edge), but never this far: keeps point arithmetic in range.
constexpr std::int32_t CELL_LIMIT = 1 << 16;

// Cells of the grid, when one is known.
std::int32_t GridCells() {
    if (const CSceneManager* scene = CSceneManager::Instance(); scene != nullptr && scene->Width() > 0)
        return scene->Width() * scene->Height();
    if (const CRailManager* rail = CRailManager::Instance(); rail != nullptr && rail->Width() > 0)
        return rail->Width() * rail->Height();
    return 0;
}

bool IsCell(const std::int32_t v) {
    return std::abs(static_cast<std::int64_t>(v)) <= CELL_LIMIT;
}

// -1 (none) or a cell index of the map.
bool IsMapIdx(const std::int32_t v) {
    const std::int32_t cells = GridCells();
    return v == -1 || (v >= 0 && (cells == 0 || v < cells));
}

class Reader {
  public:
    Reader(CMemoryStream& ms, const eTYPE type) : m_Ms(ms), m_Type(type) {}
    bool Reading() const { return m_Type == eTYPE::READ; }
    template <class T>
    void Field(T& v) {
        m_Ms.ReadorWrite(v, m_Type);
    }
    void Float(float& v) {
        m_Ms.ReadorWrite(v, m_Type);
        Check(std::isfinite(v));
    }
    void Cell(std::int32_t& v) {
        m_Ms.ReadorWrite(v, m_Type);
        Check(IsCell(v));
    }
    void MapIdx(std::int32_t& v) {
        m_Ms.ReadorWrite(v, m_Type);
        Check(IsMapIdx(v));
    }
    void Check(const bool ok) {
        if (Reading() && !ok) m_Ms.Fail();
    }
    CMemoryStream& Stream() { return m_Ms; }
    eTYPE Type() const { return m_Type; }

  private:
    CMemoryStream& m_Ms;
    eTYPE m_Type;
};

void PosBuffRecord(Reader& r, CTrainBase::sPosBuff& b) {
    r.Cell(b.m_X);
    r.Cell(b.m_Y);
    r.Cell(b.m_Nx);
    r.Cell(b.m_Ny);
    r.Float(b.m_Progress);
    r.Float(b.m_ProgressMax);
    r.Field(b.m_OldRailIdx);
    r.Field(b.m_bRev);
}

}  // namespace

void CTrainBase::ReadorWrite(CMemoryStream& memStream, eVEHICLETYPE& value, const CMemoryStream::eTYPE type) {
    auto raw = static_cast<std::int32_t>(value);
    memStream.ReadorWrite(raw, type);
    if (type != CMemoryStream::eTYPE::READ || memStream.IsFailed()) return;
    if (raw < 0 || raw > static_cast<std::int32_t>(eVEHICLETYPE::TOW)) {
        memStream.Fail();
        return;
    }
    value = static_cast<eVEHICLETYPE>(raw);
}

void CTrainBase::ReadorWrite(CMemoryStream& memStream, eSTOPPINGTYPE& value,
                             const CMemoryStream::eTYPE type) {
    auto raw = static_cast<std::int32_t>(value);
    memStream.ReadorWrite(raw, type);
    if (type != CMemoryStream::eTYPE::READ || memStream.IsFailed()) return;
    if (raw < 0 || raw > static_cast<std::int32_t>(eSTOPPINGTYPE::CHANGETOWNUM_TIMETABLE)) {
        memStream.Fail();
        return;
    }
    value = static_cast<eSTOPPINGTYPE>(raw);
}

void CTrainBase::SaveLoad(CMemoryStream& memStream, const CMemoryStream::eTYPE type) {
    SaveLoadBase(memStream, type);
}

void CTrainBase::SaveLoadBase(CMemoryStream& memStream, const CMemoryStream::eTYPE type) {
    // The game save reads in every mode but WRITE.
    const eTYPE t = type == eTYPE::WRITE ? eTYPE::WRITE : eTYPE::READ;
    Reader r(memStream, t);

    r.Field(m_Num);
    r.Field(m_TowNo);
    r.Check(m_TowNo >= 0 && m_TowNo <= 2);
    // A head runs with one or three cars; tow cars are made with a count of 0.
    r.Check(m_TowNo == 0 ? m_Num == 1 || m_Num == 3 : m_Num >= 0 && m_Num <= 3);
    ReadorWrite(memStream, m_VehicleType, t);
    // Car number 0 is the head and only the head: the ring below depends on it.
    r.Check((m_TowNo == 0) == (m_VehicleType == eVEHICLETYPE::TOP));

    engine::Vec3 pos = GetTransform().Position();
    float yaw = Yaw();
    r.Float(pos.x);
    r.Float(pos.y);
    r.Float(pos.z);
    r.Float(yaw);

    r.Cell(m_X);
    r.Cell(m_Y);
    r.Cell(m_Nx);
    r.Cell(m_Ny);
    r.Cell(m_InitX);
    r.Cell(m_InitY);
    r.Cell(m_InitNx);
    r.Cell(m_InitNy);
    r.Float(m_Progress);
    r.Float(m_ProgressMax);
    r.Field(m_OldRailIdx);
    r.Field(m_bStop);
    r.Field(m_bRev);
    r.Field(m_bChangeTowNumRev);
    ReadorWrite(memStream, m_StoppingType, t);
    r.Float(m_StaitionStoppingtime);
    r.MapIdx(m_WatchRailStopIdx);
    r.MapIdx(m_InitWatchRailStopIdx);
    r.Float(m_MoveSpdRate);
    r.Field(m_bSeStop);
    r.Field(m_StoppingTime);
    r.Float(m_MoveDistance);
    r.Float(m_RailStopRevAfterTime);
    r.Float(m_DotStaitionStopTime);
    r.Float(m_MoveDistanceFromPrevStaition);
    r.MapIdx(m_PrevStaitionMapIdx);
    r.MapIdx(m_StopStaitionMapIdx);
    r.Field(m_PassergerNum);
    r.Field(m_FactoryPassengerNum);
    r.Field(m_FacilityPassengerNum);
    r.Check(m_PassergerNum >= 0 && m_FactoryPassengerNum >= 0 && m_FacilityPassengerNum >= 0);
    r.Field(m_PosBuffCurrentIdx);
    r.Check(m_PosBuffCurrentIdx >= 0 && m_PosBuffCurrentIdx < POSBUFF_MAX);
    r.Field(m_PosBuffPushNum);
    r.Check(m_PosBuffPushNum >= 0 && m_PosBuffPushNum <= POSBUFF_MAX);
    r.Float(m_PosBuffRate);
    r.Field(m_LastIdx);
    r.Check(m_LastIdx >= 0 && m_LastIdx <= POSBUFF_MAX);
    // A bad car number ends the read here rather than reading a ring it has not.
    if (memStream.IsFailed()) return;
    if (m_TowNo == 0) {
        for (sPosBuff& b : m_PosBuffs)
            PosBuffRecord(r, b);
        PosBuffChanged();
    }
    for (std::int32_t* b : {&buff0, &buff1, &buff2, &buff3, &buff4, &buff5, &buff6, &buff7})
        r.Field(*b);

    if (r.Reading() && !memStream.IsFailed()) {
        GetTransform().SetPosition(pos);
        SetYaw(yaw);
    }
}

void CTrainBase::Load(CMemoryStream& memStream, const std::int32_t id, const eTRAINTYPE trainType,
                      const std::int32_t modelTowNo) {
    m_TrainType = trainType;
    m_Id = id;
    m_ModelTowNo = modelTowNo;
    SaveLoad(memStream, eTYPE::READ);
    SetupObject();
}
