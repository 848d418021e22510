#pragma once

#include "engine/core/Component.h"
#include "engine/ui/EventData.h"

#include <string>
#include <vector>

namespace engine {

class EventSystem;

// An input module turns device input into pointer events. The event system on the same object picks
// the first module that is supported and wants to activate, and calls Process on it every frame.
class BaseInputModule : public Component {
  public:
    virtual void Process() = 0;
    virtual bool ShouldActivateModule() { return IsActiveAndEnabled(); }
    virtual bool IsModuleSupported() { return true; }
    virtual void ActivateModule() {}
    virtual void DeactivateModule() {}
    virtual void UpdateModule() {}
    virtual std::string ToString() { return "BaseInputModule"; }
    // Whether the pointer (a finger id, or -1 for the mouse) is over a UI object.
    virtual bool IsPointerOverGameObject(int /*pointerId*/) { return false; }

  protected:
    EventSystem* GetEventSystem();
    static RaycastResult FindFirstRaycast(const std::vector<RaycastResult>& hits);
    // Sends exit to the objects the pointer left and enter to those it entered, up to their common
    // ancestor.
    void HandlePointerExitAndEnter(PointerEventData& e, Object* newEnterTarget);
};

}  // namespace engine
