#pragma once
// Screen-space quads of the UI for one frame, in drawing order. The UI fills it;
// the renderer draws it over the 3D view.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

struct UiVertex {
    float x, y;  // pixels from the top left
    float u, v;
    std::uint32_t rgba;  // Color::ToRGBA8
};

struct UiDrawCmd {
    std::shared_ptr<Texture> texture;
    Rect clip;  // pixels from the top left; w or h <= 0: no clipping
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

class UiDrawList {
  public:
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<UiDrawCmd> cmds;

    void Clear() {
        vertices.clear();
        indices.clear();
        cmds.clear();
    }
    // A quad with corners in the order top-left, top-right, bottom-right, bottom-left.
    void AddQuad(const std::shared_ptr<Texture>& texture, const Vec2 corners[4], const Vec2 uvs[4],
                 std::uint32_t rgba, Rect clip = {});
    // The list of the frame being built.
    static UiDrawList& Frame();
};

}  // namespace engine
