// A new game's map from its content: base ground, start and goal areas, the setting layer,
// one weighted content code per layout block, depots and landmarks, then the network is
// finished. Every draw comes from the shared seeded generator in a fixed order, so one seed
// always gives one map.
#include <algorithm>
#include <cstdio>
#include <string>

#include "game/CEventScripte.h"
#include "game/CSceneManager.h"
#include "railway/rail/CRailManager.h"
#include "railway/trains/CTrainManager.h"
#include "world/map/CBlockCombine.h"
#include "world/map/CMapObjectData.h"
#include "world/map/CMapObjectManager.h"
#include "world/map/CMapSettingParam.h"
#include "world/map/CRndMapParam.h"

using eRNDMAPOBJ = CMapObjectManager::eRNDMAPOBJ;

namespace {

// Null while there is no scene manager; each caller tests for null and falls back to its own
// default.
const CMapSettingParamData* MapRow() {
    const CSceneManager* scene = CSceneManager::Instance();
    return scene != nullptr ? CMapSettingParam::Get().Row(scene->MapNo()) : nullptr;
}

constexpr std::int32_t Code(eRNDMAPOBJ code) {
    return static_cast<std::int32_t>(code);
}

// The layout row of the start (100) or goal (200) candidates: one is drawn.
const CRndMapParamData* PickArea(const CRndMapParam& layout, eRNDMAPOBJ code) {
    // Candidates are matched on m_Type1 alone, so the weights of a row play no part here. The
    // pointers lead into layout.m_Param, so the result is usable only as long as the layout is.
    std::vector<const CRndMapParamData*> rows;
    for (const CRndMapParamData& row : layout.m_Param)
        if (row.m_Type1 == Code(code)) rows.push_back(&row);
    if (rows.empty()) return nullptr;
    // The upper bound is exclusive: three candidates give 0, 1 or 2, each a valid index. With no
    // candidate the method has already left, so no number is drawn.
    const std::int32_t pick = CSceneManager::RndRange(0, static_cast<std::int32_t>(rows.size()));
    return rows[static_cast<std::size_t>(pick)];
}

// "START_08": the number in at least two digits.
std::string MapScriptName(const char* prefix, std::int32_t no) {
    // Room for the longest int, 11 characters with its sign, and the terminator. "%02d" pads but
    // never cuts: 8 gives "08", 123 gives "123".
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d", static_cast<int>(no));
    return prefix + std::string(digits);
}

// One map script, run to its end (or its first wait) in a single update.
void RunMapScript(const std::string& name, std::int32_t ofsX, std::int32_t ofsY) {
    // A script that cannot be loaded is passed over and generation goes on without it. The offset
    // is set before Start, and since the script is freed after one Update, anything behind a wait
    // is not run.
    CEventScripte script;
    if (!script.Load(name)) return;
    script.SetSettingOfs(ofsX, ofsY);
    script.Start();
    script.Update();
    script.Free();
}

}  // namespace

const CRndMapParam* CMapObjectManager::GetRndMapParam(std::int32_t no) const {
    if (const CMapObjectData* data = m_MapObjectData.Get())
        if (const CRndMapParam* layout = data->GetRndMapParamArray(no)) return layout;
    return CRndMapParam::Find(CRndMapParam::NameOf(no));
}

std::int32_t CMapObjectManager::GetTerrainRandomRot() {
    return 90 * CSceneManager::RndRange(0, 4);
}

