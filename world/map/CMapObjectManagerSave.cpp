// The map section of the game save: every cell record, the road layer with a one-cell border,
// the stations and the terrain pieces. Objects are not stored; staged loading rebuilds them.
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Tilemap.h"
#include "game/CSceneManager.h"
#include "world/map/CBlockCombine.h"
#include "world/map/CMapObjectManager.h"

using CMemoryStream = lib::libdef::CMemoryStream;
using eOBJIDX = CMapObjectManagerDefs::eOBJIDX;

namespace {

constexpr std::int32_t kCellRecordSize = 20;
constexpr std::int32_t kPieceHeaderSize = 28;
constexpr std::int32_t kJitter = 2500;

// A piece turns in quarter turns; its model's yaw reads back with float noise (89.99999
// for 90), so the nearest quarter turn is what is meant, written and read alike.
float QuarterTurn(const float yaw) {
    const auto quarters = static_cast<std::int32_t>(std::lround(yaw / 90.0f));
    return static_cast<float>(((quarters % 4) + 4) % 4 * 90);
}

// A saved yaw must be a number within a turn (a little float noise either side allowed).
bool IsSavedYaw(const float yaw) {
    return std::isfinite(yaw) && yaw > -1.0f && yaw < 361.0f;
}

// The head of a terrain piece's record, walked alike for writing and reading.
struct sPieceHead {
    CTerrainObject::eTYPE kind = CTerrainObject::eTYPE::NONE;
    std::int32_t number = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    float rot = 0.0f;
    CTerrainObject::eHIDDENLANDMARKTYPE hiddenType = CTerrainObject::eHIDDENLANDMARKTYPE::NONE;
    CTerrainObject::eHIDDENAREA hiddenArea = CTerrainObject::eHIDDENAREA::NONE;

    void SaveLoad(CMemoryStream& stream, const CMemoryStream::eTYPE type) {
        CTerrainObject::ReadorWrite(stream, kind, type);
        stream.ReadorWrite(number, type);
        stream.ReadorWrite(x, type);
        stream.ReadorWrite(y, type);
        stream.ReadorWrite(rot, type);
        CTerrainObject::ReadorWrite(stream, hiddenType, type);
        CTerrainObject::ReadorWrite(stream, hiddenArea, type);
    }
};

}  // namespace

void CMapObjectManager::CMapObject::SaveLoad(CMemoryStream& stream, const CMemoryStream::eTYPE type) {
    stream.ReadorWrite(m_ObjIdx, type);
    stream.ReadorWrite(m_RailLandRef, type);
    stream.ReadorWrite(m_StaitionMapObjectIdx, type);
    stream.ReadorWrite(m_PassengerNum, type);
    stream.ReadorWrite(m_PrefabNo, type);
    stream.ReadorWrite(m_bCargoBase, type);
    stream.ReadorWrite(m_bCreateObject, type);
    stream.ReadorWrite(m_OffsetPosX, type);
    stream.ReadorWrite(m_OffsetPosY, type);
    stream.ReadorWrite(m_BaseRot, type);
}

bool CMapObjectManager::CMapObject::Load(CMemoryStream& stream, const std::int32_t index) {
    *this = CMapObject{};
    SaveLoad(stream, CMemoryStream::eTYPE::READ);
    const CMapObjectManager* manager = CMapObjectManager::Instance();
    const std::int32_t width = manager != nullptr ? manager->m_Width : 0;
    const auto cells = manager != nullptr ? static_cast<std::int32_t>(manager->m_ObjectArray.size()) : 0;
    if (width > 0) {
        m_X = static_cast<std::int16_t>(index % width);
        m_Y = static_cast<std::int16_t>(index / width);
    }
    if (stream.IsFailed()) return false;
    const CObjectParam& table = manager != nullptr ? manager->ObjectParam() : CObjectParam::Get();
    const bool ok = [&] {
        if (m_ObjIdx < -1 || m_ObjIdx >= static_cast<std::int32_t>(table.m_Param.size())) return false;
        if (m_RailLandRef < 0 || m_PassengerNum < 0 || m_PrefabNo < 0) return false;
        if (m_StaitionMapObjectIdx < -1 || m_StaitionMapObjectIdx >= cells) return false;
        if (m_OffsetPosX < -kJitter || m_OffsetPosX >= kJitter) return false;
        if (m_OffsetPosY < -kJitter || m_OffsetPosY >= kJitter) return false;
        return m_BaseRot >= 0 && m_BaseRot <= 3;
    }();
    if (!ok) {
        stream.Fail();
        return false;
    }
    if (m_ObjIdx >= 0) m_Param = table.m_Param[static_cast<std::size_t>(m_ObjIdx)];
    // An object to build must name one of its row's templates.
    const auto names = static_cast<std::int32_t>(m_Param.m_PrefabNameArray.size());
    if (m_bCreateObject && names > 0 && m_PrefabNo >= names) {
        stream.Fail();
        return false;
    }
    return true;
}

