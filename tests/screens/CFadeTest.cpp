/*
 * Drives the screen fade frame by frame and checks its colour, its image and its two state
 * queries. SetFade starts a fade through static calls that act on the one instance found in the
 * loaded scene, and Frame then moves it on by two units at normal speed. IsFade is true while a
 * fade runs, while IsFadeOut is true once a fade has ended on an opaque colour.
 */
#include "screens/overlays/CFade.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/RawImage.h"
#include "support/ScreensFixture.h"

namespace {

using eTYPE = CFade::eTYPE;
// Both colours are black and differ only in alpha, so alpha alone shows how far a fade has come.
const engine::Color BLACK_CLEAR{0, 0, 0, 0};
const engine::Color BLACK{0, 0, 0, 1};

class FadeTest : public screenstest::ScreensFixture {
  protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        // The scene brings the fade object with it, so it must be loaded before Instance is asked
        // for.
        LoadScene("indicator_ruxo");
        fade = CFade::Instance();
        ASSERT_NE(fade, nullptr);
        image = fade->m_FadeIamage.Get();
        ASSERT_NE(image, nullptr);
    }
    CFade* fade = nullptr;
    engine::RawImage* image = nullptr;
};

TEST_F(FadeTest, StartsUnsetWithItsImageOff) {
    EXPECT_EQ(fade->m_Type, eTYPE::NONE);
    EXPECT_FALSE(image->Enabled());
    EXPECT_FALSE(CFade::IsFade());
    EXPECT_FALSE(CFade::IsFadeOut());
}

TEST_F(FadeTest, ThirtyUnitFadeToBlackCoversTheScreenAfterFifteenFrames) {
    CFade::SetFade(eTYPE::NORMAL, BLACK_CLEAR, BLACK, 30, false);
    EXPECT_TRUE(image->Enabled());
    EXPECT_TRUE(CFade::IsFade());
    // Fifteen frames of two units make 30, so the loop stops one frame short. At frame 5 the alpha
    // is 10/30, which is the 5/15 expected here.
    for (int i = 1; i < 15; ++i) {
        Frame();
        EXPECT_TRUE(CFade::IsFade()) << "frame " << i;
        EXPECT_FALSE(CFade::IsFadeOut()) << "frame " << i;
        EXPECT_NEAR(CFade::GetColor().a, i / 15.0f, 1e-3f) << "frame " << i;
    }
    Frame();
    EXPECT_FALSE(CFade::IsFade());
    EXPECT_TRUE(CFade::IsFadeOut());
    EXPECT_EQ(image->GetColor().a, 1.0f);
    // A finished fade to opaque keeps covering.
    Frame(10);
    EXPECT_TRUE(CFade::IsFadeOut());
    EXPECT_TRUE(image->Enabled());
}

TEST_F(FadeTest, FadeInTurnsTheImageOffOnTheFrameItBecomesClear) {
    CFade::SetFade(eTYPE::NORMAL, BLACK, BLACK_CLEAR, 30, false);
    // The image has to stay on through frame 14, where alpha is still 2/30; switching it off
    // sooner would show as a jump.
    for (int i = 1; i < 15; ++i) {
        Frame();
        EXPECT_TRUE(image->Enabled()) << "frame " << i;
    }
    Frame();
    EXPECT_EQ(CFade::GetColor().a, 0.0f);
    EXPECT_FALSE(image->Enabled());
    EXPECT_FALSE(CFade::IsFade());
    // Ending on a clear colour leaves nothing covered, so neither query holds.
    EXPECT_FALSE(CFade::IsFadeOut());
}

TEST_F(FadeTest, SixtyUnitFadeRunsWhilePausedOnlyWithNotPause) {
    struct Case {
        bool notPause;
        float alphaAfterTenFrames;
    };
    // Ten frames are 20 of the 60 units, giving alpha 1/3. The further 25 bring the total to 70
    // units, past the end, so only the fade that ignores the pause has finished.
    for (const Case c : {Case{true, 20.0f / 60.0f}, Case{false, 0.0f}}) {
        engine::Time::SetTimeScale(0);
        CFade::SetFade(eTYPE::NORMAL, BLACK_CLEAR, BLACK, 60, c.notPause);
        Frame(10);
        EXPECT_NEAR(CFade::GetColor().a, c.alphaAfterTenFrames, 1e-3f) << "notPause " << c.notPause;
        EXPECT_TRUE(CFade::IsFade());
        Frame(25);
        EXPECT_EQ(CFade::IsFade(), !c.notPause) << "notPause " << c.notPause;
        // Puts normal speed back, since the time scale is shared engine state.
        engine::Time::SetTimeScale(1);
    }
}

TEST_F(FadeTest, NoLengthEndsAtOnceOnTheEndColour) {
    for (const float length : {0.0f, -5.0f}) {
        CFade::SetFade(eTYPE::NORMAL, BLACK_CLEAR, BLACK, length, false);
        EXPECT_FALSE(CFade::IsFade());
        EXPECT_TRUE(CFade::IsFadeOut());
        Frame(2);
        const engine::Color c = CFade::GetColor();
        // Dividing elapsed time by a zero length would give 0/0, a NaN that spreads into the
        // colour.
        EXPECT_FALSE(std::isnan(c.a) || std::isnan(c.r));
        EXPECT_EQ(c.a, 1.0f);
        EXPECT_TRUE(CFade::IsFadeOut());
    }
}

TEST_F(FadeTest, EachSetFadeRestartsFromItsStart) {
    CFade::SetFade(eTYPE::NORMAL, BLACK_CLEAR, BLACK, 30, false);
    // Twenty frames are 40 units, enough to finish the 30-unit fade before the next one starts.
    Frame(20);
    ASSERT_TRUE(CFade::IsFadeOut());
    CFade::SetFade(eTYPE::NORMAL, BLACK, BLACK_CLEAR, 60, false);
    EXPECT_EQ(fade->m_Time, 0.0f);
    EXPECT_EQ(CFade::GetColor().a, 1.0f);
    EXPECT_TRUE(CFade::IsFade());
    Frame();
    // Alpha is still 58/60 here, yet the screen does not count as covered, because the new fade is
    // running.
    EXPECT_FALSE(CFade::IsFadeOut());
}

}  // namespace
