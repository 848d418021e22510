#pragma once
// The UI fixture with the game's tables loaded, the canvases held at the reference size and the
// window sounds cleared; LoadScene brings up a scene of the game as the game loads it.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/core/Scene.h"
#include "engine/support/UiFixture.h"
#include "engine/ui/Canvas.h"
#include "foundation/uikit/GameLinks.h"

namespace screenstest {

inline constexpr float FRAME_SEC = 1.0f / 30.0f;

class ScreensFixture : public enginetest::UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        engine::Canvas::SetScreenSizeOverride(1080, 1920);
        uikit::PlayedSE().clear();
        ASSERT_TRUE(LoadTables());
    }
    void TearDown() override {
        UiFixture::TearDown();
        engine::Canvas::SetScreenSizeOverride(0, 0);
    }

    static void LoadScene(std::string_view name) {
        engine::AsyncOperation op = engine::Scenes::LoadAsync(name);
        for (int i = 0; i < 20 && !op.IsDone(); ++i)
            Frame();
        ASSERT_TRUE(op.IsDone());
        Frame();  // first frames: windows write their labels and hide
    }
};

}  // namespace screenstest
