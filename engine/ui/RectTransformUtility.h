#pragma once

#include "engine/core/Math.h"

namespace engine {

class RectTransform;

// Conversions between screen points (pixels from the top left, as touches report them) and the
// local units of a UI rect (y up, about its pivot).
namespace RectTransformUtility {

// The screen point as a local point of rect (about its pivot, y up); false when the rect is
// degenerate.
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screen, Vec2& local);
bool RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screen);

}  // namespace RectTransformUtility

}  // namespace engine
