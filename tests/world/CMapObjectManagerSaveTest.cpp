// The map section of the game save: its size, a round trip, the planning backup, and
// damaged sections that must fail the stream rather than be taken in.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "support/MapFixture.h"

namespace {

using CMemoryStream = lib::libdef::CMemoryStream;

class CMapObjectManagerSaveTest : public MapFixture {
  protected:
    // The bytes depend on the scene's mode as well as on the map: while planning, the backup is
    // written in place of the live cells.
    std::vector<std::uint8_t> Write() {
        CMemoryStream s;
        manager->SaveLoad(s, CMemoryStream::eTYPE::WRITE);
        return s.ToBytes();
    }
    // Reads into a map freshly set up, as the save reader does.
    bool Read(const std::vector<std::uint8_t>& bytes) {
        manager->Setup(false);
        CMemoryStream s{std::span<const std::uint8_t>(bytes)};
        manager->SaveLoad(s, CMemoryStream::eTYPE::READ);
        return !s.IsFailed();
    }
    // The section opens with a four-byte cell count, then 20 bytes for each cell, then one byte
    // for each road cell. The road grid is one cell wider on every side, hence kW + 2 by kH + 2.
    // These offsets have to follow any change to the record's layout.
    static constexpr std::size_t kCells = kW * kH;
    static constexpr std::size_t kRoadsAt = 4 + kCells * 20;
    static constexpr std::size_t kStaitionsAt = kRoadsAt + (kW + 2) * (kH + 2);
};

TEST_F(CMapObjectManagerSaveTest, ARoundTripKeepsCellsAndRoads) {
    manager->SetData(0, 0, static_cast<int>(eOBJIDX::HOUSE_1), true, true, false, true, false);
    manager->SetData(9, 20, static_cast<int>(eOBJIDX::FACILITY_1), true, true, false, false, false);
    // Values unlike the defaults go into one cell, so a field that is dropped or swapped on the
    // way shows up.
    CMapObjectManager::CMapObject& c = *manager->GetMapObject(9, 20);
    c.m_PassengerNum = 7;
    c.m_bCargoBase = true;
    c.m_StaitionMapObjectIdx = 9 + 20 * kW;
    manager->AddMapObjectRailLandRef(30, 40, 3);
    // A road laid before a rail crossed its cell stays a road.
    manager->SetRoad(12, 12, false);
    manager->AddMapObjectRailLandRef(12, 12, 1);
    const auto bytes = Write();
    // Cells, then the road bits of a one-cell border, then no stations and no pieces.
    ASSERT_EQ(bytes.size(), kStaitionsAt + 8);
    // Roads are stored row by row from (-1, -1), so the first byte is the border's corner. The
    // value 1 is the plain road without the house or object mark.
    EXPECT_EQ(bytes[kRoadsAt], 1);  // (-1, -1) lies next to the house at (0, 0)

    ASSERT_TRUE(Read(bytes));
    const CMapObjectManager::CMapObject& r = *manager->GetMapObject(9, 20);
    EXPECT_EQ(r.m_ObjIdx, static_cast<int>(eOBJIDX::FACILITY_1));
    // The price shows that the row's parameters are back in the cell, not just its number.
    EXPECT_EQ(r.m_Param.m_Purchase, 1000);
    EXPECT_EQ(r.m_PassengerNum, 7);
    EXPECT_TRUE(r.m_bCargoBase);
    EXPECT_TRUE(r.m_bCreateObject);
    EXPECT_EQ(r.m_X, 9);
    EXPECT_EQ(r.m_Y, 20);
    EXPECT_EQ(r.m_GameObject.Get(), nullptr);  // staged loading builds it
    EXPECT_EQ(manager->GetMapObjectRailLandRef(30, 40), 3);
    EXPECT_TRUE(manager->IsRoad(-1, -1));
    EXPECT_TRUE(manager->IsRoad(12, 12));
    EXPECT_TRUE(manager->IsHouseRoad(0, 0));
    EXPECT_TRUE(manager->IsObjectRoad(9, 20));
    // An empty cell comes back with an all-zero row.
    const CMapObjectManager::CMapObject& e = *manager->GetMapObject(5, 5);
    EXPECT_EQ(e.m_ObjIdx, -1);
    EXPECT_EQ(e.m_Param.m_ObjType, eOBJTYPE::NONE);
    EXPECT_TRUE(e.m_Param.m_PrefabNameArray.empty());
    // Writing again and comparing bytes also covers the fields that have no check of their own
    // above.
    EXPECT_EQ(Write(), bytes);
}

TEST_F(CMapObjectManagerSaveTest, ASaveWhilePlanningHoldsTheMapOfBeforeThePlan) {
    // The backup is taken before the rail land changes, so it still holds 0 for (4, 4) while the
    // live cell holds 2.
    manager->BackupMapObject();
    manager->AddMapObjectRailLandRef(4, 4, 2);
    // The mode decides which of the two is written. The check after it guards against a refused
    // change of mode, which would let the live map be saved.
    scene->SetMode(CSceneManager::eMODE::VELMO, CSceneManager::eSTEP::INIT, false, false);
    ASSERT_EQ(scene->Mode(), CSceneManager::eMODE::VELMO);
    const auto bytes = Write();
    scene->SetMode(CSceneManager::eMODE::SERVICE, CSceneManager::eSTEP::INIT, false, false);
    ASSERT_TRUE(Read(bytes));
    EXPECT_EQ(manager->GetMapObjectRailLandRef(4, 4), 0);
}

TEST_F(CMapObjectManagerSaveTest, DamagedSectionsFailTheStream) {
    manager->SetData(2, 1, static_cast<int>(eOBJIDX::HOUSE_0), true, true, false, true, false);
    const auto good = Write();
    // Records are indexed by x + y * kW, so the house at (2, 1) comes after one full row and two
    // more cells.
    const std::size_t cell = 4 + (2 + 1 * kW) * 20;  // the house's record
    // The copy goes through memcpy because the offset need not suit the alignment of the type.
    const auto put16 = [](std::vector<std::uint8_t>& b, std::size_t at, std::int16_t v) {
        std::memcpy(&b[at], &v, 2);
    };
    const auto put32 = [](std::vector<std::uint8_t>& b, std::size_t at, std::int32_t v) {
        std::memcpy(&b[at], &v, 4);
    };
    struct Case {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> damage;
    };
    // Most values sit just past a limit: kW * kH is the first index outside the map, and -2 is one
    // below the -1 of an empty cell. The cut at cell + 7 falls inside the four-byte station index
    // that starts at cell + 4, so a partly present field must fail too.
    const Case cases[] = {
        {"cell count of another map", [&](auto& b) { put32(b, 0, kW * kH - 1); }},
        {"huge cell count", [&](auto& b) { put32(b, 0, 0x7fffffff); }},
        {"negative cell count", [&](auto& b) { put32(b, 0, -5); }},
        {"row past the table", [&](auto& b) { put16(b, cell, 26); }},
        {"row below -1", [&](auto& b) { put16(b, cell, -2); }},
        {"negative rail-land count", [&](auto& b) { put16(b, cell + 2, -1); }},
        {"station cell past the map", [&](auto& b) { put32(b, cell + 4, kW * kH); }},
        {"negative passengers", [&](auto& b) { put16(b, cell + 8, -3); }},
        {"template the row lacks", [&](auto& b) { put16(b, cell + 10, 2); }},
        {"jitter out of range", [&](auto& b) { put16(b, cell + 14, 2500); }},
        {"quarter turn 4", [&](auto& b) { put16(b, cell + 18, 4); }},
        {"a station the map cannot rebuild", [&](auto& b) { put32(b, kStaitionsAt, 1); }},
        {"a terrain piece the map cannot rebuild", [&](auto& b) { put32(b, kStaitionsAt + 4, 1); }},
        {"cut in the roads", [&](auto& b) { b.resize(kRoadsAt + 10); }},
        {"cut in a cell", [&](auto& b) { b.resize(cell + 7); }},
        {"cut before the piece count", [&](auto& b) { b.resize(kStaitionsAt + 4); }},
    };
    // Each case damages a fresh copy, so a failure belongs to that one change.
    for (const Case& c : cases) {
        auto bytes = good;
        c.damage(bytes);
        EXPECT_FALSE(Read(bytes)) << c.what;
    }
    // The untouched bytes must still load after all the failed reads, which shows that the helper
    // itself was not the reason for the failures.
    EXPECT_TRUE(Read(good));
}

}  // namespace
