/*
 * Makes a 32 by 32 white dot whose alpha falls off with distance from its middle, and keeps the
 * result in a function-local map, so a later call with the same float returns the same texture.
 */
#include "content/sprites/SoftDot.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/render/Texture.h"

namespace sprites {

std::shared_ptr<engine::Texture> SoftDot(const float sharpness) {
    static std::map<float, std::shared_ptr<engine::Texture>> made;
    std::shared_ptr<engine::Texture>& texture = made[sharpness];
    if (texture) return texture;
    constexpr int SIZE = 32;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(SIZE * SIZE * 4), 255);
    for (int y = 0; y < SIZE; ++y) {
        for (int x = 0; x < SIZE; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / SIZE * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / SIZE * 2.0f - 1.0f;
            // With sharpness 2, distance 0.5 gives exactly 1, so the inner half is solid; corners
            // lie beyond 1 and clamp to 0.
            const float a = std::clamp((1.0f - std::sqrt(dx * dx + dy * dy)) * sharpness, 0.0f, 1.0f);
            rgba[static_cast<std::size_t>((y * SIZE + x) * 4 + 3)] = static_cast<std::uint8_t>(a * 255.0f);
        }
    }
    texture = engine::Texture::FromPixels(SIZE, SIZE, std::move(rgba));
    return texture;
}

}  // namespace sprites
