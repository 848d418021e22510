#include "engine/render/Texture.h"

namespace engine {

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba)
    : m_Width(width > 0 ? width : 1), m_Height(height > 0 ? height : 1), m_Rgba(std::move(rgba)) {
    m_Rgba.resize(static_cast<size_t>(m_Width) * static_cast<size_t>(m_Height) * 4, 0);
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::vector<std::uint8_t> rgba) {
    return std::make_shared<Texture>(width, height, std::move(rgba));
}

std::shared_ptr<Texture> Texture::White() {
    static std::shared_ptr<Texture> white = FromPixels(1, 1, {255, 255, 255, 255});
    return white;
}

}  // namespace engine
