#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <memory>

namespace engine {

class Texture;
class UiDrawList;

// Appends screen-space quads to a draw list, merging consecutive quads that share a texture and a
// clip rect into one command.
class UiBatcher {
  public:
    explicit UiBatcher(UiDrawList& list) : m_List(list) {}

    // corners: bottom-left, top-left, top-right, bottom-right in screen pixels; uv: u, v, w, h with v
    // growing downward, so the top-left corner takes (u, v).
    void AddQuad(const Vec2 corners[4], engine::Rect uv, Color color, const std::shared_ptr<Texture>& texture,
                 engine::Rect clip);

    static std::uint32_t PackColor(Color c);

  private:
    UiDrawList& m_List;
};

}  // namespace engine
