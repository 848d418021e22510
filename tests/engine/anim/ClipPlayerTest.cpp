/*
 * Plays named clips on one object and checks the pose they leave on it, both when the player moves
 * time itself and when a caller sets it. A frame applies the pose for the current time first and
 * then moves the time on, which is why the expected positions lie one frame behind the time that
 * has passed.
 */
#include "engine/anim/ClipPlayer.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/AnimationClip.h"
#include "engine/support/UiFixture.h"

namespace enginetest {
namespace {

using engine::AnimationClip;
using engine::AnimationCurve;
using engine::ClipPlayer;
using P = engine::AnimationClip::Property;

class ClipPlayerTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        object = engine::Object::Create("Sky");
        player = object->AddComponent<ClipPlayer>();
        auto day = std::make_shared<AnimationClip>("Default");
        // "Default" plays once over 10 s. "Title" is built with the loop flag and takes its 2 s
        // from its curve.
        day->Add("", P::PositionY, AnimationCurve::Linear(0, 0, 10, 100)).SetLength(10);
        player->AddClip(day);
        auto title = std::make_shared<AnimationClip>("Title", true);
        title->Add("", P::PositionX, AnimationCurve::Linear(0, 0, 2, 20));
        player->AddClip(title);
    }
    engine::Object* object = nullptr;
    ClipPlayer* player = nullptr;
};

TEST_F(ClipPlayerTest, PlaysByNameAndAppliesTheTimeACallerSets) {
    EXPECT_FALSE(player->Play("Nothing"));
    EXPECT_EQ(player->GetState("Nothing"), nullptr);
    ASSERT_TRUE(player->Play("Default"));
    ClipPlayer::ClipState* s = player->GetState("Default");
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->Length(), 10);
    s->SetTime(5);
    Frame();
    // Exactly 50 is the pose at 5 s; had the frame moved time on first, it would be about 50.33.
    EXPECT_FLOAT_EQ(object->GetTransform().LocalPosition().y, 50);
    EXPECT_TRUE(player->IsPlaying("Default"));
    EXPECT_FALSE(player->IsPlaying("Title"));
}

TEST_F(ClipPlayerTest, OncePlayedClipStopsAtItsEndAndALoopWraps) {
    player->Play("Default");
    player->GetState("Default")->SetTime(9.99f);
    // The first frame applies 9.99 s and steps past 10; the second applies the end pose and stops
    // the clip there.
    Frame(2);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_FLOAT_EQ(object->GetTransform().LocalPosition().y, 100);

    player->Play("Title");
    Frame(75);  // 2.5 s of a 2 s loop
    EXPECT_TRUE(player->IsPlaying("Title"));
    // The last pose applied is that of 74 frames, 2.467 s, which wraps to 0.467 s and gives 4.667.
    EXPECT_NEAR(object->GetTransform().LocalPosition().x, 4.667f, 0.05f);
}

TEST_F(ClipPlayerTest, RunsOnScaledTime) {
    player->Play("Title");
    engine::Time::SetTimeScale(0);
    Frame(10);
    EXPECT_FLOAT_EQ(player->GetState("Title")->Time(), 0);
}

TEST(AnimationCurveTest, EvaluatesBetweenKeysAndHoldsOutside) {
    const AnimationCurve lin = AnimationCurve::Linear(1, 10, 3, 30);
    EXPECT_FLOAT_EQ(lin.Evaluate(0), 10);
    EXPECT_FLOAT_EQ(lin.Evaluate(2), 20);
    EXPECT_FLOAT_EQ(lin.Evaluate(5), 30);
    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
    EXPECT_LT(ease.Evaluate(0.1f), 0.1f);
    const AnimationCurve pts = AnimationCurve::Points({{0, 0}, {1, 10}, {2, 0}});
    EXPECT_FLOAT_EQ(pts.Evaluate(1), 10);
    // A curve without keys gives 0.
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(3), 0);
}

}  // namespace
}  // namespace enginetest
