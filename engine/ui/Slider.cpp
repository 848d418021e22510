/*
 * Converts a press or drag into a value and the value into anchors for the fill and handle.
 * UpdateDrag finds the pointer's fraction along the track, and Set clamps it, redraws and then
 * notifies. OnPointerDown must run before OnDrag, as it sets the handle offset that each drag
 * subtracts.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

float Slider::ClampValue(float v) const {
    // The bounds are sorted because m_Min may be above m_Max.
    v = Clamp(v, std::min(m_Min, m_Max), std::max(m_Min, m_Max));
    if (m_WholeNumbers) v = std::round(v);
    return v;
}

void Slider::SetRange(float min, float max) {
    m_Min = min;
    m_Max = max;
    Set(m_Value, true);
    // Set returns early when the value stays the same, yet its fraction may differ: 5 moves from
    // 0.5 to 0.25 when 0..10 becomes 0..20.
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v) {
    m_WholeNumbers = v;
    Set(m_Value, true);
    UpdateVisuals();
}

float Slider::NormalizedValue() const {
    // An empty range would divide by zero.
    if (m_Max == m_Min) return 0;
    return Clamp01((m_Value - m_Min) / (m_Max - m_Min));
}

void Slider::SetNormalizedValue(float n) {
    SetValue(Lerp(m_Min, m_Max, Clamp01(n)));
}

void Slider::Set(float v, bool notify) {
    const float nv = ClampValue(v);
    // Compared after clamping and rounding, so dragging within one whole step raises no event.
    if (nv == m_Value) return;
    m_Value = nv;
    UpdateVisuals();
    if (notify) m_OnValueChanged.Invoke(nv);
}

// Only the anchors on the sliding axis change. At 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when
// reversed, with the handle at 0.3 or 0.7.
void Slider::UpdateVisuals() {
    const float n = NormalizedValue();
    const int axis = Horizontal() ? 0 : 1;
    auto setAxis = [axis](Vec2& v, float value) { (axis == 0 ? v.x : v.y) = value; };
    if (RectTransform* fill = m_FillRect.Get()) {
        Vec2 mn = fill->AnchorMin(), mx = fill->AnchorMax();
        if (Reversed()) {
            setAxis(mn, 1 - n);
            setAxis(mx, 1);
        } else {
            setAxis(mn, 0);
            setAxis(mx, n);
        }
        fill->SetAnchors(mn, mx);
    }
    if (RectTransform* handle = m_HandleRect.Get()) {
        Vec2 mn = handle->AnchorMin(), mx = handle->AnchorMax();
        const float at = Reversed() ? 1 - n : n;
        setAxis(mn, at);
        setAxis(mx, at);
        handle->SetAnchors(mn, mx);
    }
}

void Slider::UpdateDrag(PointerEventData& e) {
    // The area the value maps onto: the handle's or the fill's parent rect, else the slider itself.
    RectTransform* area = nullptr;
    if (RectTransform* h = m_HandleRect.Get()) area = h->ParentRect();
    if (!area)
        if (RectTransform* f = m_FillRect.Get()) area = f->ParentRect();
    if (!area) area = GetObject().GetComponent<RectTransform>();
    if (!area) return;
    Vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, e.position, local)) return;
    const engine::Rect r = area->GetRect();
    const float size = Horizontal() ? r.w : r.h;
    if (size <= 0) return;
    // Local units start at the pivot, so the rect's near edge is subtracted first: 50 in an area
    // from -100, 200 wide, gives 150 / 200 = 0.75.
    float n = ((Horizontal() ? local.x - r.x : local.y - r.y) - m_HandleOffset) / size;
    if (Reversed()) n = 1 - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& e) {
    if (!IsActiveAndEnabled() || !IsInteractable() || e.button != PointerEventData::InputButton::Left) return;
    Selectable::OnPointerDown(e);
    m_HandleOffset = 0;
    RectTransform* handle = m_HandleRect.Get();
    // A press on the handle only stores its distance from the handle's pivot and leaves the value
    // alone; a press elsewhere moves the value there at once.
    if (handle && RectTransformUtility::RectangleContainsScreenPoint(*handle, e.position)) {
        Vec2 local;
        if (RectTransformUtility::ScreenPointToLocalPointInRectangle(*handle, e.position, local))
            m_HandleOffset = Horizontal() ? local.x : local.y;
        return;
    }
    UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (!IsActiveAndEnabled() || !IsInteractable() || e.button != PointerEventData::InputButton::Left) return;
    UpdateDrag(e);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) {
    // Lets small movements change the value straight away.
    e.useDragThreshold = false;
}

}  // namespace engine
