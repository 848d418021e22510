/*
 * Checks three parameter tables without building a game. Small hand-made tables show that lookups
 * outside the rows answer zero or null, and casts to int pin the numbers of long enums, whose
 * values serve as row indices.
 */
#include "game/CPaymentParam.h"

#include <gtest/gtest.h>

#include "game/CAchievementParam.h"
#include "game/CMissionParam.h"

namespace {

TEST(CPaymentParam, LooksUpRowsAndAnswersZeroOutsideTheTable) {
    CPaymentParam t;
    // Each row is cost first, then build material. Rows follow the enum, so the third row, {5, 0},
    // is the one VELMO_MOVE reads.
    t.m_Param = {{0, 1000}, {0, 2000}, {5, 0}};
    EXPECT_EQ(t.GetBuildMaterial(CPaymentParam::eTYPE::VELMO_BUILDMATERIAL_MAX), 1000);
    EXPECT_EQ(t.GetBuildMaterial(CPaymentParam::eTYPE::STARTSTATION_BUILDMATERIAL_MAX), 2000);
    EXPECT_EQ(t.GetCost(CPaymentParam::eTYPE::VELMO_MOVE), 5);
    // POINT_TAX is 21 and the table has three rows, so the lookup is past the end.
    EXPECT_EQ(t.GetCost(CPaymentParam::eTYPE::POINT_TAX), 0);
    // A negative type needs its own bound: a check against the row count alone would not refuse it
    // if made on signed numbers.
    EXPECT_EQ(t.GetBuildMaterial(static_cast<CPaymentParam::eTYPE>(-1)), 0);
}

// A value inserted or removed in the middle of an enum moves all that follow without a compile
// error, and table rows would then be read under the wrong name. The checked values lie along each
// enum to catch that.
TEST(ParamEnums, LongEnumsKeepTheirValues) {
    using P = CPaymentParam::eTYPE;
    EXPECT_EQ(static_cast<int>(P::RAILSET), 6);
    EXPECT_EQ(static_cast<int>(P::STAITIONSET), 10);
    EXPECT_EQ(static_cast<int>(P::BUYBUILDMATERIAL), 16);
    EXPECT_EQ(static_cast<int>(P::SML_STAITON_TAX), 18);
    EXPECT_EQ(static_cast<int>(P::POINT_TAX), 21);

    using M = CMissionParam::eTYPE;
    EXPECT_EQ(static_cast<int>(M::RAILSET_AT_ONCE), 3);
    EXPECT_EQ(static_cast<int>(M::REVENUE_ONE_DAY), 11);
    EXPECT_EQ(static_cast<int>(M::CITYlEVELUP), 18);
    EXPECT_EQ(static_cast<int>(M::CONGESTION), 19);
    EXPECT_EQ(static_cast<int>(M::buff9), 29);
    EXPECT_EQ(static_cast<int>(M::NUM), 30);
    EXPECT_EQ(static_cast<int>(CMissionParam::eBOUNS::MATERIAL_ADD_START), 4);

    using A = CAchievementParam::eLABEL;
    EXPECT_EQ(static_cast<int>(A::ACH_63), 63);
    EXPECT_EQ(static_cast<int>(A::ACH_DEF_NONE), 64);
    EXPECT_EQ(static_cast<int>(A::ACH_DEF_SUFFIX), 66);
    EXPECT_EQ(static_cast<int>(A::ACH_69), 69);
    EXPECT_EQ(static_cast<int>(A::ACH_INFIX_NO), 70);
    EXPECT_EQ(static_cast<int>(A::ACH_90), 90);
    EXPECT_EQ(static_cast<int>(CAchievementParamData::eTYPE::BUFF_NUM), 32);
}

TEST(CAchievementParam, TitleOfTheNoneLabelIsNullWithoutTouchingRows) {
    // ACH_00 is a real label, yet with no rows there is nothing to point to, so null is the answer
    // for it too.
    CAchievementParam t;  // no rows at all
    EXPECT_EQ(t.GetTitleNameForTitleDisplay(CAchievementParam::eLABEL::ACH_DEF_NONE), nullptr);
    EXPECT_EQ(t.GetTitleNameForTitleDisplay(CAchievementParam::eLABEL::ACH_00), nullptr);
    t.m_Param.resize(CAchievementParam::LABEL_NUM);
    t.m_Param[0].m_TitleName = "first";
    ASSERT_NE(t.GetTitleNameForTitleDisplay(CAchievementParam::eLABEL::ACH_00), nullptr);
    EXPECT_EQ(*t.GetTitleNameForTitleDisplay(CAchievementParam::eLABEL::ACH_00), "first");
    // The none label stays null although the table now has rows, so the label itself decides and
    // not the row count.
    EXPECT_EQ(t.GetTitleNameForTitleDisplay(CAchievementParam::eLABEL::ACH_DEF_NONE), nullptr);
}

}  // namespace
