// The map's stations: site rules, free numbers, dummies, extension, opening by rails, the
// stop finder, and the stations' part of the map save.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Templates.h"
#include "railway/stations/CStaition.h"
#include "railway/trains/CTrainData.h"
#include "railway/trains/CTrainManager.h"
#include "support/MapFixture.h"

namespace {

using eTYPE = CStaition::eTYPE;
using CMemoryStream = lib::libdef::CMemoryStream;
using COST = CSceneManager::eCOSTTYPE;

class CMapObjectManagerStaitionTest : public MapFixture {
  protected:
    void SetUp() override {
        MapFixture::SetUp();
        // The city table's station cap, as the shipped table holds it.
        auto& city = GameTables::Mutable().m_CityLvupParam.m_Param;
        // The whole table is first reset to default rows, so the cap of 100 is the only city value
        // set here.
        city.assign(CCalcParam::CITYLVUP_NUM, CCalcParamData{});
        city[static_cast<std::size_t>(CCalcParam::eCITYLVUP::STAITION_MAX)].m_Param = 100;
    }
    CRailManager* Rail() const { return CRailManager::Instance(); }
    // Lays one piece from (x, y) to its neighbour (nx, ny).
    void Lay(int x, int y, int nx, int ny) {
        Rail()->SetRail(x, y, nx, ny, 0, false, true, true, false, true);
    }
    // Straight pieces from (x0, y0) to (x1, y1) along a row or a column.
    void Line(int x0, int y0, int x1, int y1) {
        // Each step is -1, 0 or 1 per axis, and the loop ends on reaching (x1, y1) exactly.
        // Line(2, 5, 12, 5) lays ten pieces, and equal ends lay none. A slanted pair such as (0,
        // 0) to (2, 1) would step past its end and never stop.
        const int dx = x1 > x0 ? 1 : x1 < x0 ? -1 : 0;
        const int dy = y1 > y0 ? 1 : y1 < y0 ? -1 : 0;
        for (int x = x0, y = y0; x != x1 || y != y1; x += dx, y += dy)
            Lay(x, y, x + dx, y + dy);
    }
    // (rx, ry) is the rail cell and (sx, sy) the station's own cell beside it. A number of -1
    // takes the lowest free one. The tenth argument of CreateStaition, false here, is the one the
    // tests set to true for a dummy.
    CStaition* Make(eTYPE type, int no, int rx, int ry, int sx, int sy, bool bOpen = true) {
        return manager->CreateStaition(type, bOpen, no, rx, ry, sx, sy, false, true, false, false, false);
    }
    // Writes the entire map section, cells and roads included, so offsets into the result must
    // count those parts too.
    std::vector<std::uint8_t> SaveSection() {
        CMemoryStream out;
        manager->SaveLoad(out, CMemoryStream::eTYPE::WRITE);
        return out.ToBytes();
    }
    // Where the station count stands in a section with no pieces: after the cells and roads.
    static constexpr std::size_t kStaitionsAt = 4 + kW * kH * 20 + (kW + 2) * (kH + 2);
};

TEST_F(CMapObjectManagerStaitionTest, SiteRules) {
    // The track covers the cells x = 2 to 12 of row 5. Only the inner ones have a piece on both
    // sides, which is why the case at x = 2 is refused.
    Line(2, 5, 12, 5);  // a straight east-west track
    Lay(20, 5, 21, 5);  // a corner at (21, 5): two pieces that turn
    Lay(21, 5, 21, 6);
    manager->SetData(4, 6, static_cast<int>(eOBJIDX::WOOD_S), false, false, false, true, false);
    manager->SetData(6, 6, static_cast<int>(eOBJIDX::BASEBALL), false, false, false, true, false);
    // With a price of 0 the facility cannot be bought out. The table changes before the facilities
    // are written, because a cell carries its own copy of the row's parameters.
    m_Table.m_Param[static_cast<std::size_t>(eOBJIDX::FACILITY_0)].m_Purchase = 0;
    manager->SetData(8, 6, static_cast<int>(eOBJIDX::FACILITY_0), false, false, false, true, false);
    manager->SetData(10, 6, static_cast<int>(eOBJIDX::HOUSE_0), false, false, false, true, false);
    // This facility is east of (4, 4). A BIG station at (4, 4) also needs the cells to its left
    // and right along the track, so it is refused although its own cell is empty.
    manager->SetData(5, 4, static_cast<int>(eOBJIDX::FACILITY_0), false, false, false, true, false);
    struct Case {
        const char* name;
        eTYPE type;
        int rx, ry, sx, sy;
        bool ok;
    };
    const Case cases[] = {
        {"beside a straight track", eTYPE::SML, 3, 5, 3, 6, true},
        {"a wood is bought out", eTYPE::SML, 4, 5, 4, 6, true},
        {"a landmark stays", eTYPE::SML, 6, 5, 6, 6, false},
        {"an unbuyable building stays", eTYPE::SML, 8, 5, 8, 6, false},
        {"a house is bought out", eTYPE::SML, 10, 5, 10, 6, true},
        {"the corner's straight pieces are missing", eTYPE::SML, 21, 5, 22, 5, false},
        {"a rail cell at a track's end", eTYPE::SML, 2, 5, 2, 6, false},
        {"diagonal", eTYPE::SML, 3, 5, 4, 6, false},
        {"two steps away", eTYPE::SML, 3, 5, 3, 7, false},
        {"on the rails", eTYPE::SML, 3, 5, 4, 5, false},
        {"outside the map", eTYPE::SML, 3, 0, 3, -1, false},
        {"big with free sides", eTYPE::BIG, 3, 5, 3, 6, true},
        {"big with a wood beside", eTYPE::BIG, 5, 5, 5, 6, false},
        {"big north with an unbuyable side", eTYPE::BIG, 4, 5, 4, 4, false},
    };
    // All cases run on one map in turn, so the question must leave the map as it was.
    for (const Case& c : cases)
        EXPECT_EQ(manager->IsCreateStaition(c.type, c.rx, c.ry, c.sx, c.sy, false), c.ok) << c.name;
    // A station already there closes the rail cell to new stations, not to its extension.
    ASSERT_NE(Make(eTYPE::SML, -1, 3, 5, 3, 6), nullptr);
    // (3, 4) is the free cell on the other side of the same rail cell, so only the station already
    // at that rail cell can be the reason for the refusal. The last argument marks the question as
    // an extension of that station.
    EXPECT_FALSE(manager->IsCreateStaition(eTYPE::SML, 3, 5, 3, 4, false));
    EXPECT_TRUE(manager->IsCreateStaition(eTYPE::BIG, 3, 5, 3, 6, true));
}

TEST_F(CMapObjectManagerStaitionTest, TheLowestFreeNumber) {
    struct Case {
        std::vector<int> numbers;
        int next;
    };
    // Gaps are filled before the end: with 0, 1 and 3 taken the answer is 2. The numbers 100 and
    // 101, which the tests give to start and goal stations, do not push it up, so 1 and 100 alone
    // still leave 0.
    const Case cases[] = {{{}, 0}, {{0, 1, 3, 100, 101}, 2}, {{0, 1, 2}, 3}, {{1, 100}, 0}};
    for (const Case& c : cases) {
        // Each case must start from an empty list, or the numbers of the case before would count
        // as taken.
        manager->DeleteStaitionAll();
        int x = 2;
        for (int no : c.numbers) {
            // No rails are laid in this test: CreateStaition checks that the two cells are
            // neighbours but does not ask for a track, unlike IsCreateStaition. Steps of two
            // columns keep the stations off each other's cells.
            ASSERT_NE(Make(eTYPE::SML, no, x, 20, x, 21), nullptr);
            x += 2;
        }
        EXPECT_EQ(manager->GetEmptyStaitionNo(), c.next);
    }
    // The list is kept by number whatever the creation order.
    manager->DeleteStaitionAll();
    // Created as 5, then 1, then -1, which becomes 0 as the lowest free number; the list must
    // still read 0, 1, 5.
    Make(eTYPE::SML, 5, 2, 20, 2, 21);
    Make(eTYPE::SML, 1, 4, 20, 4, 21);
    Make(eTYPE::SML, -1, 6, 20, 6, 21);
    std::vector<int> order;
    for (const CStaition* st : manager->GetStaitionList())
        order.push_back(st->m_No);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 5}));
}

