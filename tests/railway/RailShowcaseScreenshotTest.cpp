// The rail showcase drawn by the real program offscreen from the run camera.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/PngCodec.h"

namespace {

TEST(RailShowcaseScreenshotTest, TheLaidNetworkIsSeenFromTheRunCamera) {
    const std::string path = ::testing::TempDir() + "/rail_showcase.png";
    std::remove(path.c_str());
    const std::string cmd = std::string("SDL_VIDEODRIVER=offscreen ") + KELBRIN_BINARY +
                            " --scene rail_showcase --data-dir " + ::testing::TempDir() +
                            "/rail_showcase_data --frames 12 --screenshot 10 " + path;
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    int w = 0;
    int h = 0;
    std::vector<std::uint8_t> px;
    ASSERT_TRUE(engine::PngCodec::Decode(bytes, w, h, px));
    ASSERT_EQ(w, 540);
    const auto at = [&](int x, int y) { return &px[(static_cast<std::size_t>(y) * w + x) * 4]; };
    const auto isGrass = [](const std::uint8_t* p) { return p[1] > p[0] + 30 && p[1] > p[2] + 30; };

    // The main line runs up the middle of the view: track, not grass, across its width.
    int track = 0;
    for (int y = 620; y < 780; y += 4) {
        for (int x = 258; x < 282; ++x)
            track += isGrass(at(x, y)) ? 0 : 1;
    }
    EXPECT_GT(track, 40 * 24 / 2);
    // Beside it, grass.
    EXPECT_TRUE(isGrass(at(60, 700)));
    // The open tunnel mouth is dark.
    int dark = 0;
    for (int y = 395; y < 420; ++y) {
        for (int x = 255; x < 285; ++x) {
            const std::uint8_t* p = at(x, y);
            dark += (p[0] < 40 && p[1] < 40 && p[2] < 40) ? 1 : 0;
        }
    }
    EXPECT_GT(dark, 20);
    std::remove(path.c_str());
}

}  // namespace
