// Cells' objects and roads: writing and emptying cells, buying out, the house jitter and
// turn, rising buildings and the staged creation of a map's objects.
#include <gtest/gtest.h>

#include "support/MapFixture.h"

namespace {

class CMapObjectManagerObjectsTest : public MapFixture {
  protected:
    // GetMapObject is dereferenced unchecked, so the cell must lie inside the map. Null means the
    // cell has no live object right now, whether it still waits for staged loading or has been
    // emptied.
    engine::Object* ObjectAt(int x, int y) { return manager->GetMapObject(x, y)->m_GameObject.Get(); }
};

TEST_F(CMapObjectManagerObjectsTest, WoodsTakeNoRoadAndHousesPaintTheRingAroundThem) {
    manager->SetData(10, 10, static_cast<int>(eOBJIDX::WOOD_S), true, true, false, true, false);
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            EXPECT_FALSE(manager->IsRoad(10 + dx, 10 + dy));

    // The ring is the 3 by 3 block from (19, 19) to (21, 21), the house's own cell included. The
    // wood at (10, 10) is far enough away that the two blocks cannot overlap.
    manager->SetData(20, 20, static_cast<int>(eOBJIDX::HOUSE_1), true, true, false, true, false);
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            EXPECT_TRUE(manager->IsRoad(20 + dx, 20 + dy)) << dx << "," << dy;
    EXPECT_TRUE(manager->IsHouseRoad(20, 20));
    EXPECT_FALSE(manager->IsObjectRoad(20, 20));
    EXPECT_FALSE(manager->IsHouseRoad(21, 20));  // an empty neighbour gets the plain road only

    // A facility marks its own cell as an object road, where a house marks it as a house road; the
    // two marks exclude each other here.
    manager->SetData(5, 30, static_cast<int>(eOBJIDX::FACILITY_0), true, true, false, true, false);
    EXPECT_TRUE(manager->IsObjectRoad(5, 30));
    EXPECT_FALSE(manager->IsHouseRoad(5, 30));

    // Rail land and (outside initialisation) ground cells take no road.
    manager->AddMapObjectRailLandRef(8, 41, 1);
    // The ring runs from (8, 39) to (10, 41), so (8, 41) and (10, 41) are two of its corners and
    // differ only in the rail land. The reference is added first because roads are painted as the
    // house is written, and a road already there would stay.
    manager->SetData(9, 40, static_cast<int>(eOBJIDX::HOUSE_0), true, true, false, true, false);
    EXPECT_FALSE(manager->IsRoad(8, 41));
    EXPECT_TRUE(manager->IsRoad(10, 41));
}

TEST_F(CMapObjectManagerObjectsTest, EdgeRoadsLieOutsideTheMapAndGoWhenNothingIsLeftAround) {
    // The rings of the two houses share column 1: the first covers x from -1 to 1, the second from
    // 1 to 3. The shared cells tell a correct removal from one that wipes the whole ring.
    manager->SetData(0, 0, static_cast<int>(eOBJIDX::HOUSE_0), true, true, false, true, false);
    manager->SetData(2, 0, static_cast<int>(eOBJIDX::HOUSE_0), true, true, false, true, false);
    EXPECT_TRUE(manager->IsRoad(-1, -1));
    EXPECT_TRUE(manager->IsRoad(-1, 0));
    EXPECT_FALSE(manager->IsHouseRoad(-1, 0));

    // A cell of the ring loses its road only when no other building touches it. (0, 0) is two
    // cells from the house at (2, 0) and goes bare, while (1, 0) and (1, 1) are next to it.
    manager->ClearData(0, 0);
    EXPECT_EQ(manager->GetMapObjectIdx(0, 0), -1);
    EXPECT_FALSE(manager->IsRoad(-1, -1));
    EXPECT_FALSE(manager->IsRoad(0, 0));
    // Next to the other house the road stays.
    EXPECT_TRUE(manager->IsRoad(1, 0));
    EXPECT_TRUE(manager->IsRoad(1, 1));
}

TEST_F(CMapObjectManagerObjectsTest, BuyingOutBooksThePriceOnlyWhenThereIsOne) {
    using eCOST = CSceneManager::eCOSTTYPE;
    // The seventh argument is false here, so the object is built at once instead of waiting for
    // staged loading.
    manager->SetData(3, 3, static_cast<int>(eOBJIDX::WOOD_L), true, false, false, false, false);
    ASSERT_NE(ObjectAt(3, 3), nullptr);
    manager->ObjectPurchase(3, 3);
    EXPECT_EQ(scene->GetDayCost(eCOST::PURCHASE), 0);
    EXPECT_EQ(manager->GetMapObjectIdx(3, 3), -1);
    EXPECT_FALSE(manager->GetMapObject(3, 3)->m_bCreateObject);
    // The cell's data is emptied within the call, but the object is only expected to be gone once
    // a frame has run.
    Frames(1);
    EXPECT_EQ(ObjectAt(3, 3), nullptr);

    manager->SetData(4, 4, static_cast<int>(eOBJIDX::HOUSE_0), true, false, false, false, false);
    manager->GetMapObject(4, 4)->m_bCargoBase = true;
    manager->ObjectPurchase(4, 4);
    manager->ObjectPurchase(-3, 4);  // outside the map: nothing to buy
    // The 800 is the price of HOUSE_0 alone; the wood and the call outside the map add nothing to
    // the day's sum.
    EXPECT_EQ(scene->GetDayCost(eCOST::PURCHASE), 800);
    EXPECT_FALSE(manager->GetMapObject(4, 4)->m_bCargoBase);
}

TEST_F(CMapObjectManagerObjectsTest, OnlyHouseZeroIsJitteredAndOnlyHousesAreTurned) {
    struct Case {
        eOBJIDX row;
        bool offset;
        bool turned;
    };
    const Case cases[] = {{eOBJIDX::HOUSE_0, true, true},
                          {eOBJIDX::HOUSE_1, false, true},
                          {eOBJIDX::HOUSE_2, false, true},
                          {eOBJIDX::FIELD, false, false},
                          {eOBJIDX::APARTMENT_0, false, false}};
    // x carries over from case to case and moves on after each one, so every row is written to an
    // empty cell of its own.
    int x = 1;
    for (const Case& c : cases) {
        // A cell whose jitter turns it: the pattern is fixed, so look for one.
        while (manager->GetMapObject(x, 7)->m_BaseRot == 0 || manager->GetMapObject(x, 7)->m_OffsetPosX == 0)
            ++x;
        const CMapObjectManager::CMapObject& cell = *manager->GetMapObject(x, 7);
        manager->SetData(x, 7, static_cast<int>(c.row), true, false, false, false, false);
        const engine::Object* o = ObjectAt(x, 7);
        ASSERT_NE(o, nullptr);
        const engine::Vec3 p = o->GetTransform().Position();
        // Without jitter an object stands at the cell's centre, x + 0.5. The jitter is kept in
        // ten-thousandths of a cell, so a stored 1000 moves it by 0.1.
        const float dx = p.x - (x + 0.5f);
        // The loop above skipped cells with no x jitter, so "moved by the jitter" and "still at
        // the centre" cannot both hold, and the two checks pin down either outcome.
        EXPECT_EQ(std::abs(dx - cell.m_OffsetPosX / 10000.0f) < 1e-4f, c.offset) << static_cast<int>(c.row);
        EXPECT_EQ(c.offset, std::abs(dx) > 1e-6f) << static_cast<int>(c.row);
        const float yaw = o->GetTransform().Rotation().EulerAngles().y;
        const float want = c.turned ? 90.0f * cell.m_BaseRot : 0.0f;
        // The remainder folds full turns away: a yaw of -90 against a wanted 270 differs by -360,
        // which counts as 0.
        EXPECT_NEAR(std::remainder(yaw - want, 360.0f), 0.0f, 0.01f) << static_cast<int>(c.row);
        ++x;
    }
}

TEST_F(CMapObjectManagerObjectsTest, ARisingBuildingClimbsForOneSecondThenJoinsItsBlock) {
    // The last argument asks for the rise; it puts the cell on the animation list and starts the
    // object half a unit below its final height.
    manager->SetData(12, 12, static_cast<int>(eOBJIDX::APARTMENT_0), true, true, false, false, true);
    ASSERT_EQ(manager->AnimMapObjectList().size(), 1u);
    const engine::Object* o = ObjectAt(12, 12);
    ASSERT_NE(o, nullptr);
    EXPECT_NEAR(o->GetTransform().Position().y, CMapObjectManager::ROAD_YOFFSET - 0.5f, 1e-5f);
    Frames(15);  // half a second: (1 - 0.5)^2 of the depth is left
    // Fifteen frames make half a second, so one frame is a thirtieth. The tolerance of 0.03 allows
    // for being one frame off: after 16 frames the rest is about 0.109 instead of 0.125.
    EXPECT_NEAR(o->GetTransform().Position().y, CMapObjectManager::ROAD_YOFFSET - 0.125f, 0.03f);
    // That makes 35 frames in all, past the 30 that the climb takes.
    Frames(20);
    EXPECT_TRUE(manager->AnimMapObjectList().empty());
    EXPECT_NEAR(o->GetTransform().Position().y, CMapObjectManager::ROAD_YOFFSET, 1e-5f);

    // A building emptied while it rises ends its animation at once.
    manager->SetData(14, 12, static_cast<int>(eOBJIDX::APARTMENT_0), true, true, false, false, true);
    manager->ClearData(14, 12);
    Frames(1);
    EXPECT_TRUE(manager->AnimMapObjectList().empty());
}

TEST_F(CMapObjectManagerObjectsTest, StagedLoadingBuildsSixtyFourObjectsAFrame) {
    EXPECT_EQ(manager->CalcLoadObjectNum(), 0);
    manager->SetupLoadObjectInit();
    EXPECT_TRUE(manager->SetupLoadObject());  // nothing to build

    // 130 is two full batches of 64 and a rest of 2, so both the limit and the short last batch
    // show. The cells fill every second row from the top.
    for (int i = 0; i < 130; ++i)
        manager->SetData(i % kW, i / kW * 2, static_cast<int>(eOBJIDX::HOUSE_1), true, true, false, true,
                         false);
    // Written in initialisation: the objects wait for staged loading, and show template 0.
    EXPECT_EQ(ObjectAt(0, 0), nullptr);
    EXPECT_EQ(manager->CalcLoadObjectNum(), 130);
    manager->SetupLoadObjectInit();
    int built = 0;
    // Counts the cells that hold a live object; the difference between two counts is what one call
    // has built.
    const auto count = [&] {
        int n = 0;
        for (const auto& cell : manager->m_ObjectArray)
            n += cell.m_GameObject.Get() != nullptr ? 1 : 0;
        return n;
    };
    std::vector<int> perCall;
    // Five calls are more than the three needed, and the bound keeps a loader that never reports
    // its end from hanging the test.
    for (int call = 0; call < 5; ++call) {
        const bool done = manager->SetupLoadObject();
        perCall.push_back(count() - built);
        built = count();
        if (done) break;
    }
    EXPECT_EQ(perCall, (std::vector<int>{64, 64, 2}));
    EXPECT_EQ(ObjectAt(0, 0)->Name(), "A");
    EXPECT_EQ(manager->m_LoadObjectCnt, 130);
}

TEST_F(CMapObjectManagerObjectsTest, TownShareByDistance) {
    // The share hangs on both arguments: 1100 still gives 10 at 3 but nothing at 4, and 300 gives
    // nothing even at 0.
    EXPECT_EQ(CMapObjectManager::GetTownLenghtPar(1000, 2), 80);
    EXPECT_EQ(CMapObjectManager::GetTownLenghtPar(1100, 3), 10);
    EXPECT_EQ(CMapObjectManager::GetTownLenghtPar(1100, 4), 0);
    EXPECT_EQ(CMapObjectManager::GetTownLenghtPar(300, 0), 0);
}

}  // namespace
