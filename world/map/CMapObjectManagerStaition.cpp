// The map's stations: site rules, creation on one or three cells, dummies of a planned
// route, deletion and extension, free numbers, catchments, opening by rails, site markers
// and the finders the trains, rails and windows use.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "foundation/sprites/CSpriteManager.h"
#include "game/CCalcParam.h"
#include "game/CNavi.h"
#include "game/CPaymentParam.h"
#include "game/CSceneManager.h"
#include "railway/rail/CRailManager.h"
#include "railway/stations/CStaition.h"
#include "railway/trains/CTrainBase.h"
#include "railway/trains/CTrainManager.h"
#include "world/map/CMapObjectManager.h"

using eTYPE = CStaition::eTYPE;
using eSETTYPE = CStaition::eSETTYPE;
using eOBJIDX = CMapObjectManagerDefs::eOBJIDX;
using eOBJTYPE = CMapObjectManagerDefs::eOBJTYPE;

namespace {

// The row that CreateStaition hands to SetData for each cell of a station.
constexpr std::int32_t kStaitionRow = static_cast<std::int32_t>(eOBJIDX::STAITION);

// True when exactly one axis differs and by exactly one cell: (4,7) to (5,7) gives ax 1 and ay 0
// and passes, while (4,7) to (5,8) and a cell paired with itself fail.
bool IsStraightStep(std::int32_t rx, std::int32_t ry, std::int32_t sx, std::int32_t sy) {
    const std::int32_t ax = std::abs(rx - sx);
    const std::int32_t ay = std::abs(ry - sy);
    return (ax == 1 && ay == 0) || (ax == 0 && ay == 1);
}

// Without a rail manager a cell counts as having no rails, so IsCreateStaition refuses it as a
// rail cell, where it wants exactly two.
std::int32_t RailNum(std::int32_t x, std::int32_t y) {
    const CRailManager* rail = CRailManager::Instance();
    return rail != nullptr ? rail->GetRailNum(x, y) : 0;
}

// Asks for a rail from (x, y) towards (nx, ny); having rails in both cells is not enough if no
// node links them.
bool HasRail(std::int32_t x, std::int32_t y, std::int32_t nx, std::int32_t ny) {
    const CRailManager* rail = CRailManager::Instance();
    return rail != nullptr && rail->GetRailNode(x, y, nx, ny) != nullptr;
}

// A planned station step of the Velmo route starts from rail cell (rx, ry).
bool IsPlannedStaitionFrom(std::int32_t rx, std::int32_t ry) {
    const CRailManager* rail = CRailManager::Instance();
    if (rail == nullptr) return false;
    for (const auto& step : rail->m_VelmoStepList)
        if (step != nullptr && step->IsStaitionStep() && step->m_X == rx && step->m_Y == ry) return true;
    return false;
}

// The two track neighbours of a station's rail cell, along its platform.
std::array<std::array<std::int32_t, 2>, 2> TrackNeighbours(const CStaition& st) {
    // A station one cell away in x has its track running along y. With the centre at (5,7) and the
    // rail cell at (4,7) the neighbours are (4,6) and (4,8).
    if (std::abs(st.m_Rx - st.m_X) == 1) return {{{st.m_Rx, st.m_Ry - 1}, {st.m_Rx, st.m_Ry + 1}}};
    return {{{st.m_Rx - 1, st.m_Ry}, {st.m_Rx + 1, st.m_Ry}}};
}

void BookCost(CSceneManager::eCOSTTYPE type) {
    if (CSceneManager* scene = CSceneManager::Instance()) scene->AddDayCost(type, 1);
}

}  // namespace

// The limit comes from the city level table but is held between 0 and CStaition::STAITION_MAX.
// ReadStaitions also uses it to refuse a save with too many stations.
std::int32_t CMapObjectManager::GetStaitionMax() {
    const std::int32_t table = CSceneManager::CityLvupParam().GetInt(CCalcParam::eCITYLVUP::STAITION_MAX);
    return std::clamp(table, 0, CStaition::STAITION_MAX);
}

const std::string& CMapObjectManager::GetStaitionPerfab(const eTYPE type) const {
    // Static because the function returns a reference, which must stay valid after the call when
    // no template name fits.
    static const std::string kNone;
    const auto i = static_cast<std::size_t>(type);
    // A negative kind becomes a huge index in the cast and fails the size test, so it cannot index
    // the list.
    return type != eTYPE::NONE && i < m_StaitionPerfabs.size() ? m_StaitionPerfabs[i] : kNone;
}

