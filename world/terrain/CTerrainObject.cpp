/*
 * Places a terrain piece or landmark on the map and runs the life of a hidden one. Setup turns the
 * piece, works out its bounds and, unless it is hidden, writes its cells to the map. For a hidden
 * piece, SetParamter starts a schedule that UpdateDay advances, CheckHiddenRandmark tests a cell
 * against it, and ShowHiddenLandmark finally writes the cells and ends the hidden state. Trains
 * coming near a landmark earn a bonus once per slot until the slots are cleared.
 */
#include "world/terrain/CTerrainObject.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "foundation/audio/CSoundManager.h"
#include "foundation/effects/CEffectInstance.h"
#include "foundation/effects/CEffectManager.h"
#include "foundation/effects/CEffectTargetMove.h"
#include "foundation/sprites/CSpriteManager.h"
#include "game/CCalcParam.h"
#include "game/CNavi.h"
#include "game/CSceneManager.h"
#include "railway/trains/CTrainBase.h"
#include "railway/trains/CTrainManager.h"
#include "world/map/CMapObjectManager.h"
#include "world/map/CNightObject.h"
#include "foundation/sprites/CPopupSprite.h"
#include "screens/windows/CGIndLandmarkDialog.h"

namespace {

bool Near(float a, float b) {
    return std::fabs(a - b) < 0.01f;
}

// Prefers the map manager's table and falls back to the shared one when there is no map. An index
// outside the table gives null, which callers treat as a piece without parameters.
const CObjectParamData* Row(std::int32_t idx) {
    const CMapObjectManager* map = CMapObjectManager::Instance();
    const CObjectParam& table = map != nullptr ? map->ObjectParam() : CObjectParam::Get();
    if (idx < 0 || idx >= static_cast<std::int32_t>(table.m_Param.size())) return nullptr;
    return &table.m_Param[static_cast<std::size_t>(idx)];
}

bool InMap(const CMapObjectManager& map, CTerrainObject::sGrid g) {
    return g.x >= 0 && g.y >= 0 && g.x < map.GridWidth() && g.y < map.GridHeight();
}

}  // namespace

// Turns a cell inside its 8 x 8 block, so results stay within 0 to 7. Cell (1, 2) becomes (5, 1)
// at 90 degrees, (6, 5) at 180 and (2, 6) at 270. Any other angle leaves it unchanged.
CTerrainObject::sGrid CTerrainObject::RotGrid(sGrid p, float rot) {
    if (Near(rot, 90.0f)) return {7 - p.y, p.x};
    if (Near(rot, 180.0f)) return {7 - p.x, 7 - p.y};
    if (Near(rot, 270.0f)) return {p.y, 7 - p.x};
    return p;
}

// Gives map cells: for a piece at (16, 24) turned by 90 degrees, local cell (1, 2) becomes (21,
// 25). An index past the list gives the piece's own cell.
CTerrainObject::sGrid CTerrainObject::GetRotGridList(std::size_t i, const std::vector<sGrid>& list) const {
    if (i >= list.size()) return {m_X, m_Y};
    const sGrid r = RotGrid(list[i], static_cast<float>(m_RotY));
    return {m_X + r.x, m_Y + r.y};
}

// The result stays local to the block, without m_X and m_Y added. An end of 0 picks the first
// point and any other value the second.
CTerrainObject::sGrid CTerrainObject::GetSpPoint(std::size_t i, std::int32_t end) const {
    if (i >= m_SpPointList.size()) return {};
    const sSpPoint& sp = m_SpPointList[i];
    const sGrid p = end == 0 ? sGrid{sp.m_X1, sp.m_Y1} : sGrid{sp.m_X2, sp.m_Y2};
    // Compared exactly: only whole quarter turns are stored in m_RotY.
    switch (m_RotY) {
        case 90:
            return {7 - p.y, p.x};
        case 180:
            return {7 - p.x, 7 - p.y};
        case 270:
            return {p.y, 7 - p.x};
        default:
            return p;
    }
}

