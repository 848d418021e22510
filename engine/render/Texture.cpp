/*
 * Manages a picture whose pixels may be absent and made on demand. m_HasPixels tells whether the
 * buffer is filled, and m_Painter whether it can be filled again. Reads call Paint when the buffer
 * is missing, ReleasePixels empties it only if a painter remains, and a write through SetPixel
 * drops the painter so that the edit is not lost to a later repaint.
 */
#include "engine/render/Texture.h"

#include "engine/core/Content.h"
#include "engine/render/PngCodec.h"

namespace engine {
namespace {
std::uint64_t NextTextureId() {
    static std::uint64_t next = 1;
    return next++;
}
}  // namespace

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba)
    : m_Width(width > 0 ? width : 1),
      m_Height(height > 0 ? height : 1),
      m_Rgba(std::move(rgba)),
      m_Id(NextTextureId()) {
    // Missing bytes become zero and surplus ones are cut, so the buffer fits the size that
    // GetPixel and SetPixel index by.
    m_Rgba.resize(static_cast<size_t>(m_Width) * static_cast<size_t>(m_Height) * 4, 0);
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::vector<std::uint8_t> rgba) {
    return std::make_shared<Texture>(width, height, std::move(rgba));
}

std::shared_ptr<Texture> Texture::Painted(int width, int height, Painter painter) {
    // Constructed as 1 x 1 and given its real size afterwards, which avoids allocating the full
    // buffer here; a 1024 x 1024 picture would take 4 MB.
    auto texture = std::make_shared<Texture>(0, 0, std::vector<std::uint8_t>{});
    texture->m_Width = width > 0 ? width : 1;
    texture->m_Height = height > 0 ? height : 1;
    texture->m_Rgba.clear();
    // clear() alone keeps the capacity; this asks for the memory back.
    texture->m_Rgba.shrink_to_fit();
    texture->m_Painter = std::make_shared<const Painter>(std::move(painter));
    texture->m_HasPixels = false;
    return texture;
}

void Texture::Paint() const {
    // Marked first, so a painter that reads its own texture sees zeros and cannot recurse.
    m_HasPixels = true;
    m_Rgba.assign(static_cast<size_t>(m_Width) * static_cast<size_t>(m_Height) * 4, 0);
    // The local pointer keeps the painter alive while it runs, even if it writes to this texture
    // and so resets m_Painter.
    if (const std::shared_ptr<const Painter> painter = m_Painter; painter && *painter) (*painter)(m_Rgba);
    // A painter gets the vector itself and may resize it, so the expected length is restored.
    m_Rgba.resize(static_cast<size_t>(m_Width) * static_cast<size_t>(m_Height) * 4, 0);
}

bool Texture::ReleasePixels() const {
    if (!m_Painter || !m_HasPixels) return false;
    m_Rgba.clear();
    m_Rgba.shrink_to_fit();
    m_HasPixels = false;
    return true;
}

std::shared_ptr<Texture> Texture::White() {
    static std::shared_ptr<Texture> white = FromPixels(1, 1, {255, 255, 255, 255});
    return white;
}

std::shared_ptr<Texture> Texture::FromPng(std::span<const std::uint8_t> png) {
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;
    if (!PngCodec::Decode(png, w, h, rgba)) return nullptr;
    return FromPixels(w, h, std::move(rgba));
}

std::shared_ptr<Texture> Texture::FromContent(std::string_view path) {
    const auto bytes = Content::Find(path);
    if (!bytes) return nullptr;
    // Decoded once right away, so that a bad picture is reported as null here and the size is
    // known.
    auto texture = FromPng(*bytes);
    if (!texture) return nullptr;
    // The compiled-in bytes live as long as the program, so the picture can be decoded again.
    texture->m_Painter = std::make_shared<const Painter>([png = *bytes](std::vector<std::uint8_t>& rgba) {
        int w = 0, h = 0;
        std::vector<std::uint8_t> decoded;
        // On failure or a different size the buffer keeps the zeros that Paint put there.
        if (PngCodec::Decode(png, w, h, decoded) && decoded.size() == rgba.size()) rgba = std::move(decoded);
    });
    return texture;
}

std::uint32_t Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_Width || y >= m_Height) return 0;
    if (!m_HasPixels) Paint();
    const size_t o = (static_cast<size_t>(y) * m_Width + x) * 4;
    // Red lands in the lowest byte: the bytes 255, 0, 0, 255 give 0xff0000ff. Alpha is cast first
    // because a promoted int shifted by 24 could reach the sign bit.
    return m_Rgba[o] | (m_Rgba[o + 1] << 8) | (m_Rgba[o + 2] << 16) |
           (static_cast<std::uint32_t>(m_Rgba[o + 3]) << 24);
}

void Texture::SetPixel(int x, int y, std::uint32_t c) {
    if (x < 0 || y < 0 || x >= m_Width || y >= m_Height) return;
    // The painter has to run before it is dropped, or the pixels around the edited one would be
    // missing.
    if (!m_HasPixels) Paint();
    m_Painter.reset();
    const size_t o = (static_cast<size_t>(y) * m_Width + x) * 4;
    m_Rgba[o] = c & 0xff;
    m_Rgba[o + 1] = (c >> 8) & 0xff;
    m_Rgba[o + 2] = (c >> 16) & 0xff;
    m_Rgba[o + 3] = (c >> 24) & 0xff;
    // Tells back ends that their uploaded copy is out of date.
    ++m_Version;
}

}  // namespace engine
