// A station of every kind beside laid rails, drawn by the real program offscreen from the run
// camera: each kind's roof colour is on screen.
#include <gtest/gtest.h>

#include <vector>

#include "support/Screenshot.h"

namespace {

TEST(StaitionShowcaseScreenshotTest, EveryKindIsSeenBesideItsRails) {
    const testsupport::Picture shot = testsupport::TakeScreenshot("--scene staition_showcase", 12, 10);
    ASSERT_TRUE(shot.ok) << shot.log;
    int blue = 0;   // small and big stations
    int red = 0;    // start
    int green = 0;  // goal (darker and bluer than the grass)
    int brown = 0;  // cargo
    for (int i = 0; i < shot.w * shot.h; ++i) {
        const std::uint8_t* p = &shot.px[static_cast<std::size_t>(i) * 4];
        const int r = p[0], g = p[1], b = p[2];
        blue += (b > r + 60 && b > g + 20 && r < 120) ? 1 : 0;
        red += (r > 170 && g < 110 && b < 100) ? 1 : 0;
        green += (r < 90 && g > 120 && b > 60 && b < 140 && g > r + 60) ? 1 : 0;
        brown += (r > 100 && r < 170 && g > 60 && g < 120 && b < 80 && r > g + 25) ? 1 : 0;
    }
    EXPECT_GT(blue, 3000) << "small and big stations";
    EXPECT_GT(red, 800) << "start station";
    EXPECT_GT(green, 800) << "goal station";
    EXPECT_GT(brown, 200) << "cargo station";
}

}  // namespace
