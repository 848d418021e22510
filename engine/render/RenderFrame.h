#pragma once
// The part of drawing shared by the back ends: which cameras draw, which renderers each
// camera sees, and in what order their draw items go.
#include <vector>

#include "engine/render/RenderStats.h"
#include "engine/render/Renderable.h"

namespace engine {

class Camera;

struct CameraView {
    Camera* camera = nullptr;
    std::vector<DrawItem> items;  // in drawing order
    RenderStats::CameraPass pass;
};

class RenderFrame {
  public:
    // Refreshes the bend point, then culls and sorts for every active camera in depth order.
    static std::vector<CameraView> Build();
    // One camera's view (visible renderers, sorted draw items, counts).
    static CameraView BuildCamera(Camera& camera);
    // Whether a renderer would be drawn by the camera (active, layer, bent bounds in the view).
    static bool IsVisible(const Camera& camera, const Renderable& renderer);
};

}  // namespace engine
