/*
 * Finds a font file through fontconfig, opens it with SDL_ttf and draws glyphs on demand into
 * shared texture pages. One face serves all sizes and is resized as needed, so code that measures
 * or renders at a size must get the face from FaceFor first. Line heights, kerning and glyphs are
 * cached by size, which spares most of that resizing. DecodeUtf8 turns text into the code points
 * these lookups take.
 */
#include "engine/ui/Font.h"

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstring>

namespace engine {

namespace {
constexpr int kPageSize = 1024;
// An empty pixel to the right of and below each glyph keeps filtered sampling from picking up its
// neighbour.
constexpr int kPadding = 1;
constexpr int kMaxPixelSize = 512;

bool EnsureTtf() {
    // The outcome is kept, so a failed start is not tried again.
    static const bool ok = TTF_WasInit() || TTF_Init() == 0;
    return ok;
}
}  // namespace

struct Font::Face {
    TTF_Font* font = nullptr;
    int size = 0;
    ~Face() {
        if (font) TTF_CloseFont(font);
    }
};

Font::Font(std::string path) : m_Path(std::move(path)) {}
// Defined here, where Face is a complete type, because destroying m_Face needs its destructor.
Font::~Font() = default;

std::string Font::FindFile(const std::string& pattern) {
    std::string out;
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return out;
    if (FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()))) {
        FcConfigSubstitute(config, pat, FcMatchPattern);
        FcDefaultSubstitute(pat);
        FcResult result = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(config, pat, &result)) {
            FcChar8* file = nullptr;
            if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
                // The string belongs to the match pattern, so it is copied before the pattern is
                // destroyed.
                out = reinterpret_cast<const char*>(file);
            }
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pat);
    }
    FcConfigDestroy(config);
    return out;
}

std::shared_ptr<Font> Font::FromFile(const std::string& path) {
    if (path.empty() || !EnsureTtf()) return nullptr;
    std::shared_ptr<Font> font(new Font(path));
    // Opening at size 16 tests that the file is a usable font; later calls resize this same face.
    if (!font->FaceFor(16)) return nullptr;
    return font;
}

std::shared_ptr<Font> Font::Default() {
    // The search runs once, and a failure is remembered too: later calls return null without
    // looking or logging again.
    static const std::shared_ptr<Font> font = [] {
        // Prefer IPAex Gothic; any font that covers Japanese will do.
        for (const char* pattern : {"IPAexGothic:lang=ja", ":lang=ja"}) {
            if (auto f = FromFile(FindFile(pattern))) return f;
        }
        Log::Info("No Japanese font found through fontconfig; text will not be drawn");
        return std::shared_ptr<Font>();
    }();
    return font;
}

Font::Face* Font::FaceFor(int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    if (!m_Face) {
        auto face = std::make_unique<Face>();
        face->font = TTF_OpenFont(m_Path.c_str(), pixelSize);
        if (!face->font) return nullptr;
        TTF_SetFontHinting(face->font, TTF_HINTING_LIGHT);
        face->size = pixelSize;
        m_Face = std::move(face);
    } else if (m_Face->size != pixelSize) {
        // Resizing changes the one shared face, so a Face pointer from an earlier call now
        // measures at the new size.
        if (TTF_SetFontSize(m_Face->font, pixelSize) != 0) return nullptr;
        m_Face->size = pixelSize;
    }
    return m_Face.get();
}

float Font::LineHeight(int pixelSize) {
    const int size = std::clamp(pixelSize, 1, kMaxPixelSize);
    if (const auto it = m_LineHeights.find(size); it != m_LineHeights.end()) return it->second;
    Face* f = FaceFor(size);
    // Without a face, the requested size stands in for the height and is not cached.
    if (!f) return static_cast<float>(pixelSize);
    return m_LineHeights.emplace(size, static_cast<float>(TTF_FontLineSkip(f->font))).first->second;
}

bool Font::HasGlyph(char32_t ch) {
    // Whether a glyph is there does not depend on the size, so the face keeps its size.
    Face* f = m_Face ? m_Face.get() : FaceFor(16);
    return f && TTF_GlyphIsProvided32(f->font, static_cast<Uint32>(ch)) != 0;
}

float Font::Kerning(char32_t left, char32_t right, int pixelSize) {
    // Code points fit in 21 bits; the size takes the bits above both.
    const std::uint64_t key = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(pixelSize)) << 42) |
                              (static_cast<std::uint64_t>(left & 0x1fffffu) << 21) | (right & 0x1fffffu);
    if (const auto it = m_Kerning.find(key); it != m_Kerning.end()) return it->second;
    Face* f = FaceFor(pixelSize);
    if (!f) return 0;
    const auto k = static_cast<float>(
        TTF_GetFontKerningSizeGlyphs32(f->font, static_cast<Uint32>(left), static_cast<Uint32>(right)));
    m_Kerning.emplace(key, k);
    return k;
}

