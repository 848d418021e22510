// A month of the fleet at the fastest speed: trains shuttle between stations, stop at
// them and carry passengers, and two trains sent at each other are stopped by the ATS.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "support/TrainFixture.h"

namespace {

class CTrainFleetRunTest : public TrainFixture {
  protected:
    void SetUp() override {
        RailFixture::SetUp();
        Make(32, 16);
        MakeFleet();
    }
    CStaition* Station(std::int32_t rx, std::int32_t ry) {
        CStaition* st = engine::Object::Create("Station")->AddComponent<CStaition>();
        st->m_Type = CStaition::eTYPE::SML;
        st->m_SetType = CStaition::eSETTYPE::HORIZONTAL;
        st->m_X = rx;
        st->m_Y = ry + 1;
        st->m_Rx = rx;
        st->m_Ry = ry;
        st->m_WaitPassengerNum = 100000.0f;
        m_Map->m_StaitionList.push_back(st);
        return st;
    }
    // The closest two cars of different trains come, centre to centre.
    float ClosestCars() const {
        float best = 1e9f;
        const auto cars = m_Trains->TrainList();
        for (const TB* a : cars)
            for (const TB* b : cars)
                if (a->ID() < b->ID() && a->IsInUse() && b->IsInUse() && a->GetObject().ActiveInHierarchy() &&
                    b->GetObject().ActiveInHierarchy())
                    best = std::min(best, engine::Length(Pos(a) - Pos(b)));
        return best;
    }
};

TEST_F(CTrainFleetRunTest, AMonthAtTheFastestSpeed) {
    // Two lines with a station near each end, and a third line two trains run onto from its ends.
    LayRow(3, 2, 29);
    LayRow(8, 2, 29);
    LayRow(12, 2, 29);
    const CStaition* stations[] = {Station(7, 3), Station(24, 3), Station(7, 8), Station(24, 8)};
    TB* shuttles[] = {Running(TT::PASSENGER, 2, 3, 12, 3, 13, 3), Running(TT::PASSENGER, 3, 1, 15, 8, 14, 8)};
    Running(TT::PASSENGER, 4, 1, 4, 12, 5, 12);
    Running(TT::PASSENGER, 5, 1, 27, 12, 26, 12);
    m_Scene->SetGameSpdNo(4);  // x32
    ASSERT_EQ(m_Scene->GetGameSpd(), 32.0f);

    // One game day is 96 quarter hours; a frame of 2 frame units at x32 runs 64 / 60 of them.
    const auto frames = static_cast<std::int32_t>(std::ceil(30.0f * 96.0f * 60.0f / 64.0f));
    std::map<std::int32_t, std::int32_t> stops;
    std::map<std::int32_t, std::int32_t> carried;
    std::map<std::int32_t, ST> last;
    bool bATS = false;
    float closest = 1e9f;
    for (std::int32_t f = 0; f < frames; ++f) {
        m_Trains->UpdateTrain(2.0f);
        closest = std::min(closest, ClosestCars());
        if (m_Scene->tstFLG(CSceneManager::FLAG::ATS)) {
            // The two trains of the third line met; take them off and let the others run on.
            EXPECT_FALSE(bATS) << "a second ATS on frame " << f;
            bATS = true;
            EXPECT_TRUE(m_Scene->ATSTrainId() == 4 || m_Scene->ATSTrainId() == 5);
            m_Trains->DisableTrain(4);
            m_Trains->DisableTrain(5);
            m_Scene->clrFLG(CSceneManager::FLAG::ATS);
        }
        for (TB* t : shuttles) {
            if (last[t->ID()] != ST::TIMER && t->StoppingType() == ST::TIMER) {
                ++stops[t->ID()];
                carried[t->ID()] += t->PassengerNum();
            }
            last[t->ID()] = t->StoppingType();
        }
    }
    EXPECT_TRUE(bATS);
    EXPECT_GT(closest, 0.9f);
    for (const TB* t : shuttles) {
        SCOPED_TRACE(t->ID());
        EXPECT_FALSE(t->m_bATSHit);
        // Out and back between the two stations: well over a hundred stops in a month.
        EXPECT_GT(stops[t->ID()], 100);
        EXPECT_EQ(carried[t->ID()], stops[t->ID()] * t->GetPassengerMax());
    }
    for (const CStaition* st : stations)
        EXPECT_LT(st->m_WaitPassengerNum, 100000.0f);
}

}  // namespace