// Decides whether a station of this kind may stand at centre (sx, sy) beside rail cell (rx, ry).
// It changes nothing, so the marker code can call it for many candidate cells. CreateStaition
// repeats only the straight step test, so a caller that needs the other site rules has to ask here
// first.
bool CMapObjectManager::IsCreateStaition(const eTYPE type, const std::int32_t rx, const std::int32_t ry,
                                         const std::int32_t sx, const std::int32_t sy,
                                         const bool bExtenstion) const {
    // An extension takes over ground where a station already stands, so this test is dropped for
    // it, as is the one for a station already on the rail cell.
    if (!bExtenstion && IsObject(sx, sy, eIsObjectType::PURCHASE)) return false;
    if (!InGrid(sx, sy)) return false;
    if (RailNum(sx, sy) > 0 || GetMapObjectRailLandRef(sx, sy) > 0) return false;
    // A rail cell serves one station, whether that station is already built or only planned in the
    // route.
    if (!bExtenstion && (FindStaition(rx, ry) != nullptr || IsPlannedStaitionFrom(rx, ry))) return false;
    // Exactly two rails rules out the end of a line and a junction; the HasRail pairs below then
    // rule out a bend.
    if (RailNum(rx, ry) != 2) return false;
    if (!IsStraightStep(rx, ry, sx, sy)) return false;
    // The track has to pass the rail cell straight, along the platform.
    std::array<std::array<std::int32_t, 2>, 2> sides{};
    // With the centre beside the rail cell in x, the track must run along y, and the platform's
    // side cells lie above and below the centre. The other branch is the same with the axes
    // swapped.
    if (std::abs(rx - sx) == 1) {
        if (!HasRail(rx, ry, rx, ry + 1) || !HasRail(rx, ry, rx, ry - 1)) return false;
        sides = {{{sx, sy + 1}, {sx, sy - 1}}};
    } else {
        if (!HasRail(rx, ry, rx + 1, ry) || !HasRail(rx, ry, rx - 1, ry)) return false;
        sides = {{{sx + 1, sy}, {sx - 1, sy}}};
    }
    // A kind that fills one cell needs nothing from the side cells, so a neighbour with rails or a
    // building does not block it.
    if (CStaition::Type2MapObjectNum(type) == 1) return true;
    for (const auto& c : sides) {
        // The grid test comes first, so the lookups for rails, objects and rail land are made only
        // for side cells inside the map.
        if (!InGrid(c[0], c[1]) || RailNum(c[0], c[1]) > 0) return false;
        if (IsObject(c[0], c[1], eIsObjectType::PURCHASE) || GetMapObjectRailLandRef(c[0], c[1]) > 0)
            return false;
    }
    return true;
}

// Makes the object and its CStaition but leaves position, number and state unset: the caller has
// to run Setup or load a record next. Dummies get a bare object, so they need no template, while a
// real kind without one returns null.
CStaition* CMapObjectManager::CreateStaitionGameObject(const eTYPE type, const bool bVStepDumy) {
    engine::Object* object = nullptr;
    if (bVStepDumy) {
        object = engine::Object::Create("VStepDumyStaition", &GetObject());
    } else {
        const std::string& name = GetStaitionPerfab(type);
        if (name.empty() || !engine::Templates::Has(name)) return nullptr;
        object = engine::Templates::Instantiate(name, {}, engine::Quat::Identity(), &GetObject());
    }
    if (object == nullptr) return nullptr;
    CStaition* staition = object->GetComponent<CStaition>();
    // A template may lack the component, and a newly created dummy object needs it added, so both
    // paths end with a CStaition.
    if (staition == nullptr) staition = object->AddComponent<CStaition>();
    return staition;
}

