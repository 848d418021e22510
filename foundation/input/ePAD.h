#pragma once
// The one-button pad that the first touch drives: its buttons as bits, and the four views
// of its state per frame.
#include <cstdint>

enum class ePAD : std::int32_t { NONE = 0, TOUCH = 1 };

enum class ePADTYPE : std::int32_t { NORMAL = 0, TRIG = 1, ENDT = 2, ALLT = 3 };

constexpr ePAD operator&(ePAD a, ePAD b) {
    return static_cast<ePAD>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}
constexpr ePAD operator|(ePAD a, ePAD b) {
    return static_cast<ePAD>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr ePAD operator^(ePAD a, ePAD b) {
    return static_cast<ePAD>(static_cast<std::int32_t>(a) ^ static_cast<std::int32_t>(b));
}
constexpr ePAD operator~(ePAD a) {
    return static_cast<ePAD>(~static_cast<std::int32_t>(a));
}
