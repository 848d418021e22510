/*
 * Lays UTF-8 text out into glyph quads in local units and hands them to the batcher in screen
 * space. Glyphs are requested at the pixel size they will have on screen, then scaled back to
 * local units, so layout stays in the rect's units while the glyphs match the display. Layout
 * breaks and aligns the lines; Populate caches its result between draws, and the preferred sizes
 * use the same pixel size.
 */
#include "engine/ui/Text.h"

#include "engine/ui/Affine2.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBatcher.h"

#include <cmath>

namespace engine {

namespace {
struct Line {
    std::u32string chars;
    float width = 0;  // local units
};

int PixelSizeFor(int fontSize, float pixelScale) {
    // At least 1, since callers divide by the result. Size 20 at scale 1.5 gives 30 pixels, so one
    // font pixel is 20 / 30 of a local unit.
    return std::max(1, static_cast<int>(std::lround(fontSize * pixelScale)));
}
}  // namespace

Font* Text::UsedFont() const {
    return m_Font ? m_Font.get() : Font::Default().get();
}

float Text::PixelScale() {
    RectTransform* rt = Rect();
    if (!rt) return 1.0f;
    // The determinant is the area scale, so its root is the mean scale of both axes: 2 by 2 gives
    // 4, then 2. A flattened rect falls back to 1.
    const float s = std::sqrt(std::fabs(rt->LocalToScreen().Determinant()));
    return s > 0 ? s : 1.0f;
}

std::vector<Text::PlacedGlyph> Text::LayoutGlyphs(float pixelScale, int* lineCount) {
    RectTransform* rt = Rect();
    if (!rt) return {};
    return Layout(rt->GetRect(), pixelScale, lineCount);
}

std::vector<Text::PlacedGlyph> Text::Layout(const engine::Rect& r, float pixelScale, int* lineCount) {
    std::vector<PlacedGlyph> out;
    Font* font = UsedFont();
    if (!font) return out;
    const int px = PixelSizeFor(m_FontSize, pixelScale);
    // Local units per font pixel: the font is rasterised at px pixels for a size of m_FontSize units.
    const float unit = static_cast<float>(m_FontSize) / static_cast<float>(px);
    const bool wrap = m_HOverflow == HorizontalOverflow::Wrap;

    std::vector<Line> lines(1);
    const std::u32string text = DecodeUtf8(m_Text);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t ch = text[i];
        if (ch == U'\n') {
            lines.emplace_back();
            continue;
        }
        if (ch == U'\r') continue;
        const Font::Glyph* g = font->GetGlyph(ch, px);
        const float adv = (g ? g->advance : 0) * unit;
        Line& line = lines.back();
        // Lines break at any character, not just between words. The check for an empty line lets a
        // glyph wider than the rect stand alone instead of leaving a blank line before it, and
        // 0.01 absorbs rounding.
        if (wrap && !line.chars.empty() && line.width + adv > r.w + 0.01f) {
            lines.emplace_back();
            if (ch == U' ') continue;  // a space at a wrap point is swallowed
        }
        // Uses lines.back() again because emplace_back may have reallocated the vector and left
        // line dangling.
        lines.back().chars.push_back(ch);
        lines.back().width += adv;
    }

    const float lineH = font->LineHeight(px) * unit * m_LineSpacing;
    std::size_t shown = lines.size();
    if (m_VOverflow == VerticalOverflow::Truncate && lineH > 0) {
        // Only whole lines are kept: a height of 50 with lines of 20 shows 2. The 0.001 keeps a
        // line that fits exactly from being lost to rounding.
        shown = std::min(shown, static_cast<std::size_t>(std::max(0.0f, std::floor(r.h / lineH + 0.001f))));
    }
    if (lineCount) *lineCount = static_cast<int>(shown);
    const float total = lineH * static_cast<float>(shown);
    const int a = static_cast<int>(m_Alignment);
    // The alignment counts row by row, three columns each: 5 is column 2, row 1, so right and
    // middle.
    const int col = a % 3, row = a / 3;
    float top = r.y + r.h;  // upper
    if (row == 1) top = r.y + r.h * 0.5f + total * 0.5f;
    if (row == 2) top = r.y + total;

