/*
 * Drives the Animator through small state machines and reads back the state it is in, how far that
 * state has played and what its clips did to the objects. The window tests step whole engine
 * frames, so they also cover the time scale; the trigger and layer tests call Advance directly
 * with chosen seconds. Time within a state is normalized: 1 is one full length, and a state that
 * is not left counts on past it. A trigger stays set until a transition takes it, and activating
 * the object starts the machine over.
 */
#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/support/UiFixture.h"
#include "engine/ui/CanvasGroup.h"

namespace enginetest {
namespace {

using engine::AnimationClip;
using engine::AnimationCurve;
using engine::Animator;
using P = engine::AnimationClip::Property;

// A window's machine: "in" (0.3 s) rests in "wait"; "out" (0.3 s) on its trigger.
std::shared_ptr<engine::AnimatorController> WindowController() {
    // The empty path addresses the object that carries the Animator, so both clips fade the
    // window's own group.
    auto in = std::make_shared<AnimationClip>("in");
    in->Add("", P::Alpha, AnimationCurve::Linear(0, 0, 0.3f, 1));
    auto out = std::make_shared<AnimationClip>("out");
    out->Add("", P::Alpha, AnimationCurve::Linear(0, 1, 0.3f, 0));
    auto c = std::make_shared<engine::AnimatorController>();
    // "in" is added first and is the state the machine starts in. A state without a clip takes its
    // length from the third argument, here 1 s for "wait".
    c->AddState("in", in).AddState("wait", nullptr, 1.0f, 1).AddState("out", out);
    // The exit needs no trigger: it is taken once "in" has played out. "out" can be reached from
    // "in" as well as "wait", so a window can be closed while it is still opening.
    c->AddExit("in", "wait").AddTransition("wait", "out", "out").AddTransition("in", "out", "out");
    return c;
}

class AnimatorTest : public UiFixture {
  protected:
    Animator* MakeWindow(bool unscaled) {
        engine::Object* canvas = MakeCanvas();
        engine::Object* w =
            engine::UiNode("Window").Group().Animator(WindowController(), unscaled).Build(canvas);
        return w->GetComponent<Animator>();
    }
    // Frames until the state named has played to its end, at most limit.
    static int FramesUntilEnd(Animator* a, const char* state, int limit) {
        // The name is tested along with the time, so the end of another state does not count. A
        // frame runs before the first look, so the smallest result is 1; -1 means the end was not
        // seen within the limit.
        for (int i = 1; i <= limit; ++i) {
            Frame();
            const auto info = a->GetCurrentAnimatorStateInfo(0);
            if (info.IsName(state) && info.normalizedTime >= 1) return i;
        }
        return -1;
    }
};

TEST_F(AnimatorTest, InAndOutRunOnUnscaledTimeWhileTheGameIsPaused) {
    Animator* a = MakeWindow(true);
    engine::Time::SetTimeScale(0);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("in"));
    EXPECT_EQ(FramesUntilEnd(a, "in", 30), 9);  // 0.3 s at 30 frames a second
    auto* group = a->GetObject().GetComponent<engine::CanvasGroup>();
    EXPECT_FLOAT_EQ(group->Alpha(), 1);
    Frame();
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("wait"));
    a->SetTrigger("out");
    // Nine frames again: the change of state adds none of its own, as the first frame after the
    // trigger already counts towards "out".
    EXPECT_EQ(FramesUntilEnd(a, "out", 30), 9);
    EXPECT_FLOAT_EQ(group->Alpha(), 0);
}

TEST_F(AnimatorTest, ScaledAnimatorStandsStillWhileTheTimeScaleIsZero) {
    Animator* a = MakeWindow(false);
    engine::Time::SetTimeScale(0);
    // Sixty frames are far more than the nine the clip needs, so -1 here means it is held, not
    // slow.
    EXPECT_EQ(FramesUntilEnd(a, "in", 60), -1);
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0);
    a->SetTrigger("out");
    Frame(60);
    const auto info = a->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("out"));  // the trigger is taken, but time does not move
    EXPECT_FLOAT_EQ(info.normalizedTime, 0);
    engine::Time::SetTimeScale(1);
    // The full nine frames are still to run, because none of the sixty frames at scale zero
    // counted.
    EXPECT_EQ(FramesUntilEnd(a, "out", 30), 9);
}

TEST_F(AnimatorTest, EndOfAStateIsVisibleForAFrameBeforeItsExit) {
    Animator* a = MakeWindow(true);
    ASSERT_EQ(FramesUntilEnd(a, "in", 30), 9);
    EXPECT_GE(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 1);
    // Code that polls for a normalized time of 1 relies on this order. If the exit were taken in
    // the same frame that reaches the end, such a poll would only ever find "wait".
    Frame();
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("wait"));
    EXPECT_LT(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 1);
}