// Builds a station in a fixed order: refusals, copies of the old cells, cell data, object, Setup.
// Everything that can be checked beforehand is checked before the first cell is written, because
// nothing below puts the cells back.
CStaition* CMapObjectManager::CreateStaition(const eTYPE type, const bool bOpen, const std::int32_t no,
                                             const std::int32_t rx, const std::int32_t ry,
                                             const std::int32_t sx, const std::int32_t sy, const bool bCost,
                                             const bool bUpdateMapIdx, const bool bVStepDumy,
                                             const bool bPurchase, const bool bInit) {
    if (!IsStraightStep(rx, ry, sx, sy)) return nullptr;
    // A missing template would leave the cells written without a station: refuse first.
    if (!bVStepDumy && !engine::Templates::Has(GetStaitionPerfab(type))) {
        engine::Log::Info("CMapObjectManager: no station template for kind " +
                          std::to_string(static_cast<std::int32_t>(type)));
        return nullptr;
    }
    // VERTICAL means that the track and platform run along y, with the centre beside the rail cell
    // in x.
    const eSETTYPE axis = std::abs(rx - sx) == 1 ? eSETTYPE::VERTICAL : eSETTYPE::HORIZONTAL;
    // The centre comes first and the side with the larger coordinate second; the dummy copies
    // below rely on this order. A three-cell station at (5,7) with its rail cell at (4,7) fills
    // (5,7), (5,8) and (5,6).
    std::vector<std::array<std::int32_t, 2>> cells{{sx, sy}};
    if (CStaition::Type2MapObjectNum(type) == 3) {
        if (axis == eSETTYPE::VERTICAL) {
            cells.push_back({sx, sy + 1});
            cells.push_back({sx, sy - 1});
        } else {
            cells.push_back({sx + 1, sy});
            cells.push_back({sx - 1, sy});
        }
    }
    std::vector<CMapObject> copies;
    std::vector<bool> present;
    for (const auto& c : cells) {
        const CMapObject* cell = GetMapObject(c[0], c[1]);
        present.push_back(cell != nullptr);
        // The copy has to be taken before ObjectPurchase and SetData work on the cell. A cell
        // outside the map gets a blank copy, which keeps copies and present in step with cells.
        copies.push_back(cell != nullptr ? *cell : CMapObject{});
        if (bPurchase) ObjectPurchase(c[0], c[1]);
        SetData(c[0], c[1], kStaitionRow, false, !bVStepDumy, false, bInit, false);
    }
    CStaition* staition = CreateStaitionGameObject(type, bVStepDumy);
    if (staition == nullptr) return nullptr;
    staition->Setup(type, axis, no, sx, sy, rx, ry, bOpen, bVStepDumy);
    if (bVStepDumy) {
        // A dummy remembers what its cells held before SetData above wrote to them; a real station
        // keeps no such copies.
        staition->m_Dumy0.Copy(copies[0]);
        if (copies.size() == 3) {
            // The flags tell a side cell that was really in the map from a blank copy, which is
            // why the contents are copied only when present is set.
            staition->m_bHasDumy1 = present[1];
            staition->m_bHasDumy2 = present[2];
            if (present[1]) staition->m_Dumy1.Copy(copies[1]);
            if (present[2]) staition->m_Dumy2.Copy(copies[2]);
        }
    }
    if (bCost) BookCost(CSceneManager::eCOSTTYPE::SETSTAITION);
    if (!bVStepDumy) staition->SetLv(CalcStaitionLevel(sx, sy));
    // GetEmptyStaitionNo depends on the list being ordered by number. The stable sort keeps
    // stations with equal numbers in the order they had.
    std::stable_sort(m_StaitionList.begin(), m_StaitionList.end(),
                     [](const CStaition* a, const CStaition* b) { return a->m_No < b->m_No; });
    // The refresh walks every station, so a caller that makes several can pass false and do it
    // once at the end.
    if (bUpdateMapIdx) UpdateStaitionMapObjectIdx();
    return staition;
}

// The level is the number of counted building cells that belong to this station, looked for within
// AREA_X columns and AREA_Y rows on either side of its centre.
std::int32_t CMapObjectManager::CalcStaitionLevel(const std::int32_t sx, const std::int32_t sy) const {
    // A cell names its station by the index of the centre, x + y * width: on a map 100 wide, (5,7)
    // is 705.
    const std::int32_t own = sx + sy * m_Width;
    std::int32_t n = 0;
    for (std::int32_t dx = -CStaition::AREA_X; dx <= CStaition::AREA_X; ++dx)
        for (std::int32_t dy = -CStaition::AREA_Y; dy <= CStaition::AREA_Y; ++dy) {
            const CMapObject* cell = Cell(sx + dx, sy + dy);
            // Where catchments overlap, a cell counts only for the station it is linked to. Cells
            // beyond the map edge come back as null and are skipped.
            if (cell == nullptr || cell->m_StaitionMapObjectIdx != own) continue;
            // The count is per cell, and any other object type adds nothing even inside the
            // catchment.
            switch (cell->m_Param.m_ObjType) {
                case eOBJTYPE::HOUSE:
                case eOBJTYPE::APARTMENT:
                case eOBJTYPE::FACTORY:
                case eOBJTYPE::FACILITY:
                    ++n;
                    break;
                default:
                    break;
            }
        }
    return n;
}

