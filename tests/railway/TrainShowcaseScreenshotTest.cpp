// The train showcase drawn by the real program offscreen from the run camera.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/PngCodec.h"

namespace {

TEST(TrainShowcaseScreenshotTest, TheCarsAreSeenInTheirLiveries) {
    const std::string path = ::testing::TempDir() + "/train_showcase.png";
    std::remove(path.c_str());
    const std::string cmd = std::string("SDL_VIDEODRIVER=offscreen ") + KELBRIN_BINARY +
                            " --scene train_showcase --data-dir " + ::testing::TempDir() +
                            "/train_showcase_data --frames 12 --screenshot 10 " + path;
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    int w = 0;
    int h = 0;
    std::vector<std::uint8_t> px;
    ASSERT_TRUE(engine::PngCodec::Decode(bytes, w, h, px));
    // Count the livery colours: navy bodies, orange stripes, the Velmo train's yellow.
    int navy = 0;
    int orange = 0;
    int yellow = 0;
    for (int i = 0; i < w * h; ++i) {
        const std::uint8_t* p = &px[static_cast<std::size_t>(i) * 4];
        navy += (p[2] > p[0] + 40 && p[2] > p[1] + 20 && p[0] < 90) ? 1 : 0;
        orange += (p[0] > 180 && p[1] > 90 && p[1] < 170 && p[2] < 80) ? 1 : 0;
        yellow += (p[0] > 200 && p[1] > 170 && p[2] < 90) ? 1 : 0;
    }
    EXPECT_GT(navy, 2000);
    EXPECT_GT(orange, 200);
    EXPECT_GT(yellow, 50);
    std::remove(path.c_str());
}

}  // namespace