TEST_F(CMapObjectManagerStaitionTest, CreationRefusesADistantRailCellAndBooksItsCost) {
    EXPECT_EQ(manager->CreateStaition(eTYPE::SML, true, -1, 3, 5, 4, 6, true, true, false, false, false),
              nullptr);
    // The refusal comes before anything is written: the cell stays empty and no cost is booked.
    EXPECT_EQ(manager->GetMapObjectIdx(4, 6), -1);
    EXPECT_EQ(scene->GetDayCost(COST::SETSTAITION), 0);
    CStaition* st = manager->CreateStaition(eTYPE::SML, true, -1, 3, 5, 3, 6, true, true, false, true, false);
    ASSERT_NE(st, nullptr);
    EXPECT_EQ(scene->GetDayCost(COST::SETSTAITION), 1);
    // A cell in a station's catchment holds the index of the station's own cell. (3, 8) is two
    // cells below the station at (3, 6), so it holds 3 + 6 * kW.
    EXPECT_EQ(manager->GetMapObject(3, 8)->m_StaitionMapObjectIdx, 3 + 6 * kW);
    manager->DeleteStaition(st, true, true);
    EXPECT_EQ(scene->GetDayCost(COST::DELSTAITION), 1);
    // Taking the station away sets its catchment back to -1, the value for a cell without a
    // station.
    EXPECT_EQ(manager->GetMapObject(3, 8)->m_StaitionMapObjectIdx, -1);
    EXPECT_TRUE(manager->GetStaitionList().empty());
}

