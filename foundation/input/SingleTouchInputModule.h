#pragma once
// The UI's input module for a one-finger game: only the first finger that touches drives
// the controls, until every finger has lifted; without a touch screen the mouse does.
#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/PointerInputModule.h"

class SingleTouchInputModule : public engine::PointerInputModule {
  public:
    engine::Vec2 m_LastMousePosition{};
    engine::Vec2 m_MousePosition{};
    bool m_ForceModuleActive = false;  // activate even without a touch screen
    bool m_bFinger = false;            // a finger is being followed
    std::int32_t m_FingerId = 0;

    std::string ToString() override;
    void Process() override;
    bool ShouldActivateModule() override;
    void DeactivateModule() override;
    void UpdateModule() override;
    bool IsModuleSupported() override;

    bool forceModuleActive() const { return m_ForceModuleActive; }
    void forceModuleActive(bool value) { m_ForceModuleActive = value; }
    // The older name of forceModuleActive.
    bool allowActivationOnStandalone() const { return m_ForceModuleActive; }
    void allowActivationOnStandalone(bool value) { m_ForceModuleActive = value; }
    int touchCount() const { return 1; }

  private:
    void FakeTouches();
};
