#pragma once

#include "engine/core/Math.h"

#include <memory>
#include <string>

namespace engine {

class Texture;

// A named picture: a rect of a texture in pixels (top-left origin). Screens look sprites up by name.
class Sprite {
  public:
    Sprite(std::string name, std::shared_ptr<Texture> texture, engine::Rect rect);
    // The whole texture as one sprite.
    static std::shared_ptr<Sprite> FromTexture(std::string name, std::shared_ptr<Texture> texture);

    const std::string& Name() const { return m_Name; }
    const std::shared_ptr<Texture>& GetTexture() const { return m_Texture; }
    engine::Rect PixelRect() const { return m_Rect; }
    // The rect in texture coordinates 0..1 (u right, v down).
    engine::Rect UvRect() const;

  private:
    std::string m_Name;
    std::shared_ptr<Texture> m_Texture;
    engine::Rect m_Rect;
};

// The shared 1 x 1 white texture that flat colours draw with.
const std::shared_ptr<Texture>& WhiteTexture();

}  // namespace engine
