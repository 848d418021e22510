// The tap burst drawn by the real program offscreen: it shows at the finger, over the menu's UI.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/PngCodec.h"
#include "support/TempPath.h"

namespace {

TEST(TapEffectScreenshotTest, TheBurstShowsAtTheTouchOverTheWindows) {
    const std::filesystem::path dir = testsupport::TempPath("run");
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string input = (dir / "tap.txt").string();
    const std::string shot = (dir / "tap.png").string();
    std::ofstream(input) << "40 tap 270 700\n";
    const std::string cmd = std::string("SDL_VIDEODRIVER=offscreen ") + KELBRIN_BINARY + " --data-dir " +
                            (dir / "data").string() + " --frames 46 --input " + input + " --screenshot 43 " +
                            shot + " > /dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::ifstream in(shot, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    int w = 0;
    int h = 0;
    std::vector<std::uint8_t> px;
    ASSERT_TRUE(engine::PngCodec::Decode(bytes, w, h, px));
    ASSERT_EQ(w, 540);
    const auto orangeAround = [&](const int cx, const int cy) {
        int n = 0;
        for (int y = cy - 40; y < cy + 40; ++y) {
            for (int x = cx - 40; x < cx + 40; ++x) {
                const std::uint8_t* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
                n += (p[0] > 150 && p[0] > p[2] + 60) ? 1 : 0;
            }
        }
        return n;
    };
    // The menu's UI fills the screen, so the sparks can only be seen if they draw over it.
    EXPECT_GT(orangeAround(270, 700), 100);
    EXPECT_EQ(orangeAround(270, 200), 0);
    std::filesystem::remove_all(dir);
}

}  // namespace
