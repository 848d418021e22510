/*
 * Checks the navigator line table by filling it by hand or leaving it empty of most rows, without
 * building a game. The first two tests fix how a mode's trigger list is made from the table, the
 * third fixes what an out-of-range lookup answers, and the last pins enum numbers, since a label's
 * number is also its row in the table.
 */
#include "game/CNaviParam.h"

#include <gtest/gtest.h>

namespace {

using D = CNaviParamData;

CNaviParamData Row(D::eMODE mode, D::eTRIGTYPE trig, int param = 0) {
    CNaviParamData r;
    r.m_Mode = mode;
    r.m_TrigType = trig;
    r.m_TypeParam = param;
    return r;
}

TEST(CNaviParam, TriggerListsHoldTheModesAutomaticRowsThenPadding) {
    CNaviParam t;
    t.m_Param = {Row(D::eMODE::SERVICE, D::eTRIGTYPE::ONCE), Row(D::eMODE::VELMO, D::eTRIGTYPE::ONCE),
                 Row(D::eMODE::SERVICE, D::eTRIGTYPE::MANUAL),
                 Row(D::eMODE::SERVICE, D::eTRIGTYPE::EVERYTIME),
                 Row(D::eMODE::VELMO, D::eTRIGTYPE::SCENE_ONCE)};
    // MANUAL row 2 is left out, so SERVICE gets table rows 0 and 3, in table order. m_Idx keeps
    // the row number in m_Param, not the place in the list, and -1 marks padding up to 256
    // entries.
    const auto service = t.MakeParamFromMode(D::eMODE::SERVICE);
    ASSERT_EQ(service.size(), 256u);
    EXPECT_EQ(service[0].m_Idx, 0);
    EXPECT_EQ(service[1].m_Idx, 3);
    EXPECT_EQ(service[2].m_Idx, -1);
    EXPECT_FALSE(service[0].m_bUsed);
    const auto velmo = t.MakeParamFromMode(D::eMODE::VELMO);
    EXPECT_EQ(velmo[0].m_Idx, 1);
    EXPECT_EQ(velmo[1].m_Idx, 4);
    EXPECT_EQ(velmo[255].m_Idx, -1);
}

TEST(CNaviParam, LongListsAreNotCut) {
    CNaviParam t;
    t.m_Param.assign(300, Row(D::eMODE::SERVICE, D::eTRIGTYPE::ONCE));
    // 256 is a minimum length, not a cap: 300 matching rows give 300 entries and no padding.
    const auto list = t.MakeParamFromMode(D::eMODE::SERVICE);
    ASSERT_EQ(list.size(), 300u);
    EXPECT_EQ(list[299].m_Idx, 299);
}

TEST(CNaviParam, GetTypeParamAnswersZeroOutsideTheTable) {
    CNaviParam t;
    t.m_Param = {Row(D::eMODE::SERVICE, D::eTRIGTYPE::ONCE, 30)};
    EXPECT_EQ(t.GetTypeParam(CNaviParam::eLABEL::NAVI_LOAD1), 30);
    // The table has one row, so any label above 0 lies past its end and answers 0 instead of
    // reading there.
    EXPECT_EQ(t.GetTypeParam(CNaviParam::eLABEL::NAVI_BUILDMATERIAL_REMAING), 0);
}

TEST(CNaviParam, LabelsKeepTheirRowNumbers) {
    using L = CNaviParam::eLABEL;
    // The spots sit around the named runs of labels, so a label inserted or dropped in between
    // shifts a later one and fails here.
    const std::pair<L, int> spots[] = {
        {L::NAVI_SEASONN_0, 5},
        {L::NAVI_14, 13},
        {L::NAVI_TRAIN_START_24, 33},
        {L::NAVI_RND_1, 34},
        {L::NAVI_RND_17, 50},
        {L::NAVI_GAME_START, 51},
        {L::NAVI_46, 55},
        {L::NAVI_55, 64},
        {L::NAVI_MISSION_COMPLETE, 65},
        {L::NAVI_MONEYMINUS, 69},
        {L::NAVI_FIRST_GAME_TUT_1_13, 83},
        {L::NAVI_TUT_5_2, 95},
        {L::NAVI_BUY_MATERIAL3, 99},
        {L::NAVI_VIEW_MODE4, 104},
        {L::NAVI_BUY_MATERIAL_NOT_STATION0, 108},
        {L::NAVI_SLIDE_MENU3, 112},
        {L::NAVI_HIDDEN_LANDMARK_EVENT, 116},
        {L::NAVI_GAMECLEAR_CONTINUE, 123},
    };
    for (const auto& [label, value] : spots)
        EXPECT_EQ(static_cast<int>(label), value);
    EXPECT_EQ(CNaviParam::LABEL_NUM, 124);
    EXPECT_EQ(static_cast<int>(D::eTYPE::NAVI_BUILDMATERIAL_TOTAL), 28);
    EXPECT_EQ(static_cast<int>(D::eEFFECT::DIRECT_PETAL_3), 7);
}

}  // namespace
