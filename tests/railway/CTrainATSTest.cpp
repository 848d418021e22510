#include <gtest/gtest.h>

#include <cmath>

#include "support/TrainFixture.h"

namespace {

class CTrainATSTest : public TrainFixture {
  protected:
    // Runs frames until an ATS stops the fleet (at most limit frames); true when it did.
    bool RunToATS(std::int32_t limit = 2000) {
        for (std::int32_t i = 0; i < limit && !m_Scene->tstFLG(CSceneManager::FLAG::ATS); ++i)
            m_Trains->UpdateTrain(2.0f);
        return m_Scene->tstFLG(CSceneManager::FLAG::ATS);
    }
    // A stem from the west into a switch at (6, 5): straight on east, or a curve to the north-east.
    void LaySwitch() {
        LayRow(5, 2, 6);
        Lay(6, 5, 7, 5);
        Lay(7, 5, 8, 5);
        Lay(6, 5, 7, 4);
        Lay(7, 4, 8, 3);
    }
};

TEST_F(CTrainATSTest, HeadOnTrainsStopBeforeTheyMeet) {
    LayRow(5, 1, 14);
    TB* a = Running(TT::PASSENGER, 2, 1, 3, 5, 4, 5);
    TB* b = Running(TT::PASSENGER, 3, 1, 12, 5, 11, 5);
    ASSERT_TRUE(RunToATS());
    EXPECT_TRUE(a->m_bATSHit && a->m_bStop);
    EXPECT_TRUE(b->m_bATSHit && b->m_bStop);
    EXPECT_TRUE(m_Scene->ATSTrainId() == 2 || m_Scene->ATSTrainId() == 3);
    // They stopped with a gap, never passing through each other.
    const float gap = Pos(b).x - Pos(a).x;
    EXPECT_GT(gap, 0.5f);
    EXPECT_LT(gap, 2.5f);
    // Nothing runs once the ATS holds.
    const float ax = Pos(a).x;
    EXPECT_FALSE(m_Trains->UpdateTrain(2.0f));
    EXPECT_EQ(Pos(a).x, ax);
}

TEST_F(CTrainATSTest, RearEndStopsTheTrainBehindAndTheOneInFront) {
    LayRow(5, 1, 14);
    TB* front = m_Trains->CreateTrain(2, TT::PASSENGER, 9, 5, 10, 5, 3, -1);  // waits at its start
    TB* back = Running(TT::PASSENGER, 3, 1, 2, 5, 3, 5);
    const TB* last = m_Trains->GetTrainFromTowNo(2, 2);
    ASSERT_TRUE(RunToATS());
    EXPECT_EQ(m_Scene->ATSTrainId(), 3);
    EXPECT_TRUE(back->m_bATSHit);
    EXPECT_TRUE(front->m_bATSHit);
    // Stopped by its look-ahead: 1.25 ahead of its centre, short of the last car's end.
    EXPECT_LT(Pos(back).x, Pos(last).x);
    EXPECT_GT(Pos(back).x, Pos(last).x - 2.0f);
}

TEST_F(CTrainATSTest, HiddenTowCarsAndOwnCarsNeverStopATrain) {
    LayRow(5, 1, 14);
    // A one-car train standing at 9.9: its hidden tow cars lie behind it on the track.
    TB* front = m_Trains->CreateTrain(4, TT::PASSENGER, 9, 5, 10, 5, 1, -1);
    TB* back = Running(TT::PASSENGER, 3, 3, 3, 5, 4, 5);
    ASSERT_TRUE(RunToATS());
    // Stopped by the car itself, not by the hidden ones 1.05 and 2.1 behind it.
    EXPECT_GT(Pos(back).x, Pos(front).x - 2.0f);
    // A train alone on the track runs into its own dead end and back without an ATS.
    m_Scene->clrFLG(CSceneManager::FLAG::ATS);
    m_Trains->Setup();
    LayRow(5, 1, 14);
    Running(TT::PASSENGER, 5, 3, 5, 5, 6, 5);
    EXPECT_FALSE(RunToATS(1500));
}

TEST_F(CTrainATSTest, LookAheadFollowsTheTrainsSwitchSetting) {
    LaySwitch();
    for (const bool bCurve : {false, true}) {
        SCOPED_TRACE(bCurve);
        m_Trains->Setup();
        // Passenger trains follow the switch's shared setting.
        m_Rail->SetSwitchPointCollect(6, 5, 1, bCurve);
        TB* head = Running(TT::PASSENGER, 2, 1, 5, 5, 6, 5);
        head->m_Progress = 0.5f;
        head->SetProgressPosition(0.0f, true);
        head->CalcATSPosArray();
        ASSERT_EQ(head->m_ATSPosPushNum, 3);
        const engine::Vec3 end = head->m_ATSPosArray[2];
        // 1.25 along the route: half a step to the switch, then 0.75 on the branch.
        EXPECT_NEAR(end.y, 0.5f, 1e-5f);
        if (bCurve) {
            EXPECT_GT(end.z, -5.5f + 0.4f);
        } else {
            EXPECT_NEAR(end.x, 6.5f + 0.75f, 1e-4f);
            EXPECT_NEAR(end.z, -5.5f, 1e-4f);
        }
    }
}

// The look-ahead is kept between slices while the train stays on its step: a switch thrown,
// a stop placed or taken away, or a piece erased in front of it must show at the next slice.
TEST_F(CTrainATSTest, LookAheadSeesTrackChangesInFrontOfAStandingTrainAtOnce) {
    LaySwitch();
    m_Rail->SetSwitchPointCollect(6, 5, 1, false);
    TB* head = Running(TT::PASSENGER, 2, 1, 5, 5, 6, 5);
    head->m_Progress = 0.5f;
    head->SetProgressPosition(0.0f, true);
    enum class eEND { STRAIGHT, CURVE, SWITCH };
    const auto end = [head] {
        head->CalcATSPosArray();
        const engine::Vec3 p = head->m_ATSPosArray[static_cast<std::size_t>(head->m_ATSPosPushNum - 1)];
        if (head->m_ATSPosPushNum == 2 && std::fabs(p.x - 6.5f) < 1e-4f) return eEND::SWITCH;
        return p.z > -5.5f + 0.4f ? eEND::CURVE : eEND::STRAIGHT;
    };
    const struct {
        const char* change;
        void (*apply)(RM&);
        eEND expected;
    } cases[] = {
        {"as laid", [](RM&) {}, eEND::STRAIGHT},
        {"switch thrown", [](RM& r) { r.SetSwitchPointCollect(6, 5, 1, true); }, eEND::CURVE},
        {"stop at the switch", [](RM& r) { r.SetRailStop(RM::eRAILSTOPTYPE::NORMAL, 5, 5, 6, 5, 0); },
         eEND::SWITCH},
        {"stop taken away", [](RM& r) { r.EraseRailStop(6, 5, RM::eRAILSTOPCATEGORY::STOP); }, eEND::CURVE},
        {"curve erased", [](RM& r) { r.EraseRail(6, 5, 7, 4, false, true, false, true, true); },
         eEND::STRAIGHT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        c.apply(*m_Rail);
        // Twice: the first walk made under the change is the one kept.
        EXPECT_EQ(end(), c.expected);
        EXPECT_EQ(end(), c.expected);
    }
}

TEST_F(CTrainATSTest, RetryPutsEveryTrainBackAtItsStart) {
    LayRow(5, 1, 14);
    TB* a = Running(TT::PASSENGER, 2, 3, 3, 5, 4, 5);
    Running(TT::PASSENGER, 3, 1, 12, 5, 11, 5);
    a->SetPassengerNum(9, 0, 0, false);
    ASSERT_TRUE(RunToATS());
    m_Trains->SetupRetryATSTrain();
    for (const TB* car : m_Trains->TrainList()) {
        if (car->TowNo() != 0) continue;
        EXPECT_EQ(car->X(), car->InitX());
        EXPECT_EQ(car->Nx(), car->InitNx());
        EXPECT_FLOAT_EQ(car->Progress(), 0.4f);
        EXPECT_TRUE(car->Stop());
        EXPECT_EQ(car->PassengerNum(), 0);
        EXPECT_EQ(car->StoppingType(), ST::NONE);
    }
    EXPECT_NEAR(Pos(a).x - Pos(m_Trains->GetTrainFromTowNo(2, 2)).x, 2.1f, 1e-3f);
}

}  // namespace
