/*
 * Pins the checksum as a byte sum modulo 256, returned as a number for bytes and as two hex digits
 * for text.
 */
#include "foundation/lib/hash.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

TEST(hashTest, ByteChecksumIsUnsignedSumModulo256) {
    EXPECT_EQ(lib::hash::CalcChecksum(std::vector<std::uint8_t>{0xFF, 0x02}), 1);
    EXPECT_EQ(lib::hash::CalcChecksum(std::vector<std::uint8_t>{1, 2, 3, 4, 5}), 15);
    EXPECT_EQ(lib::hash::CalcChecksum(std::vector<std::uint8_t>{}), 0);
    EXPECT_EQ(lib::hash::CalcChecksum(std::vector<std::uint8_t>(1000, 0xFF)), (1000 * 255) % 256);
}

TEST(hashTest, TextChecksumIsTwoLowerCaseHexDigits) {
    // 97 + 98 + 99 = 294, less 256 is 38, or 0x26.
    EXPECT_EQ(lib::hash::CalcChecksum("abc"), "26");
    EXPECT_EQ(lib::hash::CalcChecksum(""), "00");
    EXPECT_EQ(lib::hash::CalcChecksum("\xEF"), "ef");
}
