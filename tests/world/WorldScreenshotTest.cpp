// The generated test map through the real program offscreen, at noon and at night, as a
// player would see it from the run camera.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "support/Screenshot.h"

namespace {

struct Shot {
    int w = 0, h = 0;
    std::vector<std::uint8_t> px;
    const std::uint8_t* At(int x, int y) const { return &px[(static_cast<std::size_t>(y) * w + x) * 4]; }
    // Mean brightness of a band of rows.
    double Brightness(int y0, int y1) const {
        double sum = 0;
        int n = 0;
        for (int y = y0; y < y1; y += 2)
            for (int x = 0; x < w; x += 2, ++n)
                sum += At(x, y)[0] + At(x, y)[1] + At(x, y)[2];
        return sum / (3.0 * n);
    }
};

Shot Take(const std::string& scene) {
    const testsupport::Picture shot =
        testsupport::TakeScreenshot("--scene " + scene + " --size 540x960", 12, 10);
    EXPECT_TRUE(shot.ok) << shot.log;
    Shot s;
    s.w = shot.w;
    s.h = shot.h;
    s.px = shot.px;
    return s;
}

}  // namespace

TEST(WorldScreenshotTest, NoonAndNightOverTheBentMap) {
    const Shot noon = Take("world_test");
    const Shot night = Take("world_test_night");
    ASSERT_EQ(noon.w, 540);
    ASSERT_EQ(night.h, 960);

    // The top corner is sky, where the bent map has fallen away: blue by day, dark by night.
    const std::uint8_t* day = noon.At(20, 150);
    EXPECT_GT(day[2], 200);
    EXPECT_GT(day[2], day[0] + 40);
    const std::uint8_t* dark = night.At(20, 150);
    EXPECT_LT(dark[0] + dark[1] + dark[2], 3 * 100);
    EXPECT_GT(dark[2], dark[0]);

    // The horizon is curved: it stands higher in the middle than at the edges. (Scanned from
    // below the sun, down to the first pixel that is not sky.)
    const auto isSky = [&](int x, int y) {
        const std::uint8_t* p = noon.At(x, y);
        return p[2] > 200 && p[2] > p[1] && p[1] > p[0];
    };
    const auto horizonAt = [&](int x) {
        int y = 100;
        while (y < noon.h && isSky(x, y))
            ++y;
        return y;
    };
    const int middle = horizonAt(noon.w / 2);
    EXPECT_GT(middle, 150);
    EXPECT_LT(middle, noon.h / 2);
    EXPECT_GT(horizonAt(1), middle + 5);
    EXPECT_GT(horizonAt(noon.w - 2), middle + 5);

    // The map below is lit by day and dimmer at night, with lit windows left in the dark.
    EXPECT_GT(noon.Brightness(600, 960), night.Brightness(600, 960) + 40);
    int lamps = 0;
    for (int y = 300; y < 960; y += 2)
        for (int x = 0; x < 540; x += 2) {
            const std::uint8_t* p = night.At(x, y);
            lamps += p[0] > 200 && p[1] > 170 && p[2] < 150;
        }
    EXPECT_GT(lamps, 100);
}
