// Terrain pieces: turned cells, bounds, the hidden-landmark schedule, the landmark bonus,
// span searches, the base ground of generation and the pieces' save records.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <span>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/CCalcParam.h"
#include "support/MapFixture.h"
#include "world/map/CNightObject.h"
#include "world/terrain/CTerrainObject.h"

namespace {

using T = CTerrainObject;

// Fixture for the terrain tests: piece number 7 has just two filled cells at opposite ends of one
// edge, so that a turn, a bound or a blocked cell can be worked out by hand. The tests reach the
// pieces through the map manager that MapFixture sets up, and expect object index 18 for this
// piece.
class CTerrainObjectTest : public MapFixture {
  protected:
    void SetUp() override {
        MapFixture::SetUp();
        // A test piece: cells (0,0) and (7,0), a tunnel point on the base.
        engine::Templates::Register("TerrainObject_7", [](engine::Object* p) {
            engine::Object* root = engine::Object::Create("Piece", p);
            auto* piece = root->AddComponent<CTerrainObject>();
            engine::Object* model = engine::Object::Create("model", root);
            piece->m_TerrainObject = model;
            piece->m_FillGridList = {{0, 0}, {7, 0}};
            piece->m_RailLandGridList = {{1, 1}};
            piece->m_TunnelLandGridList = {{2, 2}};
            return root;
        });
        engine::Templates::Register("HiddenQuestion_0",
                                    [](engine::Object* p) { return engine::Object::Create("Q", p); });
        // The table is filled to its full enum length first, so indexing it by any eCITYLVUP value
        // below CITYLVUP_NUM stays in range. Only the bonus distance is then given a value: a
        // train within 2 of the piece's box counts as near.
        CCalcParam& city = GameTables::Mutable().m_CityLvupParam;
        city.m_Param.assign(CCalcParam::CITYLVUP_NUM, CCalcParamData{});
        city.m_Param[static_cast<int>(CCalcParam::eCITYLVUP::LANDMARK_BOUNS_DIST)].m_Param = 2.0f;
        // Row 18 is the row of the test piece's own object index, so this is the money its
        // landmark bonus is read from.
        m_Table.m_Param[18].m_BounsMoney = 300;
    }
    // Places piece 7 with its local (0,0) corner at cell (x, z), turned by rot degrees. The
    // defaults give an ordinary piece; passing a hidden type and an area gives one whose cells
    // stay unwritten until it is displayed.
    T* Create(int x, int z, float rot, T::eHIDDENLANDMARKTYPE h = T::eHIDDENLANDMARKTYPE::NONE,
              T::eHIDDENAREA a = T::eHIDDENAREA::NONE) {
        return manager->CreateTerrain(T::eTYPE::NORMAL, 7, x, z, rot, true, h, a);
    }
};

// Cells turn inside an 8 by 8 block, so indices run 0 to 7: 90 degrees sends (x, y) to (7 - y, x),
// 180 to (7 - x, 7 - y) and 270 to (y, 7 - x). A yaw slightly off a quarter turn, such as 270.005,
// still counts as that turn, while 45 leaves the cell as it was.
TEST(CTerrainObjectRot, QuarterTurnsMapLocalCells) {
    EXPECT_EQ(T::RotGrid({0, 0}, 90), (T::sGrid{7, 0}));
    EXPECT_EQ(T::RotGrid({7, 0}, 90), (T::sGrid{7, 7}));
    EXPECT_EQ(T::RotGrid({1, 2}, 180), (T::sGrid{6, 5}));
    EXPECT_EQ(T::RotGrid({1, 2}, 270.005f), (T::sGrid{2, 6}));
    EXPECT_EQ(T::RotGrid({1, 2}, 45), (T::sGrid{1, 2}));
    // The model's turn agrees with the cells': a point east of the middle goes south.
    const engine::Vec3 p = engine::Quat::Euler(0, 90, 0) * engine::Vec3{1, 0, 0};
    // Map rows grow towards negative z, so (1,0,0) turning to (0,0,-1) is the same direction as
    // the cell step from (0,0) to (7,0) to (7,7). If the two disagreed, the model would stand over
    // other cells than the ones it fills.
    EXPECT_NEAR(p.x, 0, 1e-5);
    EXPECT_NEAR(p.z, -1, 1e-5);
}

TEST(CTerrainObjectRot, PointDistanceToBox) {
    // A point inside the box is at distance 0. The second point is 3 past the box in x and 4 short
    // of it in z, which gives 5.
    EXPECT_FLOAT_EQ(T::AABBtoPointDist({0, 0, 0}, {1, 0, 1}, {0.5f, 0, 0.5f}), 0.0f);
    EXPECT_FLOAT_EQ(T::AABBtoPointDist({0, 0, 0}, {1, 0, 1}, {4, 0, -4}), 5.0f);
}

TEST_F(CTerrainObjectTest, CreationWritesCellsAndBounds) {
    T* piece = Create(8, 16, 90);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->ObjIdx(), 18);
    EXPECT_EQ(piece->RotY(), 90);
    // Turned: (0,0) -> (7,0), (7,0) -> (7,7).
    EXPECT_TRUE(piece->IsFillGrid(15, 16));
    EXPECT_TRUE(piece->IsFillGrid(15, 23));
    EXPECT_EQ(manager->GetMapObjectIdx(15, 23), 18);
    // The bounds come from the turned cells, not from the piece's origin, so the lowest column is
    // 15 although the piece was placed at column 8.
    EXPECT_EQ(piece->Min(), (T::sGrid{15, 16}));
    EXPECT_EQ(piece->Max(), (T::sGrid{15, 23}));
    // Cells are centred on whole numbers and rows run along negative z: row 23 lies at z = -23 and
    // reaches half a cell further, to -23.5. Column 15 ends at 15.5 in the same way.
    EXPECT_FLOAT_EQ(piece->AABBMin().z, -23.5f);
    EXPECT_FLOAT_EQ(piece->AABBMax().x, 15.5f);
    // Rail land (1,1) -> (6,1); tunnel land (2,2) -> (5,2).
    EXPECT_EQ(manager->GetMapObjectRailLandRef(8 + 6, 17), 1);
    EXPECT_TRUE(manager->IsTunnelLand(8 + 5, 18));
    EXPECT_EQ(manager->FindTerrain(15, 23), piece);
    // This search goes by the position the piece was placed at. Cell (8,16) is not filled after
    // the turn, so a search by filled cells could not be relied on to find it.
    EXPECT_EQ(manager->FindTerrainFormPos(8, 16), piece);
    EXPECT_EQ(manager->CreateTerrain(T::eTYPE::NONE, 7, 0, 0, 0, true, {}, {}), nullptr);
    EXPECT_EQ(manager->CreateTerrain(T::eTYPE::NORMAL, 16, 0, 0, 0, true, {}, {}), nullptr);  // no template
}

