/*
 * Drives the input manager one engine frame at a time with scripted touches or queued mouse events
 * and compares the pad state it leaves behind. Each step queues the input first and then runs a
 * frame, since the manager updates its pad within the frame. The pad carries over from step to
 * step, so the order of the steps is part of what is tested. The static queries are checked
 * against the same pad, and again after the manager has been destroyed.
 */
#include "foundation/input/CInputManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/input/InputEvent.h"
#include "engine/input/Touches.h"
#include "engine/platform/Screen.h"
#include "support/EngineFixture.h"

namespace {

using engine::TouchPhase;
constexpr ePAD N = ePAD::NONE;
constexpr ePAD T = ePAD::TOUCH;

class CInputManagerTest : public testsupport::EngineFixture {
  protected:
    // The screen size and an empty touch list are set before the manager exists, so its first
    // state cannot depend on an earlier test. The manager must be reachable through Instance() as
    // soon as it is added, before a frame has run.
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Touches::Reset();
        engine::Screen::SetSize(1080, 1920);
        m_Input = engine::Object::Create("InputManager")->AddComponent<CInputManager>();
        ASSERT_EQ(CInputManager::Instance(), m_Input);
    }
    // Touches and the time scale are global and outlive the fixture, so both are put back for the
    // tests that follow.
    void TearDown() override {
        EngineFixture::TearDown();
        engine::Touches::Reset();
        engine::Time::SetTimeScale(1.0f);
    }
    // One frame with finger 0 in the given phase (none: no touch at all).
    static void Step(std::optional<TouchPhase> phase, engine::Vec2 pos = {}) {
        std::vector<engine::Touch> touches;
        if (phase) touches.push_back({0, pos, {}, *phase});
        // The list applies to the next frame, so it has to be set before Frame runs. An empty list
        // means that no finger is down.
        engine::Touches::SetNextFrameForTest(std::move(touches));
        engine::Engine::Frame(1.0f / 30.0f);
    }
    CInputManager* m_Input = nullptr;
};

TEST_F(CInputManagerTest, StartsReleasedAtTheOrigin) {
    const sPAD& p = m_Input->m_Pad;
    EXPECT_EQ(p.normal, N);
    EXPECT_EQ(p.press, N);
    EXPECT_EQ(p.pressCnt, 0.0f);
    EXPECT_EQ(p.m_TouchPos.x, 0.0f);
    EXPECT_EQ(p.m_TouchPos.y, 0.0f);
}