void CTerrainObject::SetModelActive(bool active) {
    if (engine::Object* model = m_TerrainObject.Get()) model->SetActive(active);
    if (engine::Object* popup = m_PopupSprite.Get()) popup->SetActive(active);
}

void CTerrainObject::SetQuestionActive(bool active) {
    if (engine::Object* q = m_HiddenQuestionObject.Get()) q->SetActive(active);
}

// The order matters: the rotation is stored before the bounds are computed from it, the train box
// is taken before the hidden margin widens the bounds, and visibility is set last so that it also
// covers the popup made here.
void CTerrainObject::Setup(eTYPE type, std::int32_t terrainNo, std::int16_t objIdx, std::int32_t x,
                           std::int32_t z, float rot, bool bSetData, eHIDDENLANDMARKTYPE hiddenType,
                           eHIDDENAREA hiddenArea) {
    m_Type = type;
    m_TerrainNo = terrainNo;
    m_ObjIdx = objIdx;
    m_X = x;
    m_Y = z;
    m_HiddenLandmarkType = hiddenType;
    m_HiddenArea = hiddenArea;
    // A piece that may not turn keeps its old m_RotY, so its cells stay in step with its model.
    if (!m_bNotRot) {
        // The model turns about its own pivot, the middle of the piece.
        engine::Object* model = m_TerrainObject.Get();
        (model != nullptr ? model->GetTransform() : GetTransform())
            .SetLocalRotation(engine::Quat::Euler(0, rot, 0));
        m_RotY = static_cast<std::int32_t>(rot);
    }
    // A hidden piece leaves the map cells untouched, so they can still be built on until
    // ShowHiddenLandmark writes them.
    if (bSetData && !IsHidden()) SetData();

    // Bounds of the filled cells in map cells.
    const engine::Vec3 pos = GetTransform().Position();
    const std::int32_t wx = static_cast<std::int32_t>(pos.x);
    const std::int32_t wz = static_cast<std::int32_t>(pos.z);
    if (!m_FillGridList.empty()) {
        // Starting from the opposite extremes lets the first cell set both corners.
        m_Min = {std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::max()};
        m_Max = {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::min()};
        for (const sGrid& local : m_FillGridList) {
            const sGrid r = RotGrid(local, static_cast<float>(m_RotY));
            // World z runs against map y, hence the minus: at z = -24 a local y of 1 is map row
            // 25.
            const sGrid g{wx + r.x, r.y - wz};
            m_Min = {std::min(m_Min.x, g.x), std::min(m_Min.y, g.y)};
            m_Max = {std::max(m_Max.x, g.x), std::max(m_Max.y, g.y)};
        }
    } else {
        m_Min = m_Max = {m_X, m_Y};
    }
    // The sign change swaps the ends, so the largest map y gives the smallest z. Cells (16, 24) to
    // (19, 27) give x from 16 to 19.5 and z from -27.5 to -24. The box has no height.
    m_AABBMin = {static_cast<float>(m_Min.x), 0.0f, -(static_cast<float>(m_Max.y) + 0.5f)};
    m_AABBMax = {static_cast<float>(m_Max.x) + 0.5f, 0.0f, -static_cast<float>(m_Min.y)};

    if (m_HiddenArea != eHIDDENAREA::NONE) {
        const CMapObjectManager* map = CMapObjectManager::Instance();
        const std::string* prefab = map != nullptr ? map->GetQuestionPrefab(m_HiddenArea) : nullptr;
        const engine::Object* model = m_TerrainObject.Get();
        const engine::Vec3 at = model != nullptr ? model->GetTransform().Position() : pos;
        if (prefab != nullptr)
            m_HiddenQuestionObject =
                engine::Templates::Instantiate(*prefab, at, engine::Quat::Identity(), &GetObject());
        SetQuestionActive(m_HiddenLandmarkType != eHIDDENLANDMARKTYPE::ALWAYS);
        // Widens the area that IsArea accepts by two cells on each side. The box for trains was
        // set above and keeps the real footprint.
        m_Min = {m_Min.x - 2, m_Min.y - 2};
        m_Max = {m_Max.x + 2, m_Max.y + 2};
    }
    if (const CObjectParamData* row = Row(m_ObjIdx); row != nullptr && row->m_Popup != -1) {
        if (CGIndLandmarkDialog* landmark = CGIndLandmarkDialog::Instance()) {
            const engine::Object* model = m_TerrainObject.Get();
            const engine::Vec3 local =
                model != nullptr ? model->GetTransform().LocalPosition() : engine::Vec3{};
            CPopupSprite* popup = landmark->CreateLandMarkPopup(
                row->m_Popup, m_ObjIdx, local + engine::Vec3{0, row->m_PopupOffsetY, 1}, {}, &GetTransform());
            if (popup != nullptr) m_PopupSprite = engine::Ref<engine::Object>(&popup->GetObject());
        }
    }
    m_SpPointCount = static_cast<std::int32_t>(m_SpPointList.size());
    // Must follow the popup's creation, or the popup of a hidden landmark would not be switched
    // off with its model.
    SetModelActive(!IsHidden());
}