TEST_F(CTerrainObjectTest, BoundsIgnoreListOrder) {
    T* piece = Create(0, 0, 0);
    // The extremes are spread over the list: the largest cell is first and the smallest is in the
    // middle. Taking the first and last entries as the bounds would give (3,1) and (1,0).
    piece->m_FillGridList = {{3, 1}, {0, 0}, {1, 0}};
    piece->Setup(T::eTYPE::NORMAL, 7, 18, 10, 20, 0, false, {}, {});
    EXPECT_EQ(piece->Min(), (T::sGrid{0, 0}));  // world position still at the origin
    EXPECT_EQ(piece->Max(), (T::sGrid{3, 1}));
}

// Follows one hidden piece through its whole schedule: blocked, displayed for a day, then waiting
// out its interval. Each step relies on the counters left by the one before, so the order of the
// calls matters.
TEST_F(CTerrainObjectTest, HiddenEventWaitsForFreeCellsThenCounts) {
    T* piece = Create(0, 0, 0, T::eHIDDENLANDMARKTYPE::EVENT, T::eHIDDENAREA::AREA1);
    ASSERT_NE(piece, nullptr);
    EXPECT_NE(manager->GetMapObjectIdx(0, 0), 18);  // hidden: cells not written
    // A hidden piece's span reaches two cells beyond its filled cells, here from (0,0) to (-2,-2).
    // That margin is the area in which it can be noticed.
    EXPECT_EQ(piece->Min(), (T::sGrid{-2, -2}));
    ASSERT_NE(piece->HiddenQuestionObject(), nullptr);
    EXPECT_TRUE(manager->FindTerrain(0, 0) == nullptr);
    // Something stands on a cell: not displayed until it is gone.
    manager->AddMapObjectRailLandRef(7, 0, 1);
    // The arguments are the days until the next display, the days it stays displayed and the
    // interval between displays. With 0 days to wait the piece is due at once, so only the rail
    // count on its cell (7,0) holds it back.
    piece->SetParamter(0, 1, 3);
    EXPECT_EQ(piece->DisplayDayNow(), 0);
    EXPECT_FALSE(piece->HiddenQuestionObject()->ActiveSelf());
    manager->AddMapObjectRailLandRef(7, 0, -1);
    // Cleared first, so that finding the flag set afterwards shows that UpdateDay raised it.
    scene->clrFLG(CSceneManager::FLAG::NEWHIDDENLANDMARK);
    EXPECT_TRUE(piece->UpdateDay());
    EXPECT_EQ(piece->DisplayDayNow(), 1);
    EXPECT_TRUE(scene->tstFLG(CSceneManager::FLAG::NEWHIDDENLANDMARK));
    EXPECT_EQ(manager->FindTerrainNewDisplayDayFromIdx(0), piece);
    manager->ClearTerrainNewDisplayDay();
    EXPECT_EQ(manager->FindTerrainNewDisplayDayFromIdx(0), nullptr);
    // The last day runs out: marker hidden, interval counting.
    EXPECT_FALSE(piece->UpdateDay());
    // The countdown restarts from the interval of 3 given to SetParamter above.
    EXPECT_EQ(piece->NextDayNow(), 3);
    EXPECT_FALSE(piece->HiddenQuestionObject()->ActiveSelf());
    // The endless value is not counted down: a day passes, the piece stays displayed and the value
    // is unchanged.
    piece->m_DisplayDayNow = T::DISPLAY_DAY_ENDLESS;
    EXPECT_TRUE(piece->UpdateDay());
    EXPECT_EQ(piece->DisplayDayNow(), T::DISPLAY_DAY_ENDLESS);
}

