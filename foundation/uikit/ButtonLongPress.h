#pragma once
// A button that also reports a long press: held for m_LongPressIntervalTime seconds of game
// time, it calls onLongPress once per press. Its ordinary click still comes on release.
#include "engine/ui/Button.h"
#include "engine/ui/UiEvent.h"

class ButtonLongPress : public engine::Button {
  public:
    engine::UiEvent<> onLongPress;
    float m_LongPressIntervalTime = 1.0f;  // editor-set
    float m_PressTime = 0.0f;
    bool m_bEnabledLongPress = true;
    bool m_bPressing = false;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

  protected:
    void Update() override;
};
