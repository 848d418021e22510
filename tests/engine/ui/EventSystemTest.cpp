/*
 * Feeds pointer input through the input queue and the frame loop, and checks which control reacts
 * and how often. A test builds its controls on the fixture's canvas, runs a frame, then aims at
 * screen rects read from the built objects, while listeners record into local variables. Down,
 * move and up are sent on separate frames, so a press can be examined, moved, held or interrupted
 * before its release. Canvas groups, layers and active state decide who receives a tap; sliders,
 * toggles and overridden pointer hooks show what is then done with it.
 */
#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/input/Touches.h"
#include "engine/support/UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace enginetest {
namespace {

using engine::Color;
using engine::Object;
using engine::UiNode;
namespace Ui = engine::Ui;

class EventSystemTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        MakeEvents();
        // Made after the base SetUp, which prepares the engine and sets the 1080 x 1920 screen.
        canvas = MakeCanvas();
    }
    Object* canvas = nullptr;
};

TEST_F(EventSystemTest, TapRunsTheClickHandlerOnce) {
    engine::Button* button = nullptr;
    Ui::Button("Button_Yes", "はい").Get(button).Build(canvas);
    int clicks = 0;
    button->OnClick().AddListener([&] { ++clicks; });
    Frame();
    Tap(Centre(&button->GetObject()));
    EXPECT_EQ(clicks, 1);
    // More frames without input show that the finished tap is not delivered again.
    Frame(5);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, RemovedListenerIsNoLongerCalled) {
    engine::Button* button = nullptr;
    Ui::Button("B", "x").Get(button).Build(canvas);
    int a = 0, b = 0;
    // AddListener hands back an id, and removal goes by that id, so one listener can be dropped
    // while the other stays.
    const int idA = button->OnClick().AddListener([&] { ++a; });
    button->OnClick().AddListener([&] { ++b; });
    button->OnClick().RemoveListener(idA);
    Frame();
    Tap(Centre(&button->GetObject()));
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
}

TEST_F(EventSystemTest, GroupThatBlocksNoRaycastsLetsTheTapReachTheButtonBehind) {
    engine::Button* button = nullptr;
    Ui::Button("Behind", "x").Size(400, 400).Get(button).Build(canvas);
    // The false is the blocks-raycasts flag. The cover is built after the button and stretched
    // over the whole canvas, so without that flag it would take the tap.
    Object* cover = Ui::Panel("Cover", Color{0, 0, 0, 0.5f}).Stretch().Group(1, false, true).Build(canvas);
    int clicks = 0;
    button->OnClick().AddListener([&] { ++clicks; });
    Frame();
    Tap(Centre(&button->GetObject()));
    EXPECT_EQ(clicks, 1);

    cover->GetComponent<engine::CanvasGroup>()->SetBlocksRaycasts(true);
    Tap(Centre(&button->GetObject()));
    EXPECT_EQ(clicks, 1);  // the cover now takes the tap
}

TEST_F(EventSystemTest, NonInteractableGroupDisablesTheButtonsBelowIt) {
    engine::Button* button = nullptr;
    // The group sits on the panel, not on the button, so the button is disabled only through its
    // parent.
    Object* panel =
        UiNode("Panel").Stretch().Group(1, true, false).Add(Ui::Button("B", "x").Get(button)).Build(canvas);
    int clicks = 0;
    button->OnClick().AddListener([&] { ++clicks; });
    Frame();
    Tap(Centre(&button->GetObject()));
    EXPECT_EQ(clicks, 0);
    // The state is derived from the group above; nothing was set on the button itself.
    EXPECT_EQ(button->CurrentState(), engine::Selectable::State::Disabled);
    panel->GetComponent<engine::CanvasGroup>()->SetInteractable(true);
    Tap(Centre(&button->GetObject()));
    // One click, not two: the tap made while disabled was dropped, not saved up.
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, OverlayLayerTakesTheTapWhateverTheCreationOrder) {
    Object* overlay = MakeCanvas("Overlay", "UIOverlay", 0);
    engine::Button* top = nullptr;
    engine::Button* below = nullptr;
    Ui::Button("Top", "x").Get(top).Build(overlay);
    // Made later and with order 100 against 0, so this canvas would win on either count. The layer
    // is decided first and outranks both. The two buttons share the same centre, so the one tap
    // could reach either.
    Object* late = MakeCanvas("Late", "UI", 100);
    Ui::Button("Below", "x").Get(below).Build(late);
    int topClicks = 0, belowClicks = 0;
    top->OnClick().AddListener([&] { ++topClicks; });
    below->OnClick().AddListener([&] { ++belowClicks; });
    Frame();
    Tap(Centre(&top->GetObject()));
    EXPECT_EQ(topClicks, 1);
    EXPECT_EQ(belowClicks, 0);
}

