/*
 * Turns a stretch of samples into band magnitudes: Compute weights them with the chosen window,
 * Transform runs an in-place FFT, and the lower half is scaled by the window's sum.
 */
#include "engine/audio/FrequencyBands.h"

#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

namespace engine {

namespace {

double WindowAt(FFTWindow window, std::size_t i, std::size_t n) {
    // Dividing by n - 1 puts the first sample at 0 and the last at 1, so the window is symmetric;
    // n must be above 1.
    const double x = static_cast<double>(i) / static_cast<double>(n - 1);
    const double tau = 2.0 * std::numbers::pi;
    switch (window) {
        case FFTWindow::Rectangular:
            return 1.0;
        case FFTWindow::Triangle:
            return 1.0 - std::fabs(2.0 * x - 1.0);
        case FFTWindow::Hamming:
            return 0.54 - 0.46 * std::cos(tau * x);
        case FFTWindow::Hanning:
            return 0.5 - 0.5 * std::cos(tau * x);
        case FFTWindow::Blackman:
            return 0.42 - 0.5 * std::cos(tau * x) + 0.08 * std::cos(2.0 * tau * x);
        case FFTWindow::BlackmanHarris:
            return 0.35875 - 0.48829 * std::cos(tau * x) + 0.14128 * std::cos(2.0 * tau * x) -
                   0.01168 * std::cos(3.0 * tau * x);
    }
    return 1.0;
}

// In-place iterative radix-2 transform; n is a power of two.
void Transform(std::vector<std::complex<double>>& a) {
    const std::size_t n = a.size();
    // Puts the input in bit-reversed order, which the in-place passes below need. j counts with
    // its bits mirrored: for n = 8, i = 3 (011) pairs with j = 6 (110). Testing i < j swaps each
    // pair once, not back again.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const double ang = -2.0 * std::numbers::pi / static_cast<double>(len);
        const std::complex<double> step(std::cos(ang), std::sin(ang));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> w(1.0, 0.0);
            for (std::size_t k = 0; k < len / 2; ++k) {
                const auto u = a[i + k];
                // Both halves are read before either is written, since the results overwrite them.
                const auto v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= step;
            }
        }
    }
}

}  // namespace

bool Spectrum::IsValidBandCount(std::size_t bands) {
    return bands >= 64 && bands <= 2048 && (bands & (bands - 1)) == 0;
}

bool Spectrum::Compute(std::span<const float> samples, FFTWindow window, std::span<float> bands) {
    const std::size_t n = bands.size() * 2;
    if (!IsValidBandCount(bands.size()) || samples.size() != n) return false;
    std::vector<std::complex<double>> a(n);
    double windowSum = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double w = WindowAt(window, i, n);
        windowSum += w;
        a[i] = std::complex<double>(samples[i] * w, 0.0);
    }
    Transform(a);
    // A sine centred on a band peaks at half the window's sum. For a rectangular window of 2048
    // samples that is 1024, and 2 / 2048 brings it to 1.
    const double scale = windowSum > 0.0 ? 2.0 / windowSum : 0.0;
    for (std::size_t k = 0; k < bands.size(); ++k)
        bands[k] = static_cast<float>(std::abs(a[k]) * scale);
    return true;
}

}  // namespace engine
