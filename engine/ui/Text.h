#pragma once

#include "engine/ui/Graphic.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Font;
class Texture;

// A text label. Lines break at '\n' (character 10) and, when wrapping is on, before the character
// that would cross the rect's right edge. Glyphs are rasterised at the on-screen pixel size so text
// stays sharp under any canvas scale.
class Text : public Graphic {
  public:
    enum class Anchor : std::int32_t {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };
    enum class HorizontalOverflow : std::int32_t { Wrap, Overflow };
    enum class VerticalOverflow : std::int32_t { Truncate, Overflow };

    const std::string& GetText() const { return m_Text; }
    void SetText(std::string t) { SetLayout(m_Text, std::move(t)); }
    int FontSize() const { return m_FontSize; }
    void SetFontSize(int s) { SetLayout(m_FontSize, s > 0 ? s : 1); }
    Anchor Alignment() const { return m_Alignment; }
    void SetAlignment(Anchor a) { SetLayout(m_Alignment, a); }
    float LineSpacing() const { return m_LineSpacing; }
    void SetLineSpacing(float s) { SetLayout(m_LineSpacing, s); }
    HorizontalOverflow GetHorizontalOverflow() const { return m_HOverflow; }
    void SetHorizontalOverflow(HorizontalOverflow o) { SetLayout(m_HOverflow, o); }
    VerticalOverflow GetVerticalOverflow() const { return m_VOverflow; }
    void SetVerticalOverflow(VerticalOverflow o) { SetLayout(m_VOverflow, o); }
    // Null means the default font.
    const std::shared_ptr<Font>& GetFont() const { return m_Font; }
    void SetFont(std::shared_ptr<Font> f) { SetLayout(m_Font, std::move(f)); }

    // The size the text needs in canvas units (unwrapped width; height at the current wrap width).
    float PreferredWidth();
    float PreferredHeight();

    void Populate(UiBatcher& batcher, const Affine2& toScreen, const engine::Rect& localRect,
                  Color colorScale, engine::Rect clip) override;

    struct PlacedGlyph {
        char32_t ch;
        float x, y, w, h;  // local units, y of the bottom edge
    };
    // Lays the text out in the rect at a pixel scale; exposed for tests of wrapping and alignment.
    std::vector<PlacedGlyph> LayoutGlyphs(float pixelScale, int* lineCount = nullptr);

  private:
    Font* UsedFont() const;
    float PixelScale();
    std::vector<PlacedGlyph> Layout(const engine::Rect& r, float pixelScale, int* lineCount);
    // A layout field: a change drops the kept glyph quads and tells the canvas.
    template <class T, class V>
    void SetLayout(T& field, V&& value) {
        if (field == value) return;
        field = std::forward<V>(value);
        m_LaidValid = false;
        NotifyIfWatched();
    }

    // The glyph quads of the last layout in local units, kept while the text, its font, size,
    // spacing, overflow and alignment stay and it is laid in the same rect at the same pixel size:
    // most labels change far less often than they are drawn.
    struct LaidGlyph {
        engine::Rect quad;
        engine::Rect uv;
        std::shared_ptr<Texture> page;
    };
    std::vector<LaidGlyph> m_Laid;
    bool m_LaidValid = false;
    engine::Rect m_LaidRect;
    int m_LaidPixelSize = 0;
    const Font* m_LaidFont = nullptr;

    std::string m_Text;
    int m_FontSize = 32;
    Anchor m_Alignment = Anchor::UpperLeft;
    float m_LineSpacing = 1.0f;
    HorizontalOverflow m_HOverflow = HorizontalOverflow::Wrap;
    VerticalOverflow m_VOverflow = VerticalOverflow::Overflow;
    std::shared_ptr<Font> m_Font;
};

}  // namespace engine
