/*
 * Places a station on the map, marks the cells around it as its catchment, keeps its timetable and
 * popups, and streams its saved record. The long Setup fills the fields and hands over to the
 * short one, which places the model and registers the station with the map; a loaded station has
 * its fields from SaveLoad and runs the short one alone. Which neighbour of the centre holds the
 * rail decides position, yaw and footprint alike. Stations share the map's cells through an owner
 * index written on each claimed cell, and DisposeData gives cells and registration back. A dummy,
 * used for a planned step, gets no collider or popups and on removal restores the cells it saved.
 */
#include "railway/stations/CStaition.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "foundation/sprites/CSpriteManager.h"
#include "game/CPaymentParam.h"
#include "game/CSceneManager.h"
#include "world/camera/CCurvedColliderObject.h"
#include "world/terrain/CTerrainObject.h"

using CMemoryStream = lib::libdef::CMemoryStream;

std::array<bool, 5> CStaition::isWeightListNewBuildCheck{};
std::array<CStaition::sElementData, 3> CStaition::m_LvupElementCalcArray{};

namespace {

CMapObjectManager* Map() {
    return CMapObjectManager::Instance();
}

// Without a map the width is 0 and a cell index would shrink to x alone, so callers test the map
// before they build one.
std::int32_t MapWidth() {
    if (const CMapObjectManager* map = Map()) return map->GridWidth();
    return 0;
}

}  // namespace

void CStaition::Awake() {
    // The array starts zero-filled, and 0 would read as a set hour; -1 is the mark for no entry.
    ClearTimeTableArray();
    // The template may carry a container model shown while material is stored.
    if (!m_ContainerGameObject)
        if (engine::Object* container = GetObject().Find("Container")) m_ContainerGameObject = container;
}

void CStaition::Start() {
    CreateWeightList();
}

void CStaition::Setup(const eTYPE type, const eSETTYPE setType, const std::int32_t no, const std::int32_t x,
                      const std::int32_t y, const std::int32_t rx, const std::int32_t ry, const bool bOpen,
                      const bool bVStepDumy) {
    m_Type = type;
    m_SetType = setType;
    m_X = x;
    m_Y = y;
    m_Rx = rx;
    m_Ry = ry;
    m_bOpen = bOpen;
    m_bVStepDumy = bVStepDumy;
    // How far the clock already is into the current game hour.
    if (const CSceneManager* scene = CSceneManager::Instance()) {
        const float t = scene->DayTime();
        // The whole part is split off because % works on integers only; the fraction is added back
        // so that the time within the hour stays exact.
        const float whole = std::floor(t);
        m_PassengerAppTime =
            (t - whole) + static_cast<float>(static_cast<std::int32_t>(whole) % CSceneManager::ONE_HOUR);
    }
    m_No = no;
    // The number must be settled before Setup() runs, since the popup is created with it. Without
    // a map it stays -1.
    if (no == -1)
        if (CMapObjectManager* map = Map()) m_No = map->GetEmptyStaitionNo();
    // Filled in before Setup(), whose UpdateContainer shows the amount.
    if (type == eTYPE::START)
        if (const CSceneManager* scene = CSceneManager::Instance())
            m_BuildMaterial = scene->GetStartStaitionInitBuildMaterialNum();
    Setup();
}

// SetupObject comes first because CreatePopups reads the rotation it sets. Registration comes
// last, so the map receives a station that is already placed; dummies are registered too.
void CStaition::Setup() {
    SetupObject();
    if (!m_bVStepDumy) {
        CreateCollider();
        CreatePopups();
        UpdateContainer();
    }
    if (CMapObjectManager* map = Map()) map->AddStaition(this);
}

// Map y grows toward negative z, and a cell's centre lies half a unit in. A station at (4, 2) with
// its rail at (5, 2) lands at x 4.75, z -2.5. If the rail cell is not one step away on either
// axis, the position is left as it was.
void CStaition::SetupObject() {
    engine::Transform& t = GetTransform();
    const float cx = static_cast<float>(m_X) + 0.5f;
    const float cz = -static_cast<float>(m_Y) - 0.5f;
    // A quarter cell toward the rail.
    if (std::abs(m_Rx - m_X) == 1)
        t.SetPosition({cx + static_cast<float>(m_Rx - m_X) * 0.25f, 0.0f, cz});
    else if (std::abs(m_Ry - m_Y) == 1)
        t.SetPosition({cx, 0.0f, cz - static_cast<float>(m_Ry - m_Y) * 0.25f});
    t.SetRotation(engine::Quat::Euler({0.0f, CalcRotation(m_X, m_Y, m_Rx, m_Ry), 0.0f}));
}

