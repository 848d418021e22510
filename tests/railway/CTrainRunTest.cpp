#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "foundation/input/CInputManager.h"
#include "railway/trains/CTrainCargo.h"
#include "screens/hud/CGIndStopSignal.h"
#include "support/TrainFixture.h"

namespace {

using CAT = CRailManager::eRAILSTOPCATEGORY;

class CTrainRunTest : public TrainFixture {
  protected:
    // A station beside rail cell (rx, 5), standing on (rx, 6).
    CStaition* Station(CStaition::eTYPE type, std::int32_t rx) {
        CStaition* st = engine::Object::Create("Station")->AddComponent<CStaition>();
        st->m_Type = type;
        st->m_SetType = CStaition::eSETTYPE::HORIZONTAL;
        st->m_X = rx;
        st->m_Y = 6;
        st->m_Rx = rx;
        st->m_Ry = 5;
        m_Map->m_StaitionList.push_back(st);
        return st;
    }
    // Runs single slices of speed 1 until the predicate holds (at most limit slices).
    template <class F>
    bool RunUntil(F done, std::int32_t limit = 20000) {
        for (std::int32_t i = 0; i < limit; ++i) {
            if (done()) return true;
            m_Trains->UpdateTrain(1.0f);
        }
        return done();
    }
};

TEST_F(CTrainRunTest, StartTimerRunsOneDayAfterTheWatchedStopGoes) {
    LayRow(5, 1, 12);
    m_Rail->SetRailStop(CRailManager::eRAILSTOPTYPE::NORMAL, 3, 5, 2, 5, 0);
    TB* head = m_Trains->CreateTrain(2, TT::PASSENGER, 4, 5, 5, 5, 1, Idx(2, 5));
    Run(20);
    EXPECT_TRUE(head->Stop());
    EXPECT_EQ(head->StoppingType(), ST::NONE);
    m_Rail->EraseRailStop(2, 5, CAT::STOP);
    m_Trains->UpdateTrain(1.0f);
    EXPECT_EQ(head->StoppingType(), ST::STARTTIMER);
    EXPECT_EQ(head->WatchRailStopIdx(), -1);
    // One day is 96 quarter hours, 60 slice units each.
    m_Trains->UpdateTrain(96.0f * 60.0f - 2.0f);
    EXPECT_EQ(head->StoppingType(), ST::STARTTIMER);
    EXPECT_FLOAT_EQ(head->Progress(), 0.4f);
    m_Trains->UpdateTrain(3.0f);
    EXPECT_EQ(head->StoppingType(), ST::NONE);
    EXPECT_FALSE(head->Stop());
    // The wait ended within the frame's second-to-last slice: the train moved in it and the next.
    EXPECT_NEAR(head->Progress(), 0.4f + 2.0f / 60.0f, 1e-4f);
}

TEST_F(CTrainRunTest, FrameRunsInSlicesOfAtMostOne) {
    LayRow(5, 1, 12);
    TB* head = Running(TT::PASSENGER, 2, 3, 4, 5, 5, 5);
    const TB* tow2 = m_Trains->GetTrainFromTowNo(2, 2);
    m_Trains->UpdateTrain(2.5f);
    EXPECT_NEAR(head->Progress(), 0.4f + 2.5f / 60.0f, 1e-5f);
    // The tow cars were placed after the head moved, in every slice.
    EXPECT_NEAR(Pos(head).x - Pos(tow2).x, 2.1f, 1e-3f);
}

TEST_F(CTrainRunTest, RunningCostPerCell) {
    struct {
        TT type;
        std::int32_t id, num;
        COST slot;
        std::int32_t perCell;
    } const cases[] = {{TT::PASSENGER, 2, 3, COST::PASSENGER_MOVE, 3},
                       {TT::PASSENGER, 2, 1, COST::PASSENGER_MOVE, 1},
                       {TT::SPECIAL, 0, 3, COST::SPTRAIN_MOVE, 3},
                       {TT::CARGO, 1, 1, COST::CARGO_MOVE, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        m_Scene->ClearDayCost();
        m_Trains->Setup();
        LayRow(5, 0, 15);
        TB* head = Running(c.type, c.id, c.num, 3, 5, 4, 5);
        if (c.type == TT::CARGO) head->SetBuildMaterial(10);
        m_Trains->UpdateTrain(60.0f * 2.5f);  // two and a half cells
        EXPECT_EQ(Cost(c.slot), 2 * c.perCell);
    }
}

TEST_F(CTrainRunTest, DeadEndTurnsTheWholeTrainAround) {
    LayRow(5, 1, 10);  // ends at (10, 5)
    TB* head = Running(TT::PASSENGER, 2, 3, 4, 5, 5, 5);
    const TB* tow2 = m_Trains->GetTrainFromTowNo(2, 2);
    ASSERT_TRUE(RunUntil([&] { return head->isRev(); }));
    EXPECT_EQ(head->RailStopRevAfterTime(), 0.0f);
    // The head stands at the former rear end, about 2.9 behind the turning point
    // 0.25 short of the end cell, and runs west; its rear car is now at the east.
    EXPECT_NEAR(Pos(head).x, 10.5f - 0.25f - 2.9f, 0.1f);
    EXPECT_LT(head->Nx(), head->X());
    m_Trains->UpdateTrain(1.0f);
    EXPECT_GT(Pos(tow2).x, Pos(head).x + 1.5f);
    const float x0 = Pos(head).x;
    m_Trains->UpdateTrain(30.0f);
    EXPECT_LT(Pos(head).x, x0);
}

TEST_F(CTrainRunTest, RailStopOnThroughTrackTurnsBack) {
    LayRow(5, 1, 14);
    m_Rail->SetRailStop(CRailManager::eRAILSTOPTYPE::NORMAL, 7, 5, 8, 5, 0);
    ASSERT_NE(m_Rail->FindRailStop(8, 5, CAT::STOP), nullptr);
    TB* head = Running(TT::PASSENGER, 2, 1, 3, 5, 4, 5);
    float maxX = 0.0f;
    ASSERT_TRUE(RunUntil([&] {
        maxX = std::max(maxX, Pos(head).x);
        return head->isRev();
    }));
    EXPECT_NEAR(maxX, 8.5f - 0.25f, 0.05f);
    m_Trains->UpdateTrain(60.0f);
    EXPECT_LT(Pos(head).x, 8.0f);
}

TEST_F(CTrainRunTest, StopsAtStationBoardsAndDepartsAfterAnHour) {
    LayRow(5, 1, 14);
    CStaition* st = Station(CStaition::eTYPE::SML, 7);
    st->m_WaitPassengerNum = 30.5f;
    TB* head = Running(TT::PASSENGER, 2, 1, 3, 5, 4, 5);
    ASSERT_TRUE(RunUntil([&] { return head->StoppingType() == ST::TIMER; }));
    // Exactly 0.4 into the step after the station's rail cell.
    EXPECT_EQ(head->X(), 7);
    EXPECT_FLOAT_EQ(head->Progress(), 0.4f);
    EXPECT_NEAR(Pos(head).x, 7.9f, 1e-4f);
    EXPECT_EQ(head->PassengerNum(), 30);
    EXPECT_FLOAT_EQ(st->m_WaitPassengerNum, 0.5f);
    EXPECT_EQ(head->PrevStaitionMapIdx(), 7 + 6 * 16);
    m_Trains->UpdateTrain(4.0f * 60.0f - 1.0f);
    EXPECT_EQ(head->StoppingType(), ST::TIMER);
    m_Trains->UpdateTrain(2.0f);
    EXPECT_EQ(head->StoppingType(), ST::NONE);
    EXPECT_GT(head->Progress(), 0.4f);
}

TEST_F(CTrainRunTest, TimetableHourHoldsOrLetsGo) {
    // The clock stands still on a whole hour: that hour has just come, a later one has not.
    const auto now = static_cast<std::int32_t>(m_Scene->DayTime());
    ASSERT_EQ(now % CSceneManager::ONE_HOUR, 0);
    const std::int32_t hour = now / CSceneManager::ONE_HOUR;
    struct {
        std::int32_t hour;
        ST type;
    } const cases[] = {{-1, ST::TIMER}, {hour, ST::NONE}, {(hour + 2) % 24, ST::TIMETABLE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hour);
        m_Trains->Setup();
        m_Map->m_StaitionList.clear();
        LayRow(5, 1, 14);
        CStaition* st = Station(CStaition::eTYPE::BIG, 7);
        st->m_TimeTableArray[2] = c.hour;
        // Three cars stop one step past the rail cell of a big station without a stop beside it.
        TB* head = Running(TT::PASSENGER, 2, 3, 3, 5, 4, 5);
        ASSERT_TRUE(RunUntil([&] { return head->Progress() == 0.4f && head->X() == 8; }));
        EXPECT_EQ(head->StoppingType(), c.type);
        m_Trains->UpdateTrain(60.0f);
        EXPECT_EQ(head->StoppingType(), c.type);
    }
}

TEST_F(CTrainRunTest, CargoUnloadsUpToThreePurchases) {
    // One purchase is 100.
    struct {
        std::int32_t aboard, stored;
        bool stops;
        std::int32_t unloaded;
        bool reversed;
    } const cases[] = {{250, 0, true, 100, false},
                       {250, 250, true, 50, false},
                       {30, 0, true, 30, true},
                       {250, 300, false, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        m_Trains->Setup();
        m_Map->m_StaitionList.clear();
        LayRow(5, 1, 14);
        CStaition* st = Station(CStaition::eTYPE::CARGO, 7);
        st->m_BuildMaterial = c.stored;
        TB* cargo = Running(TT::CARGO, 1, 1, 3, 5, 4, 5);
        cargo->SetBuildMaterial(c.aboard);
        RunUntil([&] { return cargo->X() >= 8 || cargo->StoppingType() == ST::TIMER; });
        EXPECT_EQ(cargo->StoppingType() == ST::TIMER, c.stops);
        EXPECT_EQ(st->m_BuildMaterial, c.stored + c.unloaded);
        EXPECT_EQ(cargo->GetBuildMaterial(), c.aboard - c.unloaded);
        EXPECT_EQ(cargo->isRev(), c.reversed);
    }
}

TEST_F(CTrainRunTest, CarChangeWaitsForDistanceSinceTheLastTurnBack) {
    struct {
        float revAfter;
        std::int32_t cars;
    } const cases[] = {{10.0f, 3}, {1.0f, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.revAfter);
        m_Trains->Setup();
        m_Map->m_StaitionList.clear();
        LayRow(5, 1, 14);
        Station(CStaition::eTYPE::SML, 7);
        // About one cell from the start to the stop.
        TB* head = Running(TT::PASSENGER, 2, 1, 6, 5, 7, 5);
        head->isChangeTowNumRev(true);
        head->m_RailStopRevAfterTime = c.revAfter;
        ASSERT_TRUE(RunUntil([&] { return head->X() == 7 && head->Progress() == 0.4f; }));
        m_Trains->UpdateTrain(4.0f * 60.0f + 2.0f);
        EXPECT_EQ(head->m_Num, c.cars);
        EXPECT_EQ(head->isChangeTowNumRev(), c.cars == 1);
        EXPECT_EQ(m_Trains->GetTrainFromTowNo(2, 2)->IsInUse(), c.cars == 3);
    }
    TB* head = m_Trains->GetTrain(2);
    const std::int32_t num = head->m_Num;
    head->ChangeTowNum(2);
    EXPECT_EQ(head->m_Num, num);
}

TEST_F(CTrainRunTest, VolumeFallsWithDistanceFromTheGroundPoint) {
    // No camera: the ground point is (0, 0, 14); full up to 5, silent from 20.
    struct {
        float r, v;
    } const cases[] = {{0, 1}, {4.9f, 1}, {12.5f, 0.5f}, {20, 0}, {40, 0}};
    for (const auto& c : cases)
        EXPECT_NEAR(m_Trains->CalcTrainSeVolume(engine::Vec3{c.r, 0, 14}), c.v, 1e-4f) << c.r;
}

}  // namespace

namespace {

// A finger on the track: the pad driven by hand, seen by a camera straight above the line.
class CTrainTouchStopTest : public CTrainRunTest {
  protected:
    void SetUp() override {
        CTrainRunTest::SetUp();
        m_Input = engine::Object::Create("InputManager")->AddComponent<CInputManager>();
        engine::Object* cam = engine::Object::Create("Camera");
        cam->SetTag("MainCamera");
        m_Camera = cam->AddComponent<engine::Camera>();
        cam->GetTransform().SetPosition({8.0f, 20.0f, -5.5f});
        cam->GetTransform().SetEulerAngles({90.0f, 0.0f, 0.0f});
        m_Scene->SetMode(CSceneManager::eMODE::SERVICE, CSceneManager::eSTEP::INIT, false, false);
        LayRow(5, 1, 30);
        engine::Object* signal = engine::Object::Create("StopSignal");
        signal->AddComponent<engine::RectTransform>();
        m_Signal = signal->AddComponent<CGIndStopSignal>();
        signal->SetActive(false);
    }
    // One frame of 2 units with the finger at the world point (down: held; began: went down now).
    void Touch(const engine::Vec3& at, bool down, bool began) {
        sPAD& pad = m_Input->m_Pad;
        pad.normal = down ? ePAD::TOUCH : ePAD::NONE;
        pad.trigger = began ? ePAD::TOUCH : ePAD::NONE;
        pad.m_TouchPos = m_Camera->WorldToScreenPoint(at);
        m_Trains->UpdateTrain(2.0f);
    }
    static engine::Vec3 Target(const TB* car) { return car->m_StopCollider.Get()->GetTransform().Position(); }
    CInputManager* m_Input = nullptr;
    engine::Camera* m_Camera = nullptr;
    CGIndStopSignal* m_Signal = nullptr;
};

TEST_F(CTrainTouchStopTest, AFingerOnTheTrackHoldsTheTrainUnderIt) {
    TB* a = Running(TT::PASSENGER, 2, 1, 6, 5, 7, 5);
    TB* b = Running(TT::PASSENGER, 3, 1, 2, 5, 3, 5);
    b->Stop(true);  // stands: never held
    const engine::Vec3 track{12.5f, 0.0f, -5.5f};
    Touch(track, true, true);  // begins off every train
    ASSERT_TRUE(RunUntil(
        [&] {
            Touch(Target(a), true, false);
            return a->isTouchStop();
        },
        400));
    EXPECT_TRUE(m_Signal->IsRunning()) << "the HUD's stop marker shows while a train is held";
    const float x = Pos(a).x;
    // 150 frame units held at x1 book two forced stops.
    for (int i = 0; i < 75; ++i)
        Touch(Target(a), true, false);
    EXPECT_EQ(Pos(a).x, x);
    EXPECT_EQ(Cost(COST::TOUCH_TRAIN_STOP), 2);
    // Let go: it runs on.
    Touch(track, false, false);
    m_Trains->UpdateTrain(2.0f);
    EXPECT_GT(Pos(a).x, x);
    EXPECT_FALSE(m_Signal->IsRunning());
    // A touch that begins on a train holds nothing (the car's frame clears the flag).
    a->isTouchStop(false);
    const float x2 = Pos(a).x;
    Touch(Target(a), true, true);
    Touch(Target(a), true, false);
    EXPECT_GT(Pos(a).x, x2);
    EXPECT_FALSE(a->isTouchStop());
    // A train that stands is never held.
    Touch(track, false, false);
    Touch(track, true, true);
    Touch(Target(b), true, false);
    EXPECT_FALSE(b->isTouchStop());
}

}  // namespace
