#pragma once
// Pictures drawn in code pixel by pixel: the windows', menus' and HUD's art all paint through
// here, so every picture rounds its colours to bytes the same way.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace pixelart {

// A colour component of 0..1 as a byte, rounded.
inline std::uint8_t Byte(const float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// A width x height sprite; colourAt(x, y) gives the pixel of column x in the picture's row y.
template <class F>
std::shared_ptr<engine::Sprite> Paint(const int width, const int height, F colourAt, std::string name = {}) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const engine::Color c = colourAt(x, y);
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                     static_cast<std::size_t>(x)) *
                                    4u];
            p[0] = Byte(c.r);
            p[1] = Byte(c.g);
            p[2] = Byte(c.b);
            p[3] = Byte(c.a);
        }
    }
    auto sprite = engine::Sprite::Create(engine::Texture::FromPixels(width, height, std::move(rgba)));
    if (!name.empty()) sprite->name = std::move(name);
    return sprite;
}

}  // namespace pixelart