// A scripted sequence at 30 fps (about 2 frame units a frame): a one-frame tap, a long hold
// that turns into a press on its fifth frame, a hold through a paused game, and a touch that
// the system cancels, which counts as a release.
TEST_F(CInputManagerTest, PadBitsOverATouchSequence) {
    // The first four values are the input of the frame, the rest the pad expected after it.
    struct Row {
        std::optional<TouchPhase> phase;
        float x, y;
        float timeScale;
        ePAD normal, trigger, endt, allt, press, pressOld;
        float pressCnt;
        float posX, posY;  // m_TouchPos after the frame
    };
    const auto B = TouchPhase::Began;
    const auto S = TouchPhase::Stationary;
    const auto M = TouchPhase::Moved;
    const auto E = TouchPhase::Ended;
    const auto C = TouchPhase::Canceled;
    // The rows form one continuous run and cannot be reordered. In a hold pressCnt goes 2, 4, 6,
    // 8, 10 and press comes on at 10, where the count stays; pressOld follows press one frame
    // later, and a release sets the count to 0. The position follows Began and Moved but not the
    // release: the tap ends at 110, 210 and the pad keeps 100, 200.
    const Row rows[] = {
        {std::nullopt, 0, 0, 1, N, N, N, N, N, N, 0, 0, 0},
        // tap
        {B, 100, 200, 1, T, T, N, T, N, N, 2, 100, 200},
        {E, 110, 210, 1, N, N, T, T, N, N, 0, 100, 200},
        {std::nullopt, 0, 0, 1, N, N, N, N, N, N, 0, 100, 200},
        // long hold
        {B, 300, 400, 1, T, T, N, T, N, N, 2, 300, 400},
        {S, 300, 400, 1, T, N, N, N, N, N, 4, 300, 400},
        {M, 305, 400, 1, T, N, N, N, N, N, 6, 305, 400},
        {S, 305, 400, 1, T, N, N, N, N, N, 8, 305, 400},
        {S, 305, 400, 1, T, N, N, N, T, N, 10, 305, 400},
        {S, 305, 400, 1, T, N, N, N, T, T, 10, 305, 400},
        {E, 305, 400, 1, N, N, T, T, N, T, 0, 305, 400},
        {std::nullopt, 0, 0, 1, N, N, N, N, N, N, 0, 305, 400},
        // a hold while the game is paused still becomes a press
        {B, 50, 60, 0, T, T, N, T, N, N, 2, 50, 60},
        {S, 50, 60, 0, T, N, N, N, N, N, 4, 50, 60},
        {S, 50, 60, 0, T, N, N, N, N, N, 6, 50, 60},
        {S, 50, 60, 0, T, N, N, N, N, N, 8, 50, 60},
        {S, 50, 60, 0, T, N, N, N, T, N, 10, 50, 60},
        // cancelled by the system: a release
        {C, 70, 80, 0, N, N, T, T, N, T, 0, 50, 60},
        {std::nullopt, 0, 0, 1, N, N, N, N, N, N, 0, 50, 60},
    };
    int i = 0;
    for (const Row& r : rows) {
        // The scale is set before the step so that it already applies to the row's own frame. The
        // rows with 0 show that the hold is counted in unscaled time.
        engine::Time::SetTimeScale(r.timeScale);
        Step(r.phase, {r.x, r.y});
        const sPAD& p = m_Input->m_Pad;
        SCOPED_TRACE("row " + std::to_string(i++));
        EXPECT_EQ(p.low, r.normal);
        EXPECT_EQ(p.normal, r.normal);
        EXPECT_EQ(p.trigger, r.trigger);
        EXPECT_EQ(p.endt, r.endt);
        EXPECT_EQ(p.allt, r.allt);
        EXPECT_EQ(p.press, r.press);
        EXPECT_EQ(p.pressOld, r.pressOld);
        // A frame is only about 2 units long and the error adds up over a hold, hence the
        // tolerance.
        EXPECT_NEAR(p.pressCnt, r.pressCnt, 1e-3);
        EXPECT_EQ(p.m_TouchPos.x, r.posX);
        EXPECT_EQ(p.m_TouchPos.y, r.posY);
        EXPECT_EQ(CInputManager::IsPadTrigger(ePAD::TOUCH), r.trigger == T);
        EXPECT_EQ(CInputManager::IsPadEndTrigger(ePAD::TOUCH), r.endt == T);
        EXPECT_EQ(CInputManager::IsPadNormal(ePAD::TOUCH), r.normal == T);
        EXPECT_EQ(CInputManager::IsPadPress(ePAD::TOUCH), r.press == T);
        EXPECT_EQ(CInputManager::IsPadPressOld(ePAD::TOUCH), r.pressOld == T);
        // NONE has no bit to match, so the answer is false even in rows where the pad itself is
        // NONE; a plain comparison for equality would say true there.
        EXPECT_FALSE(CInputManager::IsPadNormal(ePAD::NONE));
    }
}

// The pad's position is in the screen pixels that the cameras and the UI take.
TEST_F(CInputManagerTest, TheMouseButtonIsFingerZero) {
    // Down and Up go into separate frames so that each edge can be seen by itself. The position
    // must arrive unscaled and unflipped: y = 300 stays 300.
    engine::InputQueue::Push({engine::InputEvent::Kind::Down, 100.0f, 300.0f, 0.0f});
    engine::Engine::Frame(1.0f / 30.0f);
    EXPECT_TRUE(CInputManager::IsPadTrigger(ePAD::TOUCH));
    EXPECT_EQ(m_Input->m_Pad.m_TouchPos.x, 100.0f);
    EXPECT_EQ(m_Input->m_Pad.m_TouchPos.y, 300.0f);
    engine::InputQueue::Push({engine::InputEvent::Kind::Up, 100.0f, 300.0f, 0.0f});
    engine::Engine::Frame(1.0f / 30.0f);
    EXPECT_TRUE(CInputManager::IsPadEndTrigger(ePAD::TOUCH));
}

TEST_F(CInputManagerTest, QueriesAreFalseOnceTheManagerIsGone) {
    // The true result here shows that the later false ones come from the missing manager and not
    // from a missing touch.
    Step(TouchPhase::Began, {1, 1});
    EXPECT_TRUE(CInputManager::IsPadNormal(ePAD::TOUCH));
    engine::Object::Destroy(&m_Input->GetObject());
    // The finger is still down in this frame, so a surviving manager would go on reporting it.
    Step(TouchPhase::Stationary, {1, 1});
    EXPECT_EQ(CInputManager::Instance(), nullptr);
    EXPECT_FALSE(CInputManager::IsPadNormal(ePAD::TOUCH));
    EXPECT_FALSE(CInputManager::IsPadTrigger(ePAD::TOUCH));
}

}  // namespace
