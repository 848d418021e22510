#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class BaseInputModule;
class Object;

// Routes input to the UI each frame through the first input module on its object that is supported
// and wants to activate. Taps reach the top-most raycast target and bubble up to its handlers.
class EventSystem : public Component {
  public:
    static EventSystem* Current();

    Object* CurrentSelectedGameObject() const { return m_Selected.Get(); }
    void SetSelectedGameObject(Object* o) { m_Selected = Ref<Object>(o); }
    BaseInputModule* CurrentInputModule() const { return m_CurrentModule.Get(); }
    float PixelDragThreshold() const { return m_DragThreshold; }
    void SetPixelDragThreshold(float px) { m_DragThreshold = px; }

    // Whether the pointer (finger id, or -1 for the mouse) is over a UI object, as of this frame.
    bool IsPointerOverGameObject(int pointerId = -1);

    // Runs one step of input handling; the engine calls it through Update, tests may call it directly.
    void Tick();

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    Ref<Object> m_Selected;
    Ref<BaseInputModule> m_CurrentModule;
    float m_DragThreshold = 10.0f;
    int m_LastTickFrame = -1;
};

}  // namespace engine
