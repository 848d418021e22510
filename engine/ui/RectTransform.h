#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Affine2.h"

namespace engine {

class Canvas;

// The layout box of a UI element. Local units are canvas units with y pointing up: anchors (0, 0) are
// the parent's bottom-left corner, (1, 1) its top-right, and a positive anchored y moves up. Scale and
// z rotation come from the object's Transform, so one place holds them for animators and code alike.
// Screen results (ScreenRect, ScreenCorners) are pixels with a top-left origin, as the draw list takes.
class RectTransform final : public Component {
  public:
    Vec2 AnchorMin() const { return m_AnchorMin; }
    Vec2 AnchorMax() const { return m_AnchorMax; }
    Vec2 Pivot() const { return m_Pivot; }
    Vec2 AnchoredPosition() const { return m_AnchoredPosition; }
    Vec2 SizeDelta() const { return m_SizeDelta; }
    void SetAnchorMin(Vec2 v) { SetDrawn(m_AnchorMin, v); }
    void SetAnchorMax(Vec2 v) { SetDrawn(m_AnchorMax, v); }
    void SetAnchors(Vec2 min, Vec2 max) { SetDrawn(m_AnchorMin, min), SetDrawn(m_AnchorMax, max); }
    void SetPivot(Vec2 v) { SetDrawn(m_Pivot, v); }
    void SetAnchoredPosition(Vec2 v) { SetDrawn(m_AnchoredPosition, v); }
    void SetSizeDelta(Vec2 v) { SetDrawn(m_SizeDelta, v); }

    // Edges relative to the anchors: offsetMin is the bottom-left corner, offsetMax the top-right.
    Vec2 OffsetMin() const;
    Vec2 OffsetMax() const;
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);
    // Sets the size in canvas units whatever the anchors' spread.
    void SetSize(Vec2 size);

    // The rect in local units about the pivot: x, y is the bottom-left corner.
    engine::Rect GetRect() const;
    Vec2 Size() const;
    float ZRotation() const;
    void SetZRotation(float degrees);

    // Local (pivot-relative, y-up) to screen pixels (top-left origin).
    Affine2 LocalToScreen() const;
    // The four corners in screen pixels: bottom-left, top-left, top-right, bottom-right of the rect.
    void ScreenCorners(Vec2 out[4]) const;
    // The axis-aligned screen bounds in pixels, top-left origin.
    engine::Rect ScreenRect() const;
    // The same for a resolved rect and map.
    static void CornersOf(const engine::Rect& rect, const Affine2& toScreen, Vec2 out[4]);
    static engine::Rect ScreenBoundsOf(const engine::Rect& rect, const Affine2& toScreen);
    // True when the screen point (pixels, top-left origin) lies inside the (possibly rotated) rect.
    bool ContainsScreenPoint(Vec2 screen) const;

    // The canvas this element draws on (the nearest one up the hierarchy, itself included).
    Canvas* GetCanvas() const;
    RectTransform* ParentRect() const;

    // This rect in local units and the map from local units to screen, in one walk up the chain.
    void Resolve(engine::Rect& rect, Affine2& toScreen) const;
    // The same from the parent's resolved rect and map, for a walk down the tree that has them
    // (not for a root canvas, which is laid out on the screen).
    void ResolveIn(const engine::Rect& parentRect, const Affine2& parentToScreen, engine::Rect& rect,
                   Affine2& toScreen) const;

  private:
    // The same for the parent (the whole screen in pixels when there is no rect parent).
    void ParentSpace(engine::Rect& parentRect, Affine2& parentToScreen) const;

    Vec2 m_AnchorMin{0.5f, 0.5f};
    Vec2 m_AnchorMax{0.5f, 0.5f};
    Vec2 m_Pivot{0.5f, 0.5f};
    Vec2 m_AnchoredPosition{0, 0};
    Vec2 m_SizeDelta{100, 100};
};

}  // namespace engine
