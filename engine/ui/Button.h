#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// A control that calls its click handlers when a press is released over it.
class Button : public Selectable, public IPointerClickHandler {
  public:
    UiEvent<>& OnClick() { return m_OnClick; }
    void OnPointerClick(PointerEventData& e) override;
    // Clicks as a tap would, if the button is active and interactable.
    void Press();

  private:
    UiEvent<> m_OnClick;
};

}  // namespace engine
