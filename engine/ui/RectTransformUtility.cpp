/*
 * Maps screen points into a rect's local units by inverting the rect's own local-to-screen map.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::RectTransformUtility {

bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screen, Vec2& local) {
    engine::Rect r;
    Affine2 m;
    rect.Resolve(r, m);
    // A flattened rect has no inverse map; local is then left unwritten.
    if (std::fabs(m.Determinant()) < 1e-12f) return false;
    local = m.Inverse().Apply(screen);
    return true;
}

bool RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screen) {
    return rect.ContainsScreenPoint(screen);
}

}  // namespace engine::RectTransformUtility
