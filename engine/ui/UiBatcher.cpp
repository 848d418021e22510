#include "engine/ui/UiBatcher.h"

#include "engine/render/UiDrawList.h"

namespace engine {

std::uint32_t UiBatcher::PackColor(Color c) {
    return c.ToRGBA8();
}

void UiBatcher::AddQuad(const Vec2 corners[4], engine::Rect uv, Color color,
                        const std::shared_ptr<Texture>& texture, engine::Rect clip) {
    // Nothing to draw when transparent or clipped away entirely (an empty clip would mean "no clip"
    // to the renderer).
    if (color.a <= 0.0f || clip.w <= 0 || clip.h <= 0) return;
    const Vec2 c[4] = {corners[1], corners[2], corners[3], corners[0]};
    const Vec2 uvs[4] = {{uv.x, uv.y}, {uv.x + uv.w, uv.y}, {uv.x + uv.w, uv.y + uv.h}, {uv.x, uv.y + uv.h}};
    m_List.AddQuad(texture, c, uvs, color.ToRGBA8(), clip);
}

}  // namespace engine
