// The map's cell grid: defaults outside the map, the purchase rule, rail-land counts,
// planning backup, the town-building draw and level-ups by the object table.
#include "world/map/CMapObjectManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/CSceneManager.h"
#include "world/map/CBlockCombine.h"
#include "world/map/CMapObjectParamData.h"
#include "support/EngineFixture.h"

namespace {

using eOBJIDX = CMapObjectManager::eOBJIDX;
using eOBJTYPE = CMapObjectManager::eOBJTYPE;
using eIsObjectType = CMapObjectManager::eIsObjectType;
using eRANDOMCITYBUILD = CObjectParamData::eRANDOMCITYBUILD;
using CMapObject = CMapObjectManager::CMapObject;

// Columns that have no argument here, such as the m_SettingPer weights, keep the defaults of
// CObjectParamData. The draw tests count on those weights starting at 0 and then set the few they
// need.
CObjectParamData Row(std::int32_t idx, eOBJTYPE type, std::int32_t lv = 0, std::int32_t lvMax = 0,
                     std::int32_t evo = 0, std::int32_t purchase = 0) {
    CObjectParamData r;
    r.m_Idx = idx;
    r.m_ObjType = type;
    r.m_Lv = lv;
    r.m_LvMax = lvMax;
    r.m_EvolutionLv = evo;
    r.m_Purchase = purchase;
    return r;
}

// A small table in row order: houses 1..3 evolving at 4, apartments and shops 4..6,
// a factory at 4 (its top), fields, woods and one landmark row.
CObjectParam MakeTable() {
    // A row's m_Idx equals its position in the vector and its eOBJIDX value: HOUSE_0 is 4, FIELD
    // is 14. Put indexes the vector by that value and the level-up checks compare m_ObjIdx with
    // it, so a row inserted in the middle would shift the rows after it. Extra rows belong at the
    // end.
    CObjectParam t;
    auto& p = t.m_Param;
    p.push_back(Row(0, eOBJTYPE::ENV));
    p.push_back(Row(1, eOBJTYPE::STAITION));
    p.push_back(Row(2, eOBJTYPE::STAITION));
    p.push_back(Row(3, eOBJTYPE::STAITION));
    p.push_back(Row(4, eOBJTYPE::HOUSE, 1, 6, 4, 800));
    p.push_back(Row(5, eOBJTYPE::HOUSE, 2, 6, 4, 0));  // a house that cannot be bought
    p.push_back(Row(6, eOBJTYPE::HOUSE, 3, 6, 4, 2500));
    p.push_back(Row(7, eOBJTYPE::FACILITY, 4, 6, 0, 5000));
    p.push_back(Row(8, eOBJTYPE::FACILITY, 5, 6, 0, 9000));
    p.push_back(Row(9, eOBJTYPE::FACILITY, 6, 6, 0, 0));
    p.push_back(Row(10, eOBJTYPE::APARTMENT, 4, 6, 0, 6000));
    p.push_back(Row(11, eOBJTYPE::APARTMENT, 5, 6, 0, 12000));
    p.push_back(Row(12, eOBJTYPE::APARTMENT, 6, 6, 0, 0));
    p.push_back(Row(13, eOBJTYPE::FACTORY, 4, 4, 0, 15000));
    p.push_back(Row(14, eOBJTYPE::FIELD, 0, 0, 0, 300));
    p.push_back(Row(15, eOBJTYPE::TREE, 0, 0, 0, 0));
    p.push_back(Row(16, eOBJTYPE::TREE, 0, 0, 0, 0));
    p.push_back(Row(17, eOBJTYPE::LANDMARK, 0, 0, 0, 50));  // even with a price
    return t;
}

// Gives its tests a 16 by 8 grid of empty cells over a private table. The manager reaches the
// table through a pointer to m_Table, so editing a row there changes what later draws and
// level-ups find, while a cell already filled keeps its own copy of the row.
class CMapObjectManagerTest : public testsupport::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        m_Table = MakeTable();
        // The parameter object is parented under the root and given its table before the manager
        // component is added, so the data is in place however early the manager looks for it.
        engine::Object* root = engine::Object::Create("MapObjectManager");
        engine::Object* holder = engine::Object::Create("MapObjectParamK", root);
        holder->AddComponent<CMapObjectParamData>()->m_ObjectParam = &m_Table;
        m_Manager = root->AddComponent<CMapObjectManager>();
        // Cells are stored row by row, so (x, y) is element y * 16 + x: (3, 2) is element 35.
        // Valid coordinates are 0 to 15 across and 0 to 7 down.
        m_Manager->CreateObjectArray(16, 8);
    }

    // Puts table row idx into cell (x, y), as the map scripts do.
    CMapObject& Put(int x, int y, eOBJIDX idx) {
        // The coordinates must lie inside the grid, because GetMapObject returns nullptr outside
        // it and the result is dereferenced at once. idx must name a real row too, as it indexes
        // the vector unchecked.
        CMapObject& cell = *m_Manager->GetMapObject(x, y);
        // m_Param and m_ObjIdx describe the same object and have to change together. The rail
        // count, passenger number and catchment index stay as they were, so a test that reuses a
        // cell must reset them itself.
        cell.m_Param = m_Table.m_Param[static_cast<std::size_t>(idx)];
        cell.m_ObjIdx = static_cast<std::int16_t>(idx);
        return cell;
    }

    CObjectParam m_Table;
    CMapObjectManager* m_Manager = nullptr;
};

