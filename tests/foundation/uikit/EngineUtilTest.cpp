/*
 * Drives the window helpers frame by frame on real engine objects: the end-of-state check, the
 * open and close coroutines, and the lookups of children by name. An animation test builds a
 * window with MakeWindow, starts a helper on it and counts Frame calls until its raycasts, active
 * flag or time scale change. The engine and the time scale are global, so the fixture resets both
 * around a test.
 */
#include "foundation/uikit/EngineUtil.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace {

// The frame counts below follow from this step: 0.3 s is 9 frames, 0.5 s is 15.
constexpr float FRAME_SEC = 1.0f / 30.0f;

class EngineUtilTest : public ::testing::Test {
  protected:
    // Some tests end with the time scale at 0, so set-up and tear-down both put it back to 1;
    // otherwise the next test would begin paused.
    void SetUp() override {
        engine::Engine::Reset();
        engine::Time::SetTimeScale(1);
    }
    void TearDown() override {
        engine::Engine::Reset();
        engine::Time::SetTimeScale(1);
    }
    static void Frame(int n = 1) {
        for (int i = 0; i < n; ++i)
            engine::Engine::Frame(FRAME_SEC);
    }
};

// A window whose state machine lasts inSec in "in" and outSec in "out"; without an "in" state
// when inSec is negative.
struct Window {
    engine::Object* object;
    engine::Animator* animator;
    engine::CanvasGroup* group;
    engine::Component* owner;
};

// With inSec at 0 or more the machine begins in "in" and exits to "wait"; below 0 it has just
// "wait" and "out", so code waiting for "in" never meets it. "out" can be entered from any state.
// The pointers belong to engine objects and are dead after Engine::Reset.
Window MakeWindow(float inSec, float outSec) {
    auto c = std::make_shared<engine::AnimatorController>();
    if (inSec >= 0) c->AddState("in", nullptr, inSec, 0);
    c->AddState("wait", nullptr, 1.0f, 1).AddState("out", nullptr, outSec, 0);
    if (inSec >= 0) c->AddExit("in", "wait");
    c->AddAnyTransition("out", "out");
    engine::Object* o = engine::Object::Create("Window");
    auto* animator = o->AddComponent<engine::Animator>();
    // The paused tests set the time scale to 0 and still need the states to advance, which takes
    // the unscaled clock.
    animator->SetUpdateMode(engine::Animator::UpdateMode::UnscaledTime);
    animator->SetController(c);
    auto* group = o->AddComponent<engine::CanvasGroup>();
    // A plain component is enough here: it is what the open and close coroutines are given as
    // their owner.
    auto* owner = o->AddComponent<engine::Component>();
    return {o, animator, group, owner};
}

TEST_F(EngineUtilTest, TriggerIdsAreTheAnimatorsHashes) {
    namespace anim = EngineUtil::animator;
    // The constants In, Out and Wait stand for the lower-case names "in", "out" and "wait"; the
    // tests' state machines use that spelling too.
    EXPECT_EQ(anim::open, engine::Animator::StringToHash("open"));
    EXPECT_EQ(anim::close, engine::Animator::StringToHash("close"));
    EXPECT_EQ(anim::In, engine::Animator::StringToHash("in"));
    EXPECT_EQ(anim::Out, engine::Animator::StringToHash("out"));
    EXPECT_EQ(anim::loop, engine::Animator::StringToHash("loop"));
    EXPECT_EQ(anim::Wait, engine::Animator::StringToHash("wait"));
}

// IsEnd takes timeOut by reference and changes it. After one frame the window is in "in", so
// asking for "in" leaves the 1.0 alone, while asking for "out" takes one frame off it: 1 - 1/30 =
// 0.967.
TEST_F(EngineUtilTest, IsEndSpendsTheTimeOutOnlyOutsideTheNamedState) {
    Window w = MakeWindow(0.5f, 0.2f);
    float timeOut = 1.0f;
    Frame();
    EXPECT_FALSE(EngineUtil::animator::IsEnd(w.animator, "in", timeOut, 0));
    EXPECT_EQ(timeOut, 1.0f);
    EXPECT_FALSE(EngineUtil::animator::IsEnd(w.animator, "out", timeOut, 0));
    EXPECT_NEAR(timeOut, 1.0f - FRAME_SEC, 1e-6f);
    // The 0.5 s "in" ends after 15 frames, on its own clock, while the time-out stays unspent.
    timeOut = 1.0f;
    // Starts at 1 because one Frame has already run above. The limit of 40 ends the loop if the
    // state never finishes.
    int frames = 1;
    while (!EngineUtil::animator::IsEnd(w.animator, "in", timeOut, 0) && frames < 40) {
        Frame();
        ++frames;
    }
    // Fifteen steps of 1/30 s can add up to slightly less than 0.5 in floats, so one more frame is
    // allowed.
    EXPECT_GE(frames, 15);
    EXPECT_LE(frames, 16);
    EXPECT_EQ(timeOut, 1.0f);
    // The end is reported while "in" is still the current state, before the exit to "wait" is
    // taken.
    EXPECT_TRUE(w.animator->GetCurrentAnimatorStateInfo(0).IsName("in"));
}

TEST_F(EngineUtilTest, OpeningBlocksTapsUntilInHasEndedAlsoWhilePaused) {
    engine::Time::SetTimeScale(0);
    Window w = MakeWindow(0.3f, 0.2f);
    EngineUtil::animator::DialogOpenCoroutine(w.owner, w.animator, w.group);
    // Raycasts go off within the call itself, before any frame has run, so no tap can slip in
    // ahead of the animation.
    EXPECT_FALSE(w.group->BlocksRaycasts());
    int frames = 0;
    while (!w.group->BlocksRaycasts() && frames < 100) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(frames, 9);  // 0.3 s at 30 frames a second, on real time
}

