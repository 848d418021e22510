/*
 * Checks how a value is graded into 4 to 0 points and how points and ranks convert into each
 * other. A table holds one row per grade, best first, and each row holds one bound per map.
 * GetRankSml takes the first row whose bound is not below the value, GetRankBig the first whose
 * bound is not above it, and a missing bound ends in 0 points.
 */
#include "game/CRankParam.h"

#include <gtest/gtest.h>

namespace {

// Two maps; map 0 rising (days), map 1 falling (money) bounds in separate tables.
CRankParam Table(std::vector<std::vector<std::int32_t>> rows) {
    CRankParam t;
    // The outer index is the grade and the inner one the map. The rows were passed by value, so
    // moving out of them does not touch the caller's data.
    for (auto& r : rows)
        t.m_Param.push_back({std::move(r)});
    return t;
}

struct Case {
    int map;
    int value;
    int points;
};

TEST(CRankParam, GetRankSmlWalksRisingBounds) {
    const CRankParam days = Table({{20, 5}, {30, 6}, {45, 7}, {70, 8}, {364, 9}});
    // On map 0 a value of 21 is above 20 but not above 30, so the second row gives 3 points. A
    // value equal to a bound still gets the better grade. The last row is worth 0, so 364 and 365
    // grade alike, and a negative value gets 0 rather than the best grade.
    const Case cases[] = {
        {0, 0, 4},
        {0, 20, 4},
        {0, 21, 3},
        {0, 30, 3},
        {0, 31, 2},
        {0, 45, 2},
        {0, 46, 1},
        {0, 70, 1},
        {0, 71, 0},
        {0, 364, 0},
        {0, 365, 0},
        {0, -1, 0},
        {1, 5, 4},
        {1, 6, 3},
        {1, 9, 0},
        {1, 10, 0},
        // a map the table has no bound for grades 0 instead of reading past the row
        {2, 0, 0},
        {-1, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(days.GetRankSml(c.map, c.value), c.points) << "map " << c.map << " value " << c.value;
}

TEST(CRankParam, GetRankBigWalksFallingBounds) {
    const CRankParam money = Table({{120000}, {60000}, {25000}, {5000}, {0}});
    // 119999 misses 120000 but reaches 60000, which gives 3 points. The last bound is 0, so 0 and
    // -5 both end at 0 points.
    const Case cases[] = {
        {0, 999999999, 4}, {0, 120000, 4}, {0, 119999, 3}, {0, 60000, 3}, {0, 25000, 2},  {0, 24999, 1},
        {0, 5000, 1},      {0, 4999, 0},   {0, 0, 0},      {0, -5, 0},    {1, 999999, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(money.GetRankBig(c.map, c.value), c.points) << "value " << c.value;
}

TEST(CRankParam, ShortTablesGradeZero) {
    const CRankParam empty;
    EXPECT_EQ(empty.GetRankSml(0, 0), 0);
    EXPECT_EQ(empty.GetRankBig(0, 100), 0);
    // rows past the table's end count as missing, not as a bound
    const CRankParam twoRows = Table({{10}, {20}});
    // 15 is above 10 but within 20, the second grade, so 3 points. 25 is above both bounds, and
    // the absent third row must not be taken as one.
    EXPECT_EQ(twoRows.GetRankSml(0, 15), 3);
    EXPECT_EQ(twoRows.GetRankSml(0, 25), 0);
}

TEST(CRankParam, SmlBoundAtIntMaxDoesNotOverflow) {
    // A comparison written as value < bound + 1 would overflow at this bound, so the bound itself
    // has to be compared.
    const CRankParam t = Table({{std::numeric_limits<std::int32_t>::max()}, {0}, {0}, {0}, {0}});
    EXPECT_EQ(t.GetRankSml(0, std::numeric_limits<std::int32_t>::max()), 4);
    EXPECT_EQ(t.GetRankSml(0, 5), 4);
}

TEST(CRankParam, RankAndPointsMapOneToOne) {
    using R = CRankParam::eRANK;
    const std::pair<R, int> pairs[] = {{R::A, 4}, {R::B, 3}, {R::C, 2}, {R::D, 1}, {R::E, 0}};
    for (const auto& [rank, points] : pairs) {
        EXPECT_EQ(CRankParam::RankToPoint(rank), points);
        EXPECT_EQ(CRankParam::PointToRank(points), rank);
    }
    // Numbers outside the five ranks fall to the lowest result in both directions: 0 points, or
    // rank E.
    EXPECT_EQ(CRankParam::RankToPoint(static_cast<R>(5)), 0);
    EXPECT_EQ(CRankParam::RankToPoint(static_cast<R>(-1)), 0);
    EXPECT_EQ(CRankParam::PointToRank(5), R::E);
    EXPECT_EQ(CRankParam::PointToRank(-1), R::E);
}

}  // namespace
