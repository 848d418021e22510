/*
 * Left clicks go through Press, so pointer and direct calls meet the same state check before
 * handlers run.
 */
#include "engine/ui/Button.h"

#include "engine/ui/EventData.h"

namespace engine {

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    Press();
}

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    m_OnClick.Invoke();
}

}  // namespace engine
