/*
 * Gives drawn elements their rect lookup, default tap test and colour product; an object without a
 * RectTransform fails that test instead of being dereferenced.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::Rect() {
    return GetObject().GetComponent<RectTransform>();
}

bool Graphic::HitTest(Vec2 screen) {
    RectTransform* rt = Rect();
    return rt && rt->ContainsScreenPoint(screen);
}

Color Graphic::FinalColor(Color s) const {
    return {m_Color.r * m_Tint.r * s.r, m_Color.g * m_Tint.g * s.g, m_Color.b * m_Tint.b * s.b,
            m_Color.a * m_Tint.a * s.a};
}

}  // namespace engine
