#pragma once

#include <array>
#include <cstdint>

namespace lib {

// Seedable pseudo-random generator for game rules that must repeat from a seed
// (map generation, mission choice): Knuth's subtractive generator over a table of 55
// values, seeded with a signed 32-bit value. Every draw is integer or double arithmetic
// fixed here, so a seed gives the same draws on every platform.
class Random {
  public:
    // Seeded from the device's entropy and clock, for draws that need not repeat.
    Random();
    explicit Random(std::int32_t seed);

    // A value from 0 to 2147483646.
    std::int32_t Next();
    // A value from 0 to maxValue - 1 (0 for a maxValue of 0 or 1); 0 without a draw when
    // maxValue is negative.
    std::int32_t Next(std::int32_t maxValue);
    // A value from minValue to maxValue - 1 (minValue when they are equal); minValue
    // without a draw when maxValue is below minValue.
    std::int32_t Next(std::int32_t minValue, std::int32_t maxValue);
    // A value in [0, 1).
    double NextDouble();

  private:
    void Seed(std::int32_t seed);
    std::int32_t InternalSample();
    double Sample();
    // Wider draw for ranges longer than 2147483647 values.
    double SampleForLargeRange();

    std::array<std::int32_t, 56> m_SeedArray{};
    std::int32_t m_Next = 0;
    std::int32_t m_NextP = 21;
};

}  // namespace lib
