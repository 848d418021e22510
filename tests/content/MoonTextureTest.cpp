// The moon's phase strip: each disc is shaded smoothly, with no pattern of squares in its light.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/Content.h"
#include "engine/render/PngCodec.h"

namespace {

TEST(MoonTexture, EveryPhaseIsShadedSmoothly) {
    const auto bytes = engine::Content::Find("sprites/moon_phases.png");
    ASSERT_TRUE(bytes);
    int w = 0;
    int h = 0;
    std::vector<std::uint8_t> px;
    ASSERT_TRUE(engine::PngCodec::Decode(*bytes, w, h, px));
    ASSERT_EQ(h, 8 * w) << "eight square phases, one above the other";
    const auto at = [&](int x, int y, int c) {
        return static_cast<float>(px[(static_cast<std::size_t>(y) * w + x) * 4 + c]);
    };
    const auto lit = [&](int x, int y) { return at(x, y, 3) == 255.0f; };
    // A pixel against the mean of the pixels a few steps either side of it: a soft shading
    // bends little over that span, a pattern of squares flips between them.
    constexpr int SPAN = 4;
    float worst = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!lit(x, y)) continue;
            const bool across = x >= SPAN && x + SPAN < w && lit(x - SPAN, y) && lit(x + SPAN, y);
            const int top = y - y % w;
            const bool down = y - SPAN >= top && y + SPAN < top + w && lit(x, y - SPAN) && lit(x, y + SPAN);
            for (int c = 0; c < 3; ++c) {
                if (across)
                    worst = std::max(worst,
                                     std::abs(at(x, y, c) - (at(x - SPAN, y, c) + at(x + SPAN, y, c)) / 2));
                if (down)
                    worst = std::max(worst,
                                     std::abs(at(x, y, c) - (at(x, y - SPAN, c) + at(x, y + SPAN, c)) / 2));
            }
        }
    EXPECT_LE(worst, 10.0f) << "the moon's light has a pattern in it";
}

}  // namespace
