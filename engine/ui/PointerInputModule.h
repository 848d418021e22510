#pragma once

#include "engine/ui/BaseInputModule.h"

#include <map>

namespace engine {

struct Touch;

// The shared machinery of pointer-driven modules: per-pointer event data, raycasting, the press,
// release, move and drag steps. Modules decide which touches feed it.
class PointerInputModule : public BaseInputModule {
  public:
    static constexpr int kMouseLeftId = -1;

    struct MouseButtonEventData {
        bool pressedThisFrame = false;
        bool releasedThisFrame = false;
        PointerEventData* buttonData = nullptr;
    };

    std::string ToString() override;
    bool IsPointerOverGameObject(int pointerId) override;

  protected:
    // The pointer data of id; created when asked and missing (then returns true).
    bool GetPointerData(int id, PointerEventData*& data, bool create);
    void RemovePointerData(PointerEventData& data);
    // Event data of a touch with this frame's position, delta and raycast.
    PointerEventData& GetTouchPointerEventData(const Touch& touch, bool& pressed, bool& released);
    // The left mouse button's data and its press and release flags for this frame.
    MouseButtonEventData GetLeftMouseButtonData();

    // Press and release as a touch does them; the pointer's current raycast is the pointed object.
    void ProcessTouchPress(PointerEventData& e, bool pressed, bool released);
    void ProcessMove(PointerEventData& e);
    void ProcessDrag(PointerEventData& e);
    void DeselectIfSelectionChanged(Object* currentOverGo);
    void ClearSelection();

    void Raycast(PointerEventData& e);

    std::map<int, PointerEventData> m_PointerData;
};

}  // namespace engine
