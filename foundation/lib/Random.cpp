#include "foundation/lib/Random.h"

#include <chrono>

namespace lib {

Random::Random() {
    std::random_device device;
    const auto clock =
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    std::seed_seq seq{device(), static_cast<std::uint32_t>(clock), static_cast<std::uint32_t>(clock >> 32)};
    m_Engine.seed(seq);
}

Random::Random(const std::int32_t seed) : m_Engine(static_cast<std::uint32_t>(seed)) {}

std::uint32_t Random::Draw31() {
    return static_cast<std::uint32_t>(m_Engine()) >> 1;
}

std::int32_t Random::Next() {
    return Next(2147483647);
}

std::int32_t Random::Next(const std::int32_t maxValue) {
    if (maxValue <= 1) {
        return 0;
    }
    // Scale a 31-bit draw into the range by multiplication, so the result is the same everywhere.
    const std::uint64_t scaled = static_cast<std::uint64_t>(Draw31()) * static_cast<std::uint64_t>(maxValue);
    return static_cast<std::int32_t>(scaled >> 31);
}

std::int32_t Random::Next(const std::int32_t minValue, const std::int32_t maxValue) {
    if (maxValue <= minValue) {
        return minValue;
    }
    const std::int64_t span = static_cast<std::int64_t>(maxValue) - minValue;
    const std::uint64_t scaled = static_cast<std::uint64_t>(Draw31()) * static_cast<std::uint64_t>(span);
    return static_cast<std::int32_t>(minValue + static_cast<std::int64_t>(scaled >> 31));
}

double Random::NextDouble() {
    return static_cast<double>(Draw31()) / 2147483648.0;
}

}  // namespace lib
