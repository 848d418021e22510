/*
 * Appends UI quads to common vertex and index arrays and merges neighbours with equal texture and
 * clip into one draw command. Only the last command is ever extended, so quads keep their drawing
 * order and later ones cover earlier ones.
 */
#include "engine/render/UiDrawList.h"

namespace engine {

void UiDrawList::AddQuad(const std::shared_ptr<Texture>& texture, const Vec2 corners[4], const Vec2 uvs[4],
                         std::uint32_t rgba, Rect clip) {
    const auto base = static_cast<std::uint32_t>(vertices.size());
    for (int i = 0; i < 4; ++i)
        vertices.push_back({corners[i].x, corners[i].y, uvs[i].x, uvs[i].y, rgba});
    // The conditional yields a temporary pointer, which this reference keeps alive until the call
    // ends.
    const std::shared_ptr<Texture>& tex = texture ? texture : Texture::White();
    if (cmds.empty() || cmds.back().texture != tex || !(cmds.back().clip == clip)) {
        cmds.push_back({tex, clip, static_cast<std::uint32_t>(indices.size()), 0});
    }
    // The second quad has base 4 and adds 4, 5, 6, 4, 6, 7.
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
        indices.push_back(base + i);
    cmds.back().indexCount += 6;
}

UiDrawList& UiDrawList::Frame() {
    static UiDrawList list;
    return list;
}

}  // namespace engine
