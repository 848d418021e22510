// Every text the player can see must draw in the default font without a missing glyph.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include "game/ContentLoader.h"

namespace {

// The file of the font fontconfig picks for Japanese, as the game's text renderer does.
std::string JapaneseFontFile() {
    std::string file;
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return file;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(":lang=ja"));
    // Both substitutions have to run before the match, since fontconfig expects a pattern
    // completed by the configuration and the defaults.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    // The string belongs to the matched pattern, so it is copied into file before that pattern is
    // destroyed.
    FcChar8* path = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
        file = reinterpret_cast<char*>(path);
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return file;
}

// Decodes UTF-8; a malformed sequence gives U+FFFD so the test reports it.
std::vector<char32_t> CodePoints(const std::string& s) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the length: 0xE3 shifted right by 4 is 14, so three
        // bytes. A stray continuation byte fits no case and gives 0.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        // The length test also keeps the loop below from reading past the end when a sequence is
        // cut short. Only one byte is skipped, so decoding can pick up again at the next valid
        // lead byte.
        if (len == 0 || i + len > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask drops the length bits of the lead byte. For E3 82 A2 it is 0x0F, leaving 3;
        // adding six bits from each of the other two bytes gives U+30A2.
        char32_t cp = len == 1 ? c : c & (0xFF >> (len + 1));
        for (int k = 1; k < len; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += len;
    }
    return out;
}

// A text with its table and row, so that a failure points at the entry to correct.
struct Text {
    std::string where;
    std::string text;
};

// Reads the global tables, so they must be loaded before the call.
std::vector<Text> PlayerTexts() {
    std::vector<Text> texts;
    const auto& t = GameTables::Get();
    for (int i = 0; i < t.m_StringParam.GetNum(); ++i)
        texts.push_back({"text/strings.json row " + std::to_string(i), t.m_StringParam.GetString(i)});
    for (std::size_t i = 0; i < t.m_NaviParam.m_Param.size(); ++i)
        texts.push_back(
            {"tables/CNaviParam.json row " + std::to_string(i), t.m_NaviParam.m_Param[i].m_KMessage});
    for (std::size_t i = 0; i < t.m_MissionParam.m_Param.size(); ++i)
        texts.push_back(
            {"tables/CMissionParam.json row " + std::to_string(i), t.m_MissionParam.m_Param[i].m_Name});
    // The mission panel puts these between names.
    texts.push_back({"mission list", "・"});
    return texts;
}

TEST(GlyphCoverage, EveryTextHasAGlyphForEveryCharacter) {
    std::string error;
    ASSERT_TRUE(ContentLoader::LoadAllTables(error)) << error;
    const std::string file = JapaneseFontFile();
    ASSERT_FALSE(file.empty()) << "no font for :lang=ja";
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    {
        // The inner block closes the font before TTF_Quit runs; a font must not be closed after
        // the library has shut down.
        const std::unique_ptr<TTF_Font, decltype(&TTF_CloseFont)> font(TTF_OpenFont(file.c_str(), 24),
                                                                       &TTF_CloseFont);
        ASSERT_TRUE(font) << file << ": " << TTF_GetError();
        std::size_t checked = 0;
        for (const auto& t : PlayerTexts()) {
            for (const char32_t cp : CodePoints(t.text)) {
                // A line feed breaks the line and is not drawn, so it needs no glyph.
                if (cp == U'\n') continue;
                ++checked;
                EXPECT_NE(cp, 0xFFFDu) << t.where << ": broken UTF-8";
                EXPECT_TRUE(TTF_GlyphIsProvided32(font.get(), static_cast<Uint32>(cp)))
                    << t.where << ": U+" << std::hex << static_cast<std::uint32_t>(cp) << " missing from "
                    << file;
            }
        }
        // Guards against passing on nearly empty tables, where the loops would find nothing to
        // fail. Repeated characters count each time.
        EXPECT_GT(checked, 5000u);
    }
    TTF_Quit();
}

}  // namespace