// The x axis is tested first, so it wins if both differ by one. A rail cell that is not adjacent
// gives 0, the same yaw as a rail at x - 1.
float CStaition::CalcRotation(const std::int32_t x, const std::int32_t y, const std::int32_t rx,
                              const std::int32_t ry) {
    if (std::abs(rx - x) == 1) return rx > x ? 180.0f : 0.0f;
    if (std::abs(ry - y) == 1) return ry > y ? 270.0f : 90.0f;
    return 0.0f;
}

std::int32_t CStaition::Type2MapObjectNum(const eTYPE type) {
    return type == eTYPE::SML || type == eTYPE::CARGO ? 1 : 3;
}

// Ring k holds the cells whose larger offset is exactly k, 8k in total. For k = 1 the first loop
// adds 6 cells and the second 2. Clearing first lets it run again without duplicates.
void CStaition::CreateWeightList() {
    for (std::int32_t k = 1; k <= 5; ++k) {
        auto& ring = m_WeightListArray[static_cast<std::size_t>(k - 1)];
        ring.clear();
        ring.reserve(static_cast<std::size_t>(8 * k));
        for (std::int32_t dx = -k; dx <= k; ++dx) {
            ring.push_back({dx, -k});
            ring.push_back({dx, k});
        }
        // Stops one short at both ends, because the rows above already hold the corners.
        for (std::int32_t dy = -(k - 1); dy <= k - 1; ++dy) {
            ring.push_back({-k, dy});
            ring.push_back({k, dy});
        }
    }
}

void CStaition::CreateCollider() {
    engine::Object* object = engine::Object::Create("CurvedCollider", &GetObject());
    auto* collider = object->AddComponent<CCurvedColliderObject>();
    const std::int32_t size = Type2MapObjectNum(m_Type);
    // Set up from the flat cell in world space, so a turned station does not turn it again.
    collider->Setup(CCurvedColliderObject::eTYPE::STAITION, m_X, m_Y, size,
                    CalcRotation(m_X, m_Y, m_Rx, m_Ry), 0.7f);
    m_ColliderObject = object;
}

void CStaition::CreatePopups() {
    const CSpriteManager* sprites = CSpriteManager::Instance();
    if (sprites == nullptr) return;
    using P = CSpriteManager::ePOPUPTYPE;
    P kind = P::NONE;
    if (m_Type == eTYPE::START) kind = P::START;
    if (m_Type == eTYPE::GOAL) kind = P::GOAL;
    if (m_Type == eTYPE::CARGO) kind = P::CARGOSTAITION;
    if (kind != P::NONE)
        m_PopupSprite = sprites->CreatePopup(kind, m_No, {0.0f, 1.5f, 0.0f}, {}, &GetTransform());
    // A cargo station has no crowd level, so its crowd popup stays null and UpdateCrowdedPopup
    // returns early.
    if (m_Type == eTYPE::CARGO) return;
    const float h = m_Type == eTYPE::START ? 4.5f : m_Type == eTYPE::GOAL ? 3.5f : 2.75f;
    const engine::Vec3 offset = GetTransform().Rotation() * engine::Vec3{0.0f, h, 0.0f};
    m_CrowdedPopupSprite = sprites->CreateCrowded(offset, {90.0f, 0.0f, 0.0f}, &GetTransform());
    // Forced because the remembered level starts as NONE: a new station with nobody waiting would
    // otherwise look unchanged and never get its first SetAnim.
    UpdateCrowdedPopup(true);
}

// Compares one coordinate only, so the distance to (nx, ny) is not checked here. A station with no
// axis set accepts any cell.
bool CStaition::IsSetRail(const std::int32_t nx, const std::int32_t ny) const {
    if (m_SetType == eSETTYPE::VERTICAL) return nx == m_Rx;
    if (m_SetType == eSETTYPE::HORIZONTAL) return ny == m_Ry;
    return true;
}

bool CStaition::IsCargoMax() const {
    const std::int32_t unit =
        CSceneManager::PaymentParam().GetBuildMaterial(CPaymentParam::eTYPE::BUYBUILDMATERIAL);
    return m_BuildMaterial >= CARGOSTACK_TRAIN_NUM * unit;
}

