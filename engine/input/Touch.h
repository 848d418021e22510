#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase : std::int32_t { Began, Moved, Stationary, Ended, Canceled };

// One finger in one frame. Positions are screen pixels from the top left, as cameras and the draw
// list take them; deltaPosition is the movement since the previous frame.
struct Touch {
    int fingerId = 0;
    Vec2 position{};
    Vec2 deltaPosition{};
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
