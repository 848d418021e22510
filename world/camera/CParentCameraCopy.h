#pragma once
// On a second camera that rides under another: keeps its field of view on the other's, so
// both see the same frame while the view zooms.
#include "engine/core/Ref.h"
#include "engine/core/Component.h"

namespace engine {
class Camera;
}

class CParentCameraCopy : public engine::Component {
  public:
    // Scene-set: the camera to follow.
    engine::Ref<engine::Camera> m_ParentCamera;
    // The camera on the same object, taken when created.
    engine::Ref<engine::Camera> m_Camera;

  protected:
    void Awake() override;
    void LateUpdate() override;
};