// The grid must exist first, as its size gives the block counts. Two things link the steps: the
// block marks, written by GenerateStart and GenerateGoal and read by the layout loop, and the
// passenger cap p, which every depot builder checks against m_PassengerTrainNum.
void CMapObjectManager::GenerateRandomMap(std::int32_t baseTerrainIdx, std::int32_t rndMapParamIdx,
                                          std::int32_t settingScripteIdx, std::int32_t startPaternIdx,
                                          std::int32_t goalPaternIdx) {
    const std::int32_t blocksW = m_Width / 8;
    const std::int32_t blocksH = m_Height / 8;
    // One mark per whole block: a width of 100 gives 12 blocks across. The start value 0 is none
    // of the codes tested in the loop below, so an unmarked block is open for content.
    m_RndMapBlockMarks.assign(static_cast<std::size_t>(std::max(0, blocksW * blocksH)), eRNDMAPOBJ{0});
    m_DepotTrains.clear();
    // The passenger ids and the cap are both worked out from this count, so a leftover value would
    // shift the ids and use up places of the new map.
    m_PassengerTrainNum = 0;
    CEventScripte::ResetShared();
    CreateTerrain(CTerrainObject::eTYPE::BASE, baseTerrainIdx, 0, 0, 0.0f, true,
                  CTerrainObject::eHIDDENLANDMARKTYPE::NONE, CTerrainObject::eHIDDENAREA::NONE);

    const CMapSettingParamData* map = MapRow();
    // Both bounds are inclusive, hence the + 1 in the draw: 3 and 5 give 3 to 5 trains. Without a
    // map row the draw can only give 0, so the depots get no passenger trains.
    const std::int32_t trainMin = map != nullptr ? map->m_TrainPassengerMin : 0;
    const std::int32_t trainMax = map != nullptr ? map->m_TrainPassengerMax : 0;
    // No more passenger trains than there are passenger ids, whatever the row asks.
    const std::int32_t p =
        std::min(CSceneManager::RndRange(trainMin, trainMax + 1), CMapSettingParam::TRAIN_PASSENGER_MAX);

    // Without a layout the start, the goal and the block loop fall away, but the setting script
    // and the finishing steps still run.
    const CRndMapParam* layout = GetRndMapParam(rndMapParamIdx);
    if (layout != nullptr) {
        GenerateStart(*layout, startPaternIdx, p, m_RndMapBlockMarks);
        GenerateGoal(*layout, goalPaternIdx, m_RndMapBlockMarks);
    }
    GenerateSettingScrite(settingScripteIdx);

    if (layout != nullptr) {
        for (const CRndMapParamData& row : layout->m_Param) {
            // The column is tested as well as the index because a column past the edge would land
            // in the next row: with 6 blocks across, column 6 of row 0 gives index 6, which is
            // block (0, 1).
            const std::int32_t b = row.m_X + row.m_Y * blocksW;
            if (row.m_X >= 0 && row.m_X < blocksW && b >= 0 &&
                b < static_cast<std::int32_t>(m_RndMapBlockMarks.size())) {
                const eRNDMAPOBJ mark = m_RndMapBlockMarks[static_cast<std::size_t>(b)];
                const std::int32_t m = Code(mark);
                // A block taken by the start, the goal or the start's depot would otherwise get a
                // second content on top. The skip comes before the draw, so such a block uses up
                // no random number.
                if (mark == eRNDMAPOBJ::START || mark == eRNDMAPOBJ::GOAL || mark == eRNDMAPOBJ::TRAINBASE0 ||
                    (m >= 250 && m <= 252) || (m >= 275 && m <= 277) || m == 301 || m == 302 ||
                    (m >= 350 && m <= 352))
                    continue;
            }
            // The weights need not add up to 100, since the draw runs over their real sum. With
            // 10, 0, 30, 0, 0 the sum is 40: a draw of 9 takes the first code, 10 to 39 take the
            // third.
            std::int32_t sum = 0;
            for (std::int32_t k = 0; k < 5; ++k)
                sum += row.GetTypePar(k);
            const std::int32_t d = CSceneManager::RndRange(0, sum);
            // Stays NONE when all five weights are 0, and the block is then left empty.
            std::int32_t code = Code(eRNDMAPOBJ::NONE);
            std::int32_t total = 0;
            for (std::int32_t k = 0; k < 5; ++k) {
                const std::int32_t w = row.GetTypePar(k);
                if (w == 0) continue;
                total += w;
                if (d < total) {
                    code = row.GetType(k);
                    break;
                }
            }
            // From block to cell: block (3, 2) has its corner at cell (24, 16).
            const std::int32_t x = 8 * row.m_X;
            const std::int32_t z = 8 * row.m_Y;
            // The last digit sets the number of passenger tracks, 250 for one up to 253 for four.
            // It counts only on maps with m_bUseFixTrainBase; elsewhere CreateDefaultBase draws
            // its own.
            if (code >= 250 && code <= 253) {
                CreateDefaultBase(x, z, false, code - 250 + 1, p);
            } else if (code >= 275 && code <= 278) {
                CreateDefaultBase(x, z, true, code - 275 + 1, p);
            } else if (code == Code(eRNDMAPOBJ::TRAINBASE0)) {
                CreateTrainBase(x, z, 2, 4, p);
            } else if (code == Code(eRNDMAPOBJ::TRAINBASE1)) {
                CreateTrainBase(x, z, 1, 4, p);
            } else if (code == Code(eRNDMAPOBJ::TRAINBASE2)) {
                CreateTrainBase(x, z, 4, 6, p);
            } else if (code == Code(eRNDMAPOBJ::FIXTRAINBASE0)) {
                // Equal bounds fix the count, yet CreateTrainBase still makes its draw, so the
                // random sequence moves on as for the other depots.
                CreateTrainBase(x, z, 2, 2, p);
            } else if (code == Code(eRNDMAPOBJ::FIXTRAINBASE1)) {
                CreateTrainBase(x, z, 4, 4, p);
            } else if (code == Code(eRNDMAPOBJ::FIXTRAINBASE2)) {
                CreateTrainBase(x, z, 6, 6, p);
            } else if (code == Code(eRNDMAPOBJ::RANDOMLANDMARK)) {
                CreateRndLandMaker(x, z, row.m_HiddenLandmarkType, row.m_HiddenLandmarkArea,
                                   row.m_HiddenStartDay, row.m_HiddenPeriodDay, row.m_HiddenIntervalDay);
            } else if (code == Code(eRNDMAPOBJ::START) || code == Code(eRNDMAPOBJ::GOAL) ||
                       code == Code(eRNDMAPOBJ::TOWN_A) || code == Code(eRNDMAPOBJ::TOWN_B) ||
                       code == Code(eRNDMAPOBJ::NONE)) {
                // Nothing is placed: town blocks are filled by the setting script.
            } else {
                // The code goes on unchanged as the terrain number. A number without a template
                // gives null, hence the test before the days are set, and pieces that are not
                // hidden get no days.
                const std::int32_t rot = 90 * CSceneManager::RndRange(0, 4);
                const auto hiddenType =
                    static_cast<CTerrainObject::eHIDDENLANDMARKTYPE>(row.m_HiddenLandmarkType);
                CTerrainObject* piece = CreateTerrain(
                    CTerrainObject::eTYPE::NORMAL, code, x, z, static_cast<float>(rot), true, hiddenType,
                    static_cast<CTerrainObject::eHIDDENAREA>(row.m_HiddenLandmarkArea));
                if (piece != nullptr && hiddenType != CTerrainObject::eHIDDENLANDMARKTYPE::NONE)
                    piece->SetParamter(row.m_HiddenStartDay, row.m_HiddenPeriodDay, row.m_HiddenIntervalDay);
            }
        }
    }

    // The map's tunnel points become tunnel spans, as stored.
    if (CRailManager* rail = CRailManager::Instance()) {
        // Done after the loop because it needs every piece in place. A piece that is inactive, or
        // whose model is, adds no tunnel; one without a model still counts.
        for (const CTerrainObject* piece : TerrainList()) {
            const engine::Object* model = piece->TerrainObject();
            if (!piece->GetObject().ActiveSelf() || (model != nullptr && !model->ActiveSelf())) continue;
            for (const CTerrainObject::sSpPoint& sp : piece->m_SpPointList)
                if (sp.m_Type == CTerrainObject::eSPPOINTTYPE::TUNNEL)
                    rail->SetSpRailPoint(CRailManager::eSPPOINTTYPE::TUNNEL, sp.m_X1, sp.m_Y1, sp.m_X2,
                                         sp.m_Y2);
        }
        rail->SetupDontDestroyNode();
        rail->SetupDefaultRailStopList();
    }
    UpdateUnopenedStaition();
    UpdateStaitionMapObjectIdx();
    // Left to the end so that one pass takes in the blocks made dirty by all the steps above.
    UpdateObjectBlockCombine();
    if (CRailManager* rail = CRailManager::Instance())
        if (CBlockCombine* combine = rail->BlockCombineRail()) combine->Combain(-1, false);
}

