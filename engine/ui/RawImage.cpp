/*
 * Sends the batcher one quad made from the layout rect's transformed corners. The uv rect goes
 * along unchanged and unclamped, and the colour is multiplied by the tint and group alpha.
 */
#include "engine/ui/RawImage.h"

#include "engine/render/Texture.h"
#include "engine/ui/Affine2.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBatcher.h"

namespace engine {

void RawImage::Populate(UiBatcher& batcher, const Affine2& m, const engine::Rect& r, Color colorScale,
                        engine::Rect clip) {
    const Vec2 corners[4] = {m.Apply({r.x, r.y}), m.Apply({r.x, r.y + r.h}), m.Apply({r.x + r.w, r.y + r.h}),
                             m.Apply({r.x + r.w, r.y})};
    batcher.AddQuad(corners, m_UvRect, FinalColor(colorScale), m_Texture ? m_Texture : Texture::White(),
                    clip);
}

}  // namespace engine