TEST_F(CTerrainObjectTest, DiscoveryAndRouteCheck) {
    T* piece = Create(8, 8, 0, T::eHIDDENLANDMARKTYPE::ALWAYS, T::eHIDDENAREA::AREA1);
    // The discovery cell is relative to the piece's origin: (3,3) on a piece at (8,8) is map cell
    // (11,11), so the call for (10,10) finds nothing.
    piece->SetDiscovery(3, 3);
    EXPECT_FALSE(manager->UpdateHiddenLandmarkDiscovery(10, 10));
    EXPECT_EQ(manager->CheckHiddenRandmark(8, 8), T::eHIDDENCHECKRESULT::NONE);  // not displayed
    EXPECT_TRUE(manager->UpdateHiddenLandmarkDiscovery(11, 11));
    EXPECT_EQ(piece->DisplayDayNow(), 1);
    EXPECT_EQ(manager->FindTerrainFromArea(6, 6), piece);
    // Cell (6,8) lies in the two-cell margin but is not filled, so it only counts as the area. The
    // check on the filled cell (8,8) then marks the piece as used, and from then on the same
    // margin cell answers INSIDE.
    EXPECT_EQ(manager->CheckHiddenRandmark(6, 8), T::eHIDDENCHECKRESULT::AREA);
    EXPECT_EQ(manager->CheckHiddenRandmark(8, 8), T::eHIDDENCHECKRESULT::INSIDE);
    EXPECT_TRUE(piece->Used());
    EXPECT_EQ(manager->CheckHiddenRandmark(6, 8), T::eHIDDENCHECKRESULT::INSIDE);
    EXPECT_EQ(manager->CheckHiddenRandmark(40, 40), T::eHIDDENCHECKRESULT::NONE);
    // The plan lays rail on a cell now: inside; rail there before the plan blocks the piece.
    manager->BackupMapObject();
    // The backup has to be taken before this count is raised, so that the rail on (15,8), the
    // piece's local (7,0), is a change made since the backup.
    manager->AddMapObjectRailLandRef(15, 8, 1);
    EXPECT_EQ(piece->CheckHiddenRandmark(15, 8), T::eHIDDENCHECKRESULT::INSIDE);
    // The answer depends on the cell asked about: with the new rail on (15,8), asking at (8,8)
    // gives NONE, although that cell answered INSIDE before.
    EXPECT_EQ(piece->CheckHiddenRandmark(8, 8), T::eHIDDENCHECKRESULT::NONE);
}

