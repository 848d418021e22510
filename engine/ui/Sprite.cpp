/*
 * Pairs a shared texture with a pixel rect and converts that rect to texture coordinates.
 */
#include "engine/ui/Sprite.h"

#include "engine/render/Texture.h"

namespace engine {

Sprite::Sprite(std::string name, std::shared_ptr<Texture> texture, engine::Rect rect)
    : m_Name(std::move(name)), m_Texture(std::move(texture)), m_Rect(rect) {}

std::shared_ptr<Sprite> Sprite::FromTexture(std::string name, std::shared_ptr<Texture> texture) {
    // Measured before texture is moved from; a null texture gives a 1 x 1 rect.
    const engine::Rect r{0, 0, texture ? static_cast<float>(texture->Width()) : 1.0f,
                         texture ? static_cast<float>(texture->Height()) : 1.0f};
    return std::make_shared<Sprite>(std::move(name), std::move(texture), r);
}

engine::Rect Sprite::UvRect() const {
    // Falls back to the full range rather than divide by zero.
    if (!m_Texture || m_Texture->Width() <= 0 || m_Texture->Height() <= 0) return {0, 0, 1, 1};
    const float w = static_cast<float>(m_Texture->Width()), h = static_cast<float>(m_Texture->Height());
    return {m_Rect.x / w, m_Rect.y / h, m_Rect.w / w, m_Rect.h / h};
}

const std::shared_ptr<Texture>& WhiteTexture() {
    // Created on the first call, then shared by later ones.
    static const std::shared_ptr<Texture> white = Texture::White();
    return white;
}

}  // namespace engine
