/*
 * Moves the content rect by changing its anchored position, while all limits are measured in the
 * viewport's local units. Bounds measures both rects, CalculateOffset turns them into the
 * correction needed, and MoveContent applies a movement in the content parent's units. Pointer
 * handlers move the content directly during a drag; LateUpdate does the coasting and pulling back
 * once the drag ends, samples the drag's velocity and reports changes. A drag relies on
 * OnBeginDrag having stored the start positions that OnDrag measures from.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

namespace {
// Turns a raw overshoot into the damped one shown. The result nears viewSize but does not reach
// it, and keeps the sign of the input: 100 units past the end of a 200 unit view gives (1 - 1 /
// 1.275) * 200, about 43.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    const float s = overStretching < 0 ? -1.0f : 1.0f;
    return (1 - (1 / ((std::fabs(overStretching) * 0.55f / viewSize) + 1))) * viewSize * s;
}
}  // namespace

RectTransform* ScrollRect::ViewRect() {
    if (RectTransform* v = m_Viewport.Get()) return v;
    return GetObject().GetComponent<RectTransform>();
}

// Both rects come back zeroed when the view or content is missing.
void ScrollRect::Bounds(engine::Rect& content, engine::Rect& view) {
    RectTransform* vr = ViewRect();
    RectTransform* cr = m_Content.Get();
    content = view = {};
    if (!vr || !cr) return;
    engine::Rect vRect, cRect;
    Affine2 vm, cm;
    vr->Resolve(vRect, vm);
    cr->Resolve(cRect, cm);
    view = vRect;
    // Read right to left: content units to screen, then screen to view units. The content may be
    // rotated or scaled against the view, so its box is taken over all four mapped corners.
    const Affine2 toView = vm.Inverse() * cm;
    const Vec2 p[4] = {toView.Apply({cRect.x, cRect.y}), toView.Apply({cRect.x, cRect.y + cRect.h}),
                       toView.Apply({cRect.x + cRect.w, cRect.y + cRect.h}),
                       toView.Apply({cRect.x + cRect.w, cRect.y})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& q : p) {
        x0 = std::min(x0, q.x), x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    }
    content = {x0, y0, x1 - x0, y1 - y0};
    // Content smaller than the view is aligned by its pivot, as if it filled the view.
    const Vec2 pivot = cr->Pivot();
    // After this the content is at least as large as the view, which the offset and normalized
    // position code relies on. Content 60 wide in a view of 100 with pivot 0.5 grows by 40, 20 on
    // each side.
    if (content.w < view.w) {
        content.x -= (view.w - content.w) * pivot.x;
        content.w = view.w;
    }
    if (content.h < view.h) {
        content.y -= (view.h - content.h) * pivot.y;
        content.h = view.h;
    }
}

// Judges the bounds as if the content had already moved by delta, without moving it. A view
// spanning 0 to 100 and content spanning 10 to 210 give -10, closing the gap at the left. Locked
// axes report 0.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) {
    engine::Rect c, v;
    Bounds(c, v);
    Vec2 offset{};
    if (m_MovementType == MovementType::Unrestricted) return offset;
    c.x += delta.x, c.y += delta.y;
    if (m_Horizontal) {
        if (c.x > v.x)
            offset.x = v.x - c.x;
        else if (c.x + c.w < v.x + v.w)
            offset.x = v.x + v.w - (c.x + c.w);
    }
    if (m_Vertical) {
        if (c.y > v.y)
            offset.y = v.y - c.y;
        else if (c.y + c.h < v.y + v.h)
            offset.y = v.y + v.h - (c.y + c.h);
    }
    return offset;
}

void ScrollRect::MoveContent(Vec2 deltaView) {
    RectTransform* cr = m_Content.Get();
    RectTransform* vr = ViewRect();
    if (!cr || !vr) return;
    // Convert a movement in viewport units into the content parent's units.
    Vec2 d = deltaView;
    if (RectTransform* parent = cr->ParentRect(); parent && parent != vr) {
        const Affine2 vm = vr->LocalToScreen();
        const Affine2 pm = parent->LocalToScreen();
        // A movement has direction and length but no place, so it is mapped as a vector, without
        // the translation between the two spaces.
        d = (pm.Inverse() * vm).ApplyVector(deltaView);
    }
    cr->SetAnchoredPosition(cr->AnchoredPosition() + d);
}

// The share of the hidden length that lies before the view's left or bottom edge: content 300 wide
// starting 50 left of a 100 wide view gives 50 / 200 = 0.25. With nothing hidden the division is
// skipped and the result is 0 or 1.
Vec2 ScrollRect::NormalizedPosition() {
    engine::Rect c, v;
    Bounds(c, v);
    Vec2 n{};
    n.x = c.w > v.w ? (v.x - c.x) / (c.w - v.w) : (v.x > c.x ? 1.0f : 0.0f);
    n.y = c.h > v.h ? (v.y - c.y) / (c.h - v.h) : (v.y > c.y ? 1.0f : 0.0f);
    return n;
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
    SetHorizontalNormalizedPosition(p.x);
    SetVerticalNormalizedPosition(p.y);
}

// Inverse of NormalizedPosition on one axis. The value is not clamped, and the velocity is cleared
// so that coasting does not carry the content off the requested place.
void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    engine::Rect c, v;
    Bounds(c, v);
    const float hidden = c.w - v.w;
    const float target = v.x - value * hidden;  // where the content's left edge must be
    MoveContent({target - c.x, 0});
    m_Velocity.x = 0;
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    engine::Rect c, v;
    Bounds(c, v);
    const float hidden = c.h - v.h;
    const float target = v.y - value * hidden;
    MoveContent({0, target - c.y});
    m_Velocity.y = 0;
}

// Stops coasting on the press itself, without waiting for a drag to begin.
void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    m_Velocity = {0, 0};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !IsActiveAndEnabled()) return;
    RectTransform* vr = ViewRect();
    if (!vr || !m_Content) return;
    // From the press, so the content keeps under the finger past the drag threshold.
    RectTransformUtility::ScreenPointToLocalPointInRectangle(*vr, e.pressPosition, m_PointerStartLocal);
    m_ContentStartPosition = m_Content->AnchoredPosition();
    m_Dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!m_Dragging || e.button != PointerEventData::InputButton::Left || !IsActiveAndEnabled()) return;
    RectTransform* vr = ViewRect();
    RectTransform* cr = m_Content.Get();
    if (!vr || !cr) return;
    Vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*vr, e.position, local)) return;
    // The delta runs from the press rather than from the last event, so the elastic damping is
    // worked out afresh each time and does not compound.
    Vec2 pointerDelta = local - m_PointerStartLocal;
    if (!m_Horizontal) pointerDelta.x = 0;
    if (!m_Vertical) pointerDelta.y = 0;
    // Back to the start, then along the pointer; bounds are judged from there.
    cr->SetAnchoredPosition(m_ContentStartPosition);
    Vec2 offset = CalculateOffset(pointerDelta);
    // With the full offset added, clamped content stops exactly at its edge; unrestricted content
    // has a zero offset and follows the pointer.
    Vec2 move = pointerDelta + offset;
    if (m_MovementType == MovementType::Elastic) {
        engine::Rect c, v;
        Bounds(c, v);
        // The offset cancels the whole overshoot, then subtracting the damped part, which has the
        // offset's sign, puts some of it back.
        if (offset.x != 0) move.x = pointerDelta.x + offset.x - RubberDelta(offset.x, v.w);
        if (offset.y != 0) move.y = pointerDelta.y + offset.y - RubberDelta(offset.y, v.h);
    }
    MoveContent(move);
}

// The velocity is kept, since LateUpdate coasts on it from here.
void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    m_Dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!IsActiveAndEnabled()) return;
    Vec2 d = e.scrollDelta * (20.0f * m_ScrollSensitivity);
    if (!m_Horizontal) d.x = 0;
    if (!m_Vertical) d.y = 0;
    MoveContent(d);
    // Clamped content is corrected at once; elastic content may overshoot and is pulled back by
    // LateUpdate.
    if (m_MovementType == MovementType::Clamped) MoveContent(CalculateOffset({0, 0}));
}

void ScrollRect::LateUpdate() {
    RectTransform* cr = m_Content.Get();
    if (!cr) return;
    const float dt = Time::UnscaledDeltaTime();
    const Vec2 offset = CalculateOffset({0, 0});
    if (!m_Dragging && dt > 0 && (offset.x != 0 || offset.y != 0 || m_Velocity.x != 0 || m_Velocity.y != 0)) {
        Vec2 move{};
        for (int axis = 0; axis < 2; ++axis) {
            float& vel = axis == 0 ? m_Velocity.x : m_Velocity.y;
            const float off = axis == 0 ? offset.x : offset.y;
            float& mv = axis == 0 ? move.x : move.y;
            if (m_MovementType == MovementType::Elastic && off != 0) {
                // Pull back: close most of the gap within the elasticity time.
                const float k = 1.0f - std::exp(-dt / std::max(0.01f, m_Elasticity) * 2.0f);
                mv = off * k;
                vel = 0;
            } else if (m_Inertia) {
                // The rate is the share of speed left after one second: 0.135 keeps 13.5%. Speeds
                // under 1 unit per second are cut to 0, as the decay alone would not end.
                vel *= std::pow(m_DecelerationRate, dt);
                if (std::fabs(vel) < 1) vel = 0;
                mv = vel * dt;
            } else {
                vel = 0;
            }
        }
        MoveContent(move);
        if (m_MovementType == MovementType::Clamped) {
            // Coasting into an end stops there.
            const Vec2 back = CalculateOffset({0, 0});
            if (back.x != 0) m_Velocity.x = 0;
            if (back.y != 0) m_Velocity.y = 0;
            MoveContent(back);
        }
    }
    const Vec2 pos = cr->AnchoredPosition();
    if (m_Dragging && m_Inertia && dt > 0) {
        const Vec2 v = (pos - m_PrevPosition) / dt;
        // Blends towards the newest speed, one sixth per frame at 60 fps, so a single uneven frame
        // does not decide the coasting speed.
        m_Velocity = Lerp(m_Velocity, v, std::min(1.0f, dt * 10));
    }
    // Comparing with the previous frame catches moves by drag, wheel or setter alike and reports
    // them at most once per frame.
    if (!(pos == m_PrevPosition)) m_OnValueChanged.Invoke(NormalizedPosition());
    m_PrevPosition = pos;
}

}  // namespace engine
