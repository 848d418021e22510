/*
 * Turns PNG bytes in memory into RGBA8 pixels and back with the stb codecs, compiled here without
 * their file access. Decoding applies the size limit to the header before unpacking. Encoding
 * gathers the codec's output in a vector through a callback, and Write hands that vector to Files.
 */
#include "engine/render/PngCodec.h"

#include <climits>

#include "engine/platform/Files.h"

// Private copies of the codecs, so no other library's copy can clash with ours.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#include <stb_image.h>
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {
namespace {
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* p = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), p, p + size);
}
}  // namespace

bool PngCodec::Decode(std::span<const std::uint8_t> png, int& width, int& height,
                      std::vector<std::uint8_t>& rgba) {
    // stb takes the length as an int, so a span beyond INT_MAX could not be passed on whole.
    if (png.empty() || png.size() > static_cast<size_t>(INT_MAX)) return false;
    int w = 0, h = 0, n = 0;
    const int len = static_cast<int>(png.size());
    // Check the header's size before anything is allocated for the pixels.
    if (!stbi_info_from_memory(png.data(), len, &w, &h, &n) || w <= 0 || h <= 0 || w > kMaxSide ||
        h > kMaxSide)
        return false;
    // The 4 makes stb expand grey or RGB pictures to RGBA; n still receives the file's own channel
    // count.
    stbi_uc* data = stbi_load_from_memory(png.data(), len, &w, &h, &n, 4);
    if (!data) return false;
    // Outputs are set only from here on, so a failed decode leaves the caller's size and pixels as
    // they were.
    width = w;
    height = h;
    rgba.assign(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    return true;
}

bool PngCodec::Encode(int width, int height, std::span<const std::uint8_t> rgba,
                      std::vector<std::uint8_t>& png) {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) return false;
    // AppendBytes only adds at the end, so old content would otherwise stand in front of the new
    // picture.
    png.clear();
    return stbi_write_png_to_func(AppendBytes, &png, width, height, 4, rgba.data(), width * 4) != 0;
}

bool PngCodec::Write(const std::string& path, int width, int height, std::span<const std::uint8_t> rgba) {
    std::vector<std::uint8_t> png;
    if (!Encode(width, height, rgba, png)) return false;
    return Files::WriteAtomic(path, png);
}

}  // namespace engine