// Answers the question LevelUp puts to a station, namely which kind a grown house turns into, and
// counts how often it is asked. It has no base class, so LevelUp has to work with a station type
// that merely offers CalcLvUpObjectType.
struct FakeStaition {
    eOBJTYPE m_Choice = eOBJTYPE::APARTMENT;
    int m_Calls = 0;
    eOBJTYPE CalcLvUpObjectType() {
        ++m_Calls;
        return m_Choice;
    }
};

}  // namespace

TEST_F(CMapObjectManagerTest, QueriesOutsideTheMapAnswerTheirDefaults) {
    // The corner cell gets a station and a tunnel count, so a query that clamped (-1, 0) or (0,
    // -1) into the grid would return 100 or a real index instead of the default.
    Put(0, 0, eOBJIDX::STAITION).m_RailLandRef = 100;
    struct Cell {
        int x, y;
    };
    // Both edges are tried on each axis. (16, 0) matters most: its flat index is 16, which is the
    // valid cell (0, 1), so a check on the array size alone would let it through. (0, 8) gives
    // 128, one past the last element.
    for (const Cell c : {Cell{-1, 0}, Cell{0, -1}, Cell{16, 0}, Cell{0, 8}, Cell{-5, 99}}) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_EQ(m_Manager->GetMapObject(c.x, c.y), nullptr);
        EXPECT_EQ(m_Manager->GetMapObjectIdx(c.x, c.y), -1);
        EXPECT_EQ(m_Manager->GetMapObjectType(c.x, c.y), eOBJTYPE::NONE);
        EXPECT_EQ(m_Manager->GetMapObjectPassengerNum(c.x, c.y), 0);
        EXPECT_EQ(m_Manager->GetMapObjectPurchaseMoney(c.x, c.y), 0);
        EXPECT_FALSE(m_Manager->IsObject(c.x, c.y, eIsObjectType::ALL));
        EXPECT_FALSE(m_Manager->IsObject(c.x, c.y, eIsObjectType::PURCHASE));
        EXPECT_FALSE(m_Manager->IsTunnelLand(c.x, c.y));
        EXPECT_EQ(m_Manager->GetMapObjectRailLandRef(c.x, c.y), 0);
        EXPECT_EQ(m_Manager->GetMapObjectBakRailLandRef(c.x, c.y), 0);
        // Outside the map the current and the backup count are both 0, so the cell counts as
        // unchanged.
        EXPECT_TRUE(m_Manager->IsMapObjectRailLandDefault(c.x, c.y));
        m_Manager->AddMapObjectRailLandRef(c.x, c.y, 5);  // nothing happens, nothing breaks
    }
    // Before any grid exists every query is outside.
    m_Manager->ClearObjectArray();
    // This cell held the station a moment ago; after the clear it has to answer like a cell
    // outside the map.
    EXPECT_EQ(m_Manager->GetMapObjectIdx(0, 0), -1);
    EXPECT_TRUE(m_Manager->IsMapObjectRailLandDefault(0, 0));
    // There is no result to check: the call just has to return without writing to a cell that no
    // longer exists.
    m_Manager->SetStaitionMapObjectIdx(0, 0, 3);
}

