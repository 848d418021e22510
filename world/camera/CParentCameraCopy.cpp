#include "world/camera/CParentCameraCopy.h"

#include "engine/core/Object.h"
#include "engine/render/Camera.h"

void CParentCameraCopy::Awake() {
    m_Camera = engine::Ref<engine::Camera>(GetObject().GetComponent<engine::Camera>());
}

void CParentCameraCopy::LateUpdate() {
    // Late, so zooms and tweens of this frame are already on the parent.
    const engine::Camera* parent = m_ParentCamera.Get();
    engine::Camera* camera = m_Camera.Get();
    if (parent == nullptr || camera == nullptr) return;
    camera->SetFieldOfView(parent->FieldOfView());
}
