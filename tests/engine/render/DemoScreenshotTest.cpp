// The demo scene rendered by the real program offscreen, as a player would see it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/render/PngCodec.h"
#include "support/RunGame.h"
#include "support/TempPath.h"

using namespace engine;

namespace {

TEST(DemoScreenshotTest, TheDemoSceneIsDrawnWithSkyGroundAndBuildings) {
    const std::string path = testsupport::TempPath("demo_shot.png").string();
    std::remove(path.c_str());
    const std::string cmd = "--scene demo --data-dir " + testsupport::TempPath("data").string() +
                            " --frames 60 --screenshot 30 " + path;
    const testsupport::RunResult run = testsupport::RunGame(cmd, true, "SDL_VIDEODRIVER=offscreen");
    ASSERT_EQ(run.code, 0) << cmd << "\n" << run.out;
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    int w = 0, h = 0;
    std::vector<std::uint8_t> px;
    ASSERT_TRUE(PngCodec::Decode(bytes, w, h, px));
    ASSERT_EQ(w, 540);
    ASSERT_EQ(h, 960);
    auto at = [&](int x, int y) { return &px[(static_cast<size_t>(y) * w + x) * 4]; };
    // Top: the sky colour (0.62, 0.78, 0.93), where the bent map has fallen away.
    const std::uint8_t* sky = at(10, 10);
    EXPECT_NEAR(sky[0], 158, 2);
    EXPECT_NEAR(sky[1], 199, 2);
    EXPECT_NEAR(sky[2], 237, 2);
    // Bottom centre: the lit green ground in front of the camera.
    const std::uint8_t* ground = at(270, 930);
    EXPECT_GT(ground[1], ground[0] + 40);
    EXPECT_GT(ground[1], ground[2] + 40);
    // Not blank: buildings, road, line and sprites give many colours.
    std::set<std::uint32_t> colours;
    for (int y = 0; y < h; y += 4)
        for (int x = 0; x < w; x += 4) {
            const std::uint8_t* p = at(x, y);
            colours.insert(p[0] | (p[1] << 8) | (p[2] << 16));
        }
    EXPECT_GT(colours.size(), 200u);
    std::remove(path.c_str());
}

}  // namespace