    for (std::size_t li = 0; li < shown; ++li) {
        const Line& line = lines[li];
        float x = r.x;
        if (col == 1) x = r.x + (r.w - line.width) * 0.5f;
        if (col == 2) x = r.x + r.w - line.width;
        const float lineTop = top - lineH * static_cast<float>(li);
        char32_t prev = 0;
        for (char32_t ch : line.chars) {
            const Font::Glyph* g = font->GetGlyph(ch, px);
            if (!g) continue;
            if (prev) x += font->Kerning(prev, ch, px) * unit;
            // A glyph without a page, such as one with nothing to draw, still advances x.
            if (g->page) {
                out.push_back({ch, x + g->offsetX * unit, lineTop - g->height * unit, g->width * unit,
                               g->height * unit});
            }
            x += g->advance * unit;
            prev = ch;
        }
    }
    return out;
}

// The widest line split only at newlines, ignoring wrapping and the rect's width.
float Text::PreferredWidth() {
    Font* font = UsedFont();
    if (!font) return 0;
    const int px = PixelSizeFor(m_FontSize, PixelScale());
    const float unit = static_cast<float>(m_FontSize) / static_cast<float>(px);
    float best = 0, w = 0;
    for (char32_t ch : DecodeUtf8(m_Text)) {
        if (ch == U'\n') {
            best = std::max(best, w), w = 0;
            continue;
        }
        if (const Font::Glyph* g = font->GetGlyph(ch, px)) w += g->advance * unit;
    }
    return std::max(best, w);
}

float Text::PreferredHeight() {
    Font* font = UsedFont();
    if (!font) return 0;
    const float scale = PixelScale();
    const int px = PixelSizeFor(m_FontSize, scale);
    const float unit = static_cast<float>(m_FontSize) / static_cast<float>(px);
    const VerticalOverflow keep = m_VOverflow;
    // Truncation is switched off for this one layout so that lines beyond the rect are counted
    // too, then restored. Wrapping still follows the rect's current width.
    m_VOverflow = VerticalOverflow::Overflow;
    int lines = 0;
    LayoutGlyphs(scale, &lines);
    m_VOverflow = keep;
    return static_cast<float>(lines) * font->LineHeight(px) * unit * m_LineSpacing;
}

void Text::Populate(UiBatcher& batcher, const Affine2& m, const engine::Rect& localRect, Color colorScale,
                    engine::Rect clip) {
    Font* font = UsedFont();
    if (!font || m_Text.empty()) return;
    const float det = std::sqrt(std::fabs(m.Determinant()));
    const float scale = det > 0 ? det : 1.0f;
    const int px = PixelSizeFor(m_FontSize, scale);
    // Moving the text or changing its tint reuses the cached quads, as these are in local units
    // and hold no colour. The string, alignment and overflow modes are not compared here, so
    // changing them needs m_LaidValid cleared.
    if (!m_LaidValid || px != m_LaidPixelSize || !(localRect == m_LaidRect) || font != m_LaidFont) {
        m_Laid.clear();
        for (const PlacedGlyph& pg : Layout(localRect, scale, nullptr)) {
            const Font::Glyph* g = font->GetGlyph(pg.ch, px);
            if (!g || !g->page) continue;
            m_Laid.push_back({{pg.x, pg.y, pg.w, pg.h}, g->uv, g->page});
        }
        m_LaidValid = true;
        m_LaidPixelSize = px;
        m_LaidRect = localRect;
        m_LaidFont = font;
    }
    const Color c = FinalColor(colorScale);
    for (const LaidGlyph& lg : m_Laid) {
        const engine::Rect& q = lg.quad;
        // Bottom-left, top-left, top-right, bottom-right, each mapped separately so rotation
        // carries through.
        const Vec2 corners[4] = {m.Apply({q.x, q.y}), m.Apply({q.x, q.y + q.h}),
                                 m.Apply({q.x + q.w, q.y + q.h}), m.Apply({q.x + q.w, q.y})};
        batcher.AddQuad(corners, lg.uv, c, lg.page, clip);
    }
}

}  // namespace engine
