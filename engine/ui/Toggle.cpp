/*
 * Both setters and a left click go through one path that stores the state, updates the graphic and
 * then calls the listeners, so a handler already sees the new state.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/EventData.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Toggle::Start() {
    ShowGraphic();
}

void Toggle::SetGraphic(Graphic* g) {
    m_Graphic = Ref<Graphic>(g);
    ShowGraphic();
}

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
    // Setting the value it already has does nothing, so listeners hear of changes only.
    if (m_IsOn == on) return;
    m_IsOn = on;
    ShowGraphic();
    if (notify) m_OnValueChanged.Invoke(on);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = m_Graphic.Get()) g->SetEnabled(m_IsOn);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!m_IsOn);
}

}  // namespace engine
