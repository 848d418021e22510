#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The checksum of the save files.
namespace lib::hash {

// Sum of the bytes taken as unsigned, modulo 256 (0 to 255).
std::int32_t CalcChecksum(std::span<const std::uint8_t> byteData);
// The same sum over the UTF-8 bytes of data, as two lower-case hex digits.
std::string CalcChecksum(std::string_view data);

}  // namespace lib::hash
