// The train showcase drawn by the real program offscreen from the run camera.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "support/Screenshot.h"

namespace {

TEST(TrainShowcaseScreenshotTest, TheCarsAreSeenInTheirLiveries) {
    const testsupport::Picture shot = testsupport::TakeScreenshot("--scene train_showcase", 12, 10);
    ASSERT_TRUE(shot.ok) << shot.log;
    const int w = shot.w;
    const int h = shot.h;
    const std::vector<std::uint8_t>& px = shot.px;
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
}

}  // namespace