void CMapObjectManager::LoadMapObject(CMemoryStream& stream, const std::int32_t index) {
    if (index < 0 || index >= static_cast<std::int32_t>(m_ObjectArray.size())) {
        stream.Fail();
        return;
    }
    m_ObjectArray[static_cast<std::size_t>(index)].Load(stream, index);
}

void CMapObjectManager::SaveLoad(CMemoryStream& stream, const CMemoryStream::eTYPE type) {
    // Sizing passes walk the written form, so they never touch the map.
    if (type != CMemoryStream::eTYPE::READ) {
        auto n = static_cast<std::int32_t>(m_ObjectArray.size());
        stream.ReadorWrite(n, type);
        const CSceneManager* scene = CSceneManager::Instance();
        const bool bVelmo = scene != nullptr && scene->Mode() == CSceneManager::eMODE::VELMO &&
                            m_BackupObjectArray.size() == m_ObjectArray.size();
        // A save made while planning keeps the map as it was before the plan.
        std::vector<CMapObject>& cells = bVelmo ? m_BackupObjectArray : m_ObjectArray;
        for (CMapObject& cell : cells)
            cell.SaveLoad(stream, type);
        for (std::int32_t y = -1; y <= m_Height; ++y)
            for (std::int32_t x = -1; x <= m_Width; ++x) {
                bool bRoad = IsRoad(x, y);
                stream.ReadorWrite(bRoad, type);
            }
        WriteStaitions(stream, type);
        const std::vector<CTerrainObject*> list = TerrainList();
        auto pieces = static_cast<std::int32_t>(list.size());
        stream.ReadorWrite(pieces, type);
        for (CTerrainObject* piece : list) {
            const engine::Transform& t = piece->GetTransform();
            const engine::Object* model = piece->TerrainObject();
            sPieceHead head;
            head.kind = piece->Type();
            head.number = piece->TerrainNo();
            head.x = static_cast<std::int32_t>(t.Position().x);
            head.y = static_cast<std::int32_t>(-t.Position().z);
            head.rot = QuarterTurn((model != nullptr ? model->GetTransform() : t).EulerAngles().y);
            head.hiddenType = piece->HiddenLandmarkType();
            head.hiddenArea = piece->HiddenArea();
            head.SaveLoad(stream, type);
            piece->SaveLoadParamter(stream, type);
        }
        return;
    }

    // The grid was sized by the scene record just read: the section must match it.
    const std::int32_t width = m_Width;
    const std::int32_t height = m_Height;
    std::int32_t n = 0;
    stream.ReadorWriteCount(n, type, kCellRecordSize);
    if (stream.IsFailed()) return;
    if (width <= 0 || height <= 0 || n != width * height) {
        stream.Fail();
        return;
    }
    for (const auto& layer : {m_RoadTilemap, m_RoadTilemap_House, m_RoadTilemap_Object})
        if (engine::Tilemap* t = layer.Get()) t->ClearAllTiles();
    m_AnimMapObjectList.clear();
    for (CMapObject& cell : m_ObjectArray)
        cell.DestroyGameObject();
    m_ObjectArray.assign(static_cast<std::size_t>(n), CMapObject{});
    for (std::int32_t i = 0; i < n; ++i) {
        LoadMapObject(stream, i);
        if (stream.IsFailed()) return;
    }
    m_BackupObjectArray.assign(static_cast<std::size_t>(n), CMapObject{});

    const std::int32_t roadBits = (width + 2) * (height + 2);
    if (stream.Remaining() < static_cast<std::size_t>(roadBits)) {
        stream.Fail();
        return;
    }
    for (std::int32_t y = -1; y <= height; ++y)
        for (std::int32_t x = -1; x <= width; ++x) {
            bool bRoad = false;
            stream.ReadorWrite(bRoad, type);
            // The saved layer as it was: a road laid before a rail or a span end came stays.
            if (bRoad) PaintRoad(x, y);
        }

    if (!ReadStaitions(stream)) return;
    std::int32_t pieces = 0;
    stream.ReadorWriteCount(pieces, type, kPieceHeaderSize);
    if (stream.IsFailed()) return;
    // The cells already hold the pieces' rows and counts: the pieces are made without writing them.
    ClearTerrain();
    for (std::int32_t i = 0; i < pieces; ++i) {
        sPieceHead head;
        head.SaveLoad(stream, type);
        if (stream.IsFailed()) return;
        if (!IsSavedYaw(head.rot)) {
            stream.Fail();
            return;
        }
        CTerrainObject* piece = CreateTerrain(head.kind, head.number, head.x, head.y, QuarterTurn(head.rot),
                                              false, head.hiddenType, head.hiddenArea);
        // A piece that cannot be re-created leaves its record unread: the section is refused.
        if (piece == nullptr) {
            stream.Fail();
            return;
        }
        piece->SaveLoadParamter(stream, type);
        if (stream.IsFailed()) return;
        if (head.hiddenType == CTerrainObject::eHIDDENLANDMARKTYPE::EVENT)
            piece->SetQuestionVisible(piece->DisplayDayNow() > 0);
    }
}
