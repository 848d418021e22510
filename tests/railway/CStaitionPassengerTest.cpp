// The station's economy on a small map: the catchment's daily passengers and the hour they
// appear, boarding shares, an arrival's fare, material and income, element points by the
// time of day, the house-kind tie-break, the voice of a fixed station, sleep and growth.
#include <gtest/gtest.h>

#include <vector>

#include "game/CMission.h"
#include "railway/stations/CStaition.h"
#include "railway/trains/CTrainBase.h"
#include "world/support/MapFixture.h"

namespace {

using eTYPE = CStaition::eTYPE;
using eELEMENT = CStaition::eELEMENT;
using eCITY = CCalcParam::eCITYLVUP;
using V = CSoundManager::eADDID;

// SetUp replaces the balance tables with round numbers, so that expected values can be worked out
// by hand. Changing a table value here changes the expected figures in several tests at once.
class CStaitionPassengerTest : public MapFixture {
  protected:
    void SetUp() override {
        MapFixture::SetUp();
        GameTables& t = GameTables::Mutable();
        // The rows must exist before set writes to them, as it indexes the vector without a range
        // check.
        t.m_CityLvupParam.m_Param.assign(CCalcParam::CITYLVUP_NUM, CCalcParamData{});
        const auto set = [&](eCITY row, float v) {
            t.m_CityLvupParam.m_Param[static_cast<std::size_t>(row)].m_Param = v;
        };
        set(eCITY::PREV_STATION_DIST, 6);
        set(eCITY::PREV_STATION_MOVE_DIST, 10);
        set(eCITY::NOT_PASSENGER_DIST, 1000);
        set(eCITY::FARE_RATE, 0.5f);
        set(eCITY::FARE_CONSTANT, 50);
        set(eCITY::FACILITY_RATE, 5);
        set(eCITY::FACTORY_RATE, 2.5f);
        set(eCITY::POINT1_60PER, 60);
        set(eCITY::POINT2_30PER, 30);
        set(eCITY::POINT3_10PER, 10);
        set(eCITY::STAITION_MAX, 100);
        t.m_LvupParam.m_Param = {{100000}};
        t.m_LvupPassengerPointParam.m_Param = {{1, 9999, 10}};
        // This is the start station's store limit, which the arrival test reaches by adding 5000.
        t.m_PaymentParam
            .m_Param[static_cast<std::size_t>(CPaymentParam::eTYPE::STARTSTATION_BUILDMATERIAL_MAX)]
            .m_BuildMaterial = 1000;
        // Houses give 10 a day, facilities 20, factories 30.
        for (auto& row : m_Table.m_Param) {
            const auto type = row.m_ObjType;
            const int n = type == eOBJTYPE::HOUSE ? 10 : type == eOBJTYPE::FACILITY ? 20 : 0;
            // The smallest and largest counts are equal, so whatever is drawn between them is
            // fixed and the daily totals are exact. Types other than houses and facilities get 0
            // here.
            row.m_MinPassenger = row.m_MaxPassenger = n;
        }
        // Houses climb three levels, apartments top out at their third.
        for (int i = 0; i < 3; ++i) {
            // The rows are reached by adding i to the first index, so the three house rows must
            // follow one another, and so must the apartment rows. Houses get levels 1 to 3 and
            // apartments 4 to 6, which puts APARTMENT_2 at its highest level.
            auto& house =
                m_Table.m_Param[static_cast<std::size_t>(eOBJIDX::HOUSE_0) + static_cast<std::size_t>(i)];
            house.m_Lv = i + 1;
            house.m_LvMax = 3;
            auto& flat =
                m_Table.m_Param[static_cast<std::size_t>(eOBJIDX::APARTMENT_0) + static_cast<std::size_t>(i)];
            flat.m_ObjType = eOBJTYPE::APARTMENT;
            flat.m_Lv = i + 4;
            flat.m_LvMax = 6;
        }
        // In these tests the row named FACILITY is a factory, while FACILITY_0 stays a facility.
        // This comes after the loop over all rows, which would otherwise overwrite the 30.
        auto& factory = m_Table.m_Param[static_cast<std::size_t>(eOBJIDX::FACILITY)];
        factory.m_ObjType = eOBJTYPE::FACTORY;
        factory.m_MinPassenger = factory.m_MaxPassenger = 30;
    }
    // (rx, ry) is the rail cell and (sx, sy) the station's own cell. The catchment is recomputed
    // here, so the buildings that Put places later stand on cells already claimed.
    CStaition* Make(eTYPE type, int no, int rx, int ry, int sx, int sy) {
        CStaition* st =
            manager->CreateStaition(type, true, no, rx, ry, sx, sy, false, false, false, false, false);
        manager->UpdateStaitionMapObjectIdx();
        return st;
    }
    void Put(int x, int y, eOBJIDX row) {
        manager->SetData(x, y, static_cast<int>(row), false, false, false, true, false);
    }
    // prev is the map index of the station where the train last stopped, or -1 for none, and run
    // is the distance travelled since then. An arrival uses both to decide whether the passengers
    // get off and what they pay.
    CTrainBase* Train(int passengers, int factory, int facility, int prev, float run) {
        CTrainBase* t = engine::Object::Create("Train")->AddComponent<CTrainBase>();
        t->PassengerNum(passengers);
        t->FactoryPassengerNum(factory);
        t->FacilityPassengerNum(facility);
        t->m_PrevStaitionMapIdx = prev;
        t->m_MoveDistanceFromPrevStaition = run;
        return t;
    }
};

TEST_F(CStaitionPassengerTest, DailyPassengersByRingAndTheHourTheyAppear) {
    CStaition* st = Make(eTYPE::BIG, -1, 10, 10, 10, 11);
    Put(11, 12, eOBJIDX::HOUSE_0);     // ring 1: 10 x 1.0
    Put(13, 11, eOBJIDX::FACILITY_0);  // ring 3: 20 x 0.6 = 12
    Put(5, 16, eOBJIDX::FACILITY);     // ring 5: 30 x 0.2 = 6, a factory
    Put(17, 11, eOBJIDX::HOUSE_0);     // outside the square
    int factory = 0;
    int facility = 0;
    // A building's ring is the larger of its column and row distance from (10, 11). (11, 12) is in
    // ring 1, (13, 11) in ring 3 and (5, 16) in ring 5, while (17, 11) is seven columns away and
    // counts for nothing. The total is 10 + 12 + 6 = 28.
    EXPECT_EQ(st->GetMaxUser(factory, facility), 28);
    EXPECT_EQ(factory, 6);
    EXPECT_EQ(facility, 12);

    // Nothing appears before the first train stopped; then one hour's share at each game hour.
    st->m_PassengerAppTime = 0.0f;
    // 300 units are more than one game hour, so a running clock would have brought a share by now.
    // The first share below comes 241 units after the flag is set, which shows that this time was
    // not counted.
    for (int i = 0; i < 300; ++i)
        st->UpdatePassenger(1.0f);
    EXPECT_FLOAT_EQ(st->WaitPassengerNum(), 0.0f);
    st->m_bPassengerAppActive = true;
    // Four quarter hours at 0.0166666 a frame unit, summed in float: the hours end on these units.
    std::vector<int> hours;
    float last = 0.0f;
    for (int unit = 1; unit <= 730; ++unit) {
        st->UpdatePassenger(1.0f);
        // A unit is noted when the crowd grows during it, so the list holds the moments at which
        // the hours ended.
        if (st->WaitPassengerNum() > last) hours.push_back(unit);
        last = st->WaitPassengerNum();
    }
    // 240 units of 0.0166666 make 3.999984, just short of the four quarter hours, so the first
    // hour ends on unit 241. The small excess is carried into the next hour. If the clock went
    // back to zero, the later hours would end on 482 and 723.
    EXPECT_EQ(hours, (std::vector<int>{241, 481, 721}));
    EXPECT_NEAR(st->WaitPassengerNum(), 3.0f * 28.0f / 24.0f, 1e-4f);
    // A small station is capped, a sleeping one gathers nobody.
    st->m_WaitPassengerNum = 5000.0f;
    // The clock is put one unit before the hour, so a single update ends it and applies the limit
    // to the 5000 waiting.
    st->m_PassengerAppTime = 3.999f;
    st->UpdatePassenger(1.0f);
    EXPECT_FLOAT_EQ(st->WaitPassengerNum(), static_cast<float>(CStaition::BIG_MAX_USER));
    st->m_bSleep = true;
    st->m_WaitPassengerNum = 0.0f;
    st->m_PassengerAppTime = 3.999f;
    st->UpdatePassenger(1.0f);
    EXPECT_FLOAT_EQ(st->WaitPassengerNum(), 0.0f);
}

TEST_F(CStaitionPassengerTest, BoardingTakesWholePassengersAndSharesOfFactoryAndFacility) {
    // All three buildings lie within two rings of (10, 11), so the daily total is 10 + 16 + 30 =
    // 56. Of these, 30 belong to the factory and 16 to the facility, and boarding passengers are
    // divided in the same proportion.
    CStaition* st = Make(eTYPE::SML, -1, 10, 10, 10, 11);
    Put(11, 12, eOBJIDX::HOUSE_0);     // 10
    Put(12, 11, eOBJIDX::FACILITY_0);  // 20 x 0.8 = 16
    Put(9, 12, eOBJIDX::FACILITY);     // 30, a factory
    struct Case {
        float waiting;
        int num, boarded;
        float left;
        int factory, facility;
    };
    // No more board than asked for, and only whole passengers: of 30.6 waiting 30 leave and 0.6
    // stays. Their factory share is 30 * 30 / 56 = 16 and their facility share 30 * 16 / 56 = 8,
    // both rounded down. A negative request takes nobody and adds nobody to the crowd.
    const Case cases[] = {
        {30.6f, 50, 30, 0.6f, 30 * 30 / 56, 30 * 16 / 56},
        {100.0f, 40, 40, 60.0f, 40 * 30 / 56, 40 * 16 / 56},
        {0.5f, 40, 0, 0.5f, 0, 0},
        {10.0f, -5, 0, 10.0f, 0, 0},
    };
    for (const Case& c : cases) {
        st->m_WaitPassengerNum = c.waiting;
        int factory = 0;
        int facility = 0;
        EXPECT_EQ(st->TakeTrainPassenger(c.num, factory, facility), c.boarded) << c.waiting;
        EXPECT_NEAR(st->WaitPassengerNum(), c.left, 1e-5f);
        EXPECT_EQ(factory, c.factory);
        EXPECT_EQ(facility, c.facility);
    }
}

TEST_F(CStaitionPassengerTest, AnArrivalPaysItsFareBringsMaterialAndIncome) {
    CStaition* start = Make(eTYPE::START, 100, 3, 10, 3, 11);
    CStaition* st = Make(eTYPE::SML, -1, 20, 10, 20, 11);
    start->m_BuildMaterial = 0;
    const int from = start->OwnIdx();
    struct Case {
        const char* name;
        int prev;
        float run;
        int b, f, g;
        int fare, material, other, aboard;
    };
    // A previous station closer than 6 cells pays only if the train ran at least some 10 units
    // since. The last two cases both come from three cells west: after 4 units everyone stays
    // aboard, and after 12 the fare is 2 x 12 x 0.5 + 50 = 62. The fare follows the distance run,
    // not the map: the start station is 17 columns away, but 18 is charged.
    const Case cases[] = {
        // 40 x 18 x 0.5 + 50; 7 x 2.5 = 17 -> 10; 3 x 5 = 15
        {"a long ride", from, 18.0f, 40, 7, 3, 410, 10, 15, 0},
        {"from the same station", -1, 18.0f, 40, 7, 3, 0, 0, 0, 40},
        {"a short hop stays aboard", st->OwnIdx() - 3, 4.0f, 40, 7, 3, 0, 0, 0, 40},
        {"a short hop that ran far", st->OwnIdx() - 3, 12.0f, 2, 0, 0, 62, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The day's fare, the store and the day's costs add up over arrivals, so they are cleared
        // to show one arrival at a time.
        st->m_DayFare = 0;
        start->m_BuildMaterial = 0;
        scene->ClearDayCost();
        CTrainBase* train = Train(c.b, c.f, c.g, c.prev, c.run);
        st->StampTime(*train);
        EXPECT_EQ(st->DayFare(), c.fare);
        EXPECT_EQ(start->BuildMaterial(), c.material);
        EXPECT_EQ(scene->GetDayCost(CSceneManager::eCOSTTYPE::OTHER), c.other);
        EXPECT_EQ(train->PassengerNum(), c.aboard);
        EXPECT_TRUE(st->isPassengerAppActive());
    }
    // Every stop counts, including the two where nobody got off.
    EXPECT_EQ(st->m_DayTrainStopNum, 4);
    // The start station's store stops at its cap.
    start->AddBuildMaterialImm(5000);
    EXPECT_EQ(start->BuildMaterial(), 1000);
}

TEST_F(CStaitionPassengerTest, ElementPointsByTheTimeOfDay) {
    CStaition* st = Make(eTYPE::SML, -1, 10, 10, 10, 11);
    struct Case {
        float time;                        // quarter hours
        std::array<int, 3> before, after;  // FACTORY, RESIDENCE, COMMERCAIL
    };
    // At the rush hours one element gets 3 points, at other times each gets 1. The 3 go to
    // RESIDENCE at 07:30 and 08:45, to COMMERCAIL at 17:00, and to FACTORY at 05:30 and 22:15.
    // Once an element reaches 100, all three are divided by 5 and rounded down: 3, 101 and 40
    // become 0, 20 and 8. In the last case 99 + 1 is exactly 100, and that is already enough.
    const Case cases[] = {
        {7.5f * 4, {3, 98, 40}, {0, 20, 8}},  // 07:30: RESIDENCE to 101, then all divided by 5
        {8.75f * 4, {0, 0, 0}, {0, 3, 0}},   {9.0f * 4, {0, 0, 0}, {1, 1, 1}},
        {17.0f * 4, {0, 0, 0}, {0, 0, 3}},   {5.5f * 4, {0, 0, 0}, {3, 0, 0}},
        {22.25f * 4, {0, 0, 0}, {3, 0, 0}},  {23.0f * 4, {0, 0, 0}, {1, 1, 1}},
        {12.0f * 4, {99, 0, 0}, {20, 0, 0}},
    };
    for (const Case& c : cases) {
        scene->SetDayTime(c.time);
        st->m_ElementPointArray = c.before;
        st->AddElementPoint();
        EXPECT_EQ(st->m_ElementPointArray, c.after) << c.time;
    }
}

TEST_F(CStaitionPassengerTest, AChangingHouseTakesTheRankedElementAndTiesGoToTheHigherElement) {
    CStaition* st = Make(eTYPE::SML, -1, 10, 10, 10, 11);
    // RESIDENCE leads to an apartment, FACTORY to a factory and COMMERCAIL to a facility. More
    // points rank higher, and equal points are settled by the element's order in the enum.
    struct Case {
        std::array<int, 3> points;  // FACTORY, RESIDENCE, COMMERCAIL
        eOBJTYPE top;
    };
    const Case cases[] = {
        {{0, 9, 1}, eOBJTYPE::APARTMENT},
        {{5, 0, 1}, eOBJTYPE::FACTORY},
        {{4, 4, 4}, eOBJTYPE::FACILITY},   // a three-way tie: COMMERCAIL ranks first
        {{7, 7, 0}, eOBJTYPE::APARTMENT},  // RESIDENCE over FACTORY
    };
    for (const Case& c : cases) {
        st->m_ElementPointArray = c.points;
        // Only the first rank (60 in 100) is wanted: draw until it comes.
        std::vector<eOBJTYPE> seen;
        // All 40 draws are made and counted. At 60 in 100 about 24 are expected, and the limits of
        // 15 to 35 leave about three standard deviations either way. A kind drawn 30 times in 100
        // would come about 12 times and fail.
        for (int i = 0; i < 40; ++i)
            seen.push_back(st->CalcLvUpObjectType());
        const auto n = std::count(seen.begin(), seen.end(), c.top);
        EXPECT_GT(n, 14) << "the first-ranked kind comes about 60 in 100";
        EXPECT_LT(n, 36);
    }
    const CStaition::sElementData a{eELEMENT::FACTORY, 5};
    const CStaition::sElementData b{eELEMENT::COMMERCAIL, 5};
    // The comparer returns true when its first argument ranks ahead. Exactly one of the two orders
    // may hold, as sorting needs a strict order.
    EXPECT_TRUE(CStaition::ElementComparer(b, a));
    EXPECT_FALSE(CStaition::ElementComparer(a, b));
}

TEST_F(CStaitionPassengerTest, TheVoiceOfAStationAndItsPairForTheOtherWay) {
    CStaition* st = Make(eTYPE::SML, 203, 10, 10, 10, 11);  // HORIZONTAL, axis (1, 0)
    // Travel along the axis gives the woman's voice and travel against it the man's. rev swaps
    // them, so going against the axis with rev set gives the woman's voice again. Movement across
    // the axis counts as forward. Numbers 5 and 100 use the START pair.
    struct Case {
        int no, dx, dy;
        bool rev;
        V voice;
    };
    const Case cases[] = {
        {203, 1, 0, false, V::QUENTAR_WOMAN}, {203, -1, 0, false, V::QUENTAR_MAN},
        {203, 1, 0, true, V::QUENTAR_MAN},    {203, 0, 1, false, V::QUENTAR_WOMAN},
        {207, -1, 0, true, V::HOVREL_WOMAN},  {5, -1, 0, false, V::START_MAN},
        {100, 1, 0, false, V::START_WOMAN},
    };
    for (const Case& c : cases) {
        st->m_No = c.no;
        EXPECT_EQ(st->GetVoiceId(c.dx, c.dy, c.rev), c.voice) << c.no << " " << c.dx << "," << c.dy;
    }
}

TEST_F(CStaitionPassengerTest, ASleepingStationLosesHalfItsCrowdEachDay) {
    CStaition* st = Make(eTYPE::SML, -1, 10, 10, 10, 11);
    st->m_bPassengerAppActive = true;
    // After six days without a train, the next day's end puts the station to sleep.
    st->m_NoneTrainStoppingDay = 6;
    st->m_WaitPassengerNum = 21.0f;
    st->m_DayPassengerNum = 33;
    st->ClearDayParam();
    EXPECT_TRUE(st->isSleep());
    EXPECT_FLOAT_EQ(st->WaitPassengerNum(), 10.5f);
    EXPECT_EQ(st->PrevDayPassengerNum(), 33);
    // The second day leaves nobody: the crowd goes from 10.5 to 0, not to 5.25.
    st->ClearDayParam();
    EXPECT_FLOAT_EQ(st->WaitPassengerNum(), 0.0f);
    // The next train wakes it.
    CTrainBase* train = Train(0, 0, 0, -1, 0.0f);
    // An empty train with no earlier station is enough. It is the stop that wakes the station, not
    // the passengers.
    st->StampTime(*train);
    EXPECT_FALSE(st->isSleep());
    EXPECT_EQ(st->m_NoneTrainStoppingDay, 0);
}

TEST_F(CStaitionPassengerTest, BuildingsGrowWithArrivalsAndATopLevelBuildingStaysFull) {
    CStaition* st = Make(eTYPE::SML, -1, 10, 10, 10, 11);
    Put(11, 12, eOBJIDX::HOUSE_0);
    Put(12, 11, eOBJIDX::APARTMENT_2);
    manager->GetMapObject(11, 12)->m_Param.m_PassengerNumMax = 30;
    manager->GetMapObject(12, 11)->m_Param.m_PassengerNumMax = 30;
    // Ring 1 adds (j / 100 + 1) x 1.6 x 10, 12 to 16 with j from -20 to 0.
    CTrainBase* train = Train(50, 0, 0, st->OwnIdx() - 8, 20.0f);
    // The train comes from eight cells west, beyond the limit of 6, so its passengers get off and
    // the buildings nearby grow.
    st->StampTime(*train);
    const int grown = manager->GetMapObject(11, 12)->m_PassengerNum;
    EXPECT_GE(grown, 12);
    EXPECT_LE(grown, 16);
    // This is seven below 32767, the largest signed 16-bit number, so the next arrivals would wrap
    // the count if it were not held.
    manager->GetMapObject(12, 11)->m_PassengerNum = 32760;  // near the counter's top
    // Three arrivals add at least 3 x 12 = 36 to the house, past its 30, even with the lowest
    // draws.
    for (int i = 0; i < 2; ++i) {
        // The last arrival emptied the train, and without passengers nothing would grow.
        train->PassengerNum(50);
        st->StampTime(*train);
    }
    EXPECT_EQ(manager->GetMapObjectIdx(11, 12), static_cast<int>(eOBJIDX::HOUSE_1))
        << "the house reached its level";
    EXPECT_EQ(manager->GetMapObject(11, 12)->m_PassengerNum, 0);
    EXPECT_EQ(manager->GetMapObjectIdx(12, 11), static_cast<int>(eOBJIDX::APARTMENT_2));
    EXPECT_EQ(manager->GetMapObject(12, 11)->m_PassengerNum, 30)
        << "no wrap past the counter's top, held at its maximum";
}

}  // namespace
