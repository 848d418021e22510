#pragma once
// Raw pointer events as the platform (or the test driver's script) delivers them.
#include <vector>

namespace engine {

struct InputEvent {
    enum class Kind { Down, Move, Up, Wheel };
    Kind kind = Kind::Down;
    float x = 0;  // screen pixels from the top left
    float y = 0;
    float delta = 0;  // wheel steps, positive away from the user
};

class InputQueue {
  public:
    // Queues an event for the next frame.
    static void Push(const InputEvent& e);
    // The events delivered at the start of this frame (valid until the next frame).
    static const std::vector<InputEvent>& FrameEvents();
    // Engine hook: moves queued events into this frame's list.
    static void BeginFrame();
    static void Clear();
};

}  // namespace engine
