#include "engine/ui/Image.h"

#include "engine/ui/Affine2.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiBatcher.h"

namespace engine {

void Image::Populate(UiBatcher& batcher, const Affine2& m, Color colorScale, engine::Rect clip) {
    RectTransform* rt = Rect();
    if (!rt) return;
    engine::Rect r = rt->GetRect();
    engine::Rect uv = m_Sprite ? m_Sprite->UvRect() : engine::Rect{0, 0, 1, 1};
    if (m_PreserveAspect && m_Sprite && m_Sprite->PixelRect().h > 0 && r.h > 0) {
        const float spriteAspect = m_Sprite->PixelRect().w / m_Sprite->PixelRect().h;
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
                uv.y += uv.h * (1 - f);
            }
            r.h *= f, uv.h *= f;
        }
    }
    const Vec2 corners[4] = {m.Apply({r.x, r.y}), m.Apply({r.x, r.y + r.h}), m.Apply({r.x + r.w, r.y + r.h}),
                             m.Apply({r.x + r.w, r.y})};
    const std::shared_ptr<Texture>& tex =
        m_Sprite && m_Sprite->GetTexture() ? m_Sprite->GetTexture() : WhiteTexture();
    batcher.AddQuad(corners, uv, FinalColor(colorScale), tex, clip);
}

}  // namespace engine