TEST_F(CMapObjectManagerTest, FreshCellsAreEmptyWithTheSameJitterOnEveryMap) {
    const CMapObject& c = *m_Manager->GetMapObject(3, 2);
    EXPECT_EQ(c.m_ObjIdx, -1);
    EXPECT_EQ(c.m_X, 3);
    EXPECT_EQ(c.m_Y, 2);
    EXPECT_EQ(c.m_StaitionMapObjectIdx, -1);
    EXPECT_EQ(c.m_Param.m_ObjType, eOBJTYPE::NONE);
    EXPECT_EQ(m_Manager->GetMapObjectType(3, 2), eOBJTYPE::NONE);

    // One seed-0 generator in cell order, three draws a cell.
    lib::Random random(0);
    // The expected cells must be built in array order from one generator, since each constructor
    // advances it. Cell 0 takes draws 0 to 2, cell 1 takes 3 to 5, and a changed order or number
    // of draws would shift the cells that follow.
    std::vector<CMapObject> expected;
    for (int i = 0; i < 16 * 8; ++i)
        expected.emplace_back(i % 16, i / 16, &random);
    // The expected values come from the same constructor, so equality alone would also hold if
    // both sides were all zero. This flag makes sure that real offsets were drawn.
    bool allZero = true;
    for (int i = 0; i < 16 * 8; ++i) {
        const CMapObject& got = m_Manager->m_ObjectArray[static_cast<std::size_t>(i)];
        // ASSERT stops at the first mismatch, because once the sequences are out of step the later
        // cells would mostly repeat the same failure.
        ASSERT_EQ(got.m_OffsetPosX, expected[static_cast<std::size_t>(i)].m_OffsetPosX);
        ASSERT_EQ(got.m_OffsetPosY, expected[static_cast<std::size_t>(i)].m_OffsetPosY);
        ASSERT_EQ(got.m_BaseRot, expected[static_cast<std::size_t>(i)].m_BaseRot);
        EXPECT_GE(got.m_OffsetPosX, -2500);
        EXPECT_LT(got.m_OffsetPosX, 2500);
        EXPECT_GE(got.m_BaseRot, 0);
        EXPECT_LT(got.m_BaseRot, 4);
        allZero = allZero && got.m_OffsetPosX == 0;
    }
    EXPECT_FALSE(allZero);
    // The generator is seeded anew for each grid, so element 1 gets the same draws in a 4 by 1 map
    // as in the 16 by 8 one. Seeding from the map size or from a shared generator would break
    // this.
    CMapObjectManager other;
    other.CreateObjectArray(4, 1);
    EXPECT_EQ(other.m_ObjectArray[1].m_OffsetPosX, m_Manager->m_ObjectArray[1].m_OffsetPosX);

    // Without a generator the cell draws nothing and its jitter stays at zero.
    CMapObject plain(1, 1, nullptr);
    EXPECT_EQ(plain.m_OffsetPosX, 0);
    EXPECT_EQ(plain.m_BaseRot, 0);
}

TEST_F(CMapObjectManagerTest, PurchaseRuleByRow) {
    struct Case {
        eOBJIDX row;
        bool all, purchase;
    };
    // NONE has to stay first: it is the one case that skips Put and relies on cell (5, 5) still
    // being empty. BASEBALL has to stay last for the price check after the loop.
    const Case cases[] = {
        {eOBJIDX::NONE, false, false},     {eOBJIDX::ENV0, true, true},     {eOBJIDX::START, true, true},
        {eOBJIDX::STAITION, true, true},   {eOBJIDX::HOUSE_0, true, false}, {eOBJIDX::HOUSE_1, true, true},
        {eOBJIDX::FACILITY_2, true, true}, {eOBJIDX::FIELD, true, false},   {eOBJIDX::WOOD_S, true, false},
        {eOBJIDX::WOOD_L, true, false},    {eOBJIDX::BASEBALL, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.row));
        if (c.row != eOBJIDX::NONE) Put(5, 5, c.row);
        EXPECT_EQ(m_Manager->IsObject(5, 5, eIsObjectType::ALL), c.all);
        // True here means that the object stands in the way of buying the land. HOUSE_0 costs 800
        // and gives false, while HOUSE_1 has price 0 and gives true. Woods also have price 0 but
        // give false, and the landmark gives true in spite of its price of 50.
        EXPECT_EQ(m_Manager->IsObject(5, 5, eIsObjectType::PURCHASE), c.purchase);
    }
    // The cell still holds BASEBALL from the last case. Its price is reported as the table has it,
    // even though the landmark cannot be bought.
    EXPECT_EQ(m_Manager->GetMapObjectPurchaseMoney(5, 5), 50);
}

