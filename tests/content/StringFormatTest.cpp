/*
 * Checks that text::Format fills numbered placeholders from an argument list and returns whatever
 * it can't fill unchanged, and that text::SignedNumber marks positive values with a plus.
 */
#include "foundation/text/StringFormat.h"

#include <gtest/gtest.h>

namespace {

TEST(StringFormat, FillsPlaceholders) {
    struct Case {
        const char* format;
        std::string expected;
    };
    const Case cases[] = {
        {"無料購入 あと{0}回", "無料購入 あと3回"},
        {"旅客列車 {0}〜{1}号", "旅客列車 3〜-12号"},
        {"{1}{0}{1}", "-123-12"},
        {"START_{0:D2}", "START_03"},
        {"{0:D4}", "0003"},
        {"{{0}} stays", "{0} stays"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text::Format(c.format, {3, -12}), c.expected) << c.format;
    // The width counts digits only, so the minus sign comes on top: -7 at width 3 takes four
    // characters.
    EXPECT_EQ(text::Format("{0:D3}", {-7}), "-007");
    EXPECT_EQ(text::Format("{0}さん", {"ルクソ"}), "ルクソさん");
}

TEST(StringFormat, LeavesAnythingElseAsWritten) {
    // Content texts are never formats: printf codes, stray braces and missing arguments stay put.
    const char* texts[] = {"%s%n%d", "{2}", "{", "}", "{x}", "{0", "{-1}", "{0:Q}", "{99999}", "100%"};
    for (const char* t : texts)
        EXPECT_EQ(text::Format(t, {1, 2}), t) << t;
    EXPECT_EQ(text::Format("{0}", {}), "{0}");
    EXPECT_EQ(text::Format("{0:D2}", {"ab"}), "{0:D2}");
}

TEST(StringFormat, SignedNumberShowsPlusOnlyAboveZero) {
    EXPECT_EQ(text::SignedNumber(12), "+12");
    EXPECT_EQ(text::SignedNumber(0), "0");
    EXPECT_EQ(text::SignedNumber(-3), "-3");
    // The smallest 64-bit value has no positive counterpart, so printing it by negating first
    // would overflow. It is written as a subtraction because its digits alone don't fit a long
    // long.
    EXPECT_EQ(text::SignedNumber(-9223372036854775807LL - 1), "-9223372036854775808");
}

}  // namespace
