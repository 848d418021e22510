#pragma once
// What the last frame drew, per camera: kept by both back ends so that headless tests can
// ask what is on screen.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Camera;
class Object;

struct RenderStats {
    struct CameraPass {
        const Camera* camera = nullptr;
        // Objects with at least one renderer that passed culling, in drawing order, once each.
        std::vector<const Object*> visible;
        int drawCalls = 0;
        std::size_t triangles = 0;
        bool blurred = false;
        float blurAlpha = 0;
        bool Sees(const Object* o) const;
    };
    std::uint64_t frame = 0;
    std::vector<CameraPass> cameras;  // in drawing order
    int uiCommands = 0;
    std::size_t uiTriangles = 0;

    const CameraPass* Find(const Camera* camera) const;
    int DrawCalls() const;
};

}  // namespace engine
