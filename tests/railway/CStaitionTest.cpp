// The station model: placement toward the rail, the catchment rings, the claim on the grid,
// the cargo cap and the saved record.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "engine/core/Transform.h"
#include "railway/stations/CStaition.h"
#include "world/support/MapFixture.h"

namespace {

using eTYPE = CStaition::eTYPE;
using eSETTYPE = CStaition::eSETTYPE;
using CMemoryStream = lib::libdef::CMemoryStream;

// Some tests create stations through the map manager, which also places them on the grid. Others
// use a bare CStaition, where only its own data or lists matter.
class CStaitionTest : public MapFixture {
  protected:
    CRailManager* Rail() const { return CRailManager::Instance(); }
    void Line(int x0, int y0, int x1, int y1) {
        const int dx = x1 > x0 ? 1 : x1 < x0 ? -1 : 0;
        const int dy = y1 > y0 ? 1 : y1 < y0 ? -1 : 0;
        for (int x = x0, y = y0; x != x1 || y != y1; x += dx, y += dy)
            Rail()->SetRail(x, y, x + dx, y + dy, 0, false, true, true, false, true);
    }
    // The rail cell comes first and the station's own cell second. The catchment is in place on
    // return, so tests read Owner straight away.
    CStaition* Make(eTYPE type, int no, int rx, int ry, int sx, int sy) {
        return manager->CreateStaition(type, true, no, rx, ry, sx, sy, false, true, false, false, false);
    }
    // Gives the map index of the station that claimed the cell, or -1 when none did.
    std::int32_t Owner(int x, int y) { return manager->GetMapObject(x, y)->m_StaitionMapObjectIdx; }
};

TEST_F(CStaitionTest, PlacementAQuarterCellTowardTheRail) {
    // The centre of cell (5, 5) is (5.5, -5.5) in the world, because rows run toward negative z. A
    // rail to the east moves the station to x = 5.75, one to the south to z = -5.75. A rail to the
    // east or west makes the platform VERTICAL, one to the north or south HORIZONTAL. Big and goal
    // stations take three cells along that axis, listed as the own cell, then the one after it,
    // then the one before.
    struct Case {
        const char* name;
        eTYPE type;
        int rx, ry, sx, sy;
        float wx, wz, yaw;
        eSETTYPE axis;
        std::vector<std::array<int, 2>> cells;
    };
    const Case cases[] = {
        {"small, rail east", eTYPE::SML, 6, 5, 5, 5, 5.75f, -5.5f, 180, eSETTYPE::VERTICAL, {{5, 5}}},
        {"small, rail west", eTYPE::SML, 4, 5, 5, 5, 5.25f, -5.5f, 0, eSETTYPE::VERTICAL, {{5, 5}}},
        {"small, rail south", eTYPE::SML, 5, 6, 5, 5, 5.5f, -5.75f, 270, eSETTYPE::HORIZONTAL, {{5, 5}}},
        {"small, rail north", eTYPE::SML, 5, 4, 5, 5, 5.5f, -5.25f, 90, eSETTYPE::HORIZONTAL, {{5, 5}}},
        {"big, rail west",
         eTYPE::BIG,
         4,
         5,
         5,
         5,
         5.25f,
         -5.5f,
         0,
         eSETTYPE::VERTICAL,
         {{5, 5}, {5, 6}, {5, 4}}},
        {"goal, rail south",
         eTYPE::GOAL,
         5,
         6,
         5,
         5,
         5.5f,
         -5.75f,
         270,
         eSETTYPE::HORIZONTAL,
         {{5, 5}, {6, 5}, {4, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CStaition* st = Make(c.type, -1, c.rx, c.ry, c.sx, c.sy);
        ASSERT_NE(st, nullptr);
        const engine::Vec3 p = st->GetTransform().Position();
        EXPECT_NEAR(p.x, c.wx, 1e-5f);
        EXPECT_NEAR(p.z, c.wz, 1e-5f);
        // CalcRotation takes the station cell first and the rail cell second, the reverse of Make.
        EXPECT_FLOAT_EQ(CStaition::CalcRotation(c.sx, c.sy, c.rx, c.ry), c.yaw);
        EXPECT_EQ(st->SetType(), c.axis);
        EXPECT_EQ(st->FootprintCells(), c.cells);
        for (const auto& cell : c.cells)
            EXPECT_EQ(manager->GetMapObjectIdx(cell[0], cell[1]), static_cast<int>(eOBJIDX::STAITION));
        // Every case builds on cell (5, 5), so the station must be gone from the grid before the
        // next one is placed.
        manager->DeleteStaition(st, false, true);
        Frames(1);
        for (const auto& cell : c.cells)
            EXPECT_EQ(manager->GetMapObjectIdx(cell[0], cell[1]), -1) << "deletion empties the footprint";
    }
}

TEST_F(CStaitionTest, AVerticalPlatformTakesRailsOnlyAlongIt) {
    CStaition* st = Make(eTYPE::BIG, -1, 4, 5, 5, 5);
    ASSERT_NE(st, nullptr);
    // For a vertical platform only the column is compared with the rail's column 4. The row is not
    // limited, so even row 99 passes.
    EXPECT_TRUE(st->IsSetRail(4, 4));
    EXPECT_TRUE(st->IsSetRail(4, 99));
    EXPECT_FALSE(st->IsSetRail(5, 5));
    // With the axis changed the row is compared instead. The rail is in row 5, so (0, 5) passes
    // and (4, 4) no longer does.
    st->m_SetType = eSETTYPE::HORIZONTAL;
    EXPECT_TRUE(st->IsSetRail(0, 5));
    EXPECT_FALSE(st->IsSetRail(4, 4));
}

TEST_F(CStaitionTest, RingsRunRowsFirstThenTheSides) {
    // The rings are offsets from the station, so they can be built without placing it on a map.
    CStaition st;
    st.CreateWeightList();
    const std::vector<std::array<int, 2>> ring1 = {{-1, -1}, {-1, 1}, {0, -1}, {0, 1},
                                                   {1, -1},  {1, 1},  {-1, 0}, {1, 0}};
    EXPECT_EQ(st.WeightList()[0], ring1);
    for (int k = 1; k <= 5; ++k) {
        const auto& ring = st.WeightList()[static_cast<std::size_t>(k - 1)];
        // Ring k is the border of a square 2k + 1 cells wide. For k = 2 that is 25 - 9 = 16 cells:
        // the two rows take indexes 0 to 9, and the sides follow from index 10, from (-2, -1) to
        // (2, 1).
        ASSERT_EQ(ring.size(), static_cast<std::size_t>(8 * k));
        for (const auto& d : ring)
            EXPECT_EQ(std::max(std::abs(d[0]), std::abs(d[1])), k);
        // After the two rows come the sides, west before east, from north to south.
        EXPECT_EQ(ring[static_cast<std::size_t>(2 * (2 * k + 1))], (std::array<int, 2>{-k, -(k - 1)}));
        EXPECT_EQ(ring.back(), (std::array<int, 2>{k, k - 1}));
    }
}

TEST_F(CStaitionTest, OverlappingCatchmentsGoToTheLowerNumberAndALandmarkToOneCell) {
    // A landmark piece of 8 x 8 cells whose first cells fall in both squares.
    CTerrainObject* piece =
        manager->CreateTerrain(CTerrainObject::eTYPE::NORMAL, 6, 10, 2, 0.0f, true,
                               CTerrainObject::eHIDDENLANDMARKTYPE::NONE, CTerrainObject::eHIDDENAREA::NONE);
    ASSERT_NE(piece, nullptr);
    // The landmark's cells are read back from the map, so the test does not depend on the shape of
    // the piece.
    std::vector<std::array<int, 2>> landmark;
    for (int x = 0; x < kW; ++x)
        for (int y = 0; y < kH; ++y)
            if (manager->GetMapObject(x, y)->IsLandmark()) landmark.push_back({x, y});
    ASSERT_FALSE(landmark.empty());
    // The station with the higher number is created first. If creation order decided the shared
    // cells, they would go to the east station and the test would fail.
    CStaition* east = Make(eTYPE::SML, 5, 13, 10, 12, 10);
    CStaition* west = Make(eTYPE::SML, 2, 8, 10, 9, 10);
    ASSERT_NE(east, nullptr);
    ASSERT_NE(west, nullptr);
    // A cell's index is its column plus its row times the map width. The squares reach five cells
    // each way, so west covers columns 4 to 14, east 7 to 17, and both cover rows 5 to 15.
    const int westIdx = 9 + 10 * kW;
    const int eastIdx = 12 + 10 * kW;
    struct Case {
        int x, y, owner;
    };
    // (14, 15) is in both squares, and the station with number 2 wins over number 5. (15, 10) is
    // one column past the west square. (3, 10) is six columns from the west station, and (12, 16)
    // six rows from both.
    const Case cases[] = {
        {4, 5, westIdx},   {4, 15, westIdx},
        {14, 15, westIdx},  // the west square, which the lower number claims
        {15, 10, eastIdx}, {17, 15, eastIdx},
        {3, 10, -1},   // beyond the west square
        {12, 16, -1},  // beyond both
    };
    for (const Case& c : cases)
        EXPECT_EQ(Owner(c.x, c.y), c.owner) << c.x << "," << c.y;
    int claimed = 0;
    std::array<int, 2> first{-1, -1};
    // first holds the last claimed cell found, which is the only one once the count of 1 is
    // confirmed.
    for (const auto& cell : landmark)
        if (Owner(cell[0], cell[1]) != -1) {
            ++claimed;
            first = cell;
        }
    EXPECT_EQ(claimed, 1) << "a landmark joins one catchment with one cell";
    EXPECT_EQ(Owner(first[0], first[1]), westIdx);
    // The scan runs x outer, y inner: the claimed cell is the landmark's first in that order.
    std::array<int, 2> expected{99, 99};
    // The expected cell is worked out from the landmark's cells alone: inside the west square, the
    // lowest column wins, and within a column the lowest row.
    for (const auto& cell : landmark)
        if (std::abs(cell[0] - 9) <= 5 && std::abs(cell[1] - 10) <= 5 &&
            (cell[0] < expected[0] || (cell[0] == expected[0] && cell[1] < expected[1])))
            expected = cell;
    EXPECT_EQ(first, expected);

    // Removing the west station hands its cells to the east one on the next recompute.
    manager->DeleteStaition(west, false, true);
    // (14, 15) is within the east station's reach and changes owner. (4, 5) is eight columns away
    // from it and is left without one.
    EXPECT_EQ(Owner(14, 15), eastIdx);
    EXPECT_EQ(Owner(4, 5), -1);
}

TEST_F(CStaitionTest, CargoStationsClaimNothingAndFillAtThreeUnits) {
    // One unit is 40, so the limit of three units is 120: 119 is not yet full, while 120 and
    // everything above it is.
    GameTables::Mutable()
        .m_PaymentParam.m_Param[static_cast<std::size_t>(CPaymentParam::eTYPE::BUYBUILDMATERIAL)]
        .m_BuildMaterial = 40;
    CStaition* st = Make(eTYPE::CARGO, -1, 6, 5, 5, 5);
    ASSERT_NE(st, nullptr);
    EXPECT_EQ(st->CrowdedPopupSprite(), nullptr);
    EXPECT_EQ(Owner(5, 6), -1);
    // Not even the station's own cell is claimed.
    EXPECT_EQ(Owner(5, 5), -1);
    for (const auto& [stored, full] :
         std::vector<std::pair<int, bool>>{{0, false}, {119, false}, {120, true}, {500, true}}) {
        st->m_BuildMaterial = stored;
        EXPECT_EQ(st->IsCargoMax(), full) << stored;
    }
}

TEST_F(CStaitionTest, TheRecordIsWrittenByteForByteAndReadBackEqual) {
    // The fields get mostly different values, so two that were swapped in the record would show up
    // in the bytes.
    CStaition a;
    a.m_No = 7;
    a.m_X = 3;
    a.m_Y = 4;
    a.m_Rx = 3;
    a.m_Ry = 5;
    a.m_BuildMaterial = 90;
    a.m_Lv = 2;
    a.m_LvUpPassengerNum = 321;
    a.m_WaitPassengerNum = 12.5f;
    a.m_PassengerAppTime = 1.25f;
    a.m_DayPassengerNum = 44;
    a.m_PrevDayPassengerNum = 55;
    a.m_DayFare = 6600;
    a.m_CongestionTime = 0.5f;
    a.m_ElementPointArray = {1, 2, 3};
    a.m_NonePassengerLvUpTotalDistance = 8.0f;
    // Train 3 gets hour 17 and the others -1, which makes its place in the table easy to find.
    for (int i = 0; i < 12; ++i)
        a.m_TimeTableArray[static_cast<std::size_t>(i)] = i == 3 ? 17 : -1;
    a.m_bOpen = true;
    a.m_bSleep = true;
    a.m_NoneTrainStoppingDay = 6;
    a.m_DayTrainStopNum = 9;
    a.buff = {11, 12, 13, 14, 15, 16, 17, 18};
    CMemoryStream out;
    a.SaveLoad(out, CMemoryStream::eTYPE::WRITE);
    const std::vector<std::uint8_t> bytes = out.ToBytes();
    ASSERT_EQ(bytes.size(), static_cast<std::size_t>(CStaition::RECORD_SIZE));
    // Joins four bytes with the lowest first: 6600 is stored as 200, 25, 0, 0, and 25 x 256 + 200
    // gives it back. The top byte is made unsigned before the shift, because from 128 upward it
    // would not fit into a signed int.
    const auto i32 = [&](std::size_t at) {
        return static_cast<std::int32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
                                         static_cast<std::uint32_t>(bytes[at + 3]) << 24);
    };
    EXPECT_EQ(i32(0), 7);
    EXPECT_EQ(i32(16), 5);           // rail y
    EXPECT_EQ(i32(48), 6600);        // today's fare
    EXPECT_EQ(i32(56), 1);           // first element point
    // The table starts at byte 72 and holds twelve numbers of four bytes, so it ends at 120, where
    // the single-byte flags begin.
    EXPECT_EQ(i32(72 + 3 * 4), 17);  // train 3's departure hour
    EXPECT_EQ(bytes[120], 1);        // open
    EXPECT_EQ(bytes[121], 0);        // extended
    EXPECT_EQ(bytes[123], 1);        // sleeping
    EXPECT_EQ(i32(124), 6);
    // The eight reserved words start here, and the last one is at 132 + 7 x 4 = 160. They must
    // survive loading and saving unchanged.
    EXPECT_EQ(i32(132), 11);  // reserved words, kept
    EXPECT_EQ(i32(160), 18);

    CStaition b;
    CMemoryStream in{std::span<const std::uint8_t>(bytes)};
    b.SaveLoad(in, CMemoryStream::eTYPE::READ);
    ASSERT_FALSE(in.IsFailed());
    // Writing the loaded station again and comparing the bytes covers each stored field, including
    // those not compared one by one.
    CMemoryStream again;
    b.SaveLoad(again, CMemoryStream::eTYPE::WRITE);
    EXPECT_EQ(again.ToBytes(), bytes);
    EXPECT_EQ(b.m_TimeTableArray, a.m_TimeTableArray);
    EXPECT_FLOAT_EQ(b.m_WaitPassengerNum, 12.5f);

    // 100 bytes end inside the timetable, after seven of its twelve hours. The failure shows only
    // in the stream's flag, so whoever loads a record has to check it afterwards.
    CMemoryStream cut(std::span<const std::uint8_t>(bytes.data(), 100));
    CStaition c;
    c.SaveLoad(cut, CMemoryStream::eTYPE::READ);
    EXPECT_TRUE(cut.IsFailed());
}

}  // namespace
