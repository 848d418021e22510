// The small widgets of the window kit: long-press button, safe-area bounds, toggle image and the
// dropdown's sorting layer.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/input/InputEvent.h"
#include "engine/input/Touches.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiNode.h"
#include "foundation/uikit/ButtonLongPress.h"
#include "foundation/uikit/DropdownSortingLayer.h"
#include "foundation/uikit/SafeAreaBounds.h"
#include "foundation/uikit/ToggleImage.h"

namespace {

constexpr float FRAME_SEC = 1.0f / 30.0f;

// Touches and the screen size are global like the engine and the time scale, so all four are set
// up before a test and put back after it.
class UiWidgetsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Engine::Reset();
        engine::Touches::Reset();
        engine::Time::SetTimeScale(1);
        // The fixed size makes (540, 960), where Push sends its events, the exact middle of the
        // screen.
        engine::Canvas::SetScreenSizeOverride(1080, 1920);
    }
    void TearDown() override {
        engine::Engine::Reset();
        engine::Touches::Reset();
        engine::Time::SetTimeScale(1);
        engine::Canvas::SetScreenSizeOverride(0, 0);
    }
    static void Frame(int n = 1) {
        for (int i = 0; i < n; ++i)
            engine::Engine::Frame(FRAME_SEC);
    }
    // The event waits in the queue until the next Frame, so a press needs a Frame after Down and
    // another after Up. Its position hits the 300 x 300 button that MakeButton centres.
    static void Push(engine::InputEvent::Kind kind) { engine::InputQueue::Push({kind, 540, 960, 0}); }

    // A long-press button in the middle of the screen; counts its long presses and clicks.
    ButtonLongPress* MakeButton() {
        engine::UiNode("EventSystem").Events().Build();
        // Filled in by Get while the tree is built, so the listeners can be added only after
        // Build.
        ButtonLongPress* button = nullptr;
        engine::UiNode("Canvas")
            .Canvas("UI", 0)
            .Scaler(1080, 1920, 0.5f)
            .Add(engine::UiNode("Speed")
                     .Anchor(0.5f, 0.5f)
                     .Size(300, 300)
                     .Image(engine::Color::White())
                     .With<ButtonLongPress>([](ButtonLongPress&) {})
                     .Get(button))
            .Build();
        // Both listeners capture the fixture, so the button must be gone before the fixture is;
        // TearDown's engine reset sees to that.
        button->onLongPress.AddListener([this] { ++longPresses; });
        button->OnClick().AddListener([this] { ++clicks; });
        return button;
    }
    int longPresses = 0;
    int clicks = 0;
};

// At 30 frames a second 31 frames are 1.03 s and fire once, 90 are 3 s and still fire once, and 20
// are 0.67 s and do not fire. At scale 0 the press time stands still however long the button is
// held.
TEST_F(UiWidgetsTest, LongPressFiresOncePerPressOnGameTime) {
    ButtonLongPress* button = MakeButton();
    Frame();
    struct Case {
        float timeScale;
        int heldFrames;
        int longPresses;
    };
    // Held 1 s: once. Held 3 s: still once. Paused: never.
    const std::vector<Case> cases{{1, 31, 1}, {1, 90, 1}, {1, 20, 0}, {0, 90, 0}};
    // One button serves all the cases, so state left over from a press would spoil the next one.
    for (const Case& c : cases) {
        longPresses = 0;
        clicks = 0;
        engine::Time::SetTimeScale(c.timeScale);
        Push(engine::InputEvent::Kind::Down);
        Frame(c.heldFrames);
        EXPECT_EQ(longPresses, c.longPresses) << c.heldFrames << " frames at scale " << c.timeScale;
        Push(engine::InputEvent::Kind::Up);
        Frame();
        EXPECT_EQ(clicks, 1);  // the click still comes on release
        // Release puts the press time back to 0 and arms the button again; without that a second
        // press could not fire.
        EXPECT_EQ(button->m_PressTime, 0.0f);
        EXPECT_TRUE(button->m_bEnabledLongPress);
        EXPECT_FALSE(button->m_bPressing);
    }
}

