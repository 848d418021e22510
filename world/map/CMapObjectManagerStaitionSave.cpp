// The stations' part of the map section: the count, then kind and axis ahead of each
// station's record. Records are read into staging copies and checked before any station
// is built, so a damaged save leaves no half-made station behind.
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "railway/stations/CStaition.h"
#include "world/map/CMapObjectManager.h"

using CMemoryStream = lib::libdef::CMemoryStream;
using eTYPE = CStaition::eTYPE;
using eSETTYPE = CStaition::eSETTYPE;

namespace {

constexpr std::int32_t kHeaderSize = 8;
// Far above anything a game reaches; a bigger level can only come from a damaged file.
constexpr std::int32_t kLvMax = 9999;

bool InRange(std::int32_t v, std::int32_t lo, std::int32_t hi) {
    return v >= lo && v <= hi;
}

bool IsSound(const CStaition& st, const eTYPE type, const eSETTYPE setType, const std::int32_t w,
             const std::int32_t h) {
    if (!InRange(static_cast<std::int32_t>(type), 0, static_cast<std::int32_t>(eTYPE::GOAL))) return false;
    if (setType != eSETTYPE::HORIZONTAL && setType != eSETTYPE::VERTICAL) return false;
    if (!InRange(st.m_Lv, 0, kLvMax)) return false;
    if (!InRange(st.m_X, 0, w - 1) || !InRange(st.m_Y, 0, h - 1)) return false;
    if (!InRange(st.m_Rx, 0, w - 1) || !InRange(st.m_Ry, 0, h - 1)) return false;
    // The rail cell is one straight step from the centre.
    return std::abs(st.m_Rx - st.m_X) + std::abs(st.m_Ry - st.m_Y) == 1;
}

std::vector<std::uint8_t> RecordBytes(CStaition& st) {
    CMemoryStream out;
    st.SaveLoad(out, CMemoryStream::eTYPE::WRITE);
    return out.ToBytes();
}

}  // namespace

void CMapObjectManager::WriteStaitions(CMemoryStream& stream, const CMemoryStream::eTYPE type) {
    std::vector<CStaition*> real;
    for (CStaition* st : m_StaitionList)
        if (st != nullptr && !st->m_bVStepDumy) real.push_back(st);
    auto count = static_cast<std::int32_t>(real.size());
    stream.ReadorWrite(count, type);
    for (CStaition* st : real) {
        eTYPE kind = st->m_Type;
        eSETTYPE axis = st->m_SetType;
        CStaition::ReadorWriteType(stream, kind, type);
        CStaition::ReadorWriteSetType(stream, axis, type);
        st->SaveLoad(stream, type);
    }
}

bool CMapObjectManager::ReadStaitions(CMemoryStream& stream) {
    const auto read = CMemoryStream::eTYPE::READ;
    std::int32_t count = 0;
    stream.ReadorWriteCount(count, read, kHeaderSize + CStaition::RECORD_SIZE);
    if (stream.IsFailed()) return false;
    if (count > GetStaitionMax()) {
        stream.Fail();
        return false;
    }
    struct sStaged {
        eTYPE kind = eTYPE::NONE;
        eSETTYPE axis = eSETTYPE::NONE;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<sStaged> staged(static_cast<std::size_t>(count));
    for (sStaged& s : staged) {
        CStaition::ReadorWriteType(stream, s.kind, read);
        CStaition::ReadorWriteSetType(stream, s.axis, read);
        auto copy = std::make_unique<CStaition>();
        copy->SaveLoad(stream, read);
        if (stream.IsFailed()) return false;
        if (!IsSound(*copy, s.kind, s.axis, m_Width, m_Height)) {
            stream.Fail();
            return false;
        }
        s.bytes = RecordBytes(*copy);
    }
    DeleteStaitionAll();
    for (const sStaged& s : staged) {
        CMemoryStream record(std::span<const std::uint8_t>(s.bytes));
        if (LoadStaition(record, s.kind, s.axis) == nullptr) {
            // Only a missing template gets here: take back what was built and refuse.
            DeleteStaitionAll();
            stream.Fail();
            return false;
        }
    }
    return true;
}

CStaition* CMapObjectManager::LoadStaition(CMemoryStream& stream, const eTYPE type, const eSETTYPE setType) {
    CStaition* st = CreateStaitionGameObject(type, false);
    if (st == nullptr) {
        stream.Fail();
        return nullptr;
    }
    st->SaveLoad(stream, CMemoryStream::eTYPE::READ);
    if (stream.IsFailed() || !IsSound(*st, type, setType, m_Width, m_Height)) {
        stream.Fail();
        engine::Object::Destroy(&st->GetObject());
        return nullptr;
    }
    st->m_Type = type;
    st->m_SetType = setType;
    // The catchments come with the cell records; only placement, collider, popups and the list.
    st->Setup();
    return st;
}
