/*
 * Makes a sprite over a full texture and turns its pixel rect into world units, using 100 pixels
 * per unit when the given value is not positive.
 */
#include "engine/render/Sprite.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, float pixelsPerUnit, Vec2 pivot) {
    if (!texture) return nullptr;
    auto s = std::make_shared<Sprite>();
    // Read before the pointer is moved away below.
    s->rect = {0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    s->texture = std::move(texture);
    s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    s->pivot = pivot;
    return s;
}

Vec2 Sprite::WorldSize() const {
    const float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    // A 64 x 32 pixel rect at 100 pixels per unit measures 0.64 x 0.32.
    return {rect.w / ppu, rect.h / ppu};
}

}  // namespace engine