// Filled cells outside the map are skipped. Rail cells add a reference of 1 and tunnel cells add
// TUNNEL_LAND_REF, so the map can tell the two apart.
void CTerrainObject::SetData() {
    CMapObjectManager* map = CMapObjectManager::Instance();
    if (map == nullptr) return;
    for (std::size_t i = 0; i < m_FillGridList.size(); ++i) {
        const sGrid g = GetFillGrid(i);
        if (InMap(*map, g)) map->SetData(g.x, g.y, m_ObjIdx, false, false, false, true, false);
    }
    for (std::size_t i = 0; i < m_RailLandGridList.size(); ++i) {
        const sGrid g = GetRailLand(i);
        map->AddMapObjectRailLandRef(g.x, g.y, 1);
    }
    for (std::size_t i = 0; i < m_TunnelLandGridList.size(); ++i) {
        const sGrid g = GetTunnelLand(i);
        map->AddMapObjectRailLandRef(g.x, g.y, CMapObjectManager::TUNNEL_LAND_REF);
    }
}

// Starts a showing once the wait is over and the cells are free. If something stands there, the
// wait stays at 0 and UpdateDay tries again each day.
void CTerrainObject::NextDayCheck() {
    if (m_NextDayNow > 0 || IsFillGridObject()) return;
    m_DisplayDayNow = m_PeriodDay;
    SetNewDisplay();
}

// A start day of 0 can begin the first showing within this call. ALWAYS pieces have no schedule
// and ignore the values.
void CTerrainObject::SetParamter(std::int32_t startDay, std::int32_t periodDay, std::int32_t intervalDay) {
    if (m_HiddenLandmarkType == eHIDDENLANDMARKTYPE::ALWAYS) return;
    m_NextDayNow = startDay;
    m_PeriodDay = periodDay;
    m_IntervalDay = intervalDay;
    NextDayCheck();
    SetQuestionActive(m_DisplayDayNow > 0);
}

void CTerrainObject::SetNewDisplay() {
    m_bNewDisplayDay = true;
    if (CSceneManager* scene = CSceneManager::Instance())
        scene->orFLG(CSceneManager::FLAG::NEWHIDDENLANDMARK);
    SetQuestionActive(true);
}