TEST_F(CMapObjectManagerTest, TunnelCountOfExactlyOneHundredStaysPut) {
    struct Case {
        int start, add, expected;
        bool tunnel;
    };
    // The value before the add decides: starting at exactly 100, both +1 and -1 are ignored. Other
    // starts add normally, so 99 + 1 and 101 - 1 both arrive at 100, and 101 + 1 gives 102. The
    // tunnel answer is true from 100 upwards.
    const Case cases[] = {
        {0, 1, 1, false},     {1, -1, 0, false},   {100, 1, 100, true}, {100, -1, 100, true},
        {101, -1, 100, true}, {101, 1, 102, true}, {99, 1, 100, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + "+" + std::to_string(c.add));
        // The count is written directly, because a start of 101 could not be reached from 100 by
        // single adds.
        m_Manager->GetMapObject(2, 2)->m_RailLandRef = static_cast<std::int16_t>(c.start);
        m_Manager->AddMapObjectRailLandRef(2, 2, c.add);
        EXPECT_EQ(m_Manager->GetMapObjectRailLandRef(2, 2), c.expected);
        EXPECT_EQ(m_Manager->IsTunnelLand(2, 2), c.tunnel);
    }
}

TEST_F(CMapObjectManagerTest, RestoreTakesBackOnlyTheRailLandCounts) {
    Put(1, 1, eOBJIDX::HOUSE_0).m_RailLandRef = 2;
    m_Manager->GetMapObject(4, 4)->m_RailLandRef = 100;
    // The backup is taken after the counts 2 and 100 are set, so these are the values that
    // planning is compared with and returned to.
    m_Manager->BackupMapObject();
    EXPECT_TRUE(m_Manager->IsMapObjectRailLandDefault(1, 1));

    // Planning lays and erases pieces, a dummy station claims a catchment, a house grows.
    m_Manager->AddMapObjectRailLandRef(1, 1, 1);
    m_Manager->AddMapObjectRailLandRef(2, 1, 1);
    // This cell stands at 100, so the add has no effect and it still matches its backup.
    m_Manager->AddMapObjectRailLandRef(4, 4, 1);
    m_Manager->AddMapObjectRailLandRef(2, 1, -1);
    m_Manager->AddMapObjectRailLandRef(3, 3, 2);
    m_Manager->SetStaitionMapObjectIdx(1, 1, 42);
    m_Manager->GetMapObject(1, 1)->m_PassengerNum = 7;
    EXPECT_FALSE(m_Manager->IsMapObjectRailLandDefault(1, 1));
    // Cell (2, 1) had one piece laid and one erased, 0 + 1 - 1 = 0. The default check compares
    // counts with the backup and does not remember that the cell was touched.
    EXPECT_TRUE(m_Manager->IsMapObjectRailLandDefault(2, 1));
    EXPECT_FALSE(m_Manager->IsMapObjectRailLandDefault(3, 3));
    EXPECT_EQ(m_Manager->GetMapObjectBakRailLandRef(1, 1), 2);

    m_Manager->RestoreMapObject();
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_TRUE(m_Manager->IsMapObjectRailLandDefault(x, y)) << x << "," << y;
    EXPECT_EQ(m_Manager->GetMapObjectRailLandRef(1, 1), 2);
    EXPECT_EQ(m_Manager->GetMapObjectRailLandRef(4, 4), 100);
    // The catchment index and passenger number were changed after the backup and must survive the
    // restore. Copying whole cells back would undo them.
    EXPECT_EQ(m_Manager->GetMapObject(1, 1)->m_StaitionMapObjectIdx, 42);
    EXPECT_EQ(m_Manager->GetMapObjectPassengerNum(1, 1), 7);
    EXPECT_EQ(m_Manager->GetMapObjectIdx(1, 1), static_cast<int>(eOBJIDX::HOUSE_0));
}

