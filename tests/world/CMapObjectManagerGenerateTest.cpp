// Random map generation: the block marks, the default depot beside the start, the cap on
// passenger tracks, weighted draws in a fixed order, and the shipped layouts.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/core/Content.h"

#include "support/MapFixture.h"
#include "world/map/CMapSettingParam.h"

namespace {

using eRNDMAPOBJ = CMapObjectManager::eRNDMAPOBJ;

CRndMapParamData LayoutRow(int x, int y, std::initializer_list<std::pair<int, int>> pairs) {
    CRndMapParamData r;
    int k = 0;
    for (const auto& [code, weight] : pairs) {
        int* type[] = {&r.m_Type1, &r.m_Type2, &r.m_Type3, &r.m_Type4, &r.m_Type5};
        int* par[] = {&r.m_TypePar1, &r.m_TypePar2, &r.m_TypePar3, &r.m_TypePar4, &r.m_TypePar5};
        *type[k] = code;
        *par[k] = weight;
        ++k;
    }
    r.m_X = x;
    r.m_Y = y;
    return r;
}

class CMapObjectManagerGenerateTest : public MapFixture {
  protected:
    void SetLayout(std::vector<CRndMapParamData> rows) {
        auto layout = std::make_shared<CRndMapParam>();
        layout->m_Name = "map7_param";
        layout->m_Param = std::move(rows);
        CRndMapParam::Mutable()["map7_param"] = layout;
    }
    void Generate(int seed = 5) {
        CSceneManager::RndSetup(seed);
        manager->GenerateRandomMap(0, 7, -1, -1, -1);
    }
    eRNDMAPOBJ Mark(int bx, int by) const {
        return manager->RndMapBlockMarks()[static_cast<std::size_t>(bx + by * (kW / 8))];
    }
    int PassengerTracks() const {
        int n = 0;
        for (const auto& t : manager->DepotTrains())
            n += t.m_bCargo ? 0 : 1;
        return n;
    }
    CRailManager* rail() const { return CRailManager::Instance(); }
};

TEST_F(CMapObjectManagerGenerateTest, TheDefaultDepotHoldsOnlyThePassengerTrainsTheMapAllows) {
    map->m_bDefaultTrainBase = true;
    map->m_bUseFixTrainBase = true;
    map->m_TrainPassengerMin = map->m_TrainPassengerMax = 3;
    // Start in the last block column: its depot goes left whatever the draw.
    SetLayout({LayoutRow(3, 5, {{100, 1}}), LayoutRow(1, 0, {{200, 1}}), LayoutRow(0, 2, {{350, 1}})});
    // Area scripts that do not exist, so that only the depots lay rails.
    manager->RandMapScripteTbl = {99, 99, 99};
    Generate();
    EXPECT_EQ(Mark(3, 5), eRNDMAPOBJ::START);
    EXPECT_EQ(Mark(2, 5), eRNDMAPOBJ::TRAINBASE0);
    EXPECT_EQ(Mark(1, 0), eRNDMAPOBJ::GOAL);

    // Three passenger tracks and the cargo track, from the depot block's right edge leftwards.
    ASSERT_EQ(manager->DepotTrains().size(), 4u);
    EXPECT_EQ(PassengerTracks(), 3);
    const auto& cargo = manager->DepotTrains().back();
    EXPECT_TRUE(cargo.m_bCargo);
    EXPECT_EQ(cargo.m_Id, 1);
    EXPECT_EQ(cargo.m_X, 16 + 7 - 3);
    EXPECT_TRUE(manager->GetMapObject(cargo.m_X, 40 + 2)->m_bCargoBase);
    EXPECT_EQ(manager->DepotTrains()[0].m_Id, 2);
    EXPECT_EQ(manager->DepotTrains()[0].m_X, 23);
    EXPECT_EQ(manager->DepotTrains()[0].m_WatchIdx, 23 + 40 * kW);
    // The later fixed depot (350) builds nothing: the map is full.
    EXPECT_EQ(rail()->m_RailNodeList.size(), 4u * 4u);
    // Each track: NORMAL and HALF at its north end, BASE at its south end.
    EXPECT_EQ(rail()->m_RailStopList.size(), 4u * 3u);
    const auto* stop = rail()->FindRailStop(23, 40, CRailManager::eRAILSTOPCATEGORY::STOP);
    ASSERT_NE(stop, nullptr);
    EXPECT_EQ(stop->m_DirIdx, 23 + 41 * kW);
    // The map's rails stay for good, and the default stops leave out the half rails.
    for (const auto& node : rail()->m_RailNodeList)
        EXPECT_TRUE(node->isDontDestroy());
    EXPECT_EQ(rail()->m_DefaultRailStop.size(), 4u * 2u);
    EXPECT_EQ(manager->GetMapObjectRailLandRef(23, 42), 2);
}

// Passenger trains take the ids 2 to 10: a row asking for more still gets nine, and the
// shipped table may not ask for more.
TEST_F(CMapObjectManagerGenerateTest, PassengerTrainsStopAtNine) {
    map->m_bUseFixTrainBase = true;
    map->m_TrainPassengerMin = map->m_TrainPassengerMax = 12;
    SetLayout({LayoutRow(0, 5, {{100, 1}}), LayoutRow(0, 0, {{200, 1}}), LayoutRow(1, 2, {{352, 1}}),
               LayoutRow(2, 2, {{352, 1}})});
    Generate();
    EXPECT_EQ(PassengerTracks(), 9);
    for (const auto& t : manager->DepotTrains())
        if (!t.m_bCargo) {
            EXPECT_LE(t.m_Id, 10);
        }

    const auto bytes = engine::Content::FindText("tables/CMapSettingParam.json");
    ASSERT_TRUE(bytes);
    for (const int max : {9, 10}) {
        std::string text(*bytes);
        const std::string key = "\"m_TrainPassengerMax\":";
        const std::size_t at = text.find(key);
        ASSERT_NE(at, std::string::npos);
        const std::size_t end = text.find_first_of(",}", at);
        text.replace(at + key.size(), end - at - key.size(), " " + std::to_string(max));
        CMapSettingParam table;
        std::string error;
        const bool ok = CMapSettingParam::Parse(
            std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
            "tables/CMapSettingParam.json", table, error);
        EXPECT_EQ(ok, max <= 9) << max << ": " << error;
        if (!ok) {
            EXPECT_NE(error.find("m_TrainPassengerMax"), std::string::npos) << error;
        }
    }
}

TEST_F(CMapObjectManagerGenerateTest, DepotCodesGiveTheirTrackCounts) {
    struct Case {
        int code;
        bool fixed;
        int min, max;  // passenger tracks
        bool cargo;
    };
    const Case cases[] = {{252, true, 3, 3, true},  {252, false, 2, 4, true},  {278, true, 4, 4, true},
                          {300, true, 2, 4, false}, {301, false, 1, 4, false}, {352, true, 6, 6, false}};
    for (const Case& c : cases) {
        map->m_bUseFixTrainBase = c.fixed;
        map->m_TrainPassengerMin = map->m_TrainPassengerMax = 9;
        SetLayout({LayoutRow(0, 5, {{100, 1}}), LayoutRow(0, 0, {{200, 1}}), LayoutRow(1, 2, {{c.code, 1}})});
        for (int seed = 0; seed < 12; ++seed) {
            Generate(seed);
            const int n = PassengerTracks();
            EXPECT_GE(n, c.min) << c.code;
            EXPECT_LE(n, c.max) << c.code;
            EXPECT_EQ(manager->DepotTrains().back().m_bCargo, c.cargo) << c.code;
            manager->Setup(false);
            rail()->Setup(false);
        }
    }
}

TEST_F(CMapObjectManagerGenerateTest, DrawsComeInAFixedOrderSoOneSeedGivesOneMap) {
    map->m_TrainPassengerMin = 1;
    map->m_TrainPassengerMax = 4;
    // A row of zero weights still draws once; the start and goal rows draw nothing.
    SetLayout({LayoutRow(1, 5, {{100, 1}}), LayoutRow(2, 5, {{100, 1}, {1000, 2}}),
               LayoutRow(2, 0, {{200, 1}}), LayoutRow(1, 1, {{300, 0}, {1000, 0}})});
    Generate(77);
    const int after = CSceneManager::RndRange(0, 1000000);

    CSceneManager::RndSetup(77);
    CSceneManager::RndRange(1, 5);  // passenger trains
    const int start = CSceneManager::RndRange(0, 2);
    CSceneManager::RndRange(0, 3);  // start pattern
    CSceneManager::RndRange(0, 1);  // goal
    CSceneManager::RndRange(0, 3);  // goal pattern
    // The start row not picked draws its code like any other row.
    if (start == 0)
        CSceneManager::RndRange(0, 3);
    else
        CSceneManager::RndRange(0, 1);
    CSceneManager::RndRange(0, 0);  // the row of zero weights
    EXPECT_EQ(after, CSceneManager::RndRange(0, 1000000));
    EXPECT_EQ(Mark(1 + start, 5), eRNDMAPOBJ::START);

    // Same seed, same map.
    map->m_bDefaultTrainBase = true;
    SetLayout({LayoutRow(1, 5, {{100, 1}}), LayoutRow(2, 5, {{100, 1}}), LayoutRow(0, 0, {{200, 1}}),
               LayoutRow(1, 2, {{300, 1}, {301, 1}, {1000, 1}}), LayoutRow(2, 3, {{302, 2}, {-1, 1}})});
    const auto run = [&] {
        manager->Setup(false);
        rail()->Setup(false);
        Generate(1234);
        std::vector<int> v;
        for (const auto& t : manager->DepotTrains())
            v.insert(v.end(), {t.m_Id, t.m_X, t.m_Y, t.m_bCargo ? 1 : 0});
        for (const auto m : manager->RndMapBlockMarks())
            v.push_back(static_cast<int>(m));
        v.push_back(static_cast<int>(rail()->m_RailNodeList.size()));
        return v;
    };
    EXPECT_EQ(run(), run());
}

TEST_F(CMapObjectManagerGenerateTest, TheFirstShippedLayoutMakesAStartAGoalAndADepot) {
    const auto bytes = engine::Content::Find("maps/map0_param.json");
    ASSERT_TRUE(bytes);
    auto layout = std::make_shared<CRndMapParam>();
    std::string error;
    ASSERT_TRUE(CRndMapParam::Parse(*bytes, "maps/map0_param.json", *layout, error)) << error;
    ASSERT_TRUE(CRndMapParam::Check(*layout, 6, 10, "maps/map0_param.json", error)) << error;
    CRndMapParam::Mutable()["map7_param"] = layout;
    map->m_BlockW = 6;
    map->m_BlockH = 10;
    map->m_bDefaultTrainBase = true;
    map->m_bUseFixTrainBase = true;
    map->m_TrainPassengerMin = 1;
    map->m_TrainPassengerMax = 2;
    scene->InitScene(48, 80);
    manager->Setup(false);
    rail()->Setup(false);
    for (int seed = 0; seed < 8; ++seed) {
        Generate(seed);
        const auto& marks = manager->RndMapBlockMarks();
        EXPECT_EQ(std::count(marks.begin(), marks.end(), eRNDMAPOBJ::START), 1);
        EXPECT_EQ(std::count(marks.begin(), marks.end(), eRNDMAPOBJ::GOAL), 1);
        EXPECT_GE(std::count(marks.begin(), marks.end(), eRNDMAPOBJ::TRAINBASE0), 1);
        EXPECT_GE(PassengerTracks(), 1);
        EXPECT_LE(PassengerTracks(), 2);
        manager->Setup(false);
        rail()->Setup(false);
    }
}

TEST_F(CMapObjectManagerGenerateTest, ShippedLayoutsFitTheirMaps) {
    // The layouts the program ships are loaded at start-up; this checks the same rules.
    CRndMapParam layout;
    layout.m_Param = {LayoutRow(4, 0, {{200, 1}}), LayoutRow(0, 5, {{100, 1}})};
    std::string error;
    EXPECT_FALSE(CRndMapParam::Check(layout, 4, 6, "maps/x.json", error));
    EXPECT_NE(error.find("outside the map"), std::string::npos);
    layout.m_Param[0].m_X = 3;
    EXPECT_TRUE(CRndMapParam::Check(layout, 4, 6, "maps/x.json", error));
    layout.m_Param.pop_back();
    EXPECT_FALSE(CRndMapParam::Check(layout, 4, 6, "maps/x.json", error));
    EXPECT_NE(error.find("START"), std::string::npos);

    CRndMapParamData row = LayoutRow(0, 0, {{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}});
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(row.GetType(k), 2 * k + 1);
        EXPECT_EQ(row.GetTypePar(k), 2 * k + 2);
    }
    EXPECT_EQ(row.GetType(5), -1);
    EXPECT_EQ(row.GetTypePar(-1), -1);
}

}  // namespace
