#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

#include <cstdint>

namespace engine {

// Base of the controls: interactable (also gated by canvas groups), a target graphic tinted by the
// state (normal, highlighted, pressed, disabled), and the pointer handling the controls share.
// OnPointerDown and OnPointerUp are virtual so a control such as a long-press button can extend them.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
  public:
    enum class State : std::int32_t { Normal, Highlighted, Pressed, Disabled };
    struct ColorBlock {
        Color normal{1, 1, 1, 1};
        Color highlighted{0.96f, 0.96f, 0.96f, 1};
        Color pressed{0.78f, 0.78f, 0.78f, 1};
        Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    };

    bool Interactable() const { return m_Interactable; }
    void SetInteractable(bool v);
    // Interactable here and in every canvas group above.
    bool IsInteractable();
    bool IsPressed();
    Graphic* TargetGraphic() const { return m_TargetGraphic.Get(); }
    void SetTargetGraphic(Graphic* g) { m_TargetGraphic = Ref<Graphic>(g); }
    const ColorBlock& Colors() const { return m_Colors; }
    void SetColors(const ColorBlock& c) { m_Colors = c; }
    State CurrentState();

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

  protected:
    void Awake() override;
    void OnDisable() override;
    void Update() override;
    void ApplyTransition();

    bool m_IsPointerDown = false;
    bool m_IsPointerInside = false;

  private:
    bool m_Interactable = true;
    Ref<Graphic> m_TargetGraphic;
    ColorBlock m_Colors;
};

}  // namespace engine