TEST_F(CMapObjectManagerTest, TownBuildingDrawWalksTheWeights) {
    CObjectParam t = MakeTable();
    // All weights 0: HOUSE_0.
    EXPECT_EQ(CMapObjectManager::RandomCityBuildWeightSum(t, eRANDOMCITYBUILD::INIT_SETTING), 0);
    EXPECT_EQ(CMapObjectManager::PickRandomCityBuild(t, eRANDOMCITYBUILD::INIT_SETTING, 0), 4);
    // One weight: always that row.
    t.m_Param[14].m_NewSettingPer1 = 7;
    for (int a = 0; a < 7; ++a)
        EXPECT_EQ(CMapObjectManager::PickRandomCityBuild(t, eRANDOMCITYBUILD::NEW_SETTING1, a), 14);
    // Three rows: each takes its share of [0, sum), in row order, per column.
    t.m_Param[5].m_SettingPer = 3;
    t.m_Param[10].m_SettingPer = 1;
    t.m_Param[16].m_SettingPer = 2;
    t.m_Param[5].m_NewSettingPer2 = 9;
    EXPECT_EQ(CMapObjectManager::RandomCityBuildWeightSum(t, eRANDOMCITYBUILD::INIT_SETTING), 6);
    // The draw walks the rows and takes off each weight until the value falls inside one. With
    // weights 3, 1 and 2, values 0 to 2 land on row 5, value 3 on row 10, and 4 and 5 on row 16.
    const int expected[] = {5, 5, 5, 10, 16, 16};
    for (int a = 0; a < 6; ++a)
        EXPECT_EQ(CMapObjectManager::PickRandomCityBuild(t, eRANDOMCITYBUILD::INIT_SETTING, a), expected[a])
            << a;
    // Row 5 has weight 9 in this column, so 8 is the last value of its share. The weights set for
    // INIT_SETTING play no part.
    EXPECT_EQ(CMapObjectManager::PickRandomCityBuild(t, eRANDOMCITYBUILD::NEW_SETTING2, 8), 5);
    // A column outside the enum counts as having no weights and falls back to HOUSE_0.
    EXPECT_EQ(CMapObjectManager::PickRandomCityBuild(t, static_cast<eRANDOMCITYBUILD>(7), 0), 4);
}

TEST_F(CMapObjectManagerTest, DistanceToATwoByTwoSite) {
    struct Case {
        int x, y, tx, ty, d;
    };
    // The site covers (tx, ty) to (tx + 1, ty + 1), and the result is the larger of the two axis
    // gaps to its nearest cell. For (9, 3) the gaps are 9 - 6 = 3 across and 5 - 3 = 2 down, which
    // gives 3, not 5.
    const Case cases[] = {
        {5, 5, 5, 5, 0}, {6, 6, 5, 5, 0}, {7, 6, 5, 5, 1}, {0, 0, 5, 5, 5}, {9, 3, 5, 5, 3}};
    for (const Case& c : cases)
        EXPECT_EQ(CMapObjectManager::GetCityDevPointLenght(c.x, c.y, c.tx, c.ty), c.d) << c.x << "," << c.y;
}

TEST_F(CMapObjectManagerTest, GrowthPredicates) {
    EXPECT_FALSE(m_Manager->GetMapObject(0, 0)->IsLvMax());  // empty
    EXPECT_TRUE(m_Manager->GetMapObject(0, 0)->IsDevelopment());
    EXPECT_TRUE(m_Manager->GetMapObject(0, 0)->IsNotLvUpObject());
    EXPECT_FALSE(Put(1, 0, eOBJIDX::HOUSE_2).IsLvMax());
    EXPECT_TRUE(Put(2, 0, eOBJIDX::APARTMENT_2).IsLvMax());
    EXPECT_TRUE(Put(3, 0, eOBJIDX::FACILITY).IsLvMax());  // the factory has a single level
    EXPECT_FALSE(Put(4, 0, eOBJIDX::FIELD).IsLvMax());    // no levels at all
    EXPECT_TRUE(Put(5, 0, eOBJIDX::BASEBALL).IsLandmark());

    struct Case {
        eOBJIDX row;
        bool notLvUp, development;
    };
    // The two answers are independent: APARTMENT_2 is a kind that levels up but has reached its
    // top, so both are false, while WOOD_L never levels up yet is open to development.
    const Case cases[] = {
        {eOBJIDX::ENV0, true, false},         {eOBJIDX::STAITION, true, false},
        {eOBJIDX::HOUSE_0, false, true},      {eOBJIDX::APARTMENT_1, false, true},
        {eOBJIDX::APARTMENT_2, false, false}, {eOBJIDX::FACILITY_0, false, true},
        {eOBJIDX::FIELD, true, false},        {eOBJIDX::WOOD_L, true, true},
        {eOBJIDX::BASEBALL, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.row));
        CMapObject& cell = Put(6, 6, c.row);
        // The same cell serves all the cases and Put leaves the rail count alone, so the 1 from
        // the previous round has to be cleared.
        cell.m_RailLandRef = 0;
        EXPECT_EQ(cell.IsNotLvUpObject(), c.notLvUp);
        EXPECT_EQ(cell.IsDevelopment(), c.development);
        cell.m_RailLandRef = 1;  // rail land never grows
        EXPECT_FALSE(cell.IsDevelopment());
    }
}

