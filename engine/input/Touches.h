#pragma once

#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/InputEvent.h"
#include "engine/input/Touch.h"

namespace engine {

// The touches of the current frame, built from the platform's pointer events at the start of every
// frame. The left mouse button is finger 0; a wheel step is a two-finger pinch about the pointer
// (fingers 1 and 2, moving apart for a positive step) that ends on the next frame. Scripted input
// arrives as the same events, so it yields the same touches.
class Touches {
  public:
    static int Count();
    // i in [0, Count()); out of range gives an ended touch at the origin.
    static Touch Get(int i);
    static std::span<const Touch> All();

    // The mouse view of finger 0, as a device without touch reports it.
    static Vec2 MousePosition();
    static bool MouseButton();      // held
    static bool MouseButtonDown();  // went down this frame
    static bool MouseButtonUp();    // went up this frame

    // Whether the device reports touches; when false, input modules fall back to the mouse view.
    static bool TouchSupported();
    static void SetTouchSupported(bool supported);

    // Half the distance between the pinch fingers before a wheel step, in pixels.
    static constexpr float kPinchRadius = 100.0f;
    // Relative change of that distance per wheel step.
    static constexpr float kPinchPerStep = 0.1f;

    // Tests: the next frame's touches are these instead of those the events build (the events
    // are still taken), for phases and fingers a mouse cannot make.
    static void SetNextFrameForTest(std::vector<Touch> touches);

    // Engine hook: takes this frame's events and builds the touches. Tests may feed events directly.
    static void BeginFrame(const std::vector<InputEvent>& events);
    static void Reset();
};

}  // namespace engine
