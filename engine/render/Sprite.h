#pragma once

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string>

namespace engine {

// A rectangle of a texture drawn at a world size of its pixels / pixelsPerUnit.
struct Sprite {
    std::shared_ptr<Texture> texture;
    Rect rect{0, 0, 0, 0};      // pixels, origin at the texture's top left
    Vec2 pivot{0.5f, 0.5f};     // 0..1 of the rect, (0, 0) at its bottom left
    float pixelsPerUnit = 100;  // pixels per world unit
    std::string name;

    // The whole texture as one sprite; null without a texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, float pixelsPerUnit = 100,
                                          Vec2 pivot = {0.5f, 0.5f});
    Vec2 WorldSize() const;
};

}  // namespace engine