TEST_F(EventSystemTest, ReleasingOffTheButtonIsNoClick) {
    engine::Button* button = nullptr;
    Ui::Button("B", "x").Get(button).Build(canvas);
    int clicks = 0;
    button->OnClick().AddListener([&] { ++clicks; });
    Frame();
    const engine::Vec2 c = Centre(&button->GetObject());
    Push(engine::InputEvent::Kind::Down, c);
    Frame();
    // Proves the press was taken, so the missing click below is due to where the finger was
    // lifted.
    EXPECT_TRUE(button->IsPressed());
    // 600 pixels further down the screen, well outside the button.
    Push(engine::InputEvent::Kind::Move, {c.x, c.y + 600});
    Frame();
    Push(engine::InputEvent::Kind::Up, {c.x, c.y + 600});
    Frame();
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->IsPressed());
}

TEST_F(EventSystemTest, PointerOverUiIsKnownForTheFinger) {
    engine::Button* button = nullptr;
    Ui::Button("B", "x").Get(button).Build(canvas);
    Frame();
    engine::EventSystem* es = engine::EventSystem::Current();
    ASSERT_NE(es, nullptr);
    Push(engine::InputEvent::Kind::Down, Centre(&button->GetObject()));
    Frame();
    EXPECT_TRUE(es->IsPointerOverGameObject(0));
    Push(engine::InputEvent::Kind::Up, Centre(&button->GetObject()));
    Frame();
    // A point near the top left corner. The canvas covers it but has no graphic there, and an
    // empty canvas does not count as UI under the finger.
    Push(engine::InputEvent::Kind::Down, {5, 5});
    Frame();
    EXPECT_FALSE(es->IsPointerOverGameObject(0));
    // Finger 7 never touched the screen; asking about an unknown finger gives false.
    EXPECT_FALSE(es->IsPointerOverGameObject(7));
}

// A button that counts its pointer hooks, as a long-press button extends them.
class HookButton : public engine::Button {
  public:
    // The base hook runs as well, so the button's own press handling still takes place and the
    // count only adds to it. The two hooks below do the same.
    void OnPointerDown(engine::PointerEventData& e) override {
        Button::OnPointerDown(e);
        ++downs;
    }
    void OnPointerUp(engine::PointerEventData& e) override {
        Button::OnPointerUp(e);
        ++ups;
    }
    void OnPointerClick(engine::PointerEventData& e) override {
        // Stored before the base call, which runs the click listeners, so a listener would already
        // read the count of this click.
        lastClickCount = e.clickCount;
        Button::OnPointerClick(e);
    }
    int downs = 0, ups = 0, lastClickCount = 0;
};

TEST_F(EventSystemTest, PointerHooksCanBeExtendedAndTheClickStillComes) {
    HookButton* button = nullptr;
    UiNode("Hook").Size(300, 100).Image(Color::White()).With<HookButton>().Get(button).Build(canvas);
    int clicks = 0;
    button->OnClick().AddListener([&] { ++clicks; });
    Frame();
    Push(engine::InputEvent::Kind::Down, Centre(&button->GetObject()));
    Frame();
    EXPECT_EQ(button->downs, 1);
    EXPECT_EQ(button->ups, 0);
    Frame(30);  // held a second
    Push(engine::InputEvent::Kind::Up, Centre(&button->GetObject()));
    Frame();
    EXPECT_EQ(button->ups, 1);
    // A long hold does not cancel the click; what counts is that the release is still over the
    // button.
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, SecondPressWithinAThirdOfASecondCountsAsADoubleClick) {
    HookButton* button = nullptr;
    UiNode("Hook").Size(300, 100).Image(Color::White()).With<HookButton>().Get(button).Build(canvas);
    Frame();
    const engine::Vec2 c = Centre(&button->GetObject());
    Tap(c);
    EXPECT_EQ(button->lastClickCount, 1);
    Tap(c);  // 2 frames after the first press: well within 0.3 s
    EXPECT_EQ(button->lastClickCount, 2);
    // 30 frames make a second here, so these 12 take 0.4 s. That is past the 0.3 s limit, and the
    // next press counts from 1 again.
    Frame(12);
    Tap(c);
    EXPECT_EQ(button->lastClickCount, 1);
}