void CMapObjectManager::GenerateStart(const CRndMapParam& layout, std::int32_t patern,
                                      std::int32_t passengerTrains, std::vector<eRNDMAPOBJ>& marks) {
    const CRndMapParamData* row = PickArea(layout, eRNDMAPOBJ::START);
    if (row == nullptr) return;
    const std::int32_t blocksW = m_Width / 8;
    // Drops a block outside the grid without a word; the column test keeps it from marking a block
    // of another row.
    const auto mark = [&](std::int32_t bx, std::int32_t by, eRNDMAPOBJ code) {
        const std::int32_t b = bx + by * blocksW;
        if (bx >= 0 && bx < blocksW && b >= 0 && b < static_cast<std::int32_t>(marks.size()))
            marks[static_cast<std::size_t>(b)] = code;
    };
    mark(row->m_X, row->m_Y, eRNDMAPOBJ::START);
    // With -1 one of the first three table entries is drawn, so the table must hold at least
    // three. A given pattern costs no draw, which changes all later draws of the same seed.
    if (patern == -1) patern = RandMapScripteTbl[static_cast<std::size_t>(CSceneManager::RndRange(0, 3))];
    RunMapScript(MapScriptName("START_", patern), 8 * row->m_X, 8 * row->m_Y);

    const CMapSettingParamData* map = MapRow();
    if (map == nullptr || !map->m_bDefaultTrainBase) return;
    const std::int32_t bx = row->m_X;
    bool bRight = false;
    // The draw picks the side, and the map edge overrules it. With 6 blocks across, a start in
    // column 5 that draws right gets its depot in column 4, and one in column 0 that draws left
    // gets it in column 1.
    if (CSceneManager::RndRange(0, 2) != 0)
        bRight = bx + 1 < blocksW;
    else
        bRight = bx - 1 < 0;
    const std::int32_t depot = bRight ? bx + 1 : bx - 1;
    CreateDefaultBase(8 * depot, 8 * row->m_Y, bRight, 4, passengerTrains);
    // Keeps the layout loop from filling the depot's block with the content of its own row.
    mark(depot, row->m_Y, eRNDMAPOBJ::TRAINBASE0);
}

