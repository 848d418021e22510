/*
 * Guards the link between the string ids in the code and the rows of the shipped table. A small
 * table built by hand shows how lookups behave at the edges; the shipped one is then checked for
 * its size, for filled rows and for the placeholders that formatting relies on.
 */
#include "foundation/text/CStringParam.h"

#include <gtest/gtest.h>

#include "foundation/text/StringFormat.h"
#include "game/ContentLoader.h"
#include "support/EngineFixture.h"

namespace {

using E = CStringParam::eSTRING;

// Loads the tables on each call, so no test depends on another having run first. A failed load is
// recorded with EXPECT because ASSERT cannot be used in a function that returns a value.
const CStringParam& Shipped() {
    EXPECT_TRUE(testsupport::LoadShippedTables());
    return GameTables::Get().m_StringParam;
}

// With three rows, ids 3 and -1 both fall back to row 0; a table with no rows gives an empty
// string instead.
TEST(CStringParam, OutOfRangeIdsGiveRowZero) {
    CStringParam t;
    t.m_Param = {{"zero"}, {"one"}, {"last"}};
    EXPECT_EQ(t.GetString(2), "last");
    EXPECT_EQ(t.GetString(3), "zero");
    EXPECT_EQ(t.GetString(-1), "zero");
    EXPECT_EQ(t.GetString(E::SPEED_MULT), "one");
    EXPECT_EQ(t.GetNum(), 3);
    const CStringParam empty;
    EXPECT_EQ(empty.GetString(5), "");
}

TEST(CStringParam, ShippedTableAnswersEveryId) {
    const auto& t = Shipped();
    EXPECT_EQ(t.GetNum(), CStringParam::STRING_NUM);
    EXPECT_EQ(t.GetString(341), t.GetString(E::VIEW_MODE_DIALOG_TITLE));
    EXPECT_FALSE(t.GetString(341).empty());
    // 341 is the last id, so 342 is the first to fall back to row 0.
    EXPECT_EQ(t.GetString(342), t.GetString(0));
    EXPECT_EQ(t.GetString(-1), t.GetString(0));
    for (int i = 1; i < t.GetNum(); ++i)
        EXPECT_FALSE(t.GetString(i).empty()) << "id " << i;
}

// Ids are row numbers, so an enumerator added or removed in the middle would shift all later ones
// onto the wrong texts. The samples are spread over the enum to catch such a shift.
TEST(CStringParam, IdsKeepTheirValues) {
    const std::pair<E, int> spots[] = {
        {E::SPEED_MULT, 1},
        {E::MONEY_MINUS_WARNING, 21},
        {E::PLAYGUIDE_GUIDE_00, 63},
        {E::STAITION_NAME_FIX_200, 86},
        {E::STAITION_NAME_FIX_219, 105},
        {E::MISSION_BOUNS_NAVI_RUXO_0, 134},
        {E::MISSION_BOUNS_RUXO_0, 144},
        {E::RESULT_NAVI_RUXO_A, 156},
        {E::RESULT_NAVI_RUXO_E_CLEAR, 161},
        {E::PLAYERSCORE_CATEGORY_0, 162},
        {E::PLAYERSCORE_CATEGORY_0_0, 170},
        {E::PLAYERSCORE_CATEGORY_7_3, 199},
        {E::PLYAERSCORE_CLASS_RUXO_0, 212},
        {E::SLIDEMENU_SPENDING_TRAIN_STOP, 244},
        {E::PLAYGUIDE_GUIDE_00_RUXO, 283},
        {E::PLAYGUIDE_GUIDE_TITLE_00, 308},
        {E::MAP_UNLOCK_1_RUXO, 328},
        {E::TUTORIAL_DIALOG, 335},
    };
    for (const auto& [id, value] : spots)
        EXPECT_EQ(static_cast<int>(id), value);
}

TEST(CStringParam, FormattedTextsCarryTheirPlaceholders) {
    const auto& t = Shipped();
    const std::pair<E, const char*> needs[] = {
        {E::MATERIAL_FREE_BUY_INFO, "{0}"},
        {E::SAVELOAD_DATANO, "{0}"},
        {E::STAITION_NAME_NORMAL, "{0}"},
        {E::UI_PASSENGER_NUM, "{1}"},
    };
    for (const auto& [id, p] : needs)
        EXPECT_NE(t.GetString(id).find(p), std::string::npos) << static_cast<int>(id);
    // Five consecutive ids from each base are read, 144 to 148 and 134 to 138, so these groups
    // must stay unbroken.
    for (int k = 0; k < 5; ++k) {
        EXPECT_NE(t.GetString(static_cast<int>(E::MISSION_BOUNS_RUXO_0) + k).find("{0}"), std::string::npos);
        EXPECT_NE(t.GetString(static_cast<int>(E::MISSION_BOUNS_NAVI_RUXO_0) + k).find("{0}"),
                  std::string::npos);
    }
    EXPECT_EQ(text::Format(t.GetString(E::SAVELOAD_DATANO), {2}), "データ2");
}

}  // namespace