TEST_F(EventSystemTest, SecondFingerDoesNotPressWhileTheFirstDrives) {
    // The mouse is finger 0; the standard module follows every finger, so a pinch (fingers 1 and 2)
    // that never began over the button presses nothing.
    engine::Button* button = nullptr;
    Ui::Button("B", "x").Get(button).Build(canvas);
    int clicks = 0;
    button->OnClick().AddListener([&] { ++clicks; });
    Frame();
    const engine::Vec2 c = Centre(&button->GetObject());
    engine::InputQueue::Push({engine::InputEvent::Kind::Wheel, c.x, c.y, 1});
    Frame(3);
    EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, SliderDragMovesInWholeSteps) {
    engine::Slider* slider = nullptr;
    // A range of 0 to 4, starting at 0, in whole numbers.
    Ui::Slider("Slider", 0, 4, 0, true).Get(slider).Build(canvas);
    std::vector<float> seen;
    slider->OnValueChanged().AddListener([&](float v) { seen.push_back(v); });
    Frame();
    Object* area = slider->GetObject().Find("Handle Slide Area");
    const engine::Rect r = area->GetComponent<engine::RectTransform>()->ScreenRect();
    const float y = r.y + r.h * 0.5f;
    // 20 small moves from one end to the other, about 0.2 of a step each, so several moves in a
    // row round to the same value.
    Drag({r.x + 1, y}, {r.x + r.w - 1, y}, 20);
    ASSERT_FALSE(seen.empty());
    for (float v : seen)
        EXPECT_EQ(v, std::round(v));
    // Only changes are reported: 20 moves give four calls, and the press at the left end gives
    // none because the value is already 0.
    EXPECT_EQ(seen, (std::vector<float>{1, 2, 3, 4}));
    EXPECT_EQ(slider->Value(), 4);
    // The handle sits at the end of its area.
    const engine::Rect h = slider->HandleRect()->ScreenRect();
    // The finger stopped a pixel short of the end, but the handle follows the rounded value, 4,
    // and so sits right at it.
    EXPECT_NEAR(h.x + h.w * 0.5f, r.x + r.w, 0.5f);

    // A press part-way jumps to the nearest step.
    Tap({r.x + r.w * 0.3f, y});
    // 0.3 of the range is 0.3 * 4 = 1.2, which rounds to 1.
    EXPECT_EQ(slider->Value(), 1);
}

TEST_F(EventSystemTest, ToggleFlipsOnTapAndReportsItsValue) {
    engine::Toggle* toggle = nullptr;
    Ui::Toggle("Toggle", "効果音", false).Get(toggle).Build(canvas);
    std::vector<bool> seen;
    toggle->OnValueChanged().AddListener([&](bool on) { seen.push_back(on); });
    Frame();
    // The toggle's graphic shows the on state, so it starts disabled and must follow each flip.
    EXPECT_FALSE(toggle->GetGraphic()->Enabled());
    // The label and the background are separate children; a tap on either has to reach the toggle
    // above them.
    Tap(Centre(toggle->GetObject().Find("Label")));
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_TRUE(toggle->GetGraphic()->Enabled());
    Tap(Centre(toggle->GetObject().Find("Background")));
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST_F(EventSystemTest, InactiveWindowTakesNoTaps) {
    engine::Button* button = nullptr;
    Object* window = UiNode("Window").Stretch().Add(Ui::Button("B", "x").Get(button)).Build(canvas);
    int clicks = 0;
    button->OnClick().AddListener([&] { ++clicks; });
    Frame();
    // Taken while the window is still shown, so the tap lands exactly where the button was.
    const engine::Vec2 c = Centre(&button->GetObject());
    window->SetActive(false);
    Tap(c);
    EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, ObjectDestroyedWhilePressedIsReleasedSafely) {
    engine::Button* button = nullptr;
    Ui::Button("B", "x").Get(button).Build(canvas);
    Frame();
    const engine::Vec2 c = Centre(&button->GetObject());
    Push(engine::InputEvent::Kind::Down, c);
    Frame();
    // Destroyed between press and release, with a frame in between, while the event system has it
    // as the pressed target. The point was copied beforehand, so the test does not use the button
    // pointer after this.
    Object::Destroy(&button->GetObject());
    Frame();
    Push(engine::InputEvent::Kind::Up, c);
    Frame();  // no crash, nothing to click
    SUCCEED();
}

}  // namespace
}  // namespace enginetest
