#pragma once
// The marker over a rail switch point, with a tap collider that follows the bent world.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "world/camera/CCurvedColliderObject.h"

namespace engine {
class Object;
}

class CPointPopupSprite : public engine::Component {
  public:
    engine::Ref<CCurvedColliderObject> m_CurvedColliderObject;
    // The visible marker.
    engine::Ref<engine::Object> m_PopupObject;

    // Places the marker over cell (x, y) and sets up num tap colliders toward rot degrees.
    void Setup(std::int32_t x, std::int32_t y, std::int32_t num, float rot, float radius);
    // Hidden when forced, else shown while the HUD's switch-point toggle is on.
    void UpdateDisplay(bool bForceOff);
    // The collider's cell.
    std::int32_t X() const;
    std::int32_t Y() const;
};