// Appends without sorting or looking for duplicates; the order by number is restored by the sort
// in CreateStaition.
void CMapObjectManager::AddStaition(CStaition* staition) {
    if (staition != nullptr) m_StaitionList.push_back(staition);
}

// Drops every entry that holds this pointer and leaves the list as it is when there is none. The
// object itself is not destroyed.
void CMapObjectManager::RemoveStaition(CStaition* staition) {
    m_StaitionList.erase(std::remove(m_StaitionList.begin(), m_StaitionList.end(), staition),
                         m_StaitionList.end());
}

void CMapObjectManager::DeleteStaition(CStaition* staition, const bool bCost,
                                       const bool bUpdateMapObjectIdx) {
    if (staition == nullptr) return;
    // Must run before Destroy, while the station and its data still exist.
    staition->DisposeData();
    engine::Object::Destroy(&staition->GetObject());
    if (bCost) BookCost(CSceneManager::eCOSTTYPE::DELSTAITION);
    // Callers that delete several stations can pass false, but must then refresh the links
    // themselves, or cells may go on naming a station that is gone.
    if (bUpdateMapObjectIdx) UpdateStaitionMapObjectIdx();
}

// Destroys from the back of the list, without the DisposeData, cost and link refresh of
// DeleteStaition. ReadStaitions uses it to empty the map before building the loaded stations, and
// again to take back a failed load.
void CMapObjectManager::DeleteStaitionAll() {
    for (auto it = m_StaitionList.rbegin(); it != m_StaitionList.rend(); ++it)
        if (*it != nullptr) engine::Object::Destroy(&(*it)->GetObject());
    m_StaitionList.clear();
}

void CMapObjectManager::DestroyDumyStaition() {
    // Walking backwards by index stays valid if a deletion shortens the list: the entries still to
    // visit keep their places. The bounds test below covers more than one entry going at once.
    for (std::size_t i = m_StaitionList.size(); i-- > 0;) {
        if (i >= m_StaitionList.size()) continue;
        CStaition* st = m_StaitionList[i];
        // Removing a planned station books no cost, and the links are not refreshed here, so that
        // is left to the caller.
        if (st != nullptr && st->m_bVStepDumy) DeleteStaition(st, false, false);
    }
}

// Changes the kind by deleting the station and creating a new one with the same number and cells.
// Pointers to the old station are invalid afterwards, so callers have to look it up again.
void CMapObjectManager::ExtensionStaition(CStaition* staition, const eTYPE type) {
    if (staition == nullptr) return;
    const std::int32_t rx = staition->m_Rx;
    const std::int32_t ry = staition->m_Ry;
    const std::int32_t sx = staition->m_X;
    const std::int32_t sy = staition->m_Y;
    // A re-creation that cannot succeed leaves the old station standing and costs nothing.
    if (!IsStraightStep(rx, ry, sx, sy) || !engine::Templates::Has(GetStaitionPerfab(type))) return;
    // Everything to be carried over is read now, because the old station is destroyed below. The
    // level is not among it, since CreateStaition works it out again.
    const std::int32_t no = staition->m_No;
    const std::int32_t prevDay = staition->m_PrevDayPassengerNum;
    const std::int32_t fare = staition->m_DayFare;
    const bool bCollect = staition->m_bPassengerAppActive;
    const bool bSleep = staition->m_bSleep;
    const std::int32_t noneDays = staition->m_NoneTrainStoppingDay;
    const std::int32_t stops = staition->m_DayTrainStopNum;
    const auto timetable = staition->m_TimeTableArray;
    DeleteStaition(staition, false, true);
    // Created open, with no SETSTAITION cost, with the links refreshed and the ground purchased,
    // and not as a dummy.
    CStaition* made = CreateStaition(type, true, no, rx, ry, sx, sy, false, true, false, true, false);
    if (made != nullptr) {
        made->m_bExtensioned = true;
        made->m_PrevDayPassengerNum = prevDay;
        made->m_DayFare = fare;
        made->m_bPassengerAppActive = bCollect;
        made->m_bSleep = bSleep;
        made->m_NoneTrainStoppingDay = noneDays;
        made->m_DayTrainStopNum = stops;
        made->m_TimeTableArray = timetable;
    }
    // Both calls above were told not to book, so the extension is charged once under its own type.
    // Every kind other than BIG counts as the small one.
    BookCost(type == eTYPE::BIG ? CSceneManager::eCOSTTYPE::STAITION_EXTENSION_BIG
                                : CSceneManager::eCOSTTYPE::STAITION_EXTENSION_SML);
}