TEST_F(CMapObjectManagerTest, LevelUpFollowsTheTable) {
    FakeStaition station;
    // A house below its evolution level goes to the next house level; the station is not asked.
    CMapObject& a = Put(0, 0, eOBJIDX::HOUSE_0);
    // HOUSE_0 is at level 1 and the next level, 2, is below its evolution level of 4, so the house
    // row of level 2 is taken.
    a.LevelUp(nullptr, &station);
    EXPECT_EQ(a.m_ObjIdx, static_cast<int>(eOBJIDX::HOUSE_1));
    EXPECT_EQ(a.m_Param.m_Lv, 2);
    EXPECT_EQ(station.m_Calls, 0);

    // At its evolution level the station chooses the kind, at that level.
    const struct {
        eOBJTYPE choice;
        eOBJIDX row;
    } evolutions[] = {{eOBJTYPE::APARTMENT, eOBJIDX::APARTMENT_0},
                      {eOBJTYPE::FACILITY, eOBJIDX::FACILITY_0},
                      {eOBJTYPE::FACTORY, eOBJIDX::FACILITY}};
    // HOUSE_2 is at level 3, and 3 + 1 reaches the evolution level 4. Put restores the house each
    // round, because the previous LevelUp replaced it.
    for (const auto& e : evolutions) {
        CMapObject& h = Put(1, 0, eOBJIDX::HOUSE_2);
        station.m_Choice = e.choice;
        h.LevelUp(nullptr, &station);
        EXPECT_EQ(h.m_ObjIdx, static_cast<int>(e.row));
        EXPECT_EQ(h.m_Param.m_ObjType, e.choice);
        EXPECT_EQ(h.m_Param.m_Lv, 4);
    }
    // One question for each evolution and none for the plain house step.
    EXPECT_EQ(station.m_Calls, 3);

    // Other buildings go to (type, lv + 1).
    CMapObject& b = Put(2, 0, eOBJIDX::APARTMENT_0);
    b.LevelUp(nullptr, &station);
    EXPECT_EQ(b.m_ObjIdx, static_cast<int>(eOBJIDX::APARTMENT_1));

    // A missing row leaves the cell as it was (top levels, or a gap in the table).
    CMapObject& top = Put(3, 0, eOBJIDX::APARTMENT_2);
    top.m_PassengerNum = 9;
    top.LevelUp(nullptr, &station);
    EXPECT_EQ(top.m_ObjIdx, static_cast<int>(eOBJIDX::APARTMENT_2));
    EXPECT_EQ(top.m_Param.m_Lv, 6);
    EXPECT_EQ(top.m_Param.m_ObjType, eOBJTYPE::APARTMENT);
    // The station's choice is looked up as (FACTORY, 4). With the single factory row moved to
    // level 9 nothing matches, and the house must keep both its index and its type.
    m_Table.m_Param[13].m_Lv = 9;  // no factory at level 4 any more
    station.m_Choice = eOBJTYPE::FACTORY;
    CMapObject& h = Put(4, 0, eOBJIDX::HOUSE_2);
    h.LevelUp(nullptr, &station);
    EXPECT_EQ(h.m_ObjIdx, static_cast<int>(eOBJIDX::HOUSE_2));
    EXPECT_EQ(h.m_Param.m_ObjType, eOBJTYPE::HOUSE);
}

