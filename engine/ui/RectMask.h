#pragma once

#include "engine/core/Component.h"

namespace engine {

// Clips everything below its object to its rect (the viewport of a scroll view); taps outside the
// rect do not reach the clipped children either.
class RectMask final : public Component {};

}  // namespace engine
