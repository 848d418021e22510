// The shared generator's sequence, pinned by reference draws worked out apart from this code.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>

#include "foundation/lib/Random.h"

namespace {

struct SeedCase {
    std::int32_t seed;
    std::array<std::int32_t, 3> next;   // Next(), three times
    std::array<std::int32_t, 3> range;  // Next(0, 100), Next(-5, 5), Next(10, 11) on a fresh generator
};

TEST(RandomTest, SeedsGiveTheSubtractiveSequence) {
    const SeedCase cases[] = {
        {0, {1559595546, 1755192844, 1649316166}, {72, 3, 10}},
        {1, {534011718, 237820880, 1002897798}, {24, -4, 10}},
        {-1, {534011718, 237820880, 1002897798}, {24, -4, 10}},  // the sign is dropped
        {77, {2046535729, 881668554, 1267225711}, {95, -1, 10}},
        {123456789, {1091672793, 381850644, 1335622286}, {50, -4, 10}},
        {INT_MIN, {1559595546, 1755192844, 1649316172}, {72, 3, 10}},
        {INT_MAX, {1559595546, 1755192844, 1649316172}, {72, 3, 10}},
    };
    for (const SeedCase& c : cases) {
        SCOPED_TRACE(c.seed);
        lib::Random raw(c.seed);
        for (const std::int32_t v : c.next)
            EXPECT_EQ(raw.Next(), v);
        lib::Random ranged(c.seed);
        EXPECT_EQ(ranged.Next(0, 100), c.range[0]);
        EXPECT_EQ(ranged.Next(-5, 5), c.range[1]);
        EXPECT_EQ(ranged.Next(10, 11), c.range[2]);
    }
}

TEST(RandomTest, WideRangesDoublesAndEmptyRanges) {
    lib::Random wide(0);
    EXPECT_EQ(wide.Next(INT_MIN, INT_MAX), -1559595548);
    EXPECT_EQ(wide.Next(INT_MIN, INT_MAX), 1649316165);
    lib::Random wide77(77);
    EXPECT_EQ(wide77.Next(INT_MIN, INT_MAX), -2046535731);
    EXPECT_EQ(wide77.Next(INT_MIN, INT_MAX), -1267225713);

    lib::Random d(0);
    EXPECT_DOUBLE_EQ(d.NextDouble(), 0.7262432699679598);

    // An empty range gives its bound; a reversed one gives its minimum and draws nothing.
    lib::Random a(5);
    lib::Random b(5);
    EXPECT_EQ(a.Next(3, 3), 3);
    EXPECT_EQ(a.Next(0), 0);
    EXPECT_EQ(a.Next(9, 2), 9);
    EXPECT_EQ(a.Next(-4), 0);
    b.Next();
    b.Next();
    EXPECT_EQ(a.Next(), b.Next());
}

}  // namespace
