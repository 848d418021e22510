/*
 * Turns a sprite and a layout rect into one textured quad for the batcher. The sprite's pixel rect
 * becomes uv, the layout rect is shrunk to the sprite's aspect if asked, and then rect and uv are
 * cut by the fill amount. Aspect has to come before fill, so that the fill runs along the visible
 * picture and not the margin beside it.
 */
#include "engine/ui/Image.h"

#include "engine/render/Sprite.h"
#include "engine/ui/Affine2.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBatcher.h"

namespace engine {

engine::Rect Image::SpriteUv() const {
    if (!m_Sprite || !m_Sprite->texture || m_Sprite->texture->Width() <= 0 ||
        m_Sprite->texture->Height() <= 0)
        return {0, 0, 1, 1};
    const float w = static_cast<float>(m_Sprite->texture->Width());
    const float h = static_cast<float>(m_Sprite->texture->Height());
    const engine::Rect r = m_Sprite->rect;
    if (r.w <= 0 || r.h <= 0) return {0, 0, 1, 1};  // no rect: the whole texture
    // A 64x32 sprite rect at (128, 0) in a 256x256 texture gives {0.5, 0, 0.25, 0.125}.
    return {r.x / w, r.y / h, r.w / w, r.h / h};
}

void Image::Populate(UiBatcher& batcher, const Affine2& m, const engine::Rect& localRect, Color colorScale,
                     engine::Rect clip) {
    engine::Rect r = localRect;
    engine::Rect uv = SpriteUv();
    if (m_PreserveAspect && m_Sprite && m_Sprite->rect.h > 0 && r.h > 0) {
        const float spriteAspect = m_Sprite->rect.w / m_Sprite->rect.h;
        // A square sprite in a 200x100 rect: 2 > 1, so the width drops to 100 and x moves in by
        // 50.
        if (r.w / r.h > spriteAspect) {
            const float w = r.h * spriteAspect;
            r.x += (r.w - w) * 0.5f, r.w = w;
        } else {
            const float h = r.w / spriteAspect;
            r.y += (r.h - h) * 0.5f, r.h = h;
        }
    }
    if (m_Type == Type::Filled) {
        const float f = m_FillAmount;
        if (f <= 0) return;
        if (m_FillMethod == FillMethod::Horizontal) {
            if (m_FillOrigin == 1) {
                r.x += r.w * (1 - f), uv.x += uv.w * (1 - f);
            }
            r.w *= f, uv.w *= f;
        } else {
            // Rect y grows up, texture v grows down: the bottom of the rect is the bottom of the sprite.
            if (m_FillOrigin == 1) {
                r.y += r.h * (1 - f);
            } else {
                // With a fill of 0.25 from the bottom, v skips the upper 0.75 of the sprite.
                uv.y += uv.h * (1 - f);
            }
            r.h *= f, uv.h *= f;
        }
    }
    const Vec2 corners[4] = {m.Apply({r.x, r.y}), m.Apply({r.x, r.y + r.h}), m.Apply({r.x + r.w, r.y + r.h}),
                             m.Apply({r.x + r.w, r.y})};
    const std::shared_ptr<Texture> tex = m_Sprite && m_Sprite->texture ? m_Sprite->texture : Texture::White();
    batcher.AddQuad(corners, uv, FinalColor(colorScale), tex, clip);
}

}  // namespace engine
