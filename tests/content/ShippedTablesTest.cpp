// The tables the game ships: they load, and hold the figures the rules depend on.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "game/ContentLoader.h"
#include "support/EngineFixture.h"

namespace {

const GameTables& Loaded() {
    EXPECT_TRUE(testsupport::LoadShippedTables());
    return GameTables::Get();
}

TEST(ShippedTables, LoadWithEveryRow) {
    const auto& t = Loaded();
    EXPECT_EQ(t.m_PaymentParam.m_Param.size(), 22u);
    EXPECT_EQ(t.m_CityLvupParam.m_Param.size(), 21u);
    EXPECT_GE(t.m_RankPlayerScoreParam.m_Param.size(), 2u);
    EXPECT_EQ(t.m_NaviParam.m_Param.size(), 124u);
    EXPECT_EQ(t.m_StringParam.GetNum(), 342);
    EXPECT_GE(t.m_RailTaxParam.m_Param.size(), 1u);
    EXPECT_GE(t.m_LvupParam.m_Param.size(), 1u);
    EXPECT_GE(t.m_LvupPassengerPointParam.m_Param.size(), 1u);
    EXPECT_EQ(ContentLoader::RowCount("CNaviParam"), 124u);
}

TEST(ShippedTables, EconomyFiguresAreUsable) {
    const auto& t = Loaded();
    using P = CPaymentParam::eTYPE;
    const auto& pay = t.m_PaymentParam;
    // Laying rail uses material (a negative amount), erasing gives some back.
    EXPECT_LT(pay.GetBuildMaterial(P::RAILSET), 0);
    EXPECT_LT(pay.GetBuildMaterial(P::RAILSET_TUNNEL), pay.GetBuildMaterial(P::RAILSET));
    EXPECT_GT(pay.GetBuildMaterial(P::RAILERASE), 0);
    EXPECT_GT(pay.GetBuildMaterial(P::BUYBUILDMATERIAL), 0);
    EXPECT_GE(pay.GetBuildMaterial(P::VELMO_BUILDMATERIAL_MAX), 3 * -pay.GetBuildMaterial(P::RAILSET));
    EXPECT_GT(pay.GetCost(P::RAILSET_TUNNEL), pay.GetCost(P::RAILSET));

    using C = CCalcParam::eCITYLVUP;
    const auto& city = t.m_CityLvupParam;
    EXPECT_GT(city.GetInt(C::PASSENGER_1_MAX), 0);
    EXPECT_GE(city.GetInt(C::PASSENGER_3_MAX), city.GetInt(C::PASSENGER_1_MAX));
    EXPECT_GE(city.GetInt(C::PASSENGER_MAX), city.GetInt(C::PASSENGER_3_MAX));
    EXPECT_GT(city.GetInt(C::POINT1_60PER) + city.GetInt(C::POINT2_30PER) + city.GetInt(C::POINT3_10PER), 0);
    EXPECT_LE(city.GetInt(C::STAITION_MAX), 128);
    EXPECT_GT(city.GetFloat(C::FARE_RATE), 0.0f);
}

TEST(ShippedTables, RankAIsHardAndRankEEasyOnEveryMap) {
    const auto& t = Loaded();
    for (int map = 0; map < 5; ++map) {
        EXPECT_EQ(t.m_DayRankParam.GetRankSml(map, 0), 4);
        EXPECT_EQ(t.m_DayRankParam.GetRankSml(map, 364), 0);
        EXPECT_EQ(t.m_ATSRankParam.GetRankSml(map, 0), 4);
        EXPECT_EQ(t.m_MoneyRankParam.GetRankBig(map, 0), 0);
        EXPECT_EQ(t.m_MissionRankParam.GetRankBig(map, 3), 4);
        EXPECT_EQ(t.m_PassengerRankParam.GetRankBig(map, 0), 0);
    }
    // A first-map clear in about a month grades in the middle, not at the top.
    EXPECT_LT(t.m_DayRankParam.GetRankSml(0, 30), 4);
    EXPECT_GT(t.m_DayRankParam.GetRankSml(0, 30), 0);
}

TEST(ShippedTables, MissionsAndNavigatorRowsAreConsistent) {
    const auto& t = Loaded();
    for (const auto& m : t.m_MissionParam.m_Param) {
        EXPECT_NE(m.m_Bonus, CMissionParam::eBOUNS::MATERIAL) << m.m_Name << ": that bonus pays nothing";
        EXPECT_LT(static_cast<int>(m.m_Type), static_cast<int>(CMissionParam::eTYPE::buff0)) << m.m_Name;
    }
    // Each tutorial flag marks one line only, so finishing one line cannot hide another.
    std::set<int> flags;
    for (const auto& row : t.m_NaviParam.m_Param) {
        const auto flag = static_cast<int>(row.m_FlagOff);
        if (flag >= 0) {
            EXPECT_TRUE(flags.insert(flag).second) << "flag " << flag;
        }
    }
    // The line that is formatted with a day carries its placeholder.
    const auto& event =
        t.m_NaviParam.m_Param[static_cast<int>(CNaviParam::eLABEL::NAVI_HIDDEN_LANDMARK_EVENT)];
    EXPECT_NE(event.m_KMessage.find("{0}"), std::string::npos);
    // Random tips share one group so the pick has something to choose from.
    int tips = 0;
    for (const auto& row : t.m_NaviParam.m_Param)
        tips += row.m_Type == CNaviParamData::eTYPE::RANDOM ? 1 : 0;
    EXPECT_EQ(tips, 17);
}

}  // namespace
