#pragma once
// An RGBA8 picture in memory. Back ends upload it on first use and again whenever
// its version moves.
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Texture {
  public:
    Texture(int width, int height, std::vector<std::uint8_t> rgba);
    static std::shared_ptr<Texture> FromPixels(int width, int height, std::vector<std::uint8_t> rgba);
    static std::shared_ptr<Texture> White();  // shared 1 x 1 white pixel

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    const std::vector<std::uint8_t>& Pixels() const { return m_Rgba; }
    std::vector<std::uint8_t>& MutablePixels() {
        ++m_Version;
        return m_Rgba;
    }
    std::uint64_t Version() const { return m_Version; }
    void Touch() { ++m_Version; }
    // Back-end handle (a GL texture name), owned by the renderer.
    std::uint32_t m_Handle = 0;
    std::uint64_t m_UploadedVersion = ~0ull;

  private:
    int m_Width;
    int m_Height;
    std::vector<std::uint8_t> m_Rgba;
    std::uint64_t m_Version = 1;
};

}  // namespace engine