TEST_F(CTerrainObjectTest, LandmarkBonusOncePerTrainPerDay) {
    T* piece = Create(0, 0, 0);
    // This point is inside the piece's box, so its distance is 0 and only the train number and the
    // earlier visits decide the result.
    const engine::Vec3 near{1, 0, -0.2f};
    piece->UpdateTrainApproachArray(0, near);
    EXPECT_FALSE(piece->TrainApproach(0));
    EXPECT_FALSE(piece->UpdateTrainApproachArray(1, near));  // the special and cargo trains
    EXPECT_TRUE(piece->UpdateTrainApproachArray(2, near));
    EXPECT_FALSE(piece->UpdateTrainApproachArray(2, near));
    EXPECT_FALSE(piece->UpdateTrainApproachArray(3, {30, 0, -30}));  // too far
    // Slots start at train 2, so train 2 is recorded in slot 0. There are nine slots, which makes
    // train 10 the last one with a place.
    EXPECT_TRUE(piece->TrainApproach(0));
    manager->ClearTrainApproachArray();
    EXPECT_FALSE(piece->TrainApproach(0));
    // Train 11 would need slot 9, past the end, so it is refused. The slots were just cleared, so
    // an earlier visit cannot be the cause.
    EXPECT_FALSE(piece->UpdateTrainApproachArray(11, near));
}

TEST_F(CTerrainObjectTest, SpPointsMatchEitherOrderAndBlockRoads) {
    T* piece = Create(0, 0, 0);
    piece->m_SpPointList.push_back({T::eSPPOINTTYPE::BRIDGE, 3, 4, 3, 9});
    EXPECT_EQ(manager->FindSpPoint(3, 9, 3, 4), T::eSPPOINTTYPE::BRIDGE);
    EXPECT_EQ(manager->FindSpPoint(3, 4, 3, 9), T::eSPPOINTTYPE::BRIDGE);
    EXPECT_EQ(manager->FindSpPoint(3, 4, 3, 8), T::eSPPOINTTYPE::NONE);
    // Asking by one end returns the record as it was stored, whichever end matched: (3,9) is the
    // second end, and m_Y1 is still 4. A miss returns a record of type NONE.
    EXPECT_EQ(manager->FindSpPoint(3, 9).m_Y1, 4);
    EXPECT_EQ(manager->FindSpPoint(5, 5).m_Type, T::eSPPOINTTYPE::NONE);
    EXPECT_TRUE(manager->IsNotRoadMap(3, 4, false));
    EXPECT_FALSE(manager->IsNotRoadMap(5, 5, false));
}