TEST_F(CMapObjectManagerStaitionTest, ADummyGivesBackItsCellsAndLeavesTheRealCatchment) {
    CStaition* real = Make(eTYPE::SML, -1, 10, 10, 10, 11);
    ASSERT_NE(real, nullptr);
    manager->SetData(3, 11, static_cast<int>(eOBJIDX::HOUSE_1), false, false, false, true, false);
    // The odd number is a marker: it can only come back if the dummy kept the cell's whole content
    // and not just its row.
    manager->GetMapObject(3, 11)->m_PassengerNum = 77;
    const int realIdx = 10 + 11 * kW;
    // Planning: the real station is to grow big, and a new station stands on the house.
    CStaition* big =
        manager->CreateStaition(eTYPE::BIG, true, -1, 10, 10, 10, 11, false, false, true, false, false);
    // This BIG dummy covers (2, 11), (3, 11) and (4, 11), so it overwrites the house in the middle
    // and an empty cell on each side.
    CStaition* fresh =
        manager->CreateStaition(eTYPE::BIG, true, -1, 3, 10, 3, 11, false, false, true, false, false);
    ASSERT_NE(big, nullptr);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(manager->GetMapObjectIdx(3, 11), static_cast<int>(eOBJIDX::STAITION));
    EXPECT_EQ(big->ColliderObject(), nullptr) << "a dummy has no collider";
    EXPECT_EQ(big->PopupSprite(), nullptr);
    EXPECT_EQ(manager->FindDumyStaitionFromStaitionPos(3, 11), fresh);
    // The dummies go and each hands back what it covered, while real stations stay in the list.
    manager->DestroyDumyStaition();
    ASSERT_EQ(manager->GetStaitionList().size(), 1u);
    EXPECT_EQ(manager->GetStaitionList()[0], real);
    EXPECT_EQ(manager->GetMapObjectIdx(3, 11), static_cast<int>(eOBJIDX::HOUSE_1));
    EXPECT_EQ(manager->GetMapObject(3, 11)->m_PassengerNum, 77);
    // A side cell that was empty before the plan must be empty again, not left marked as a
    // station.
    EXPECT_EQ(manager->GetMapObjectIdx(2, 11), -1);
    // The big dummy stands on the real station's own cell, so both share one catchment. Clearing
    // it along with the dummy would leave the real station without passengers' cells, with -1
    // here.
    EXPECT_EQ(manager->GetMapObject(12, 13)->m_StaitionMapObjectIdx, realIdx)
        << "the real station keeps its cells";
}

