/*
 * Runs the touch input module against a small canvas with two buttons and checks which clicks get
 * through. Input is queued as touches or mouse events, a frame is run, and the click counters and
 * the module's finger state are read afterwards. The module takes hold of one finger and keeps to
 * it until a frame has no fingers at all, so several tests include an empty frame on purpose. The
 * last two tests switch touch support off to reach the mouse path and the activation rules.
 */
#include "foundation/input/SingleTouchInputModule.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/input/InputEvent.h"
#include "engine/input/Touches.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiNode.h"
#include "support/EngineFixture.h"

namespace {

using engine::TouchPhase;
namespace Ui = engine::Ui;

// Records the click counts a target receives.
class ClickRecorder : public engine::Component, public engine::IPointerClickHandler {
  public:
    // Keeps the counts in order of arrival, so a test can compare the whole click history at once.
    void OnPointerClick(engine::PointerEventData& e) override { counts.push_back(e.clickCount); }
    std::vector<int> counts;
};

class SingleTouchInputModuleTest : public testsupport::EngineFixture {
  protected:
    // The event system is added before the module on the same object, and the canvas is designed
    // for exactly the screen size set here. The buttons are 300 wide and 500 apart, which leaves a
    // gap of 200, so a point on one cannot hit the other.
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Touches::Reset();
        engine::Screen::SetSize(1080, 1920);
        engine::Object* events = engine::Object::Create("EventSystem");
        events->AddComponent<engine::EventSystem>();
        m_Module = events->AddComponent<SingleTouchInputModule>();
        engine::Object* canvas = engine::UiNode("Canvas").Canvas("UI", 0).Scaler(1080, 1920, 0.5f).Build();
        Ui::Button("A", "A").Pos(-250, 0).Size(300, 200).Get(m_A).Build(canvas);
        Ui::Button("B", "B").Pos(250, 0).Size(300, 200).Get(m_B).Build(canvas);
        m_A->OnClick().AddListener([this] { ++m_ClicksA; });
        m_B->OnClick().AddListener([this] { ++m_ClicksB; });
        // One frame runs before a test asks for button positions or sends input.
        Frame();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        engine::Touches::Reset();
    }
    static void Frame(int n = 1) {
        for (int i = 0; i < n; ++i)
            engine::Engine::Frame(1.0f / 30.0f);
    }
    // A button's centre in screen pixels.
    static engine::Vec2 At(engine::Button* b) {
        // The rectangle starts at a corner, so half its size is added to reach the middle.
        const engine::Rect r = b->GetObject().GetComponent<engine::RectTransform>()->ScreenRect();
        return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    }
    // The touches last for one frame. A finger that stays down must be listed again in each
    // following frame, or it counts as gone.
    static void Touches(std::vector<engine::Touch> touches) {
        engine::Touches::SetNextFrameForTest(std::move(touches));
        Frame();
    }

    SingleTouchInputModule* m_Module = nullptr;
    engine::Button* m_A = nullptr;
    engine::Button* m_B = nullptr;
    int m_ClicksA = 0;
    int m_ClicksB = 0;
};

TEST_F(SingleTouchInputModuleTest, ATapClicksAndAPressCarriedToAnotherButtonDoesNot) {
    // Finger ids here are not 0, so the module cannot depend on a fixed id.
    Touches({{3, At(m_A), {}, TouchPhase::Began}});
    Touches({{3, At(m_A), {}, TouchPhase::Ended}});
    EXPECT_EQ(m_ClicksA, 1);
    Touches({});
    EXPECT_FALSE(m_Module->m_bFinger);

    Touches({{4, At(m_A), {}, TouchPhase::Began}});
    // The finger goes down on A and comes up on B. Neither button may count it, since a click
    // needs both ends on the same target.
    Touches({{4, At(m_B), {}, TouchPhase::Moved}});
    Touches({{4, At(m_B), {}, TouchPhase::Ended}});
    EXPECT_EQ(m_ClicksA, 1);
    EXPECT_EQ(m_ClicksB, 0);

    // The same through the mouse, as the desktop plays it (finger 0).
    Touches({});
    const engine::Vec2 a = At(m_A), b = At(m_B);
    engine::InputQueue::Push({engine::InputEvent::Kind::Down, a.x, a.y, 0});
    Frame();
    engine::InputQueue::Push({engine::InputEvent::Kind::Move, b.x, b.y, 0});
    Frame();
    engine::InputQueue::Push({engine::InputEvent::Kind::Up, b.x, b.y, 0});
    Frame();
    EXPECT_EQ(m_ClicksA, 1);
    EXPECT_EQ(m_ClicksB, 0);
    // A full click on B shows that the button does work, so the zero above was due to the drag.
    engine::InputQueue::Push({engine::InputEvent::Kind::Down, b.x, b.y, 0});
    Frame();
    engine::InputQueue::Push({engine::InputEvent::Kind::Up, b.x, b.y, 0});
    Frame();
    EXPECT_EQ(m_ClicksB, 1);
}

