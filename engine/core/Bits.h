#pragma once
// Comparing values by their bits: what a cache keyed on floats wants, since a sign of zero or
// a NaN set again must count as what it is.
#include <cstring>
#include <type_traits>

namespace engine {

template <class T>
bool SameBits(const T& a, const T& b) {
    static_assert(std::is_trivially_copyable_v<T>);
    return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace engine