TEST_F(CTerrainObjectTest, RecordRoundTripsAndRefusesBadCount) {
    T* piece = Create(0, 0, 0, T::eHIDDENLANDMARKTYPE::EVENT, T::eHIDDENAREA::AREA1);
    piece->SetParamter(4, 2, 6);
    piece->SetDiscovery(1, 2);
    piece->m_bTrainApproachArray[8] = true;
    lib::libdef::CMemoryStream out;
    piece->SaveLoadParamter(out, lib::libdef::CMemoryStream::eTYPE::WRITE);
    const std::vector<std::uint8_t> bytes = out.ToBytes();
    // Four 4-byte values, one single byte, nine train flags, a 4-byte count of discovery cells,
    // and 8 bytes for the one cell.
    EXPECT_EQ(bytes.size(), 4u * 4 + 1 + 9 + 4 + 8);
    T* copy = Create(8, 8, 0, T::eHIDDENLANDMARKTYPE::EVENT, T::eHIDDENAREA::AREA1);
    std::vector<std::uint8_t> copyBytes = bytes;
    lib::libdef::CMemoryStream in(std::move(copyBytes));
    copy->SaveLoadParamter(in, lib::libdef::CMemoryStream::eTYPE::READ);
    EXPECT_FALSE(in.IsFailed());
    EXPECT_EQ(copy->NextDayNow(), 4);
    EXPECT_EQ(copy->IntervalDay(), 6);
    EXPECT_TRUE(copy->TrainApproach(8));
    ASSERT_EQ(copy->DiscoveryList().size(), 1u);
    // Discovery cells are saved relative to the piece, so the copy at (8,8) reads back (1,2)
    // unshifted.
    EXPECT_EQ(copy->DiscoveryList()[0], (T::sGrid{1, 2}));

    // Cutting 12 bytes removes the cell and its count, and the four 0x7f bytes then stand as a
    // count of over two billion with no cells behind it. The reader has to fail the stream instead
    // of trusting the count.
    std::vector<std::uint8_t> bad(bytes.begin(), bytes.end() - 12);
    for (int i = 0; i < 4; ++i)
        bad.push_back(0x7f);
    lib::libdef::CMemoryStream badIn(std::move(bad));
    copy->SaveLoadParamter(badIn, lib::libdef::CMemoryStream::eTYPE::READ);
    EXPECT_TRUE(badIn.IsFailed());
}

TEST_F(CTerrainObjectTest, MapSectionKeepsPiecesAndTurns) {
    using CMemoryStream = lib::libdef::CMemoryStream;
    const auto write = [this] {
        CMemoryStream out;
        manager->SaveLoad(out, CMemoryStream::eTYPE::WRITE);
        return out.ToBytes();
    };
    manager->ClearTerrain();
    Frames(1);
    const std::size_t header = write().size();  // the piece's record starts where the empty map ends
    struct Case {
        float rot;
        T::sGrid filled;  // where local (0, 0) lands on a piece at (8, 16)
    };
    // Local (0,0) lands on (0,0), (7,0), (7,7) and (0,7) for the four turns, and the piece's
    // position (8,16) is added to each.
    const Case cases[] = {{0, {8, 16}}, {90, {15, 16}}, {180, {15, 23}}, {270, {8, 23}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rot);
        manager->ClearTerrain();
        Frames(1);
        ASSERT_NE(Create(8, 16, c.rot), nullptr);
        const auto bytes = write();
        float written = -1;
        // The yaw is 16 bytes into the piece's record. It is copied out byte by byte because that
        // offset need not be aligned for a float.
        std::memcpy(&written, &bytes[header + 16], 4);
        EXPECT_EQ(written, c.rot) << "the exact quarter turn, not the model's float yaw";
        manager->ClearTerrain();
        Frames(1);
        CMemoryStream in{std::span<const std::uint8_t>(bytes)};
        manager->SaveLoad(in, CMemoryStream::eTYPE::READ);
        ASSERT_FALSE(in.IsFailed());
        const auto list = manager->TerrainList();
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0]->X(), 8);
        EXPECT_EQ(list[0]->Y(), 16);
        EXPECT_EQ(list[0]->RotY(), static_cast<int>(c.rot));
        EXPECT_TRUE(list[0]->IsFillGrid(c.filled.x, c.filled.y));
        EXPECT_EQ(write(), bytes) << "load then save is the identity";
    }

    // A saved yaw with float noise is the quarter turn it stands for; anything that is not
    // a number within a turn refuses the section (the NaN came from a fuzzed save).
    manager->ClearTerrain();
    Frames(1);
    ASSERT_NE(Create(8, 16, 90), nullptr);
    const auto good = write();
    const struct {
        float rot;
        int turn;  // -1: refused
    } yaws[] = {{89.99999f, 90},
                {270.00003f, 270},
                {359.9999f, 0},
                {-0.00001f, 0},
                {std::numeric_limits<float>::quiet_NaN(), -1},
                {std::numeric_limits<float>::infinity(), -1},
                {-std::numeric_limits<float>::infinity(), -1},
                {1e30f, -1},
                {-90.0f, -1},
                {720.0f, -1}};
    // Noise around zero wraps to 0 from both sides, but -90 is refused even though it names the
    // same direction as 270. Each round patches only the yaw in a copy of a good section, so a
    // failed load can only come from that value.
    for (const auto& y : yaws) {
        SCOPED_TRACE(y.rot);
        auto bytes = good;
        std::memcpy(&bytes[header + 16], &y.rot, 4);
        manager->ClearTerrain();
        Frames(1);
        CMemoryStream in{std::span<const std::uint8_t>(bytes)};
        manager->SaveLoad(in, CMemoryStream::eTYPE::READ);
        EXPECT_EQ(in.IsFailed(), y.turn < 0);
        if (y.turn >= 0) {
            ASSERT_EQ(manager->TerrainList().size(), 1u);
            EXPECT_EQ(manager->TerrainList()[0]->RotY(), y.turn);
        }
    }
}

}  // namespace