// Returns the lowest free number, relying on the list being sorted. With numbers 0, 1 and 3, index
// 2 holds 3, so 2 is returned; with 0, 1 and 2 the answer is 3, and with no stations it is 0.
std::int32_t CMapObjectManager::GetEmptyStaitionNo() const {
    for (std::size_t i = 0; i < m_StaitionList.size(); ++i)
        if (m_StaitionList[i] == nullptr || m_StaitionList[i]->m_No != static_cast<std::int32_t>(i))
            return static_cast<std::int32_t>(i);
    return static_cast<std::int32_t>(m_StaitionList.size());
}

void CMapObjectManager::UpdateStaitionMapObjectIdx() {
    // Done before the empty test, so that terrain pieces lose their used mark even when the last
    // station has gone.
    for (CTerrainObject* piece : TerrainList())
        piece->SetUsed(false);
    if (m_StaitionList.empty()) return;
    // All stations clear before any of them claims cells. In a single pass, a later station's
    // clearing could wipe links that an earlier one had just set in a shared area.
    for (CStaition* st : m_StaitionList)
        st->ClearStaitionMapObjectIdx();
    for (CStaition* st : m_StaitionList)
        st->UpdateStaitionMapObjectIdx();
}

CMapObjectManager::eUNOPENDEDSTAITIONRESULT CMapObjectManager::UpdateUnopenedStaition() {
    using R = eUNOPENDEDSTAITIONRESULT;
    if (m_StaitionList.empty()) return R::NONE;
    bool bNormal = false;
    bool bGoal = false;
    for (CStaition* st : m_StaitionList) {
        if (st->m_bOpen) continue;
        const auto n = TrackNeighbours(*st);
        // A station stays closed while neither track neighbour has more than one rail. Counts of 1
        // and 2 open it, so track leading on from one side is enough.
        if (RailNum(n[0][0], n[0][1]) <= 1 && RailNum(n[1][0], n[1][1]) <= 1) continue;
        st->m_bOpen = true;
        (st->m_Type == eTYPE::GOAL ? bGoal : bNormal) = true;
    }
    if (bGoal) {
        // The special train waits at a stop until the goal opens: the stop goes, the train runs on.
        const CTrainManager* trains = CTrainManager::Instance();
        const CTrainBase* special = trains != nullptr ? trains->GetSpecial() : nullptr;
        CRailManager* rail = CRailManager::Instance();
        // An index of -1 means that the train has no stop to watch, and the width test protects
        // the division below.
        if (special != nullptr && rail != nullptr && special->WatchRailStopIdx() != -1 && m_Width > 0) {
            // The index packs a cell as x + y * width: 705 on a map 100 wide gives x 5 and y 7.
            const std::int32_t idx = special->WatchRailStopIdx();
            rail->EraseRailStop(idx % m_Width, idx / m_Width, CRailManager::eRAILSTOPCATEGORY::STOP);
        }
        // GOAL outranks NORMAL when both sorts of station open in the same call.
        return R::GOAL;
    }
    return bNormal ? R::NORMAL : R::NONE;
}

