#pragma once

#include <cstdint>
#include <random>

namespace lib {

// Seedable pseudo-random generator for game rules that must repeat from a seed
// (map generation, mission choice). The core is mt19937, whose sequence is fixed
// by the C++ standard, and every draw is derived from it without the library's
// distributions so a seed gives the same draws on every platform.
class Random {
  public:
    // Seeded from the device's entropy and clock, for draws that need not repeat.
    Random();
    explicit Random(std::int32_t seed);

    // A non-negative value below 2147483647.
    std::int32_t Next();
    // A value from 0 to maxValue - 1; 0 when maxValue <= 1.
    std::int32_t Next(std::int32_t maxValue);
    // A value from minValue to maxValue - 1; minValue when the range is empty.
    std::int32_t Next(std::int32_t minValue, std::int32_t maxValue);
    // A value in [0, 1).
    double NextDouble();

  private:
    std::uint32_t Draw31();

    std::mt19937 m_Engine;
};

}  // namespace lib
