#pragma once

#include "engine/core/Component.h"

namespace engine {

class Object;

// Fades and gates a whole subtree: alpha multiplies down the hierarchy; a group that blocks no
// raycasts lets taps pass to what lies behind; a non-interactable group disables its controls. A group
// that ignores parent groups stops the walk up.
class CanvasGroup final : public Component {
  public:
    float Alpha() const { return m_Alpha; }
    void SetAlpha(float a) { SetDrawn(m_Alpha, a < 0 ? 0.0f : (a > 1 ? 1.0f : a)); }
    bool BlocksRaycasts() const { return m_BlocksRaycasts; }
    void SetBlocksRaycasts(bool v) { m_BlocksRaycasts = v; }
    bool Interactable() const { return m_Interactable; }
    void SetInteractable(bool v) { m_Interactable = v; }
    bool IgnoreParentGroups() const { return m_IgnoreParentGroups; }
    void SetIgnoreParentGroups(bool v) { SetDrawn(m_IgnoreParentGroups, v); }

    // The combined effect of the enabled groups on o and above it.
    static float AlphaAt(Object& o);
    static bool BlocksRaycastsAt(Object& o);
    static bool InteractableAt(Object& o);

  private:
    float m_Alpha = 1.0f;
    bool m_BlocksRaycasts = true;
    bool m_Interactable = true;
    bool m_IgnoreParentGroups = false;
};

}  // namespace engine
