#include "foundation/lib/hash.h"

#include <cstdio>

namespace lib::hash {

std::int32_t CalcChecksum(const std::span<const std::uint8_t> byteData) {
    // A wrapping sum keeps its low byte exact, so the mask waits for the end (and the loop
    // vectorises over a large save).
    std::uint32_t sum = 0;
    for (const std::uint8_t byte : byteData) {
        sum += byte;
    }
    return static_cast<std::int32_t>(sum & 0xFFu);
}

std::string CalcChecksum(const std::string_view data) {
    std::uint32_t sum = 0;
    for (const char c : data) {
        sum = (sum + static_cast<std::uint8_t>(c)) & 0xFFu;
    }
    char text[3];
    std::snprintf(text, sizeof(text), "%02x", static_cast<unsigned>(sum));
    return text;
}

}  // namespace lib::hash