void CMapObjectManager::GenerateGoal(const CRndMapParam& layout, std::int32_t patern,
                                     std::vector<eRNDMAPOBJ>& marks) {
    // Works as GenerateStart does, but without a depot. It runs second, so on a shared block its
    // mark replaces the earlier one.
    const CRndMapParamData* row = PickArea(layout, eRNDMAPOBJ::GOAL);
    if (row == nullptr) return;
    const std::int32_t blocksW = m_Width / 8;
    const std::int32_t b = row->m_X + row->m_Y * blocksW;
    if (row->m_X < blocksW && b >= 0 && b < static_cast<std::int32_t>(marks.size()))
        marks[static_cast<std::size_t>(b)] = eRNDMAPOBJ::GOAL;
    if (patern == -1) patern = RandMapScripteTbl[static_cast<std::size_t>(CSceneManager::RndRange(0, 3))];
    RunMapScript(MapScriptName("GOAL_", patern), 8 * row->m_X, 8 * row->m_Y);
}

void CMapObjectManager::GenerateSettingScrite(std::int32_t no) {
    // Here -1 means no script at all, whereas for the start and goal patterns it asks for a draw.
    if (no == -1) return;
    RunMapScript(MapScriptName("SETTING_", no), 0, 0);
}

std::int32_t CMapObjectManager::PassengerTrainNum() const {
    // Counted here as the depots place them: the fleet may hold trains from elsewhere.
    return m_PassengerTrainNum;
}

