/*
 * Checks how the parameter table answers: whole numbers cut toward zero and held to the int range,
 * 0 for a missing row, and fixed row numbers for the city level-up values.
 */
#include "game/CCalcParam.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace {

// Each value becomes one row, so an index in the tests is a position in the list.
CCalcParam Table(std::initializer_list<float> values) {
    CCalcParam t;
    for (const float v : values)
        t.m_Param.push_back({v});
    return t;
}

TEST(CCalcParam, GetIntTruncatesTowardZero) {
    const CCalcParam t = Table({2.9f, -2.9f, 0.5f, -0.5f, 40.0f});
    EXPECT_EQ(t.GetInt(0), 2);
    EXPECT_EQ(t.GetInt(1), -2);
    EXPECT_EQ(t.GetInt(2), 0);
    EXPECT_EQ(t.GetInt(3), 0);
    EXPECT_EQ(t.GetInt(4), 40);
    EXPECT_FLOAT_EQ(t.GetFloat(0), 2.9f);
}

// Casting a float beyond the int range, or a NaN, is undefined in C++, so GetInt has to sort these
// out before it casts.
TEST(CCalcParam, GetIntClampsValuesOutsideTheIntRange) {
    const CCalcParam t = Table({1e20f, -1e20f, std::numeric_limits<float>::infinity(), std::nanf("")});
    EXPECT_EQ(t.GetInt(0), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(t.GetInt(1), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(t.GetInt(2), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(t.GetInt(3), 0);
}

TEST(CCalcParam, OutOfRangeIndexAnswersZero) {
    const CCalcParam t = Table({7.0f});
    EXPECT_EQ(t.GetFloat(1), 0.0f);
    EXPECT_EQ(t.GetFloat(-1), 0.0f);
    EXPECT_EQ(t.GetInt(1), 0);
    // Row 20 of a table with one row; the enum overload checks its range too.
    EXPECT_EQ(t.GetInt(CCalcParam::eCITYLVUP::ATSPENALTY_DAY), 0);
}

// The enumerators are row positions in the table's data, so inserting one would shift every later
// lookup to the wrong row.
TEST(CCalcParam, CityRowsKeepTheirNumbers) {
    using E = CCalcParam::eCITYLVUP;
    EXPECT_EQ(static_cast<int>(E::POINT1_60PER), 3);
    EXPECT_EQ(static_cast<int>(E::RAILSET_MAX), 10);
    EXPECT_EQ(static_cast<int>(E::FARE_RATE), 11);
    EXPECT_EQ(static_cast<int>(E::LANDMARK_BOUNS_DIST), 15);
    EXPECT_EQ(static_cast<int>(E::ATSPENALTY_DAY), 20);
    EXPECT_EQ(CCalcParam::CITYLVUP_NUM, 21);
}

}  // namespace
