/*
 * Holds the screen layer's camera as a singleton and binds canvases to it on request. DrawCanvas
 * is static and can be called before the camera exists; the canvas then becomes an overlay. It is
 * not remembered, so a camera loaded later takes it over only through another call.
 */
#include "world/camera/CUICamera.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

void CUICamera::Awake() {
    SetupSingleton();
    m_UICamera = engine::Ref<engine::Camera>(GetObject().GetComponent<engine::Camera>());
}

void CUICamera::OnDestroy() {
    // The screen layer can be loaded again; its new camera binds then.
    if (Instance() == this) ClearSingleton();
}

engine::Camera* CUICamera::UICamera() const {
    return m_UICamera.Get();
}

void CUICamera::DrawCanvas(engine::Canvas& canvas) {
    const CUICamera* ui = Instance();
    engine::Camera* camera = ui != nullptr ? ui->UICamera() : nullptr;
    if (camera == nullptr) {
        engine::Log::Info("CUICamera: no UI camera loaded, " + canvas.GetObject().Name() +
                          " draws as a screen overlay");
        canvas.SetRenderMode(engine::Canvas::RenderMode::ScreenSpaceOverlay);
        return;
    }
    canvas.SetRenderMode(engine::Canvas::RenderMode::ScreenSpaceCamera);
    canvas.SetWorldCamera(camera);
}
