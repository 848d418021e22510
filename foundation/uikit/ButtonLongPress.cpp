/*
 * Times a held press: OnPointerDown starts it, Update counts and fires, and OnPointerUp resets the
 * count for the next press.
 */
#include "foundation/uikit/ButtonLongPress.h"

#include "engine/core/Time.h"

void ButtonLongPress::OnPointerDown(engine::PointerEventData& e) {
    engine::Button::OnPointerDown(e);
    m_bPressing = true;
}

void ButtonLongPress::OnPointerUp(engine::PointerEventData& e) {
    engine::Button::OnPointerUp(e);
    m_PressTime = 0.0f;
    m_bEnabledLongPress = true;
    m_bPressing = false;
}

void ButtonLongPress::Update() {
    engine::Button::Update();
    if (!m_bPressing || !m_bEnabledLongPress) return;
    // Game time on purpose: a paused game never fires a long press.
    m_PressTime += engine::Time::DeltaTime();
    if (m_PressTime >= m_LongPressIntervalTime) {
        // Cleared before the listeners run and set again on release, so holding on does not fire
        // twice.
        m_bEnabledLongPress = false;
        onLongPress.Invoke();
    }
}
