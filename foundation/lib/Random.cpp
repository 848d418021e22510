/*
 * Draws pseudo-random numbers from a table in slots 1 to 55, which Seed fills and each draw
 * alters. Every public draw reaches InternalSample, so the number and order of calls decide what
 * comes next.
 */
#include "foundation/lib/Random.h"

#include <chrono>
#include <climits>
#include <random>

namespace lib {

namespace {

constexpr std::int32_t kBig = INT_MAX;
constexpr std::int32_t kSeed = 161803398;

// The table's arithmetic wraps at 32 bits: a large negative seed term must wrap, not overflow.
std::int32_t WrapSub(const std::int32_t a, const std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

}  // namespace

Random::Random() {
    std::random_device device;
    const auto clock =
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    Seed(static_cast<std::int32_t>(device() ^ static_cast<std::uint32_t>(clock) ^
                                   static_cast<std::uint32_t>(clock >> 32)));
}

Random::Random(const std::int32_t seed) {
    Seed(seed);
}

void Random::Seed(const std::int32_t seed) {
    // INT_MIN has no positive counterpart, so INT_MAX stands in. Dropping the sign makes seeds 5
    // and -5 give the same sequence.
    const std::int32_t magnitude = seed == INT_MIN ? INT_MAX : (seed < 0 ? -seed : seed);
    std::int32_t mj = kSeed - magnitude;
    m_SeedArray[55] = mj;
    std::int32_t mk = 1;
    for (std::int32_t i = 1; i < 55; ++i) {
        // 21 and 55 share no factor, so the steps 21, 42, 8 and so on fill slots 1 to 54 once
        // each. Slot 0 stays unused.
        const std::int32_t ii = (21 * i) % 55;
        m_SeedArray[static_cast<std::size_t>(ii)] = mk;
        mk = WrapSub(mj, mk);
        if (mk < 0) mk += kBig;
        mj = m_SeedArray[static_cast<std::size_t>(ii)];
    }
    // Four passes stir the table so that nearby seeds part at once.
    for (std::int32_t k = 1; k < 5; ++k) {
        for (std::int32_t i = 1; i < 56; ++i) {
            std::int32_t& v = m_SeedArray[static_cast<std::size_t>(i)];
            // The partner lies 31 slots ahead, wrapping past 55: slot 1 takes 32, and slot 25
            // takes 1.
            v = WrapSub(v, m_SeedArray[static_cast<std::size_t>(1 + (i + 30) % 55)]);
            if (v < 0) v += kBig;
        }
    }
    m_Next = 0;
    m_NextP = 21;
}

std::int32_t Random::InternalSample() {
    if (++m_Next >= 56) m_Next = 1;
    if (++m_NextP >= 56) m_NextP = 1;
    std::int32_t ret = WrapSub(m_SeedArray[static_cast<std::size_t>(m_Next)],
                               m_SeedArray[static_cast<std::size_t>(m_NextP)]);
    // kBig itself is lowered by one, otherwise Sample could return 1.
    if (ret == kBig) --ret;
    if (ret < 0) ret += kBig;
    m_SeedArray[static_cast<std::size_t>(m_Next)] = ret;
    return ret;
}

double Random::Sample() {
    return InternalSample() * (1.0 / kBig);
}

double Random::SampleForLargeRange() {
    std::int32_t result = InternalSample();
    // A second draw picks the sign, so each call advances the sequence twice.
    if (InternalSample() % 2 == 0) result = -result;
    double d = result;
    // Shifts the signed result to start at 0. The largest becomes 4294967292, and dividing by
    // 4294967293 keeps it below 1.
    d += static_cast<double>(INT_MAX - 1);
    d /= 2.0 * INT_MAX - 1.0;
    return d;
}

std::int32_t Random::Next() {
    return InternalSample();
}

std::int32_t Random::Next(const std::int32_t maxValue) {
    if (maxValue < 0) return 0;
    return static_cast<std::int32_t>(Sample() * maxValue);
}

std::int32_t Random::Next(const std::int32_t minValue, const std::int32_t maxValue) {
    if (maxValue < minValue) return minValue;
    // Widened first, since INT_MIN to INT_MAX spans 4294967295. For -5 to 5 the range is 10, and a
    // sample of 0.37 gives 3 - 5 = -2.
    const std::int64_t range = static_cast<std::int64_t>(maxValue) - minValue;
    if (range <= INT_MAX) return static_cast<std::int32_t>(Sample() * static_cast<double>(range)) + minValue;
    return static_cast<std::int32_t>(
        static_cast<std::int64_t>(SampleForLargeRange() * static_cast<double>(range)) + minValue);
}

double Random::NextDouble() {
    return Sample();
}

}  // namespace lib