TEST_F(EngineUtilTest, OpeningWithoutAnInStateUnblocksAfterOneRealSecond) {
    engine::Time::SetTimeScale(0);
    Window w = MakeWindow(-1, 0.2f);
    EngineUtil::animator::DialogOpenCoroutine(w.owner, w.animator, w.group);
    // 28 frames are 0.93 s and 31 are 1.03 s, so the checks lie on either side of the one second
    // without fixing the exact frame.
    Frame(28);
    EXPECT_FALSE(w.group->BlocksRaycasts());
    Frame(3);
    EXPECT_TRUE(w.group->BlocksRaycasts());
}

TEST_F(EngineUtilTest, ClosingHidesAfterOutThenUnpausesThenCallsBack) {
    Window w = MakeWindow(0.1f, 0.3f);
    // Ten frames are well past the 0.1 s "in", so the close starts from "wait".
    Frame(10);
    engine::Time::SetTimeScale(0);
    std::vector<bool> seenActiveAtCallback;
    std::vector<float> seenScaleAtCallback;
    engine::Object* object = w.object;
    // The callback records what it sees at the moment it runs, which is how the order is checked:
    // the object is already inactive and the time scale already back at 1.
    EngineUtil::animator::DialogCloseCoroutine(w.owner, w.animator, w.group, true, [&] {
        seenActiveAtCallback.push_back(object->ActiveSelf());
        seenScaleAtCallback.push_back(engine::Time::TimeScale());
    });
    EXPECT_FALSE(w.group->BlocksRaycasts());
    int frames = 0;
    while (w.object->ActiveSelf() && frames < 100) {
        // As long as the window is still showing, the pause has to hold.
        EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
        Frame();
        ++frames;
    }
    // "out" lasts 0.3 s, or 9 frames; up to two more are allowed for entering the state and for
    // noticing its end.
    EXPECT_GE(frames, 9);
    EXPECT_LE(frames, 11);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    // The callback must have run exactly once; the assert also guards the indexing below.
    ASSERT_EQ(seenActiveAtCallback.size(), 1u);
    EXPECT_FALSE(seenActiveAtCallback[0]);
    EXPECT_EQ(seenScaleAtCallback[0], 1.0f);
}

TEST_F(EngineUtilTest, ClosingWithoutPauseOffLeavesThePause) {
    Window w = MakeWindow(0.1f, 0.1f);
    Frame(5);
    engine::Time::SetTimeScale(0);
    // A null group and a null callback are both accepted. With the pause flag false the scale
    // stays at 0 although the window is hidden.
    EngineUtil::animator::DialogCloseCoroutine(w.owner, w.animator, nullptr, false, nullptr);
    Frame(10);
    EXPECT_FALSE(w.object->ActiveSelf());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
}

TEST_F(EngineUtilTest, BaseObjectIsTheDirectChildNamedBase) {
    engine::Object* root = engine::Object::Create("Root");
    EXPECT_EQ(EngineUtil::ui::GetBaseObject(root), nullptr);
    engine::Object* inner = engine::Object::Create("Inner", root);
    // This "base" is a grandchild of the root, so the lookup must still answer null until a direct
    // child of that name exists.
    engine::Object::Create("base", inner);
    EXPECT_EQ(EngineUtil::ui::GetBaseObject(root), nullptr);
    engine::Object* base = engine::Object::Create("base", root);
    EXPECT_EQ(EngineUtil::ui::GetBaseObject(root), base);
    EXPECT_EQ(EngineUtil::ui::GetBaseObject(nullptr), nullptr);
}

TEST_F(EngineUtilTest, ComponentArrayTakesTheFirstMatchDepthFirst) {
    // Root: A(text) [ B(text) ], B(text), C(no text), D(inactive, text)
    engine::Object* root = engine::Object::Create("Root");
    root->AddComponent<engine::Text>();  // the base itself is never compared
    engine::Object* a = engine::Object::Create("A", root);
    auto* textA = a->AddComponent<engine::Text>();
    engine::Object* innerB = engine::Object::Create("B", a);
    auto* textInnerB = innerB->AddComponent<engine::Text>();
    engine::Object* b = engine::Object::Create("B", root);
    b->AddComponent<engine::Text>();
    engine::Object::Create("C", root);
    engine::Object* d = engine::Object::Create("D", root);
    auto* textD = d->AddComponent<engine::Text>();
    d->SetActive(false);

    // The result follows the order of these names, not the order of the tree, with null in the
    // slot of a name that gives no component.
    const std::array<std::string_view, 6> names{"B", "A", "C", "Missing", "D", "Root"};
    std::vector<engine::Text*> array;
    EngineUtil::ui::GetComponentArray<engine::Text>(root, array, names);
    ASSERT_EQ(array.size(), names.size());
    EXPECT_EQ(array[0], textInnerB);  // A's child B comes before the root's own B
    EXPECT_EQ(array[1], textA);
    EXPECT_EQ(array[2], nullptr);  // no text on C
    EXPECT_EQ(array[3], nullptr);
    EXPECT_EQ(array[4], textD);  // inactive objects count
    EXPECT_EQ(array[5], nullptr);

    EngineUtil::ui::GetComponentArray<engine::Text>(nullptr, array, names);
    // A null base still resizes and refills the array, so the pointers from the first call do not
    // stay behind.
    EXPECT_EQ(array, std::vector<engine::Text*>(names.size(), nullptr));
}

}  // namespace
