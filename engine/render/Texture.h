#pragma once
// An RGBA8 picture in memory. Back ends upload it on first use and again whenever
// its version moves. A painted texture makes its pixels only when they are first read, so
// pictures of windows that never open cost neither the time to draw them nor their memory.
// Pixels that can be made again (a painted texture nobody has changed by hand, a picture
// compiled in from content/) may be dropped once a back end holds its own copy; the next read
// makes them again.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

class Texture : public std::enable_shared_from_this<Texture> {
  public:
    enum class Filter : std::int32_t { Point, Bilinear };
    enum class Wrap : std::int32_t { Clamp, Repeat };

    Texture(int width, int height, std::vector<std::uint8_t> rgba);
    static std::shared_ptr<Texture> FromPixels(int width, int height, std::vector<std::uint8_t> rgba);
    // Fills rgba (width x height x 4 bytes, zeroed) with the picture.
    using Painter = std::function<void(std::vector<std::uint8_t>& rgba)>;
    // A picture of a known size whose pixels the painter makes on their first read.
    static std::shared_ptr<Texture> Painted(int width, int height, Painter painter);
    static std::shared_ptr<Texture> White();  // shared 1 x 1 white pixel
    // Decodes a PNG held in memory; null when it is not a readable picture.
    static std::shared_ptr<Texture> FromPng(std::span<const std::uint8_t> png);
    // A PNG compiled in from content/ by its path ("sprites/x.png"); null when missing or bad.
    static std::shared_ptr<Texture> FromContent(std::string_view path);

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    // Rows top to bottom; a mesh's uv (0, 0) is the bottom left of the picture.
    const std::vector<std::uint8_t>& Pixels() const {
        if (!m_HasPixels) Paint();
        return m_Rgba;
    }
    // Pixels changed by hand can no longer be made again, so they are kept from then on.
    std::vector<std::uint8_t>& MutablePixels() {
        if (!m_HasPixels) Paint();
        m_Painter.reset();
        ++m_Version;
        return m_Rgba;
    }
    // Whether the pixels are in memory (a painted texture before its first read has none).
    bool IsPainted() const { return m_HasPixels; }
    // Frees the pixels when they can be made again; false when they are kept (no source, or
    // changed by hand). The version does not move: the picture is the same.
    bool ReleasePixels() const;
    std::uint32_t GetPixel(int x, int y) const;  // Color::ToRGBA8 layout; 0 outside
    void SetPixel(int x, int y, std::uint32_t rgba);
    std::uint64_t Version() const { return m_Version; }
    void Touch() { ++m_Version; }
    // Unique for the life of the program (back ends key their uploads by it).
    std::uint64_t Id() const { return m_Id; }

    Filter GetFilter() const { return m_Filter; }
    void SetFilter(Filter f) {
        m_Filter = f;
        ++m_Version;
    }
    Wrap GetWrap() const { return m_Wrap; }
    void SetWrap(Wrap w) {
        m_Wrap = w;
        ++m_Version;
    }

    // Back-end handle (a GL texture name), owned by the renderer.
    std::uint32_t m_Handle = 0;
    std::uint64_t m_UploadedVersion = ~0ull;

  private:
    void Paint() const;

    int m_Width;
    int m_Height;
    mutable std::vector<std::uint8_t> m_Rgba;
    // What makes the pixels again; null for pixels given as they are.
    std::shared_ptr<const Painter> m_Painter;
    mutable bool m_HasPixels = true;
    std::uint64_t m_Version = 1;
    std::uint64_t m_Id;
    Filter m_Filter = Filter::Bilinear;
    Wrap m_Wrap = Wrap::Clamp;
};

}  // namespace engine