TEST_F(CMapObjectManagerStaitionTest, ExtensionKeepsNumberAndTimetableAndStartsTheRestAfresh) {
    CStaition* st = Make(eTYPE::SML, -1, 10, 10, 10, 11);
    ASSERT_NE(st, nullptr);
    // Two slots are set and slot 0 is left alone, so the copy is checked for unset slots, which
    // read -1, as well as for times.
    st->SetTimeTable(4, 9);
    st->SetTimeTable(11, 22);
    // Waiting passengers and material are set above zero so that their reset shows; the day's fare
    // and the app flag are set so that their transfer shows.
    st->m_WaitPassengerNum = 300;
    st->m_BuildMaterial = 50;
    st->m_DayFare = 1200;
    st->m_bPassengerAppActive = true;
    // The number is copied out because the extension replaces the station object. From the next
    // call on, st may only be compared as a pointer, never read.
    const int no = st->m_No;
    manager->ExtensionStaition(st, eTYPE::BIG);
    // Gives the replaced object a frame to go away before the new one is looked up by its rail
    // cell.
    Frames(1);
    CStaition* big = manager->FindStaition(10, 10);
    ASSERT_NE(big, nullptr);
    EXPECT_NE(big, st);
    EXPECT_EQ(big->m_Type, eTYPE::BIG);
    EXPECT_EQ(big->m_No, no);
    EXPECT_TRUE(big->isExtensioned());
    EXPECT_EQ(big->GetTimeTable(4), 9);
    EXPECT_EQ(big->GetTimeTable(11), 22);
    EXPECT_EQ(big->GetTimeTable(0), -1);
    EXPECT_EQ(big->m_DayFare, 1200);
    EXPECT_TRUE(big->isPassengerAppActive());
    EXPECT_FLOAT_EQ(big->WaitPassengerNum(), 0.0f);
    EXPECT_EQ(big->BuildMaterial(), 0);
    // The side cell (9, 11) now belongs to the station, which shows that the map was rewritten for
    // the larger type.
    EXPECT_EQ(manager->GetMapObjectIdx(9, 11), static_cast<int>(eOBJIDX::STAITION));
    EXPECT_EQ(scene->GetDayCost(COST::STAITION_EXTENSION_BIG), 1);
    EXPECT_EQ(manager->GetStaitionList().size(), 1u);

    // A re-creation that cannot work leaves the station and charges nothing.
    manager->m_StaitionPerfabs[static_cast<std::size_t>(eTYPE::SML)] = "NoSuchTemplate";
    // The template name leads nowhere, so the new station cannot be made. The old one must still
    // be in place, which means it may not be given up before its successor exists.
    manager->ExtensionStaition(big, eTYPE::SML);
    EXPECT_EQ(manager->FindStaition(10, 10), big);
    EXPECT_EQ(scene->GetDayCost(COST::STAITION_EXTENSION_SML), 0);
}

