/*
 * Tests text from font file to drawn quads: glyph lookup and rasterising in the font, line
 * breaking and alignment in the layout, then the vertices a frame puts in the draw list. Layout
 * results are in the rect's local units, centred on the pivot with y upward, and the draw list is
 * in screen pixels. The font tests load their own instances where earlier lookups would disturb
 * the result. UTF-8 decoding is checked separately, without a scene.
 */
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/render/UiDrawList.h"
#include "engine/support/UiFixture.h"
#include "engine/ui/Font.h"

namespace enginetest {
namespace {

using engine::Text;
using engine::UiNode;

class TextTest : public UiFixture {
  protected:
    // Each call builds a new canvas with one label of font size 40. The default pivot is the
    // centre, so a width of 200 gives local x from -100 to 100.
    Text* MakeText(const char* s, float w, float h, Text::Anchor a = Text::Anchor::UpperLeft) {
        engine::Object* canvas = MakeCanvas();
        engine::Object* o = UiNode("T").Size(w, h).Label(s, 40, engine::Color::Black(), a).Build(canvas);
        return o->GetComponent<Text>();
    }
    // The line count comes back through the layout's second argument; the glyphs themselves are
    // dropped.
    static int Lines(Text* t) {
        int n = 0;
        t->LayoutGlyphs(1.0f, &n);
        return n;
    }
};

TEST_F(TextTest, DefaultFontIsTheJapaneseFontFromFontconfig) {
    auto font = engine::Font::Default();
    ASSERT_NE(font, nullptr);
    // Debian installs IPAex Gothic behind the fonts-japanese-gothic link.
    const std::string real = std::filesystem::canonical(font->Path()).string();
    EXPECT_NE(real.find("ipaex"), std::string::npos) << real;
    // Samples kanji, hiragana and full-width punctuation, because a font may cover one set and
    // lack another.
    for (char32_t ch : std::u32string(U"線路駅列車はいいえ、。！"))
        EXPECT_TRUE(font->HasGlyph(ch));
}

TEST_F(TextTest, BreaksLinesAtNewlinesAndWrapsAtTheRectEdge) {
    // At 800 units wide no line reaches the edge, so just the newlines break it.
    EXPECT_EQ(Lines(MakeText("一行目\n二行目\n三行目", 800, 400)), 3);
    // About five characters of size 40 fit in 200 units, so these 19 need about four lines; asking
    // for three leaves room for narrower glyphs.
    Text* wrapped = MakeText("とても長い日本語の文章がここに入ります", 200, 400);
    EXPECT_GE(Lines(wrapped), 3);
    for (const Text::PlacedGlyph& g : wrapped->LayoutGlyphs(1.0f))
        EXPECT_LE(g.x + g.w, 100.5f);  // rect is -100..100
    // Changing the mode on the same object must also discard its wrapped layout. The text has no
    // newline, so one line remains.
    wrapped->SetHorizontalOverflow(Text::HorizontalOverflow::Overflow);
    EXPECT_EQ(Lines(wrapped), 1);
    // Four lines of size 40 need at least 160 units and the rect has 100, so truncation has to
    // drop some.
    Text* cut = MakeText("一\n二\n三\n四", 800, 100);
    cut->SetVerticalOverflow(Text::VerticalOverflow::Truncate);
    EXPECT_LT(Lines(cut), 4);
}

TEST_F(TextTest, AlignmentPlacesTheLineInTheRect) {
    // Measures the ink from the leftmost to the rightmost glyph edge. Ink starts a little inside
    // the glyph's advance, which is why the checks below allow a few units.
    auto extent = [](Text* t) {
        float lo = 1e9f, hi = -1e9f;
        for (const auto& g : t->LayoutGlyphs(1.0f))
            lo = std::min(lo, g.x), hi = std::max(hi, g.x + g.w);
        return std::make_pair(lo, hi);
    };
    const auto left = extent(MakeText("駅", 600, 100, Text::Anchor::MiddleLeft));
    const auto centre = extent(MakeText("駅", 600, 100, Text::Anchor::MiddleCenter));
    const auto right = extent(MakeText("駅", 600, 100, Text::Anchor::MiddleRight));
    EXPECT_NEAR(left.first, -300, 6);
    EXPECT_NEAR((centre.first + centre.second) * 0.5f, 0, 4);
    EXPECT_NEAR(right.second, 300, 6);
}

TEST_F(TextTest, GlyphsAreRasterisedOnceIntoTheAtlas) {
    // A separate instance starts with no glyphs, so the page count and the covered pixels below
    // come from this test's own lookups.
    auto font = engine::Font::FromFile(engine::Font::Default()->Path());
    ASSERT_NE(font, nullptr);
    const engine::Font::Glyph* g = font->GetGlyph(U'駅', 48);
    ASSERT_NE(g, nullptr);
    ASSERT_NE(g->page, nullptr);
    EXPECT_GT(g->advance, 30);
    // The same pointer means the second lookup found the stored glyph instead of rasterising it
    // again.
    EXPECT_EQ(font->GetGlyph(U'駅', 48), g);
    ASSERT_EQ(font->Pages().size(), 1u);
    const auto& px = g->page->Pixels();
    int covered = 0;
    // Starts at byte 3 and steps by 4 to read just the alpha of each RGBA pixel, where the glyph's
    // coverage is kept.
    for (std::size_t i = 3; i < px.size(); i += 4)
        covered += px[i] > 128;
    EXPECT_GT(covered, 100);
    // A null glyph means the font lacks the character, while a space is a real glyph, so callers
    // must not treat the two alike.
    EXPECT_EQ(font->GetGlyph(U'\U0010FFFF', 48), nullptr);  // not in the font
    EXPECT_NE(font->GetGlyph(U' ', 48), nullptr);           // a space advances without a bitmap
}

// The font's one face moves between sizes: a glyph, a line height and a kerning asked at a
// size after other sizes are the same as from a font that only ever saw that size.
TEST_F(TextTest, SizesAskedInAnyOrderGiveTheSameGlyphs) {
    const std::string path = engine::Font::Default()->Path();
    auto fresh = engine::Font::FromFile(path);
    auto mixed = engine::Font::FromFile(path);
    ASSERT_TRUE(fresh && mixed);
    // Copies a glyph's alpha out of its atlas page so two fonts can be compared even if they
    // packed it at different places. Texture coordinates are fractions of the page: 0.25 on a 512
    // wide page is column 128, and adding 0.5 rounds off float error. The page width also scales
    // the vertical coordinate, so pages must be square, and the glyph must have a page.
    const auto bitmap = [](const engine::Font::Glyph& g) {
        std::vector<std::uint8_t> alpha;
        const auto& px = g.page->Pixels();
        const int page = g.page->Width();
        const int x0 = static_cast<int>(g.uv.x * static_cast<float>(page) + 0.5f);
        const int y0 = static_cast<int>(g.uv.y * static_cast<float>(page) + 0.5f);
        for (int y = 0; y < static_cast<int>(g.height); ++y)
            for (int x = 0; x < static_cast<int>(g.width); ++x)
                alpha.push_back(px[(static_cast<std::size_t>(y0 + y) * static_cast<std::size_t>(page) +
                                    static_cast<std::size_t>(x0 + x)) *
                                       4u +
                                   3u]);
        return alpha;
    };
    // Uses another character and other sizes than the comparison below, so the font's size has
    // moved but none of the compared glyphs is stored yet.
    for (const int size : {20, 64, 33})
        (void)mixed->GetGlyph(U'線', size);
    (void)mixed->LineHeight(64);
    for (const int size : {24, 48}) {
        SCOPED_TRACE(size);
        const engine::Font::Glyph* a = fresh->GetGlyph(U'駅', size);
        const engine::Font::Glyph* b = mixed->GetGlyph(U'駅', size);
        // Must stop here on a null glyph or page, since the bitmap copy reads through both.
        ASSERT_TRUE(a && b && a->page && b->page);
        EXPECT_EQ(a->width, b->width);
        EXPECT_EQ(a->height, b->height);
        EXPECT_EQ(a->advance, b->advance);
        EXPECT_EQ(a->offsetX, b->offsetX);
        EXPECT_EQ(bitmap(*a), bitmap(*b));
        EXPECT_EQ(fresh->LineHeight(size), mixed->LineHeight(size));
        EXPECT_EQ(fresh->Kerning(U'A', U'V', size), mixed->Kerning(U'A', U'V', size));
        (void)mixed->GetGlyph(U'路', 72);  // and away again
    }
    EXPECT_TRUE(mixed->HasGlyph(U'駅'));
    EXPECT_GT(mixed->LineHeight(48), mixed->LineHeight(24));
}

// The text keeps its quads between frames, so each change that affects layout has to make it
// rebuild them; a missed one would leave the previous step's vertices in the draw list.
TEST_F(TextTest, KeptGlyphQuadsFollowEveryLayoutChange) {
    Text* t = MakeText("駅まで", 300, 200, Text::Anchor::UpperLeft);
    engine::Object& o = t->GetObject();
    auto* rt = o.GetComponent<engine::RectTransform>();
    // The quads the frame drew are the ones a fresh layout places now.
    auto expectFreshLayout = [&](const char* what) {
        SCOPED_TRACE(what);
        const engine::Affine2 m = rt->LocalToScreen();
        // The square root of the determinant is the number of pixels per local unit: a scale of
        // 1.5 both ways gives 2.25, hence 1.5. The layout must use the same scale as the frame to
        // give equal glyphs.
        const auto glyphs = t->LayoutGlyphs(std::sqrt(std::fabs(m.Determinant())));
        const engine::UiDrawList& list = engine::UiDrawList::Frame();
        // The label is the one thing drawn, at four vertices per glyph. A mismatch has to stop
        // before the loop indexes past the end.
        ASSERT_EQ(list.vertices.size(), glyphs.size() * 4);
        for (std::size_t i = 0; i < glyphs.size(); ++i) {
            const Text::PlacedGlyph& g = glyphs[i];
            // Local y points up, so the glyph's top is y + h. Vertices 0 and 2 of a quad are its
            // top-left and bottom-right corners, which fix the whole quad.
            const engine::Vec2 tl = m.Apply({g.x, g.y + g.h}), br = m.Apply({g.x + g.w, g.y});
            EXPECT_FLOAT_EQ(list.vertices[i * 4].x, tl.x) << i;
            EXPECT_FLOAT_EQ(list.vertices[i * 4].y, tl.y) << i;
            EXPECT_FLOAT_EQ(list.vertices[i * 4 + 2].x, br.x) << i;
            EXPECT_FLOAT_EQ(list.vertices[i * 4 + 2].y, br.y) << i;
        }
    };
    // The steps build on each other, so their order matters: wrapping stays off from its step
    // through the rect change until the truncating step turns it on again.
    struct {
        const char* what;
        std::function<void()> change;
    } const steps[] = {
        {"first layout", [] {}},
        {"longer text wraps", [&] { t->SetText("駅までの長い線路を走る列車"); }},
        {"font size", [&] { t->SetFontSize(28); }},
        {"alignment", [&] { t->SetAlignment(Text::Anchor::MiddleRight); }},
        {"line spacing", [&] { t->SetLineSpacing(1.5f); }},
        {"no wrapping", [&] { t->SetHorizontalOverflow(Text::HorizontalOverflow::Overflow); }},
        {"rect",
         [&] {
             rt->SetSizeDelta({500, 60});
         }},
        {"cut to the rect",
         [&] {
             t->SetHorizontalOverflow(Text::HorizontalOverflow::Wrap);
             t->SetVerticalOverflow(Text::VerticalOverflow::Truncate);
         }},
        {"pixel size (scaled)",
         [&] {
             o.GetTransform().SetLocalScale({1.5f, 1.5f, 1});
         }},
    };
    for (const auto& step : steps) {
        step.change();
        Frame();
        expectFreshLayout(step.what);
    }
}

TEST(Utf8Test, MalformedBytesBecomeReplacementCharacters) {
    // E9 announces three bytes but the string ends after two. Each stray byte becomes its own
    // U+FFFD, so decoding goes on at the very next byte and the output length shows how many bytes
    // were bad.
    EXPECT_EQ(engine::DecodeUtf8("a\xE9\x81"), std::u32string(U"a\uFFFD\uFFFD"));
    EXPECT_EQ(engine::DecodeUtf8("駅"), std::u32string(U"駅"));
    EXPECT_EQ(engine::DecodeUtf8("\xF0\x9F\x98"), std::u32string(U"\uFFFD\uFFFD\uFFFD"));
}

}  // namespace
}  // namespace enginetest
