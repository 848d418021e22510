/*
 * Turns pointer events and the interactable flag into one state and tints the target graphic to
 * match. The handlers only record whether the pointer is down or inside; CurrentState derives the
 * state afresh from those flags whenever ApplyTransition runs.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Selectable::Awake() {
    // A graphic assigned beforehand is kept.
    if (!m_TargetGraphic) m_TargetGraphic = Ref<Graphic>(GetObject().GetComponent<Graphic>());
}

void Selectable::SetInteractable(bool v) {
    m_Interactable = v;
    ApplyTransition();
}

bool Selectable::IsInteractable() {
    return m_Interactable && CanvasGroup::InteractableAt(GetObject());
}

bool Selectable::IsPressed() {
    return IsActiveAndEnabled() && IsInteractable() && m_IsPointerDown;
}

// The order of the tests sets the priority: disabled beats pressed, and pressed beats highlighted,
// so a held control stays pressed when the pointer slides off it.
Selectable::State Selectable::CurrentState() {
    if (!IsInteractable()) return State::Disabled;
    if (m_IsPointerDown) return State::Pressed;
    if (m_IsPointerInside) return State::Highlighted;
    return State::Normal;
}

void Selectable::ApplyTransition() {
    Graphic* g = m_TargetGraphic.Get();
    if (!g) return;
    switch (CurrentState()) {
        case State::Normal:
            g->SetTintColor(m_Colors.normal);
            break;
        case State::Highlighted:
            g->SetTintColor(m_Colors.highlighted);
            break;
        case State::Pressed:
            g->SetTintColor(m_Colors.pressed);
            break;
        case State::Disabled:
            g->SetTintColor(m_Colors.disabled);
            break;
    }
}

void Selectable::OnDisable() {
    // Cleared so the control does not come back pressed or highlighted when enabled again.
    m_IsPointerDown = false;
    m_IsPointerInside = false;
    ApplyTransition();
}

// Polled because a canvas group above can change the state, and SetColors the tint, without a call
// to ApplyTransition.
void Selectable::Update() {
    ApplyTransition();
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    m_IsPointerDown = true;
    ApplyTransition();
}

void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    m_IsPointerDown = false;
    ApplyTransition();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    m_IsPointerInside = true;
    ApplyTransition();
}

void Selectable::OnPointerExit(PointerEventData&) {
    m_IsPointerInside = false;
    ApplyTransition();
}

}  // namespace engine
