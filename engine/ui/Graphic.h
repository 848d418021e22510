#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform;
class UiBatcher;
struct Affine2;

// Anything a canvas draws. Its colour is multiplied by the tint a control's transition sets and by the
// alpha of the canvas groups above it. Raycast targets take taps.
class Graphic : public Component {
  public:
    Color GetColor() const { return m_Color; }
    void SetColor(Color c) { SetDrawn(m_Color, c); }
    float Alpha() const { return m_Color.a; }
    void SetAlpha(float a) { SetDrawn(m_Color.a, a); }
    bool RaycastTarget() const { return m_RaycastTarget; }
    void SetRaycastTarget(bool v) { m_RaycastTarget = v; }
    // The multiplier a selectable's colour transition drives; white by default.
    Color TintColor() const { return m_Tint; }
    void SetTintColor(Color c) { SetDrawn(m_Tint, c); }

    RectTransform* Rect();

    // Emits this graphic's quads. localRect is its rect in local units (as GetRect gives it);
    // colorScale carries the group alpha; clip is the current clip rect.
    virtual void Populate(UiBatcher& batcher, const Affine2& toScreen, const engine::Rect& localRect,
                          Color colorScale, engine::Rect clip) = 0;
    // Whether a tap at this screen point hits the graphic; the rect test by default.
    virtual bool HitTest(Vec2 screen);

  protected:
    Color FinalColor(Color colorScale) const;

  private:
    Color m_Color{1, 1, 1, 1};
    Color m_Tint{1, 1, 1, 1};
    bool m_RaycastTarget = true;
};

}  // namespace engine
