#include "content/scenes/SkyCamera.h"

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "world/camera/CParentCameraCopy.h"

namespace SkyCamera {

engine::Object* Build(engine::Camera& mapCamera) {
    engine::Object* object = engine::Object::Create("SkyCamera", &mapCamera.GetObject());
    auto* camera = object->AddComponent<engine::Camera>();
    // Past the dome wherever the map camera stands inside it.
    camera->SetClipPlanes(1.0f, 400.0f);
    camera->SetCullingMask(1u << LAYER);
    camera->SetBackgroundColor(mapCamera.BackgroundColor());
    camera->SetDepth(mapCamera.Depth() - 1.0f);
    // Zooms and the event sequences' field-of-view tweens act on the map camera; the sky
    // follows them so the horizon stays where the world meets it.
    object->AddComponent<CParentCameraCopy>()->m_ParentCamera = engine::Ref<engine::Camera>(&mapCamera);
    mapCamera.SetCullingMask(mapCamera.CullingMask() & ~(1u << LAYER));
    mapCamera.SetClearFlags(engine::Camera::ClearFlags::Depth);
    return object;
}

}  // namespace SkyCamera
