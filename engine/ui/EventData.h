#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <vector>

namespace engine {

// One hit of a UI raycast: the graphic's object, top-most first in a result list.
struct RaycastResult {
    Ref<Object> gameObject;
    Vec2 screenPosition{};
    int depth = 0;  // drawing index; larger draws later (on top)
    bool IsValid() const { return static_cast<bool>(gameObject); }
    void Clear() { *this = RaycastResult{}; }
};

// What the input module knows about one pointer (a finger or the mouse) across frames. Object fields
// are weak, so an object destroyed mid-press simply reads null.
class PointerEventData {
  public:
    enum class InputButton : std::int32_t { Left, Right, Middle };

    int pointerId = 0;
    InputButton button = InputButton::Left;
    Vec2 position{};
    Vec2 delta{};
    Vec2 pressPosition{};
    Vec2 scrollDelta{};
    Ref<Object> pointerEnter;
    Ref<Object> pointerPress;     // the object that took pointer-down (or the click handler)
    Ref<Object> rawPointerPress;  // the object under the pointer at the press
    Ref<Object> lastPress;
    Ref<Object> pointerDrag;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    std::vector<Ref<Object>> hovered;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    float clickTime = 0;  // unscaled seconds

    // Sets the pressed object, remembering the one before it (the click count compares with it).
    void SetPointerPress(Object* o) {
        if (pointerPress.Get() == o) return;
        lastPress = pointerPress;
        pointerPress = Ref<Object>(o);
    }

    bool IsPointerMoving() const { return delta.x * delta.x + delta.y * delta.y > 0; }
    bool Used() const { return m_Used; }
    void Use() { m_Used = true; }
    void Reset() { m_Used = false; }

  private:
    bool m_Used = false;
};

}  // namespace engine