// Returns false only on the day a showing ends. With start 2, period 3, interval 4 and free cells,
// the second call begins a showing of 3 days, the fifth ends it and returns false, and the ninth
// begins the next one.
bool CTerrainObject::UpdateDay() {
    if (m_HiddenLandmarkType != eHIDDENLANDMARKTYPE::EVENT) return true;
    if (m_DisplayDayNow <= 0) {
        if (m_NextDayNow > 0) --m_NextDayNow;
        NextDayCheck();
    } else if (m_DisplayDayNow != DISPLAY_DAY_ENDLESS) {
        // The old value is tested, so the day that counts 1 down to 0 is the one that starts the
        // interval.
        const std::int32_t was = m_DisplayDayNow--;
        if (was == 1) {
            m_NextDayNow = m_IntervalDay;
            SetQuestionActive(false);
            return false;
        }
    }
    return true;
}

// Hides the question mark while the cells are covered and brings it back when they are clear. The
// day count is not touched.
void CTerrainObject::UpdateHidden() {
    if (m_DisplayDayNow > 0) SetQuestionActive(!IsFillGridObject());
}

// One object or rail reference on any filled cell is enough. Cells outside the map are ignored,
// and without a map the ground counts as free.
bool CTerrainObject::IsFillGridObject() const {
    const CMapObjectManager* map = CMapObjectManager::Instance();
    if (map == nullptr) return false;
    for (std::size_t i = 0; i < m_FillGridList.size(); ++i) {
        const sGrid g = GetFillGrid(i);
        if (!InMap(*map, g)) continue;
        if (map->IsObject(g.x, g.y, CMapObjectManager::eIsObjectType::ALL) ||
            map->GetMapObjectRailLandRef(g.x, g.y) != 0)
            return true;
    }
    return false;
}

bool CTerrainObject::IsFillGrid(std::int32_t x, std::int32_t y) const {
    for (std::size_t i = 0; i < m_FillGridList.size(); ++i)
        if (GetFillGrid(i) == sGrid{x, y}) return true;
    return false;
}

// Both ends are included, and for a hidden piece the bounds hold the two-cell margin added by
// Setup.
bool CTerrainObject::IsArea(std::int32_t x, std::int32_t y) const {
    return x >= m_Min.x && x <= m_Max.x && y >= m_Min.y && y <= m_Max.y;
}

// The offset is added to the piece's own cell as given, without the piece's rotation.
void CTerrainObject::SetDiscovery(std::int32_t dx, std::int32_t dy) {
    m_DiscoveryList.push_back({m_X + dx, m_Y + dy});
}

// Brings a waiting landmark out early when the given cell is on the discovery list. It does
// nothing while one is already showing or the ground is covered.
bool CTerrainObject::UpdateDiscovery(std::int32_t x, std::int32_t y) {
    if (m_DisplayDayNow > 0 || IsFillGridObject()) return false;
    bool bHit = false;
    for (const sGrid& g : m_DiscoveryList) {
        if (g != sGrid{x, y}) continue;
        // One day is left, so for an EVENT piece the next UpdateDay ends the showing and starts
        // the interval.
        m_DisplayDayNow = 1;
        SetNewDisplay();
        bHit = true;
    }
    return bHit;
}

// Answers INSIDE for a hit on the footprint, AREA for a hit in the margin, and NONE when nothing
// is showing or the ground is occupied.
CTerrainObject::eHIDDENCHECKRESULT CTerrainObject::CheckHiddenRandmark(std::int32_t x, std::int32_t y) {
    if (m_DisplayDayNow <= 0) return eHIDDENCHECKRESULT::NONE;
    const CMapObjectManager* map = CMapObjectManager::Instance();
    if (map == nullptr) return eHIDDENCHECKRESULT::NONE;
    bool bOnCell = false;
    for (std::size_t i = 0; i < m_FillGridList.size(); ++i) {
        const sGrid g = GetFillGrid(i);
        if (!InMap(*map, g)) continue;
        const bool bHere = g == sGrid{x, y};
        // Rail land that is new on the asked cell, absent from the backup count but present now,
        // is a hit. This has to come before the occupied test, which would answer NONE for the
        // same cell.
        if (bHere && map->GetMapObjectBakRailLandRef(g.x, g.y) == 0 &&
            map->GetMapObjectRailLandRef(g.x, g.y) != 0)
            return eHIDDENCHECKRESULT::INSIDE;
        if (map->IsObject(g.x, g.y, CMapObjectManager::eIsObjectType::ALL) ||
            map->GetMapObjectRailLandRef(g.x, g.y) != 0)
            return eHIDDENCHECKRESULT::NONE;
        // Only noted here, because a later cell may still be occupied and turn the answer into
        // NONE.
        bOnCell = bOnCell || bHere;
    }
    if (bOnCell) {
        // From now on, a hit in the margin answers INSIDE as well.
        m_bUsed = true;
        return eHIDDENCHECKRESULT::INSIDE;
    }
    if (IsArea(x, y)) return m_bUsed ? eHIDDENCHECKRESULT::INSIDE : eHIDDENCHECKRESULT::AREA;
    return eHIDDENCHECKRESULT::NONE;
}

