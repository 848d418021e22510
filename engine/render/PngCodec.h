#pragma once
// PNG reading and writing for textures and screenshots.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

class PngCodec {
  public:
    // Largest side accepted when decoding; bigger pictures are refused, not allocated.
    static constexpr int kMaxSide = 8192;

    // RGBA8 rows top to bottom; false when the data is not a readable PNG.
    static bool Decode(std::span<const std::uint8_t> png, int& width, int& height,
                       std::vector<std::uint8_t>& rgba);
    static bool Encode(int width, int height, std::span<const std::uint8_t> rgba,
                       std::vector<std::uint8_t>& png);
    // Encodes and writes the file atomically; false when either step fails.
    static bool Write(const std::string& path, int width, int height, std::span<const std::uint8_t> rgba);
};

}  // namespace engine