// The side cells run across the direction to the rail: centre (4, 2) with rail (5, 2) gives (4,
// 2), (4, 3) and (4, 1). If the rail cell is not adjacent, only the centre is returned.
std::vector<std::array<std::int32_t, 2>> CStaition::FootprintCells() const {
    std::vector<std::array<std::int32_t, 2>> cells{{m_X, m_Y}};
    if (Type2MapObjectNum(m_Type) != 3) return cells;
    if (std::abs(m_Rx - m_X) == 1) {
        cells.push_back({m_X, m_Y + 1});
        cells.push_back({m_X, m_Y - 1});
    } else if (std::abs(m_Ry - m_Y) == 1) {
        cells.push_back({m_X + 1, m_Y});
        cells.push_back({m_X - 1, m_Y});
    }
    return cells;
}

void CStaition::SetTimeTable(const std::int32_t trainId, const std::int32_t hour) {
    if (trainId < 0 || trainId >= TRAIN_MAX) return;
    m_TimeTableArray[static_cast<std::size_t>(trainId)] = hour;
}

// -1 means either no entry or a train id outside 0 to TRAIN_MAX - 1.
std::int32_t CStaition::GetTimeTable(const std::int32_t trainId) const {
    if (trainId < 0 || trainId >= TRAIN_MAX) return -1;
    return m_TimeTableArray[static_cast<std::size_t>(trainId)];
}

void CStaition::ClearTimeTableArray() {
    m_TimeTableArray.fill(-1);
}

// First come, first served: a cell that already has an owner is skipped, so where catchments
// overlap the order of calls decides. With the default reach of 5 the area is 11 by 11 cells.
void CStaition::UpdateStaitionMapObjectIdx() {
    if (m_Type == eTYPE::CARGO) return;
    CMapObjectManager* map = Map();
    if (map == nullptr) return;
    // On a map 100 cells wide, a station at (4, 2) marks its cells with 204.
    const std::int32_t own = m_X + m_Y * MapWidth();
    for (std::int32_t dx = -AREA_X; dx <= AREA_X; ++dx)
        for (std::int32_t dy = -AREA_Y; dy <= AREA_Y; ++dy) {
            const std::int32_t x = m_X + dx;
            const std::int32_t y = m_Y + dy;
            CMapObject* cell = map->GetMapObject(x, y);
            if (cell == nullptr || cell->m_StaitionMapObjectIdx != -1) continue;
            // A landmark joins one catchment only, through the first of its cells seen.
            if (cell->IsLandmark())
                if (CTerrainObject* piece = map->FindTerrain(x, y)) {
                    if (piece->Used()) continue;
                    piece->SetUsed(true);
                }
            cell->m_StaitionMapObjectIdx = own;
        }
}

// Removes only this station's own mark, leaving neighbours' claims alone. It scans the current
// AREA_X and AREA_Y, so these and the centre must be the same as when the cells were claimed, or
// marks outside the scan remain.
void CStaition::ClearStaitionMapObjectIdx() {
    if (m_Type == eTYPE::CARGO) return;
    CMapObjectManager* map = Map();
    if (map == nullptr) return;
    const std::int32_t own = m_X + m_Y * MapWidth();
    for (std::int32_t dx = -AREA_X; dx <= AREA_X; ++dx)
        for (std::int32_t dy = -AREA_Y; dy <= AREA_Y; ++dy)
            if (CMapObject* cell = map->GetMapObject(m_X + dx, m_Y + dy))
                if (cell->m_StaitionMapObjectIdx == own) cell->m_StaitionMapObjectIdx = -1;
}

void CStaition::ClearData() {
    CMapObjectManager* map = Map();
    if (map == nullptr) return;
    if (m_bVStepDumy) {
        // Put back exactly what stood on the cells before the dummy was placed.
        const auto restore = [map](const CMapObject& saved) {
            if (CMapObject* cell = map->GetMapObject(saved.m_X, saved.m_Y)) cell->Copy(saved);
        };
        // The centre copy is put back unconditionally; the flags tell whether the side copies were
        // filled.
        restore(m_Dumy0);
        if (m_bHasDumy1) restore(m_Dumy1);
        if (m_bHasDumy2) restore(m_Dumy2);
        return;
    }
    // With no adjacent rail cell nothing is cleared, not even the centre.
    if (std::abs(m_Rx - m_X) != 1 && std::abs(m_Ry - m_Y) != 1) return;
    for (const auto& c : FootprintCells())
        map->ClearData(c[0], c[1]);
}

void CStaition::DisposeData() {
    ClearData();
    // A dummy stands in for a planned step: the catchment belongs to the real station.
    if (!m_bVStepDumy) ClearStaitionMapObjectIdx();
    if (CMapObjectManager* map = Map()) map->RemoveStaition(this);
}