void CMapObjectManager::UpdateStaitionLandIndicator(const bool bCreateLand) {
    CSpriteManager* sprites = CSpriteManager::Instance();
    if (sprites == nullptr || sprites->StaitionLandSpritePool() == nullptr) return;
    using L = CGIndStaitionLandSpriteSet::eTYPE;
    // Markers are rebuilt from nothing on each call: first those of the planned steps, then those
    // around the edit position.
    sprites->StaitionLandSpritePool()->Clear();
    CRailManager* rail = CRailManager::Instance();
    std::int32_t planned = 0;
    if (rail != nullptr)
        for (const auto& step : rail->m_VelmoStepList) {
            if (step == nullptr || !step->IsStaitionStep()) continue;
            const L kind = step->m_StaitionType == eTYPE::BIG ? L::NEW_BIG : L::NEW_SML;
            if (auto* marker =
                    sprites->GetEmptyStaitionLand(step->m_X, step->m_Y, step->m_Nx, step->m_Ny, kind))
                step->m_StaitionLandSpriteSet = &marker->GetObject();
            ++planned;
        }
    // Planned markers are already drawn at this point; only the offers of new sites stop here.
    // Nine planned stations still allow offers, ten do not.
    if (planned > 9 || !bCreateLand || rail == nullptr) return;
    // The list also holds dummies of planned stations, so they use up the limit too.
    if (static_cast<std::int32_t>(m_StaitionList.size()) >= GetStaitionMax()) return;
    const std::int32_t ex = rail->m_EditPosX;
    const std::int32_t ey = rail->m_EditPosY;
    // Entry 0 is the edited cell itself and entries 1 to 4 are its neighbours. The inner loop
    // starts at 1 to reuse those four as the sides on which a station may stand.
    static constexpr std::int32_t kAround[5][2] = {{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (const auto& a : kAround) {
        const std::int32_t x = ex + a[0];
        const std::int32_t y = ey + a[1];
        // A neighbour is considered only if a rail links it to the edited cell; the edited cell
        // itself needs no such link.
        if ((a[0] != 0 || a[1] != 0) && !HasRail(ex, ey, x, y)) continue;
        for (std::size_t d = 1; d < 5; ++d) {
            const std::int32_t sx = x + kAround[d][0];
            const std::int32_t sy = y + kAround[d][1];
            if (IsCreateStaition(eTYPE::SML, x, y, sx, sy, false))
                sprites->GetEmptyStaitionLand(x, y, sx, sy, L::LAND_SML);
        }
        const CStaition* st = FindStaition(x, y);
        // Dummies and the start and goal stations get no build marker, and a station whose rail
        // cell already has a planned step was marked in the first loop.
        if (st == nullptr || st->m_bVStepDumy || st->IsStartStaition() || st->IsGoalStaition()) continue;
        if (IsPlannedStaitionFrom(x, y)) continue;
        sprites->GetEmptyStaitionLand(st->m_Rx, st->m_Ry, st->m_X, st->m_Y,
                                      st->m_Type == eTYPE::BIG ? L::BUILD_BIG : L::BUILD_SML);
    }
}

// Searches by rail cell, not by the cell the station stands on.
CStaition* CMapObjectManager::FindStaition(const std::int32_t rx, const std::int32_t ry) const {
    for (CStaition* st : m_StaitionList)
        if (st->m_Rx == rx && st->m_Ry == ry) return st;
    return nullptr;
}

CStaition* CMapObjectManager::FindStaition(const engine::Object* object) const {
    for (CStaition* st : m_StaitionList)
        if (&st->GetObject() == object) return st;
    return nullptr;
}

CStaition* CMapObjectManager::FindStaition(const eTYPE type) const {
    for (CStaition* st : m_StaitionList)
        if (st->m_Type == type) return st;
    return nullptr;
}

// Matches the centre cell only, so the side cells of a three-cell station find nothing here.
CStaition* CMapObjectManager::FindStaitionFromStaitionPos(const std::int32_t sx,
                                                          const std::int32_t sy) const {
    for (CStaition* st : m_StaitionList)
        if (st->m_X == sx && st->m_Y == sy) return st;
    return nullptr;
}

// Skips real stations, so a dummy is found even when a real station shares its centre.
CStaition* CMapObjectManager::FindDumyStaitionFromStaitionPos(const std::int32_t sx,
                                                              const std::int32_t sy) const {
    for (CStaition* st : m_StaitionList)
        if (st->m_bVStepDumy && st->m_X == sx && st->m_Y == sy) return st;
    return nullptr;
}

// Finds the station at which a train moving from (x, y) to (nx, ny) should stop. A single car
// stops on entering the rail cell; longer trains depend on the platform's size and on whether the
// track ends there.
CStaition* CMapObjectManager::FindStopStaition(const std::int32_t x, const std::int32_t y,
                                               const std::int32_t nx, const std::int32_t ny,
                                               const std::int32_t carNum) const {
    // Only steps along one axis can match, so a diagonal one is refused at once.
    if (x != nx && y != ny) return nullptr;
    const CRailManager* rail = CRailManager::Instance();
    const auto search = [&](const bool bEndsOnly) -> CStaition* {
        const auto wanted = [bEndsOnly](const CStaition* st) {
            return !bEndsOnly || st->IsStartStaition() || st->IsGoalStaition();
        };
        if (carNum == 1) {
            for (CStaition* st : m_StaitionList)
                if (wanted(st) && st->m_Rx == nx && st->m_Ry == ny) return st;
            return nullptr;
        }
        for (CStaition* st : m_StaitionList) {
            if (!wanted(st)) continue;
            if (CStaition::Type2MapObjectNum(st->m_Type) == 1) {
                if (st->m_Rx == nx && st->m_Ry == ny) return st;
                continue;
            }
            // A platform that ends at a stop is reached on arrival, a through one on leaving.
            bool bStop = false;
            for (const auto& n : TrackNeighbours(*st))
                if (rail != nullptr &&
                    rail->FindRailStop(n[0], n[1], CRailManager::eRAILSTOPCATEGORY::STOP) != nullptr)
                    bStop = true;
            // Take a rail cell at (4,7) and a train heading up in y. With a stop beside the
            // platform, the step (4,6) to (4,7) matches; without one, it is the step (4,7) to
            // (4,8).
            if (bStop ? (st->m_Rx == nx && st->m_Ry == ny) : (st->m_Rx == x && st->m_Ry == y)) return st;
        }
        return nullptr;
    };
    // Start and goal stations are searched first, so they win over an ordinary station that
    // matches the same step.
    if (CStaition* st = search(true)) return st;
    return search(false);
}

void CMapObjectManager::UpdateStaitionPassenger(const float step) {
    if (m_StaitionList.empty()) return;
    std::int32_t level = 0;
    for (CStaition* st : m_StaitionList) {
        st->UpdatePassenger(step);
        // Keeps the worst congestion of all stations, so at most one message is raised per call,
        // however many are crowded.
        level = std::max(level, static_cast<std::int32_t>(st->GetCongestion()));
    }
    CNavi* navi = CSceneManager::Navi();
    if (navi == nullptr) return;
    if (level == 2) navi->AddNavi(CNaviParam::eLABEL::NAVI_STAITION_CONGESTION_2);
    if (level == 1) navi->AddNavi(CNaviParam::eLABEL::NAVI_STAITION_CONGESTION_1);
}

void CMapObjectManager::ClearStaitionWaitPassenger() {
    for (CStaition* st : m_StaitionList)
        st->ClearWaitPassenger();
}

void CMapObjectManager::AddStaitionElementPoint(const std::int32_t idx) {
    // The width test guards the division below, and a negative index means no cell.
    if (m_Width <= 0 || idx < 0) return;
    if (CStaition* st = FindStaitionFromStaitionPos(idx % m_Width, idx / m_Width)) st->AddElementPoint();
}

std::int32_t CMapObjectManager::GetCongestionNum() const {
    return static_cast<std::int32_t>(std::count_if(
        m_StaitionList.begin(), m_StaitionList.end(),
        [](const CStaition* st) { return st->GetCongestion() == CPopupSprite::eANIMTYPE::CROWDED02; }));
}

// Fixed, start and goal stations are never counted; cargo stations are counted only when bNoSize
// is set.
std::int32_t CMapObjectManager::GetBuildStaitionMysel(const bool bNoSize) const {
    std::int32_t n = 0;
    for (const CStaition* st : m_StaitionList) {
        if (st->isFixStaition() || st->IsStartStaition() || st->IsGoalStaition()) continue;
        if (st->IsCargoStaition() && !bNoSize) continue;
        ++n;
    }
    return n;
}

bool CMapObjectManager::CheckEffectivCargo() const {
    const std::int32_t unit =
        CSceneManager::PaymentParam().GetBuildMaterial(CPaymentParam::eTYPE::BUYBUILDMATERIAL);
    // Free room is summed over the cargo stations that are not full, in 64 bits so that the
    // products cannot overflow. With a unit of 100, two stations with room for 50 each reach the
    // 100 needed together.
    std::int64_t room = 0;
    for (const CStaition* st : m_StaitionList)
        if (st->IsCargoStaition() && !st->IsCargoMax())
            room += static_cast<std::int64_t>(CStaition::CARGOSTACK_TRAIN_NUM) * unit - st->m_BuildMaterial;
    return room >= unit;
}

void CMapObjectManager::UpdateStaitionDay() {
    for (CStaition* st : m_StaitionList)
        st->ClearDayParam();
}
