/*
 * Turns pointer events into per-frame touches. A hook at frame start passes the queued events to
 * BeginFrame, which appends them to a pending list, consumes as many as one frame can express and
 * rebuilds the touch list. What it can't express stays pending for later frames. The query methods
 * only read the shared state, so their answers hold steady until the next BeginFrame.
 */
#include "engine/input/Touches.h"

#include <deque>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

struct State {
    std::deque<InputEvent> pending;  // events held back so that no press or release is lost
    std::vector<Touch> touches;
    bool fingerDown = false;
    Vec2 fingerPos{};
    Vec2 mousePos{};
    bool mouseDownThisFrame = false;
    bool mouseUpThisFrame = false;
    bool pinchActive = false;
    Vec2 pinchCentre{};
    float pinchRadius = 0;
    bool touchSupported = true;
    std::int64_t lastFrame = 0;
    std::optional<std::vector<Touch>> forTest;
};

// Built on first use, so it is ready whatever order the statics of other files are initialised in.
State& S() {
    static State s;
    return s;
}

// Registers the frame-start hook once, the first time anything in this file is linked in.
struct Hook {
    Hook() {
        Engine::AddFrameStartHook([] {
            State& s = S();
            // A fresh world (Engine::Reset restarts the frame count) starts without fingers.
            if (Time::FrameCount() <= s.lastFrame) {
                // The device setting survives the restart; pending events and a frame set for a
                // test do not.
                const bool supported = s.touchSupported;
                s = State{};
                s.touchSupported = supported;
            }
            s.lastFrame = Time::FrameCount();
            Touches::BeginFrame(InputQueue::FrameEvents());
        });
    }
} g_Hook;

}  // namespace

void Touches::Reset() {
    // Unlike the restart in the hook, this also puts touchSupported back to true.
    S() = State{};
}

void Touches::BeginFrame(const std::vector<InputEvent>& events) {
    State& s = S();
    // New events go behind those held back, which keeps their order.
    s.pending.insert(s.pending.end(), events.begin(), events.end());
    std::vector<Touch> out;
    s.mouseDownThisFrame = s.mouseUpThisFrame = false;

    // Pinch fingers of the previous frame end now unless another wheel step comes.
    bool wheelThisFrame = false;
    float wheelSteps = 0;
    Vec2 wheelAt{};

    const Vec2 prevFinger = s.fingerPos;
    const bool wasDown = s.fingerDown;
    bool began = false, ended = false;
    // A break leaves the event at the front for the next frame. Down, Up, Down arriving together
    // give Began in the first frame, Ended in the second and Began again in the third.
    while (!s.pending.empty()) {
        const InputEvent e = s.pending.front();
        const Vec2 p{e.x, e.y};
        if (e.kind == InputEvent::Kind::Down) {
            if (s.fingerDown || ended) break;  // release and press again on separate frames
            s.fingerDown = true;
            began = true;
            s.fingerPos = p;
        } else if (e.kind == InputEvent::Kind::Up) {
            if (!s.fingerDown) {
                s.pending.pop_front();  // a release without a press means nothing
                continue;
            }
            if (began) break;  // a press lasts at least one frame
            s.fingerPos = p;
            s.fingerDown = false;
            ended = true;
        } else if (e.kind == InputEvent::Kind::Move) {
            // Movement after a release waits, so the Ended touch and the mouse position stay at
            // the release point for this frame.
            if (ended) break;
            if (s.fingerDown) s.fingerPos = p;
        } else {
            wheelThisFrame = true;
            wheelSteps += e.delta;
            wheelAt = p;
        }
        s.mousePos = p;
        s.pending.pop_front();
    }

    // On a release fingerDown is already false, so wasDown is what still lets the Ended touch out.
    if (began || wasDown) {
        Touch t;
        t.fingerId = 0;
        t.position = s.fingerPos;
        // A press followed by moves in the same frame is reported as Began at the last position,
        // with a zero delta.
        if (began) {
            t.phase = TouchPhase::Began;
        } else if (ended) {
            t.phase = TouchPhase::Ended;
            t.deltaPosition = s.fingerPos - prevFinger;
        } else {
            t.deltaPosition = s.fingerPos - prevFinger;
            t.phase = (t.deltaPosition.x != 0 || t.deltaPosition.y != 0) ? TouchPhase::Moved
                                                                         : TouchPhase::Stationary;
        }
        out.push_back(t);
    }
    s.mouseDownThisFrame = began;
    s.mouseUpThisFrame = ended;

    // Steps that cancel out to zero make no pinch, and they end one that is active.
    if (wheelThisFrame && wheelSteps != 0) {
        const float before = kPinchRadius;
        // One step up gives 100 * 1.1 = 110, so the fingers land 110 pixels either side of the
        // pointer with deltas of 10 outwards. Ten or more steps down would reach zero or less and
        // stop at 1. Each wheel frame starts from kPinchRadius again, not from the last radius.
        const float after = std::max(1.0f, before * (1.0f + kPinchPerStep * wheelSteps));
        for (int k = 0; k < 2; ++k) {
            const float side = k == 0 ? -1.0f : 1.0f;
            Touch t;
            t.fingerId = 1 + k;
            t.position = {wheelAt.x + side * after, wheelAt.y};
            t.deltaPosition = {side * (after - before), 0};
            t.phase = TouchPhase::Moved;
            out.push_back(t);
        }
        s.pinchActive = true;
        s.pinchCentre = wheelAt;
        s.pinchRadius = after;
    } else if (s.pinchActive) {
        for (int k = 0; k < 2; ++k) {
            const float side = k == 0 ? -1.0f : 1.0f;
            Touch t;
            t.fingerId = 1 + k;
            t.position = {s.pinchCentre.x + side * s.pinchRadius, s.pinchCentre.y};
            t.phase = TouchPhase::Ended;
            out.push_back(t);
        }
        s.pinchActive = false;
    }
    s.touches = std::move(out);
    // Replaces the list once, after the events are consumed, so the mouse state still follows the
    // events.
    if (s.forTest) {
        s.touches = std::move(*s.forTest);
        s.forTest.reset();
    }
}

void Touches::SetNextFrameForTest(std::vector<Touch> touches) {
    S().forTest = std::move(touches);
}

int Touches::Count() {
    return static_cast<int>(S().touches.size());
}

Touch Touches::Get(int i) {
    const auto& t = S().touches;
    if (i < 0 || i >= static_cast<int>(t.size())) {
        Touch none;
        none.phase = TouchPhase::Ended;
        return none;
    }
    return t[static_cast<std::size_t>(i)];
}

// The view points into the current list, which the next BeginFrame replaces; don't keep it across
// frames.
std::span<const Touch> Touches::All() {
    return S().touches;
}

Vec2 Touches::MousePosition() {
    return S().mousePos;
}
bool Touches::MouseButton() {
    return S().fingerDown;
}
bool Touches::MouseButtonDown() {
    return S().mouseDownThisFrame;
}
bool Touches::MouseButtonUp() {
    return S().mouseUpThisFrame;
}
bool Touches::TouchSupported() {
    return S().touchSupported;
}
void Touches::SetTouchSupported(bool supported) {
    S().touchSupported = supported;
}

}  // namespace engine