// The ATS penalty lowers both limits to 80 percent. With the default limits, 900 waiting at a
// small station is CROWDED01 normally (500 to 1000), but CROWDED02 during the penalty, when the
// upper limit drops to 800. The higher limit must be tested first, since passing it also passes
// the lower one.
CPopupSprite::eANIMTYPE CStaition::GetCongestion() const {
    using A = CPopupSprite::eANIMTYPE;
    const CSceneManager* scene = CSceneManager::Instance();
    const float f = scene != nullptr && scene->ATSPenaltyTime() > 0.0f ? 0.8f : 1.0f;
    float hi = 0.0f;
    float lo = 0.0f;
    switch (m_Type) {
        case eTYPE::SML:
            hi = static_cast<float>(SML_LIMT2_USER);
            lo = static_cast<float>(SML_LIMT1_USER);
            break;
        case eTYPE::BIG:
        case eTYPE::START:
        case eTYPE::GOAL:
            hi = static_cast<float>(BIG_LIMT2_USER);
            lo = static_cast<float>(BIG_LIMT1_USER);
            break;
        default:
            return A::NONE;
    }
    if (m_WaitPassengerNum >= f * hi) return A::CROWDED02;
    if (m_WaitPassengerNum >= f * lo) return A::CROWDED01;
    return A::NONE;
}

void CStaition::UpdateCrowdedPopup(const bool bForce) {
    CPopupSprite* popup = m_CrowdedPopupSprite.Get();
    if (popup == nullptr) return;
    const CPopupSprite::eANIMTYPE level = GetCongestion();
    // The animation is set only on a change, so repeated calls do not set it again; visibility is
    // refreshed on every call.
    if (level != m_CrowedAnimType || bForce) {
        popup->SetAnim(level);
        m_CrowedAnimType = level;
    }
    popup->GetObject().SetActive(level != CPopupSprite::eANIMTYPE::NONE);
}

// SetBuildMaterial only stores the number, so this has to run afterwards for the model and popup
// to follow. Either may be absent.
void CStaition::UpdateContainer() {
    if (engine::Object* container = m_ContainerGameObject.Get()) container->SetActive(m_BuildMaterial > 0);
    if (CPopupSprite* popup = m_PopupSprite.Get()) popup->SetBuildMaterialNum(m_BuildMaterial);
}

// One field list serves both directions, so its order is the file format. With one-byte bools it
// adds up to the 164 of RECORD_SIZE; adding, dropping or reordering a field breaks existing
// records. Kind, axis and the dummy flag are not part of it.
void CStaition::SaveLoad(CMemoryStream& stream, const CMemoryStream::eTYPE type) {
    stream.ReadorWrite(m_No, type);
    stream.ReadorWrite(m_X, type);
    stream.ReadorWrite(m_Y, type);
    stream.ReadorWrite(m_Rx, type);
    stream.ReadorWrite(m_Ry, type);
    stream.ReadorWrite(m_BuildMaterial, type);
    stream.ReadorWrite(m_Lv, type);
    stream.ReadorWrite(m_LvUpPassengerNum, type);
    stream.ReadorWrite(m_WaitPassengerNum, type);
    stream.ReadorWrite(m_PassengerAppTime, type);
    stream.ReadorWrite(m_DayPassengerNum, type);
    stream.ReadorWrite(m_PrevDayPassengerNum, type);
    stream.ReadorWrite(m_DayFare, type);
    stream.ReadorWrite(m_CongestionTime, type);
    for (std::int32_t& v : m_ElementPointArray)
        stream.ReadorWrite(v, type);
    stream.ReadorWrite(m_NonePassengerLvUpTotalDistance, type);
    // Written without a count, so changing TRAIN_MAX changes the record's length.
    for (std::int32_t& v : m_TimeTableArray)
        stream.ReadorWrite(v, type);
    stream.ReadorWrite(m_bOpen, type);
    stream.ReadorWrite(m_bExtensioned, type);
    stream.ReadorWrite(m_bPassengerAppActive, type);
    stream.ReadorWrite(m_bSleep, type);
    stream.ReadorWrite(m_NoneTrainStoppingDay, type);
    stream.ReadorWrite(m_DayTrainStopNum, type);
    for (std::int32_t& v : buff)
        stream.ReadorWrite(v, type);
}

void CStaition::ReadorWriteType(CMemoryStream& stream, eTYPE& value, const CMemoryStream::eTYPE type) {
    stream.ReadorWrite(value, type);
}

void CStaition::ReadorWriteSetType(CMemoryStream& stream, eSETTYPE& value, const CMemoryStream::eTYPE type) {
    stream.ReadorWrite(value, type);
}

void CStaition::ReadorWriteCondition(CMemoryStream& stream, eCONDITION& value,
                                     const CMemoryStream::eTYPE type) {
    stream.ReadorWrite(value, type);
}