TEST(CObjectParamTest, LookupsByTypeAndLevel) {
    CObjectParam t = MakeTable();
    t.m_Param[7].m_EvolutionLv = 9;
    // The duplicate differs in maximum (1 against 6) and evolution level (3 against 9), so the
    // checks below show which row was found.
    t.m_Param.push_back(Row(18, eOBJTYPE::FACILITY, 4, 1, 3));  // a later duplicate is never found
    EXPECT_EQ(t.GetParamFromTypeAndLv(eOBJTYPE::FACILITY, 4).m_Idx, 7);
    EXPECT_EQ(t.GetParamLvMaxFromTypeAndLv(eOBJTYPE::FACILITY, 4), 6);
    EXPECT_EQ(t.GetEvolutionLv(eOBJTYPE::FACILITY, 4), 9);
    const CObjectParamData none = t.GetParamFromTypeAndLv(eOBJTYPE::HOUSE, 7);
    // Index 0 is also the index of the real ENV row, so a failed lookup has to be recognised by
    // its NONE type. The two number lookups return -1 instead, because 0 is a valid value there.
    EXPECT_EQ(none.m_Idx, 0);
    EXPECT_EQ(none.m_ObjType, eOBJTYPE::NONE);
    EXPECT_EQ(t.GetParamLvMaxFromTypeAndLv(eOBJTYPE::HOUSE, 7), -1);
    EXPECT_EQ(t.GetEvolutionLv(eOBJTYPE::HOUSE, 7), -1);
}

TEST_F(CMapObjectManagerTest, ACellKeepsItsObjectOutOfTheCombinedMeshWhileFlagged) {
    auto* combine = m_Manager->GetObject().AddComponent<CBlockCombine>();
    m_Manager->SetObjectBlockCombine(combine);
    combine->InitBlocks(2, 1, 1, true, &m_Manager->GetTransform(), "");
    auto material = engine::Material::Create("Standard");
    combine->SetMaterial(0, material, 1.0f);

    // A building in the second block (cells 8 to 15).
    CMapObject& cell = Put(9, 2, eOBJIDX::HOUSE_0);
    // Cell x = 9 lies in block 9 / 8 = 1, so the object is created under that block and added to
    // it below.
    engine::Object* o = engine::Object::Create("House", &combine->GetBlockCombin(1)->GetObject());
    o->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::MeshBuilder::MakeBox({}, {1, 1, 1}, {}));
    o->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    cell.m_GameObject = o;
    combine->AddCombainNode(1, o, false);

    cell.SetNotCombineFlag(true);
    combine->Combain(-1, false);
    EXPECT_TRUE(o->ActiveSelf());
    EXPECT_TRUE(combine->GetBlockCombin(1)->CombainMeshList().empty());
    cell.SetNotCombineFlag(false);
    // The block is marked again now that the flag is cleared, so that the second pass rebuilds it.
    // The object then goes inactive because the combined mesh draws it.
    combine->SetDrtyBuildingFlags(1, true);
    combine->Combain(-1, true);
    EXPECT_FALSE(o->ActiveSelf());
    EXPECT_EQ(combine->GetBlockCombin(1)->CombainMeshList().size(), 1u);
}

TEST_F(CMapObjectManagerTest, TownBuildingsAreDrawnFromTheSharedGenerator) {
    EXPECT_EQ(m_Manager->GetRandomCityBuild(eRANDOMCITYBUILD::INIT_SETTING), 4);  // every weight 0
    // Rows 5 and 12 share the range evenly, so a draw of 0 gives 5 and a draw of 1 gives 12.
    m_Table.m_Param[5].m_SettingPer = 1;
    m_Table.m_Param[12].m_SettingPer = 1;
    std::vector<int> first;
    CSceneManager::RndSetup(7);
    for (int i = 0; i < 32; ++i)
        first.push_back(m_Manager->GetRandomCityBuild(eRANDOMCITYBUILD::INIT_SETTING));
    // Seeding again with the same number must replay the same 32 picks, which holds only if the
    // draw uses the shared generator and nothing else.
    CSceneManager::RndSetup(7);
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(m_Manager->GetRandomCityBuild(eRANDOMCITYBUILD::INIT_SETTING), first[i]);
    EXPECT_NE(std::find(first.begin(), first.end(), 5), first.end());
    EXPECT_NE(std::find(first.begin(), first.end(), 12), first.end());
    for (int v : first)
        EXPECT_TRUE(v == 5 || v == 12) << v;
}
