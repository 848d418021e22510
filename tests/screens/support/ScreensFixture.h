#pragma once
// A fresh engine with a 1080 x 1920 screen, the frame step of the game (1/30 s), and taps as a
// finger makes them. LoadIndicator brings up the game's screen layer as the game loads it.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/InputEvent.h"
#include "engine/input/Touches.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "foundation/uikit/GameLinks.h"
#include "support/EngineFixture.h"

namespace screenstest {

inline constexpr float FRAME_SEC = 1.0f / 30.0f;

class ScreensFixture : public testsupport::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Touches::Reset();
        engine::Time::SetTimeScale(1);
        engine::Screen::SetSize(1080, 1920);
        engine::Canvas::SetScreenSizeOverride(1080, 1920);
        uikit::PlayedSE().clear();
        ASSERT_TRUE(LoadTables());
    }
    void TearDown() override {
        EngineFixture::TearDown();
        engine::Touches::Reset();
        engine::Time::SetTimeScale(1);
        engine::Canvas::SetScreenSizeOverride(0, 0);
    }

    static void Frame(int n = 1) { Frames(n); }
    static void LoadScene(std::string_view name) {
        engine::AsyncOperation op = engine::Scenes::LoadAsync(name);
        for (int i = 0; i < 20 && !op.IsDone(); ++i)
            Frame();
        ASSERT_TRUE(op.IsDone());
        Frame();  // first frames: windows write their labels and hide
    }
    static engine::Vec2 Centre(engine::Object* o) {
        const engine::Rect r = o->GetComponent<engine::RectTransform>()->ScreenRect();
        return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    }
    // Finger down now, up on the next frame.
    static void Tap(engine::Vec2 p) {
        engine::InputQueue::Push({engine::InputEvent::Kind::Down, p.x, p.y, 0});
        Frame();
        engine::InputQueue::Push({engine::InputEvent::Kind::Up, p.x, p.y, 0});
        Frame();
    }
};

}  // namespace screenstest
