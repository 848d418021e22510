/*
 * Serves all draws from one shared Mersenne Twister, so the order of calls decides who gets which
 * number: an extra draw anywhere shifts those after it until the next Seed.
 */
#include "engine/core/Random.h"

#include <random>

namespace engine {
namespace {
std::mt19937& Generator() {
    static std::mt19937 gen(12345u);
    return gen;
}
}  // namespace

void Random::Seed(std::uint32_t seed) {
    Generator().seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Both ends of this distribution are inclusive, hence the minus one: Range(0, 3) gives 0, 1 or
    // 2.
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(Generator());
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

float Random::Value() {
    return static_cast<float>(Generator()() / static_cast<double>(std::mt19937::max()));
}

}  // namespace engine
