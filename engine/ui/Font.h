#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Texture;

// A TrueType font rasterised on demand into a shared glyph atlas (white glyphs with coverage in alpha,
// so vertex colours tint them). One atlas page set per font; glyphs are cached per pixel size.
class Font {
  public:
    struct Glyph {
        std::shared_ptr<Texture> page;
        engine::Rect uv;    // texture coordinates of the bitmap
        float offsetX = 0;  // bitmap left edge relative to the pen, pixels
        float width = 0;    // bitmap size, pixels
        float height = 0;   // (the bitmap's top is the line's top)
        float advance = 0;  // pen advance, pixels
    };

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The game's font: the Japanese font fontconfig finds (IPAex Gothic when installed). Null when no
    // font can be opened; text then draws nothing.
    static std::shared_ptr<Font> Default();
    static std::shared_ptr<Font> FromFile(const std::string& path);
    // The file fontconfig matches for a pattern such as ":lang=ja"; empty when none.
    static std::string FindFile(const std::string& pattern);

    const std::string& Path() const { return m_Path; }
    // Null for a code point the font cannot draw at that size.
    const Glyph* GetGlyph(char32_t ch, int pixelSize);
    bool HasGlyph(char32_t ch);
    float LineHeight(int pixelSize);
    float Kerning(char32_t left, char32_t right, int pixelSize);
    // The atlas pages made so far (for tests and the renderer's warm-up).
    const std::vector<std::shared_ptr<Texture>>& Pages() const { return m_Pages; }

  private:
    explicit Font(std::string path);
    struct Face;
    Face* FaceFor(int pixelSize);
    bool Pack(int w, int h, int& x, int& y, std::shared_ptr<Texture>& page);

    std::string m_Path;
    // One face serves every size, switched as a size is asked for: a face per size would read
    // the font file and keep its tables and glyph cache once for each size.
    std::unique_ptr<Face> m_Face;
    std::map<int, float> m_LineHeights;
    std::map<std::pair<int, char32_t>, Glyph> m_Glyphs;
    // Kerning by size and pair: every text is laid out every frame, and the font library
    // reads the face for each pair it is asked.
    std::unordered_map<std::uint64_t, float> m_Kerning;
    std::vector<std::shared_ptr<Texture>> m_Pages;
    int m_ShelfX = 0, m_ShelfY = 0, m_ShelfH = 0;
};

// Decodes UTF-8; malformed bytes become U+FFFD so a bad string cannot read past its end.
std::u32string DecodeUtf8(std::string_view s);

}  // namespace engine