TEST_F(SingleTouchInputModuleTest, OnlyTheFirstFingerDrivesTheUiUntilAllFingersLift) {
    Touches({{5, At(m_A), {}, TouchPhase::Began}});
    EXPECT_TRUE(m_Module->m_bFinger);
    EXPECT_EQ(m_Module->m_FingerId, 5);
    // Finger 7 lands on B while 5 still holds A. It must not take over, and 5 must still finish
    // its click on A.
    Touches({{5, At(m_A), {}, TouchPhase::Stationary}, {7, At(m_B), {}, TouchPhase::Began}});
    Touches({{5, At(m_A), {}, TouchPhase::Ended}, {7, At(m_B), {}, TouchPhase::Stationary}});
    EXPECT_EQ(m_ClicksA, 1);
    // The second finger stays ignored although the first has gone.
    Touches({{7, At(m_B), {}, TouchPhase::Stationary}});
    Touches({{7, At(m_B), {}, TouchPhase::Ended}});
    // Finger 8 is new, but it begins in the frame right after 7 ended, with no empty frame between
    // them. The module therefore still keeps id 5 and B gets no click.
    Touches({{8, At(m_B), {}, TouchPhase::Began}});
    Touches({{8, At(m_B), {}, TouchPhase::Ended}});
    EXPECT_EQ(m_ClicksB, 0);
    EXPECT_EQ(m_Module->m_FingerId, 5);
    // A frame without fingers frees the module for the next one.
    Touches({});
    EXPECT_FALSE(m_Module->m_bFinger);
    Touches({{8, At(m_B), {}, TouchPhase::Began}});
    Touches({{8, At(m_B), {}, TouchPhase::Ended}});
    EXPECT_EQ(m_ClicksB, 1);
    EXPECT_EQ(m_Module->m_FingerId, 8);
}

// Without a touch screen the module is used only when forced, and then reads the mouse.
TEST_F(SingleTouchInputModuleTest, MouseFallbackCountsASecondQuickClickAsADoubleClick) {
    // Both calls are needed: with touch support off the module is idle until it is forced.
    engine::Touches::SetTouchSupported(false);
    m_Module->forceModuleActive(true);
    // The recorder sits on the same object as the button, so one click reaches both and the two
    // counts can be compared.
    auto* recorder = m_A->GetObject().AddComponent<ClickRecorder>();
    const engine::Vec2 a = At(m_A);
    auto click = [&] {
        engine::InputQueue::Push({engine::InputEvent::Kind::Down, a.x, a.y, 0});
        Frame();
        engine::InputQueue::Push({engine::InputEvent::Kind::Up, a.x, a.y, 0});
        Frame();
    };
    click();
    click();  // 2 frames later, well within 0.3 s
    // Ten frames at 30 fps are 0.33 s, just over the 0.3 s limit, so the next click starts again
    // at 1. The double click still counts as two ordinary clicks for the button, which makes three
    // in all.
    Frame(10);
    click();
    EXPECT_EQ(recorder->counts, (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(m_ClicksA, 3);
    EXPECT_EQ(m_Module->ToString().substr(0, 13), "Input: Faked\n");
}

TEST_F(SingleTouchInputModuleTest, SupportAndActivation) {
    EXPECT_TRUE(m_Module->IsModuleSupported());
    // No finger is down here, so this value is not the number of current touches.
    EXPECT_EQ(m_Module->touchCount(), 1);
    EXPECT_EQ(m_Module->ToString().substr(0, 13), "Input: Touch\n");
    EXPECT_FALSE(m_Module->ShouldActivateModule());  // no touch
    // Activation looks at the current frame, so the same call that just gave false gives true once
    // a touch has begun.
    engine::Touches::SetNextFrameForTest({{0, {10, 10}, {}, TouchPhase::Began}});
    Frame();
    EXPECT_TRUE(m_Module->ShouldActivateModule());

    engine::Touches::SetTouchSupported(false);
    Frame();
    EXPECT_FALSE(m_Module->IsModuleSupported());
    EXPECT_FALSE(m_Module->ShouldActivateModule());  // the mouse did not move
    // The older setting acts on the same switch as forceModuleActive, which is read back on the
    // next line. Once forced, the module activates without any mouse movement.
    m_Module->allowActivationOnStandalone(true);
    EXPECT_TRUE(m_Module->forceModuleActive());
    EXPECT_TRUE(m_Module->IsModuleSupported());
    EXPECT_TRUE(m_Module->ShouldActivateModule());
    // With forcing off again, movement of the mouse decides, so a move is queued before the frame.
    m_Module->forceModuleActive(false);
    engine::InputQueue::Push({engine::InputEvent::Kind::Move, 300, 300, 0});
    Frame();
    EXPECT_TRUE(m_Module->ShouldActivateModule());  // the mouse moved this frame
}

}  // namespace