// Fills a page in rows, called shelves, from left to right. A 20x30 glyph on a new page lands at
// 0,0 and moves the shelf to x 21 with height 31. After 48 of them x is 1008, and 1008 + 21 passes
// 1024, so the next one starts at 0,31. A glyph too big for a page returns false and changes
// nothing.
bool Font::Pack(int w, int h, int& x, int& y, std::shared_ptr<Texture>& page) {
    if (w + kPadding > kPageSize || h + kPadding > kPageSize) return false;
    if (m_Pages.empty() || m_ShelfX + w + kPadding > kPageSize) {
        m_ShelfX = 0;
        m_ShelfY += m_ShelfH;
        m_ShelfH = 0;
    }
    // Only the newest page is filled; older ones stay in m_Pages for the glyphs already on them.
    if (m_Pages.empty() || m_ShelfY + h + kPadding > kPageSize) {
        std::vector<std::uint8_t> clear(static_cast<std::size_t>(kPageSize) * kPageSize * 4, 0);
        // Pixels start white with zero alpha and only alpha is written later, so blended samples
        // at a glyph's edge do not darken.
        for (std::size_t i = 0; i < clear.size(); i += 4)
            clear[i] = clear[i + 1] = clear[i + 2] = 255;
        m_Pages.push_back(Texture::FromPixels(kPageSize, kPageSize, std::move(clear)));
        m_ShelfX = m_ShelfY = m_ShelfH = 0;
    }
    x = m_ShelfX;
    y = m_ShelfY;
    m_ShelfX += w + kPadding;
    m_ShelfH = std::max(m_ShelfH, h + kPadding);
    page = m_Pages.back();
    return true;
}

const Font::Glyph* Font::GetGlyph(char32_t ch, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    const auto key = std::make_pair(pixelSize, ch);
    if (auto it = m_Glyphs.find(key); it != m_Glyphs.end()) return &it->second;
    Face* face = FaceFor(pixelSize);
    if (!face || !TTF_GlyphIsProvided32(face->font, static_cast<Uint32>(ch))) return nullptr;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(face->font, static_cast<Uint32>(ch), &minx, &maxx, &miny, &maxy, &advance) != 0) {
        return nullptr;
    }
    Glyph g;
    g.advance = static_cast<float>(advance);
    // Both the plain and the full-width space get an advance but no page, so they use no texture
    // room.
    if (ch != U' ' && ch != U'\u3000') {
        SDL_Surface* rendered =
            TTF_RenderGlyph32_Blended(face->font, static_cast<Uint32>(ch), SDL_Color{255, 255, 255, 255});
        // RGBA32 stores bytes in the order R, G, B, A on either endianness, so the alpha is at
        // offset 3 below.
        SDL_Surface* surf =
            rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        if (rendered) SDL_FreeSurface(rendered);
        if (surf) {
            int px = 0, py = 0;
            std::shared_ptr<Texture> page;
            if (Pack(surf->w, surf->h, px, py, page)) {
                SDL_LockSurface(surf);
                auto* dst = page->MutablePixels().data();
                for (int row = 0; row < surf->h; ++row) {
                    // Rows are stepped by pitch, since a surface may pad them beyond four bytes a
                    // pixel.
                    const auto* src = static_cast<const std::uint8_t*>(surf->pixels) + row * surf->pitch;
                    for (int col = 0; col < surf->w; ++col) {
                        // For a glyph packed at 21,31 the first pixel is (31 * 1024 + 21) * 4 =
                        // 127060.
                        const std::size_t o = (static_cast<std::size_t>(py + row) * kPageSize + px + col) * 4;
                        dst[o + 3] = src[col * 4 + 3];
                    }
                }
                SDL_UnlockSurface(surf);
                g.page = page;
                g.uv = {static_cast<float>(px) / kPageSize, static_cast<float>(py) / kPageSize,
                        static_cast<float>(surf->w) / kPageSize, static_cast<float>(surf->h) / kPageSize};
                g.width = static_cast<float>(surf->w);
                g.height = static_cast<float>(surf->h);
                // Only ink that starts left of the pen shifts the quad: minx -2 gives -2, minx 3
                // gives 0.
                g.offsetX = static_cast<float>(std::min(minx, 0));
            }
            SDL_FreeSurface(surf);
        }
    }
    // A glyph that could not be rendered or packed is cached as well, with its advance but no
    // page, so it still takes up space in a line and is not retried.
    return &m_Glyphs.emplace(key, g).first->second;
}

std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The leading bits give the length: 0xE3 starts with 1110, so three bytes. A stray
        // continuation byte gives 0.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > s.size()) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // The mask drops the length bits. E3 81 82 starts as 3, becomes 0xC1 and ends as 0x3042.
        char32_t cp = len == 1 ? c : (c & (0xFF >> (len + 1)));
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(U'\uFFFD');
            // Only the lead byte is skipped, so a valid character right after a broken sequence is
            // still decoded.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

}  // namespace engine