namespace {

// Terrain numbers from 15 are the special landmarks, made from the scene's own list.
TEST_F(CTerrainObjectTest, SpecialLandmarksComeFromTheSceneList) {
    // The fixture registers no template for number 15, so this piece can only come from the
    // scene's list, whose first entry it takes.
    T* sp = manager->CreateTerrain(T::eTYPE::NORMAL, 15, 16, 8, 0, true, {}, {});
    ASSERT_NE(sp, nullptr);
    EXPECT_EQ(sp->TerrainNo(), 15);
    EXPECT_EQ(sp->GetObject().Name(), "SpLandmark");
    EXPECT_EQ(manager->CreateTerrain(T::eTYPE::NORMAL, 16, 0, 0, 0, true, {}, {}), nullptr)
        << "past the list";
    EXPECT_EQ(manager->TerrainList().size(), 1u);
}

// Night meshes take the scene's light level as their tint's alpha, frame by frame.
TEST_F(CTerrainObjectTest, NightObjectsFollowTheLight) {
    engine::Object* house = engine::Object::Create("House");
    auto* mesh = house->AddComponent<engine::MeshRenderer>();
    mesh->SetSharedMaterial(engine::Material::Create("Standard"));
    house->AddComponent<CNightObject>()->m_NightMesh = mesh;
    engine::Object::Create("Plain")->AddComponent<CNightObject>();  // no mesh: nothing to tint
    for (const float alpha : {0.0f, 0.4f, 1.0f}) {
        scene->SetLightAlpha(alpha);
        Frames(1);
        EXPECT_FLOAT_EQ(mesh->GetMaterial()->GetColor("_TintColor").a, alpha);
        // Only the alpha follows the light; the colour part of the tint has to stay at full
        // strength.
        EXPECT_FLOAT_EQ(mesh->GetMaterial()->GetColor("_TintColor").r, 1.0f);
    }
}

TEST_F(CTerrainObjectTest, GenerationLaysTheBaseGroundFirst) {
    // A fixed seed makes the generated layout the same on every run.
    CSceneManager::RndSetup(3);
    manager->GenerateRandomMap(0, 7, -1, -1, -1);
    const auto list = manager->TerrainList();
    ASSERT_FALSE(list.empty());
    // The list keeps the order of creation, so the first entry shows what generation laid down
    // first.
    EXPECT_EQ(list[0]->Type(), T::eTYPE::BASE);
    EXPECT_EQ(list[0]->TerrainNo(), 0);
    EXPECT_EQ(manager->CreateTerrain(T::eTYPE::BASE, 99, 0, 0, 0, true, {}, {}), nullptr);
}

}  // namespace
