#pragma once
// The camera of the screen layer: it draws the title menu's and the landmark window's
// canvases and the tap bursts, and turns tap points into points of its space.
#include "engine/core/Ref.h"
#include "foundation/lib/Singleton.h"

namespace engine {
class Camera;
class Canvas;
}  // namespace engine

class CUICamera : public lib::Singleton<CUICamera> {
  public:
    // The camera on the same object, taken when created.
    engine::Ref<engine::Camera> m_UICamera;

    engine::Camera* UICamera() const;

    // Has canvas draw with the bound UI camera. Without one the canvas stays a screen overlay,
    // which looks the same on a full screen, and a line says so.
    static void DrawCanvas(engine::Canvas& canvas);

  protected:
    void Awake() override;
    void OnDestroy() override;
};