TEST_F(CMapObjectManagerStaitionTest, RailsReachingAClosedStationOpenIt) {
    Line(4, 10, 6, 10);  // a two-piece stub: the rail cell's neighbours hold one piece each
    Line(4, 20, 6, 20);
    CStaition* goal = Make(eTYPE::GOAL, 101, 5, 10, 5, 9, false);
    CStaition* sml = Make(eTYPE::SML, -1, 5, 20, 5, 21, false);
    // Both stations sit in the middle of two pieces and have no track beyond, so the first call
    // opens neither.
    EXPECT_EQ(manager->UpdateUnopenedStaition(), CMapObjectManager::eUNOPENDEDSTAITIONRESULT::NONE);
    EXPECT_FALSE(goal->isOpen());
    // The special train waits at a stop in front of the goal.
    engine::Object* fleet = engine::Object::Create("TrainManager");
    // The train data sits on a named child of the fleet object and is filled in before the
    // manager's Setup, so the template names are there when the special train is made.
    engine::Object::Create(CTrainManager::TRAIN_DATA_NAME, fleet)
        ->AddComponent<CTrainData>()
        ->m_SpecialPerfabs = {"TrainSpecial_0", "TrainSpecial_1", "TrainSpecial_2"};
    auto* trains = fleet->AddComponent<CTrainManager>();
    trains->Setup();
    Line(20, 40, 24, 40);
    // The stop stands at (22, 40), the second of the two cells, and the train is made on the way
    // from (21, 40) to it with that cell as its watch index.
    Rail()->SetRailStop(CRailManager::eRAILSTOPTYPE::NORMAL, 23, 40, 22, 40, 0);
    ASSERT_NE(trains->CreateTrain(0, CTrainManager::eTRAINTYPE::SPECIAL, 21, 40, 22, 40, 3, 22 + 40 * kW),
              nullptr);
    // One piece at one end is enough: (6, 20) now joins two pieces, and so does (4, 10) after the
    // next line, while the opposite ends still hold one.
    Lay(6, 20, 7, 20);
    Lay(3, 10, 4, 10);
    EXPECT_EQ(manager->UpdateUnopenedStaition(), CMapObjectManager::eUNOPENDEDSTAITIONRESULT::GOAL)
        << "the goal wins over another station opened in the same call";
    EXPECT_EQ(Rail()->FindRailStop(22, 40, CRailManager::eRAILSTOPCATEGORY::STOP), nullptr)
        << "the special train's stop is gone, so it can run on";
    EXPECT_TRUE(goal->isOpen());
    EXPECT_TRUE(sml->isOpen());
    // Both stations are open by now, so a further call has nothing to report; an opening is
    // announced once.
    EXPECT_EQ(manager->UpdateUnopenedStaition(), CMapObjectManager::eUNOPENDEDSTAITIONRESULT::NONE);
}