TEST_F(AnimatorTest, ActivationRestartsInTheDefaultState) {
    Animator* a = MakeWindow(true);
    // Nine frames finish "in" and the rest pass in "wait"; three more after the trigger leave
    // "out" about a third done, with the window partly faded.
    Frame(12);
    a->SetTrigger("out");
    Frame(3);
    ASSERT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("out"));
    a->GetObject().SetActive(false);
    a->GetObject().SetActive(true);
    // No frame runs between activation and these checks, so the restart and the first pose of "in"
    // (alpha 0) must be applied by the activation itself. Otherwise the window would show for a
    // moment at its old alpha.
    const auto info = a->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("in"));
    EXPECT_FLOAT_EQ(info.normalizedTime, 0);
    EXPECT_FLOAT_EQ(a->GetObject().GetComponent<engine::CanvasGroup>()->Alpha(), 0);
}

TEST_F(AnimatorTest, TriggerWaitsUntilAStateTakesItAndAnyStateTransitionsFromAll) {
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddState("idle", nullptr, 1, 1).AddState("a", nullptr, 0.5f).AddState("b", nullptr, 0.5f);
    // "go" is accepted only in "a", while "reset" is accepted whatever the current state is.
    c->AddTransition("a", "b", "go").AddAnyTransition("a", "reset");
    engine::Object* o = engine::Object::Create("o");
    auto* anim = o->AddComponent<Animator>();
    anim->SetController(c);
    anim->SetTrigger("go");  // nothing leaves "idle" on "go": it stays pending
    anim->Advance(0.1f);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("idle"));
    EXPECT_TRUE(anim->IsTriggerSet(Animator::StringToHash("go")));
    anim->SetTrigger("reset");
    // Both triggers are set now, but one Advance takes one transition here: "reset" leads to "a",
    // and "go" has to wait for the next call.
    anim->Advance(0.1f);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("a"));
    anim->Advance(0.1f);  // the pending "go" now leads on
    // Only 0.1 s has passed in "a", which lasts 0.5 s, so it was the trigger and not the end of
    // the state that led to "b".
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("b"));
    EXPECT_FALSE(anim->IsTriggerSet(Animator::StringToHash("go")));
}

TEST_F(AnimatorTest, LoopingStateKeepsCountingAndLayersRunApart) {
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddState("loop", nullptr, 0.5f, 1);
    c->AddLayer("Second").AddState("once", nullptr, 2.0f);
    engine::Object* o = engine::Object::Create("o");
    auto* anim = o->AddComponent<Animator>();
    anim->SetController(c);
    anim->Advance(1.25f);
    // Each layer divides the same 1.25 s by its own state's length: 1.25 / 0.5 = 2.5 rounds of the
    // loop, and 1.25 / 2 = 0.625 of the single pass.
    EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 2.5f);
    EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo(1).normalizedTime, 0.625f);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(1).IsName("once"));
    // The start point is given in normalized time, not seconds, and can be read back without an
    // Advance.
    anim->Play("loop", 0, 0.5f);
    EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
    // Unknown layers and states are harmless.
    anim->Play("nothing", 0);
    EXPECT_EQ(anim->GetCurrentAnimatorStateInfo(7).name, "");
}

TEST_F(AnimatorTest, ClipsMovePositionScaleRotationAndColour) {
    auto clip = std::make_shared<AnimationClip>("move");
    clip->Add("", P::PositionX, AnimationCurve::Linear(0, 0, 1, 100))
        .Add("Child", P::ScaleY, AnimationCurve::Linear(0, 1, 1, 3))
        .Add("Child", P::RotationZ, AnimationCurve::Linear(0, 0, 1, 90))
        .Add("Child", P::ColorG, AnimationCurve::Linear(0, 1, 1, 0))
        .Add("Missing/Path", P::PositionY, AnimationCurve::Constant(5));
    engine::Object* canvas = MakeCanvas();
    engine::Object* root =
        engine::UiNode("Root").Add(engine::UiNode("Child").Image(engine::Color::White())).Build(canvas);
    // Half way along curves that run from 0 to 1 s, each value is the middle of its two ends: 50,
    // 2, 45 degrees and 0.5. The path that matches no object is skipped without disturbing the
    // others.
    clip->Sample(*root, 0.5f);
    EXPECT_FLOAT_EQ(root->GetComponent<engine::RectTransform>()->AnchoredPosition().x, 50);
    engine::Object* child = root->Find("Child");
    EXPECT_FLOAT_EQ(child->GetTransform().LocalScale().y, 2);
    EXPECT_NEAR(child->GetComponent<engine::RectTransform>()->ZRotation(), 45, 1e-3);
    EXPECT_FLOAT_EQ(child->GetComponent<engine::Graphic>()->GetColor().g, 0.5f);
    EXPECT_FLOAT_EQ(clip->Length(), 1);
}

}  // namespace
}  // namespace enginetest
