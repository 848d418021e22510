/*
 * Feeds Spectrum::Compute synthetic samples, two for each output band, and checks both its
 * returned bool and the bands. A pure sine must peak at its own band with a height near 1, silence
 * must overwrite the old contents with exact zeros, and sizes it does not take must return false.
 */
#include "engine/audio/FrequencyBands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace engine {
namespace {

TEST(SpectrumTest, SineShowsAsOnePeakAtItsBand) {
    constexpr int bands = 1024;
    constexpr int n = 2 * bands;
    // Each bin number is a count of whole cycles in the 2048 samples, so the sine's energy centres
    // on one band.
    for (int bin : {10, 100, 500}) {
        std::vector<float> s(n);
        for (int i = 0; i < n; ++i)
            s[i] = std::sin(2.0 * std::numbers::pi * bin * i / n);
        std::vector<float> out(bands);
        ASSERT_TRUE(Spectrum::Compute(s, FFTWindow::BlackmanHarris, out));
        const auto peak = std::max_element(out.begin(), out.end()) - out.begin();
        EXPECT_EQ(peak, bin);
        EXPECT_NEAR(out[bin], 1.0f, 0.02f);
        // The window keeps leakage low a few bands away.
        EXPECT_LT(out[bin + 8], 1e-3f);
    }
}

TEST(SpectrumTest, SilenceIsZeroAndBadSizesAreRefused) {
    std::vector<float> s(2048, 0.0f), out(1024, 5.0f);
    ASSERT_TRUE(Spectrum::Compute(s, FFTWindow::BlackmanHarris, out));
    for (float v : out)
        EXPECT_EQ(v, 0.0f);

    // Samples are twice the bands here, so the band count alone causes the refusal.
    for (std::size_t size : {0u, 32u, 100u, 4096u}) {
        std::vector<float> bands(size, 5.0f), samples(size * 2);
        EXPECT_FALSE(Spectrum::Compute(samples, FFTWindow::Rectangular, bands)) << size;
    }
    // 64 bands would need 128 samples.
    std::vector<float> shortSamples(100), bands(64);
    EXPECT_FALSE(Spectrum::Compute(shortSamples, FFTWindow::Rectangular, bands));
}

}  // namespace
}  // namespace engine
