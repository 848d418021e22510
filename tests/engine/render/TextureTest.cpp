#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include "engine/render/PngCodec.h"

using namespace engine;

namespace {

TEST(TextureTest, PngRoundTripAndRefusals) {
    std::vector<std::uint8_t> px(3 * 2 * 4);
    for (size_t i = 0; i < px.size(); ++i)
        px[i] = static_cast<std::uint8_t>(i * 9);
    std::vector<std::uint8_t> png;
    ASSERT_TRUE(PngCodec::Encode(3, 2, px, png));
    const auto t = Texture::FromPng(png);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Width(), 3);
    EXPECT_EQ(t->Height(), 2);
    EXPECT_EQ(t->Pixels(), px);
    EXPECT_EQ(t->GetPixel(1, 0), px[4] | (px[5] << 8) | (px[6] << 16) | (std::uint32_t(px[7]) << 24));
    EXPECT_EQ(t->GetPixel(3, 0), 0u);

    EXPECT_FALSE(Texture::FromPng({}));
    std::vector<std::uint8_t> cut(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
    EXPECT_FALSE(Texture::FromPng(cut));
    // A header claiming a huge picture is refused before anything is allocated for it.
    std::vector<std::uint8_t> huge = png;
    huge[16] = 0x7f;  // width's high byte
    EXPECT_FALSE(Texture::FromPng(huge));
    EXPECT_FALSE(PngCodec::Encode(3, 2, std::vector<std::uint8_t>(5), png));
}

}  // namespace
