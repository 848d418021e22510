#pragma once
// Magnitude spectrum of a short stretch of output, as a source's spectrum query returns it.
#include <cstdint>
#include <span>

namespace engine {

enum class FFTWindow : std::int32_t { Rectangular, Triangle, Hamming, Hanning, Blackman, BlackmanHarris };

class Spectrum {
  public:
    // bands.size() must be a power of two from 64 to 2048; samples holds twice as many
    // time samples, oldest first. Fills bands with the magnitudes of the lower half of the
    // transform, scaled so that a full-scale sine reads about 1 at its band. False (bands
    // untouched) for a size it cannot take.
    static bool Compute(std::span<const float> samples, FFTWindow window, std::span<float> bands);
    static bool IsValidBandCount(std::size_t bands);
};

}  // namespace engine