TEST_F(UiWidgetsTest, SafeAreaClampsTheAnchorsIntoIt) {
    engine::Vec2 min{0, 0};
    engine::Vec2 max{1, 1};
    // The rectangle is x, y, width and height in pixels. Bottom: 100 / 2200 = 0.04545. Top: (100 +
    // 2000) / 2200 = 0.95454.
    SafeAreaBounds::ClampAnchors(min, max, engine::Rect{0, 100, 1080, 2000}, 1080, 2200);
    EXPECT_FLOAT_EQ(min.x, 0.0f);
    EXPECT_NEAR(min.y, 0.04545f, 1e-5f);
    EXPECT_FLOAT_EQ(max.x, 1.0f);
    EXPECT_NEAR(max.y, 0.95454f, 1e-5f);

    // Anchors already inside stay; a notch on the left pulls the left edge in.
    min = {0.2f, 0.5f};
    max = {0.3f, 0.6f};
    // The left edge is 270 / 1080 = 0.25, so 0.2 moves up to it while 0.3 is already inside. The
    // right edge is (270 + 810) / 1080 = 1.
    SafeAreaBounds::ClampAnchors(min, max, engine::Rect{270, 0, 810, 1920}, 1080, 1920);
    EXPECT_FLOAT_EQ(min.x, 0.25f);
    EXPECT_FLOAT_EQ(max.x, 0.3f);
    EXPECT_FLOAT_EQ(min.y, 0.5f);
    EXPECT_FLOAT_EQ(max.y, 0.6f);
}

// The anchors start at -0.5 and 1.5, outside the screen, so the clamp shows. No Frame is run:
// creating the component has to be enough.
TEST_F(UiWidgetsTest, SafeAreaBoundsAppliesOnceWhenCreated) {
    SafeAreaBounds* bounds = nullptr;
    engine::UiNode("Canvas")
        .Canvas("UI", 0)
        .Add(engine::UiNode("Safe")
                 .Anchors(-0.5f, 0, 1.5f, 1)
                 .With<SafeAreaBounds>([](SafeAreaBounds&) {})
                 .Get(bounds))
        .Build();
    ASSERT_NE(bounds, nullptr);
    // The test sets no target, so the component must have found one by itself.
    ASSERT_NE(bounds->target.Get(), nullptr);
    // A desktop's safe area is the whole screen.
    EXPECT_FLOAT_EQ(bounds->target->AnchorMin().x, 0.0f);
    EXPECT_FLOAT_EQ(bounds->target->AnchorMax().x, 1.0f);
}

TEST_F(UiWidgetsTest, ToggleImageShowsItsGraphicWhileOff) {
    engine::Image* off = nullptr;
    engine::Toggle* toggle = nullptr;
    ToggleImage* image = nullptr;
    engine::UiNode("Canvas")
        .Canvas("UI", 0)
        .Add(engine::Ui::Toggle("Toggle_Se", "効果音", true)
                 .Add(engine::UiNode("Off").Size(64, 64).Image(engine::Color::Black()).Get(off))
                 .Get(toggle))
        .Build();
    // Added after the build because its graphic is assigned by hand; the Frame that follows lets
    // it take over the toggle's starting state, which is on.
    image = toggle->GetObject().AddComponent<ToggleImage>();
    image->offGraphic = engine::Ref<engine::Graphic>(off);
    Frame();
    EXPECT_FALSE(off->Enabled());
    // No Frame runs between a switch and its check: the graphic has to follow within the call.
    toggle->SetIsOn(false);
    EXPECT_TRUE(off->Enabled());
    toggle->SetIsOn(true);
    EXPECT_FALSE(off->Enabled());
    image->offGraphic.Reset();
    image->OnValueChanged(false);  // nothing to show: nothing happens
}

TEST_F(UiWidgetsTest, DropdownSortingLayerMovesItsCanvas) {
    engine::Canvas* canvas = nullptr;
    engine::UiNode("List")
        .Canvas("UI", 0)
        .With<DropdownSortingLayer>([](DropdownSortingLayer& d) { d.sortingLayerName = "UIOverlay"; })
        .Get(canvas)
        .Build();
    // The component moves the canvas on its first frame, not when it is built, so the layer given
    // to Canvas still shows here.
    EXPECT_EQ(canvas->SortingLayerName(), "UI");
    Frame();
    EXPECT_EQ(canvas->SortingLayerName(), "UIOverlay");
}

}  // namespace
