// The rail showcase drawn by the real program offscreen from the run camera.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "support/Screenshot.h"

namespace {

TEST(RailShowcaseScreenshotTest, TheLaidNetworkIsSeenFromTheRunCamera) {
    const testsupport::Picture shot = testsupport::TakeScreenshot("--scene rail_showcase", 12, 10);
    ASSERT_TRUE(shot.ok) << shot.log;
    ASSERT_EQ(shot.w, 540);
    const auto at = [&](int x, int y) { return shot.At(x, y); };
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
}

}  // namespace
