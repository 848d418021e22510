/*
 * Works out an element's local rect and its local-to-screen matrix by walking up the parents.
 * Resolve ends the walk at a root canvas or at an element without a rect parent; on the way back,
 * ResolveIn places each element inside its parent's result. Nothing is cached here, so each size,
 * corner, bounds or hit query repeats the walk. Local y grows up while screen y grows down, and
 * the negative y scale at the top of the chain does the flip.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

#include <algorithm>

namespace engine {

RectTransform* RectTransform::ParentRect() const {
    Object* parent = const_cast<RectTransform*>(this)->GetObject().Parent();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::GetCanvas() const {
    for (Object* o = &const_cast<RectTransform*>(this)->GetObject(); o; o = o->Parent()) {
        if (Canvas* c = o->GetComponent<Canvas>()) return c;
    }
    return nullptr;
}

void RectTransform::ParentSpace(engine::Rect& parentRect, Affine2& parentToScreen) const {
    if (RectTransform* p = ParentRect()) {
        p->Resolve(parentRect, parentToScreen);
        return;
    }
    // An element without a rect parent is laid out on the whole screen in pixels.
    const float w = Canvas::ScreenWidth(), h = Canvas::ScreenHeight();
    // The origin is the screen centre: on 800x600, local (-400, 300) lands on screen (0, 0).
    parentRect = {-w * 0.5f, -h * 0.5f, w, h};
    parentToScreen = {1, 0, 0, -1, w * 0.5f, h * 0.5f};
}

void RectTransform::Resolve(engine::Rect& rect, Affine2& toScreen) const {
    RectTransform& self = const_cast<RectTransform&>(*this);
    if (Canvas* c = self.GetObject().GetComponent<Canvas>(); c && c->IsRootCanvas()) {
        const float s = c->ScaleFactor();
        const float sw = Canvas::ScreenWidth(), sh = Canvas::ScreenHeight();
        // The root canvas ignores its own anchors and covers the screen: 1920x1080 at scale 2
        // gives a 960x540 rect, which the matrix scales back to full size.
        rect = {-sw / s * 0.5f, -sh / s * 0.5f, sw / s, sh / s};
        toScreen = {s, 0, 0, -s, sw * 0.5f, sh * 0.5f};
        return;
    }
    engine::Rect pr;
    Affine2 pm;
    ParentSpace(pr, pm);
    ResolveIn(pr, pm, rect, toScreen);
}

void RectTransform::ResolveIn(const engine::Rect& pr, const Affine2& pm, engine::Rect& rect,
                              Affine2& toScreen) const {
    const float ax0 = pr.x + pr.w * m_AnchorMin.x, ax1 = pr.x + pr.w * m_AnchorMax.x;
    const float ay0 = pr.y + pr.h * m_AnchorMin.y, ay1 = pr.y + pr.h * m_AnchorMax.y;
    // The size delta adds to the anchor span: a 400 wide parent, anchors 0 and 1 and a delta of
    // -20 give 380. With equal anchors the delta is the size itself.
    const Vec2 size{ax1 - ax0 + m_SizeDelta.x, ay1 - ay0 + m_SizeDelta.y};
    const Vec2 pivotPos{ax0 + (ax1 - ax0) * m_Pivot.x + m_AnchoredPosition.x,
                        ay0 + (ay1 - ay0) * m_Pivot.y + m_AnchoredPosition.y};
    const Vec3 scale = GetTransform().LocalScale();
    // The pivot is the local origin, so the rotation and scale below turn and grow the element
    // about it.
    rect = {-m_Pivot.x * size.x, -m_Pivot.y * size.y, size.x, size.y};
    toScreen = pm * Affine2::Translate(pivotPos.x, pivotPos.y) * Affine2::Rotate(ZRotation()) *
               Affine2::Scale(scale.x, scale.y);
}

engine::Rect RectTransform::GetRect() const {
    engine::Rect r;
    Affine2 m;
    Resolve(r, m);
    return r;
}

Vec2 RectTransform::Size() const {
    const engine::Rect r = GetRect();
    return {r.w, r.h};
}

// The lower left corner's distance from the lower left anchor: position 30, size delta 100 and
// pivot 0.5 give -20, and OffsetMax gives 80.
Vec2 RectTransform::OffsetMin() const {
    return {m_AnchoredPosition.x - m_SizeDelta.x * m_Pivot.x,
            m_AnchoredPosition.y - m_SizeDelta.y * m_Pivot.y};
}

Vec2 RectTransform::OffsetMax() const {
    return {m_AnchoredPosition.x + m_SizeDelta.x * (1 - m_Pivot.x),
            m_AnchoredPosition.y + m_SizeDelta.y * (1 - m_Pivot.y)};
}

void RectTransform::SetOffsetMin(Vec2 v) {
    // Taken before either field changes, since OffsetMin reads both. Moving -20 to 0 in that
    // example makes the delta 80 and the position 40, so OffsetMax stays 80.
    const Vec2 offset{v.x - OffsetMin().x, v.y - OffsetMin().y};
    SetDrawn(m_SizeDelta, Vec2{m_SizeDelta.x - offset.x, m_SizeDelta.y - offset.y});
    SetDrawn(m_AnchoredPosition, Vec2{m_AnchoredPosition.x + offset.x * (1 - m_Pivot.x),
                                      m_AnchoredPosition.y + offset.y * (1 - m_Pivot.y)});
}

void RectTransform::SetOffsetMax(Vec2 v) {
    const Vec2 offset{v.x - OffsetMax().x, v.y - OffsetMax().y};
    SetDrawn(m_SizeDelta, Vec2{m_SizeDelta.x + offset.x, m_SizeDelta.y + offset.y});
    SetDrawn(m_AnchoredPosition,
             Vec2{m_AnchoredPosition.x + offset.x * m_Pivot.x, m_AnchoredPosition.y + offset.y * m_Pivot.y});
}

void RectTransform::SetSize(Vec2 size) {
    const Vec2 now = Size();
    // Only the difference goes into the delta, so the anchor span still counts: at 380 wide with a
    // delta of -20, asking for 300 stores -100.
    SetDrawn(m_SizeDelta, Vec2{m_SizeDelta.x + size.x - now.x, m_SizeDelta.y + size.y - now.y});
}

float RectTransform::ZRotation() const {
    return const_cast<RectTransform*>(this)->GetTransform().LocalEulerAngles().z;
}

void RectTransform::SetZRotation(float degrees) {
    Vec3 e = GetTransform().LocalEulerAngles();
    e.z = degrees;
    GetTransform().SetLocalEulerAngles(e);
}

Affine2 RectTransform::LocalToScreen() const {
    engine::Rect r;
    Affine2 m;
    Resolve(r, m);
    return m;
}

void RectTransform::ScreenCorners(Vec2 out[4]) const {
    engine::Rect r;
    Affine2 m;
    Resolve(r, m);
    CornersOf(r, m, out);
}

// Runs from the lower left corner through upper left and upper right to lower right, in local
// terms.
void RectTransform::CornersOf(const engine::Rect& r, const Affine2& m, Vec2 out[4]) {
    out[0] = m.Apply({r.x, r.y});
    out[1] = m.Apply({r.x, r.y + r.h});
    out[2] = m.Apply({r.x + r.w, r.y + r.h});
    out[3] = m.Apply({r.x + r.w, r.y});
}

engine::Rect RectTransform::ScreenRect() const {
    engine::Rect r;
    Affine2 m;
    Resolve(r, m);
    return ScreenBoundsOf(r, m);
}

// Takes the extremes of all four corners because rotation can make any of them the outermost.
engine::Rect RectTransform::ScreenBoundsOf(const engine::Rect& r, const Affine2& m) {
    Vec2 c[4];
    CornersOf(r, m, c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x), x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y), y1 = std::max(y1, c[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
    engine::Rect r;
    Affine2 m;
    Resolve(r, m);
    // Testing in local space keeps the hit exact for rotated elements, where the screen bounds
    // would be too large. Points on the edge count as inside.
    const Vec2 p = m.Inverse().Apply(screen);
    return p.x >= r.x && p.x <= r.x + r.w && p.y >= r.y && p.y <= r.y + r.h;
}

}  // namespace engine
