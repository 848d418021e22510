/*
 * Checks a tween that moves a 3D point from a start to an end over a length given in frame units.
 * The setup runs one engine frame worth 2 units, and each update then advances by that same delta,
 * so no further frames are needed between updates. Once the end is reached the tween goes idle,
 * keeps its final point and reports false from later updates.
 */
#include "foundation/lib/CPoint3F.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

namespace {

class CPoint3FTest : public testsupport::EngineFixture {
  protected:
    // The base setup comes first because the frame below needs a prepared engine.
    void SetUp() override {
        EngineFixture::SetUp();
        // Exactly 2 frame units per frame.
        engine::Engine::Frame(2.0f * 0.0166666f);
    }
};

}  // namespace

TEST_F(CPoint3FTest, LinearTweenEndsOnItsLastStep) {
    CPoint3F point;
    EXPECT_TRUE(point.IsNone());
    EXPECT_FALSE(point.Update());

    point.SetMove(CPoint3F::eTYPE::NOR, {0, 0, 0}, {10, 0, 0}, 10.0f, 0.0f);
    for (int step = 1; step <= 4; ++step) {
        EXPECT_TRUE(point.Update());
        // Each update adds 2 of 10 units, so x is 2, 4, 6, 8 while the tween is still active.
        EXPECT_NEAR(point.GetPoint().x, 2.0f * static_cast<float>(step), 1e-4f);
        EXPECT_FALSE(point.IsNone());
    }
    EXPECT_TRUE(point.Update());  // the fifth step ends it and still reports true
    EXPECT_TRUE(point.IsNone());
    // Compared without a tolerance: the last step must land on the end itself, not on a sum of
    // rounded steps.
    EXPECT_EQ(point.GetPoint().x, 10.0f);
    EXPECT_EQ(point.GetRate(), 1.0f);
    EXPECT_FALSE(point.Update());
}

TEST_F(CPoint3FTest, ZeroLengthJumpsToTheEnd) {
    CPoint3F point;
    point.SetMove(CPoint3F::eTYPE::ACC, {1, 1, 1}, {4, 5, 6}, 0.0f, 0.0f);
    // The rate of a zero-length tween must be a plain 0 before the first update, not the result of
    // 0 / 0.
    EXPECT_EQ(point.GetRate(), 0.0f);
    EXPECT_TRUE(point.Update());
    EXPECT_EQ(point.GetPoint().z, 6.0f);
    EXPECT_TRUE(point.IsNone());
}

TEST_F(CPoint3FTest, CurvesAndClocks) {
    CPoint3F acc;
    // The last argument is the time already elapsed: 3 + 2 = 5 of 10 after one update. At half
    // time this curve gives 0.5 * 0.5 = 0.25 of the way, and the braking one below gives 1 - 0.25
    // = 0.75.
    acc.SetMove(CPoint3F::eTYPE::ACC, {0, 0, 0}, {0, 100, 0}, 10.0f, 3.0f);
    acc.Update();  // t = 5 of 10
    EXPECT_NEAR(acc.GetPoint().y, 25.0f, 1e-3f);

    CPoint3F brk;
    brk.SetMove(CPoint3F::eTYPE::BRK, {0, 0, 0}, {0, 100, 0}, 10.0f, 3.0f);
    brk.Update();
    EXPECT_NEAR(brk.GetPoint().y, 75.0f, 1e-3f);

    // Paused game: a scaled tween holds, an unscaled one runs on.
    engine::Time::SetTimeScale(0.0f);
    // A new frame is run after the scale change, so the updates below use a frame taken at scale 0
    // that still has 2 unscaled units.
    engine::Engine::Frame(2.0f * 0.0166666f);
    CPoint3F scaled;
    scaled.SetMove(CPoint3F::eTYPE::NOR, {0, 0, 0}, {10, 0, 0}, 10.0f, 0.0f);
    scaled.Update();
    EXPECT_EQ(scaled.GetPoint().x, 0.0f);
    CPoint3F unscaled;
    // The clock choice is set before the move and survives it, as the 2 units of progress show.
    unscaled.SetDeltaType(CPoint3F::eDELTATYPE::UNSCALE);
    unscaled.SetMove(CPoint3F::eTYPE::NOR, {0, 0, 0}, {10, 0, 0}, 10.0f, 0.0f);
    unscaled.Update();
    EXPECT_NEAR(unscaled.GetPoint().x, 2.0f, 1e-4f);

    // Reset keeps the clock.
    unscaled.Reset();
    EXPECT_TRUE(unscaled.IsNone());
    EXPECT_EQ(unscaled.m_DeltaType, CPoint3F::eDELTATYPE::UNSCALE);
    EXPECT_EQ(unscaled.GetEnd().x, 0.0f);
}