// Lays one straight track in column c over the five cells z to z + 4. With z = 16 the rails join
// 16 to 20, the train stands on 18 facing 17, the stops on 17 face 16, and the base stop on 19
// faces 20.
void CMapObjectManager::BuildDepotTrack(std::int32_t c, std::int32_t z, bool bCargo) {
    using eRAILSTOPTYPE = CRailManager::eRAILSTOPTYPE;
    if (CRailManager* rail = CRailManager::Instance()) {
        for (std::int32_t i = 0; i < 4; ++i)
            rail->SetRail(c, z + i, c, z + i + 1, 0, false, true, true, false, true);
        rail->SetRailStop(eRAILSTOPTYPE::NORMAL, c, z + 1, c, z, 0);
        rail->SetRailStop(eRAILSTOPTYPE::HALF, c, z + 1, c, z, 0);
        rail->SetRailStop(eRAILSTOPTYPE::BASE, c, z + 3, c, z + 4, 0);
    }
    sDepotTrain train;
    train.m_X = c;
    train.m_Y = z + 2;
    train.m_Nx = c;
    train.m_Ny = z + 1;
    if (bCargo) {
        if (CMapObject* cell = GetMapObject(c, z + 2)) cell->m_bCargoBase = true;
        // Id 1 belongs to the cargo train, so passenger ids begin at 2.
        train.m_Id = 1;
        train.m_bCargo = true;
    } else {
        // The id is taken before the count goes up: the first passenger train gets 2, the fourth
        // gets 5.
        train.m_Id = PassengerTrainNum() + 2;
        // Grid index of the track's first cell, the one the stops on z + 1 face: column 10, row 16
        // on a map 48 wide gives 778. A cargo train keeps -1.
        train.m_WatchIdx = c + z * m_Width;
        ++m_PassengerTrainNum;
    }
    m_DepotTrains.push_back(train);
    // Each depot gives its one-car train, waiting for the depot's stop to be taken away.
    if (CTrainManager* trains = CTrainManager::Instance())
        trains->CreateTrain(train.m_Id,
                            bCargo ? CTrainManager::eTRAINTYPE::CARGO : CTrainManager::eTRAINTYPE::PASSENGER,
                            train.m_X, train.m_Y, train.m_Nx, train.m_Ny, 1, train.m_WatchIdx);
}

// Builds up to n passenger tracks and then one cargo track, which is why the loop runs to n
// inclusive.
void CMapObjectManager::CreateDefaultBase(std::int32_t x, std::int32_t z, bool bRight, std::int32_t n,
                                          std::int32_t passengerTrains) {
    const CMapSettingParamData* map = MapRow();
    if (map == nullptr || !map->m_bUseFixTrainBase) n = CSceneManager::RndRange(2, 5);
    // Counts the tracks really built, apart from i, so tracks skipped at the cap leave no gap.
    // With n = 4 and two places left, the passenger tracks take steps 0 and 1 and the cargo track
    // step 2.
    std::int32_t k = 0;
    // A right-hand depot fills from its left edge and a left-hand one from its right edge, so
    // beside the start area the first track is the one nearest to it.
    const auto column = [&] { return bRight ? x + k : x + 7 - k; };
    for (std::int32_t i = 0; i <= n; ++i) {
        const bool bCargo = i == n;
        // Goes on instead of ending the loop, as the cargo track comes last and is built even when
        // the cap is reached.
        if (!bCargo && PassengerTrainNum() >= passengerTrains) continue;
        BuildDepotTrack(column(), z, bCargo);
        ++k;
    }
}

// Passenger tracks only, side by side from x. The count drawn, min to max inclusive, is a wish:
// with a cap of 5 and 4 trains placed, a draw of 3 builds a single track.
void CMapObjectManager::CreateTrainBase(std::int32_t x, std::int32_t z, std::int32_t min, std::int32_t max,
                                        std::int32_t passengerTrains) {
    const std::int32_t n = CSceneManager::RndRange(min, max + 1);
    for (std::int32_t i = 0; i < n && PassengerTrainNum() < passengerTrains; ++i)
        BuildDepotTrack(x + i, z, false);
}

void CMapObjectManager::CreateRndLandMaker(std::int32_t x, std::int32_t z, std::int32_t hiddenType,
                                           std::int32_t hiddenArea, std::int32_t startDay,
                                           std::int32_t periodDay, std::int32_t intervalDay) {
    // Gives 6 to 14, the landmarks from BASEBALL to TOWER. The number is drawn before the
    // rotation, and swapping the two would change the map a seed gives.
    const std::int32_t number = CSceneManager::RndRange(6, 15);
    const std::int32_t rot = GetTerrainRandomRot();
    const auto type = static_cast<CTerrainObject::eHIDDENLANDMARKTYPE>(hiddenType);
    CTerrainObject* piece =
        CreateTerrain(CTerrainObject::eTYPE::NORMAL, number, x, z, static_cast<float>(rot), true, type,
                      static_cast<CTerrainObject::eHIDDENAREA>(hiddenArea));
    if (piece != nullptr && type != CTerrainObject::eHIDDENLANDMARKTYPE::NONE)
        piece->SetParamter(startDay, periodDay, intervalDay);
}
