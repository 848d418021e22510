#pragma once
// The engine's random source. Seeded once (--seed) so scripted runs repeat.
#include <cstdint>

namespace engine {

class Random {
  public:
    static void Seed(std::uint32_t seed);
    static int Range(int minInclusive, int maxExclusive);  // min when the range is empty
    static float Range(float minInclusive, float maxInclusive);
    static float Value();  // 0 to 1 inclusive
};

}  // namespace engine
