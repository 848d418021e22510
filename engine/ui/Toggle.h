#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// An on/off control. Its graphic (a check mark) is shown while on; a tap flips it.
class Toggle : public Selectable, public IPointerClickHandler {
  public:
    bool IsOn() const { return m_IsOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    Graphic* GetGraphic() const { return m_Graphic.Get(); }
    void SetGraphic(Graphic* g);
    UiEvent<bool>& OnValueChanged() { return m_OnValueChanged; }

    void OnPointerClick(PointerEventData& e) override;

  protected:
    void Start() override;

  private:
    void Set(bool on, bool notify);
    void ShowGraphic();

    bool m_IsOn = false;
    Ref<Graphic> m_Graphic;
    UiEvent<bool> m_OnValueChanged;
};

}  // namespace engine