TEST_F(CMapObjectManagerStaitionTest, ALongTrainStopsOnLeavingAThroughPlatformAndOnArrivingAtAnEndingOne) {
    Line(2, 10, 12, 10);
    Line(2, 30, 8, 30);
    CStaition* through = Make(eTYPE::BIG, -1, 6, 10, 6, 11);
    CStaition* ending = Make(eTYPE::BIG, -1, 6, 30, 6, 31);
    // A stop on the platform's last cell makes this the ending platform, while the track of the
    // other one runs on to x = 12.
    Rail()->SetRailStop(CRailManager::eRAILSTOPTYPE::NORMAL, 8, 30, 7, 30, 0);  // at (7, 30), facing east
    struct Case {
        int x, y, nx, ny, cars;
        const CStaition* stop;
    };
    // The step is from (x, y) to (nx, ny). At the through platform three cars pass 5 to 6 and stop
    // on 6 to 7, while a single car stops on 5 to 6 already. At the ending one, three cars stop on
    // 5 to 6, since they cannot draw further forward. The last step leads off the rail cell to (6,
    // 11) and finds no station.
    const Case cases[] = {
        {5, 10, 6, 10, 3, nullptr}, {6, 10, 7, 10, 3, through}, {5, 10, 6, 10, 1, through},
        {5, 30, 6, 30, 3, ending},  {6, 30, 7, 30, 3, nullptr}, {5, 10, 6, 11, 3, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(manager->FindStopStaition(c.x, c.y, c.nx, c.ny, c.cars), c.stop)
            << c.x << "," << c.y << " to " << c.nx << "," << c.ny << " with " << c.cars;
}

TEST_F(CMapObjectManagerStaitionTest, TheSaveKeepsStationsAndRefusesDamagedOnes) {
    CStaition* st = Make(eTYPE::BIG, -1, 10, 10, 10, 11);
    Make(eTYPE::START, 100, 4, 5, 4, 6);
    st->SetTimeTable(2, 15);
    st->m_DayFare = 480;
    manager->CreateStaition(eTYPE::SML, true, -1, 20, 20, 20, 21, false, false, true, false,
                            false);  // a dummy
    const std::vector<std::uint8_t> bytes = SaveSection();
    // Each station takes 172 bytes: four for its kind, four for its axis and 164 of its own data.
    // Two of them, the station count and the piece count add 352 bytes to the cells and roads.
    ASSERT_EQ(bytes.size(), kStaitionsAt + 4 + 2 * (8 + 164) + 4) << "dummies are not saved";

    // Unlike a load into a fresh map, this reads over the stations already standing, so a failed
    // load can be checked for leaving them alone. The frame lets replaced objects go.
    const auto load = [&](const std::vector<std::uint8_t>& data) {
        CMemoryStream in{std::span<const std::uint8_t>(data)};
        manager->SaveLoad(in, CMemoryStream::eTYPE::READ);
        Frames(1);
        return !in.IsFailed();
    };
    ASSERT_TRUE(load(bytes));
    ASSERT_EQ(manager->GetStaitionList().size(), 2u);
    // The station is looked up again because loading has replaced the object behind st.
    const CStaition* back = manager->FindStaition(10, 10);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->m_Type, eTYPE::BIG);
    EXPECT_EQ(back->SetType(), CStaition::eSETTYPE::HORIZONTAL);
    EXPECT_EQ(back->GetTimeTable(2), 15);
    EXPECT_EQ(back->m_DayFare, 480);
    EXPECT_EQ(manager->GetMapObject(12, 13)->m_StaitionMapObjectIdx, 10 + 11 * kW)
        << "catchments come with the cells";
    EXPECT_EQ(SaveSection(), bytes);

    // The second station's record starts after the first one's kind, axis and 164 bytes.
    const std::size_t first = kStaitionsAt + 4;
    const std::size_t second = first + 8 + 164;
    // Stores the value low byte first whatever the machine's own order. The unsigned cast keeps
    // the shift well defined for negatives, so -1 becomes four bytes of 0xFF.
    const auto put32 = [](std::vector<std::uint8_t>& b, std::size_t at, std::int32_t v) {
        for (int i = 0; i < 4; ++i)
            b[at + static_cast<std::size_t>(i)] =
                static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i));
    };
    // Offsets past second + 8 lie in the station's own data. The value kW is the first column
    // outside the map, and the cut at second + 40 leaves 32 of the 164 bytes. Damage sits in the
    // second record so that the first one has been read in full when the fault turns up.
    const std::vector<std::pair<const char*, std::function<void(std::vector<std::uint8_t>&)>>> damage = {
        {"kind", [&](auto& b) { put32(b, second, 5); }},
        {"negative kind", [&](auto& b) { put32(b, second, -1); }},
        {"axis", [&](auto& b) { put32(b, second + 4, 2); }},
        {"cell outside", [&](auto& b) { put32(b, second + 8 + 4, kW); }},
        {"rail cell outside", [&](auto& b) { put32(b, second + 8 + 16, -1); }},
        {"diagonal rail cell", [&](auto& b) { put32(b, second + 8 + 12, 11); }},
        {"negative level", [&](auto& b) { put32(b, second + 8 + 24, -3); }},
        {"count over the cap", [&](auto& b) { put32(b, kStaitionsAt, 129); }},
        {"cut inside a record", [&](auto& b) { b.resize(second + 40); }},
    };
    // The loads follow one another on the same map, so the two stations must survive every failure
    // in turn, not just the first.
    for (const auto& [name, hurt] : damage) {
        std::vector<std::uint8_t> broken = bytes;
        hurt(broken);
        EXPECT_FALSE(load(broken)) << name;
        EXPECT_EQ(manager->GetStaitionList().size(), 2u)
            << name << ": nothing half-built replaces the stations";
    }
}

}  // namespace