// Adds up only the axes on which the point lies outside the box, so a point inside gives 0. For x
// 16 to 19.5 and z -27.5 to -24, the point (22.5, 0, -20) is 3 and 4 away, so the distance is 5.
float CTerrainObject::AABBtoPointDist(const engine::Vec3& min, const engine::Vec3& max,
                                      const engine::Vec3& p) {
    const auto axis = [](float lo, float hi, float v) {
        if (v < lo) return lo - v;
        if (v > hi) return v - hi;
        return 0.0f;
    };
    const float dx = axis(min.x, max.x, p.x);
    const float dy = axis(min.y, max.y, p.y);
    const float dz = axis(min.z, max.z, p.z);
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Returns true only when this train's approach is newly counted. Train ids start at 2 here, so id
// 2 uses slot 0, and ids without a slot are refused.
bool CTerrainObject::UpdateTrainApproachArray(std::int32_t trainId, const engine::Vec3& position) {
    const std::int32_t slot = trainId - 2;
    if (slot < 0 || slot >= TRAIN_APPROACH_NUM) return false;
    const float d = AABBtoPointDist(m_AABBMin, m_AABBMax, position);
    if (m_TerrainNo <= 5) return false;
    if (m_bTrainApproachArray[static_cast<std::size_t>(slot)]) return false;
    if (d > CSceneManager::CityLvupParam().GetFloat(CCalcParam::eCITYLVUP::LANDMARK_BOUNS_DIST)) return false;
    // Marked before the parameter row is looked up, so staying near does not pay again on later
    // calls.
    m_bTrainApproachArray[static_cast<std::size_t>(slot)] = true;
    const CObjectParamData* row = Row(m_ObjIdx);
    if (row == nullptr) return true;
    CSceneManager* scene = CSceneManager::Instance();
    if (scene != nullptr) scene->AddDayCost(CSceneManager::eCOSTTYPE::LANDMARK, row->m_BounsMoney);
    CTrainBase* train =
        CTrainManager::Instance() != nullptr ? CTrainManager::Instance()->GetTrain(trainId) : nullptr;
    if (train != nullptr) train->SetPassengerNum(row->m_BounsPassenger, 0, 0, false);
    // Money and passengers are credited in every mode; only the popup and the trail below need
    // SERVICE.
    if (scene == nullptr || scene->Mode() != CSceneManager::eMODE::SERVICE) return true;
    if (row->m_BounsMoney > 0)
        if (CSpriteManager* sprites = CSpriteManager::Instance())
            sprites->CreatePopupEffect(CPopupEffect::eType::MONEY, row->m_BounsMoney,
                                       position + engine::Vec3{0.0f, 1.5f, 0.0f});
    // A trail flies from the landmark onto the train and rides along with it.
    const engine::Object* model = m_TerrainObject.Get();
    const engine::Vec3 from = model != nullptr ? model->GetTransform().Position() : GetTransform().Position();
    if (CEffectInstance* trail =
            CEffectManager::Create(CEffectManager::eEFTID::TRAIL, from, engine::Quat::Identity()))
        if (CEffectTargetMove* move = trail->GetObject().GetComponent<CEffectTargetMove>())
            move->Setup(trainId, 32.0f);
    return true;
}

// Lets each train slot earn the bonus again.
void CTerrainObject::ClearTrainApproachArray() {
    m_bTrainApproachArray.fill(false);
}

// Ends the hidden state for good: with the type set to NONE, UpdateDay no longer runs the
// schedule. SetData is called here because Setup left it out for a hidden piece.
void CTerrainObject::ShowHiddenLandmark() {
    CSoundManager::PlayOneShotSE(CSoundManager::eID::HIDDEN_SHOW);
    if (engine::Object* model = m_TerrainObject.Get()) model->SetActive(true);
    SetData();
    m_HiddenLandmarkType = eHIDDENLANDMARKTYPE::NONE;
    m_HiddenArea = eHIDDENAREA::NONE;
    if (engine::Object* popup = m_PopupSprite.Get()) popup->SetActive(true);
    SetQuestionActive(false);
    if (const engine::Object* model = m_TerrainObject.Get())
        CEffectManager::Create(CEffectManager::eEFTID::LANDMARK_QRANGE, model->GetTransform().Position(),
                               engine::Quat::Identity());
}

void CTerrainObject::Update() {
    CNightObject::SetNightTint(m_NightMesh.Get());
}

// One sequence serves reading, writing and sizing, so the order of these calls is the saved
// layout. The approach flags have no count of their own, which makes TRAIN_APPROACH_NUM part of
// that layout.
void CTerrainObject::SaveLoadParamter(CMemoryStream& stream, CMemoryStream::eTYPE type) {
    stream.ReadorWrite(m_NextDayNow, type);
    stream.ReadorWrite(m_DisplayDayNow, type);
    stream.ReadorWrite(m_PeriodDay, type);
    stream.ReadorWrite(m_IntervalDay, type);
    stream.ReadorWrite(m_bNewDisplayDay, type);
    for (bool& b : m_bTrainApproachArray)
        stream.ReadorWrite(b, type);
    // Sizing walks the written form.
    const bool bWrite = type != CMemoryStream::eTYPE::READ;
    std::int32_t n = bWrite ? static_cast<std::int32_t>(m_DiscoveryList.size()) : 0;
    if (bWrite)
        stream.ReadorWrite(n, type);
    else
        stream.ReadorWriteCount(n, CMemoryStream::eTYPE::READ, 8);
    // A failed stream may leave n without meaning, so the list is not touched.
    if (stream.IsFailed()) return;
    if (bWrite) {
        for (sGrid& g : m_DiscoveryList) {
            stream.ReadorWrite(g.x, type);
            stream.ReadorWrite(g.y, type);
        }
        return;
    }
    for (std::int32_t i = 0; i < n && !stream.IsFailed(); ++i) {
        sGrid g;
        stream.ReadorWrite(g.x, CMemoryStream::eTYPE::READ);
        stream.ReadorWrite(g.y, CMemoryStream::eTYPE::READ);
        // A cell is kept only if both coordinates were read, so a stream that breaks off adds no
        // half-read entry.
        if (!stream.IsFailed()) m_DiscoveryList.push_back(g);
    }
}

void CTerrainObject::ReadorWrite(CMemoryStream& stream, eTYPE& value, CMemoryStream::eTYPE type) {
    stream.ReadorWrite(value, type);
}

void CTerrainObject::ReadorWrite(CMemoryStream& stream, eHIDDENAREA& value, CMemoryStream::eTYPE type) {
    stream.ReadorWrite(value, type);
}

void CTerrainObject::ReadorWrite(CMemoryStream& stream, eHIDDENLANDMARKTYPE& value,
                                 CMemoryStream::eTYPE type) {
    stream.ReadorWrite(value, type);
}
