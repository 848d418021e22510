#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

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

namespace {

// A painted texture draws its pixels once, on the first read of any kind, and not before.
TEST(TextureTest, PaintedTextureDrawsOnFirstRead) {
    const std::vector<std::function<void(const Texture&)>> reads = {
        [](const Texture& t) { (void)t.Pixels(); },
        [](const Texture& t) { (void)t.GetPixel(1, 1); },
        [](const Texture& t) { const_cast<Texture&>(t).MutablePixels(); },
        [](const Texture& t) { const_cast<Texture&>(t).SetPixel(0, 0, 0xff0000ffu); },
    };
    for (size_t i = 0; i < reads.size(); ++i) {
        SCOPED_TRACE(i);
        int painted = 0;
        const auto t = Texture::Painted(2, 3, [&](std::vector<std::uint8_t>& rgba) {
            ++painted;
            ASSERT_EQ(rgba.size(), 2u * 3u * 4u);
            rgba[(1 * 2 + 1) * 4] = 200;  // red of pixel (1, 1)
        });
        EXPECT_EQ(t->Width(), 2);
        EXPECT_EQ(t->Height(), 3);
        EXPECT_FALSE(t->IsPainted());
        EXPECT_EQ(painted, 0);
        reads[i](*t);
        EXPECT_TRUE(t->IsPainted());
        EXPECT_EQ(t->GetPixel(1, 1) & 0xffu, 200u);
        EXPECT_EQ(t->GetPixel(1, 1) >> 24, 0u) << "unpainted bytes are zero";
        (void)t->Pixels();
        EXPECT_EQ(painted, 1);
    }
    // A painter that writes too little still leaves a whole picture.
    const auto short_ = Texture::Painted(4, 4, [](std::vector<std::uint8_t>& rgba) { rgba.resize(3); });
    EXPECT_EQ(short_->Pixels().size(), 4u * 4u * 4u);
}

}  // namespace

namespace {

// Pixels a back end has copied are dropped only where they can be made again, and a later read
// makes the same picture; pixels given as they are, or changed by hand, are kept.
TEST(TextureTest, ReleasedPixelsComeBackTheSameAndHandMadeOnesAreKept) {
    int painted = 0;
    const auto painter = [&painted](std::vector<std::uint8_t>& rgba) {
        ++painted;
        for (std::size_t i = 0; i < rgba.size(); ++i)
            rgba[i] = static_cast<std::uint8_t>(i * 7);
    };
    const auto t = Texture::Painted(3, 2, painter);
    EXPECT_FALSE(t->ReleasePixels()) << "nothing painted yet";
    const std::vector<std::uint8_t> first = t->Pixels();
    const std::uint64_t version = t->Version();
    EXPECT_TRUE(t->ReleasePixels());
    EXPECT_FALSE(t->IsPainted());
    EXPECT_EQ(t->Version(), version) << "the picture itself did not change";
    EXPECT_EQ(t->GetPixel(2, 1), first[20] | (first[21] << 8) | (first[22] << 16) |
                                     (static_cast<std::uint32_t>(first[23]) << 24));
    EXPECT_EQ(t->Pixels(), first);
    EXPECT_EQ(painted, 2);

    const std::vector<std::function<void(Texture&)>> changes = {
        [](Texture& x) { x.MutablePixels()[0] = 1; },
        [](Texture& x) { x.SetPixel(0, 0, 0x01u); },
    };
    for (size_t i = 0; i < changes.size(); ++i) {
        SCOPED_TRACE(i);
        const auto c = Texture::Painted(3, 2, painter);
        changes[i](*c);
        EXPECT_FALSE(c->ReleasePixels());
        EXPECT_EQ(c->Pixels()[0], 1);
    }
    const auto given = Texture::FromPixels(1, 1, {9, 8, 7, 6});
    EXPECT_FALSE(given->ReleasePixels());
    EXPECT_EQ(given->Pixels(), (std::vector<std::uint8_t>{9, 8, 7, 6}));
}

}  // namespace
