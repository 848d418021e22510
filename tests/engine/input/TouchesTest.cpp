/*
 * Pushes raw pointer and wheel events into the input queue, runs frames and reads back the touches
 * that they become. Events wait in the queue until a frame takes them in, and a touch shows one
 * phase per frame. Events that would overwrite a phase are therefore held over to a later frame.
 */
#include "engine/input/Touches.h"

#include <gtest/gtest.h>

#include "engine/support/UiFixture.h"

namespace enginetest {
namespace {

using engine::InputEvent;
using engine::Touches;
using engine::TouchPhase;
using Kind = engine::InputEvent::Kind;

class TouchesTest : public UiFixture {};

TEST_F(TouchesTest, PressAndReleaseInOneFrameStillGiveABeganAndAnEndedFrame) {
    Push(Kind::Down, {100, 200});
    // The release is already queued when the first frame runs, but it is held for the second, so
    // code that polls once a frame sees both phases. The touch is gone in the third.
    Push(Kind::Up, {100, 200});
    Frame();
    ASSERT_EQ(Touches::Count(), 1);
    EXPECT_EQ(Touches::Get(0).phase, TouchPhase::Began);
    EXPECT_EQ(Touches::Get(0).fingerId, 0);
    EXPECT_EQ(Touches::Get(0).position, (engine::Vec2{100, 200}));
    EXPECT_TRUE(Touches::MouseButtonDown());
    Frame();
    ASSERT_EQ(Touches::Count(), 1);
    EXPECT_EQ(Touches::Get(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Touches::MouseButtonUp());
    EXPECT_FALSE(Touches::MouseButton());
    Frame();
    EXPECT_EQ(Touches::Count(), 0);
}

TEST_F(TouchesTest, HeldFingerIsStationaryUntilItMovesThenReportsItsDelta) {
    Push(Kind::Down, {100, 200});
    Frame();
    Frame();
    EXPECT_EQ(Touches::Get(0).phase, TouchPhase::Stationary);
    Push(Kind::Move, {130, 180});
    Frame();
    EXPECT_EQ(Touches::Get(0).phase, TouchPhase::Moved);
    // The delta is the new position less the last one: 130 - 100 = 30 and 180 - 200 = -20.
    EXPECT_EQ(Touches::Get(0).deltaPosition, (engine::Vec2{30, -20}));
    Push(Kind::Up, {130, 180});
    Frame();
    EXPECT_EQ(Touches::Get(0).phase, TouchPhase::Ended);
    // The release came at the place of the last move, so nothing is left to report.
    EXPECT_EQ(Touches::Get(0).deltaPosition, (engine::Vec2{0, 0}));
}

TEST_F(TouchesTest, ReleaseThenPressInOneFrameLosesNeitherEvent) {
    Push(Kind::Down, {10, 10});
    Frame();
    Push(Kind::Up, {10, 10});
    Push(Kind::Down, {50, 50});
    // The old finger ends in this frame and the new press waits for the next one, where it begins
    // at x = 50.
    Frame();
    EXPECT_EQ(Touches::Get(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Touches::Get(0).phase, TouchPhase::Began);
    EXPECT_EQ(Touches::Get(0).position.x, 50);
}

TEST_F(TouchesTest, StrayReleaseAndMovesWithoutAFingerMakeNoTouch) {
    Push(Kind::Move, {10, 10});
    Push(Kind::Up, {10, 10});
    Frame();
    EXPECT_EQ(Touches::Count(), 0);
    EXPECT_EQ(Touches::Get(0).phase, TouchPhase::Ended);  // out of range reads as no finger
}

TEST_F(TouchesTest, WheelIsATwoFingerPinchAboutThePointer) {
    // Goes to the queue directly because a wheel event also carries an amount, here 2, after the
    // pointer position.
    engine::InputQueue::Push({Kind::Wheel, 500, 900, 2});
    Frame();
    ASSERT_EQ(Touches::Count(), 2);
    const engine::Touch a = Touches::Get(0), b = Touches::Get(1);
    EXPECT_EQ(a.phase, TouchPhase::Moved);
    EXPECT_EQ(b.phase, TouchPhase::Moved);
    const float now = engine::Length(b.position - a.position);
    // Position less delta is where a finger was a frame earlier, so this is the gap before the
    // pinch step.
    const float before = engine::Length((b.position - b.deltaPosition) - (a.position - a.deltaPosition));
    EXPECT_GT(now, before);  // away from the user spreads the fingers: zoom in
    // The midpoint stays on the pointer, so a zoom keeps the point under it in place.
    EXPECT_FLOAT_EQ((a.position.x + b.position.x) * 0.5f, 500);
    EXPECT_FLOAT_EQ(a.position.y, 900);
    // Without further wheel events the two fingers end in the next frame and are gone in the one
    // after.
    Frame();
    ASSERT_EQ(Touches::Count(), 2);
    EXPECT_EQ(Touches::Get(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Touches::Count(), 0);

    // A negative amount brings the fingers together.
    engine::InputQueue::Push({Kind::Wheel, 500, 900, -1});
    Frame();
    const engine::Touch c = Touches::Get(0), d = Touches::Get(1);
    EXPECT_LT(engine::Length(d.position - c.position),
              engine::Length((d.position - d.deltaPosition) - (c.position - c.deltaPosition)));
}

TEST_F(TouchesTest, AFreshEngineStartsWithoutFingers) {
    Push(Kind::Down, {10, 10});
    Frame();
    ASSERT_EQ(Touches::Count(), 1);
    // The finger was never released, so the reset itself has to drop it.
    engine::Engine::Reset();
    Frame();
    EXPECT_EQ(Touches::Count(), 0);
}

}  // namespace
}  // namespace enginetest
