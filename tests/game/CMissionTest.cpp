// Missions: drawing from the shared generator, judging and paying, the panel texts and the
// mission block of the game save.
#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include "foundation/lib/CMemoryStream.h"
#include "game/CMission.h"
#include "game/CSystemData.h"
#include "tests/game/GameFixture.h"

namespace {

using eTYPE = CMissionParam::eTYPE;
using eBOUNS = CMissionParam::eBOUNS;
using eCOST = CSceneManager::eCOSTTYPE;
using StreamType = lib::libdef::CMemoryStream::eTYPE;
using eSTRING = CStringParam::eSTRING;

CMissionParamData Row(const char* name, eTYPE type, std::int32_t goal, eBOUNS bonus, bool groupA) {
    CMissionParamData r;
    r.m_Name = name;
    r.m_bAGroup = groupA;
    r.m_Type = type;
    r.m_Param = goal;
    r.m_Bonus = bonus;
    // Three different amounts, so the text of a bonus shows which pick was drawn.
    r.m_BonusParams = {10, 20, 30};
    return r;
}

class CMissionTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The tables are changed before Build, so the game starts with them. The tests refer to
        // these missions by row number: group A is rows 0, 2, 3 and 4, the others are 1 and 5.
        GameTables& t = GameTables::Mutable();
        t.m_MissionParam.m_Param = {
            Row("rails", eTYPE::RAIL_TOTAL, 40, eBOUNS::MONEY, true),
            Row("stations", eTYPE::STAITION_SML, 3, eBOUNS::RAILSET_FREE, false),
            Row("buys", eTYPE::MATERIAL_BUY_TOTAL, 2, eBOUNS::MATERIAL_FREE, true),
            Row("day", eTYPE::REVENUE_ONE_DAY, 3000, eBOUNS::MATERIAL, true),
            Row("riders", eTYPE::PASSENGER_TOTAL, 500, eBOUNS::MONEY, true),
            Row("towns", eTYPE::CITYBUILD, 5, eBOUNS::MONEY, false),
        };
        // All texts are blanked, then five bonus formats are filled in. The digit is the number of
        // the bonus kind and {0} takes the amount, which lets the tests read a drawn bonus back
        // from its text.
        t.m_StringParam.m_Param.assign(CStringParam::STRING_NUM, CStringParamData{});
        for (int k = 0; k < 5; ++k) {
            t.m_StringParam.m_Param[static_cast<std::size_t>(eSTRING::MISSION_BOUNS_RUXO_0) + k].m_StringJP =
                "bonus" + std::to_string(k) + " {0}";
        }
        // Map 0 draws from group A; map 1 has fixed missions.
        auto& maps = CMapSettingParam::Mutable().m_Param;
        maps[1].m_MissionIdx0 = 1;
        maps[1].m_MissionIdx1 = 5;
        maps[1].m_MissionIdx2 = 0;
        Build(true);
        scene->InitScene(32, 48);
        mission = CSceneManager::Mission();
        ASSERT_NE(mission, nullptr);
    }

    // The bonus amount drawn for slot no, read back through the panel text.
    static std::string Bonus(const CMission& m, int no) { return m.GetMissionBonus(no); }

    // Gives the mission state as the bytes a save would hold, so tests can restore it or compare
    // two states as a whole.
    std::vector<std::uint8_t> Block() {
        lib::libdef::CMemoryStream s;
        mission->SaveLoad(s, StreamType::WRITE);
        return s.ToBytes();
    }

    CMission* mission = nullptr;
};

TEST_F(CMissionTest, FixedMissionsStillDrawThreeBonusPicks) {
    // Setup runs from a known seed and the next number is noted. Then the same seed is replayed
    // with three draws by hand. The following number matches only if Setup took exactly three, so
    // a change in the number of draws shows up here.
    CSceneManager::RndSetup(41);
    mission->Setup(1);
    const std::int32_t after = CSceneManager::RndRange(0, 1 << 30);

    CSceneManager::RndSetup(41);
    std::int32_t picks[3];
    for (auto& p : picks)
        p = CSceneManager::RndRange(0, 3);
    EXPECT_EQ(CSceneManager::RndRange(0, 1 << 30), after);

    // Slots 0 to 2 hold the rows set for map 1 in SetUp, in that order.
    const std::int32_t rows[3] = {1, 5, 0};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(mission->GetMissionIdx(i), rows[i]);
        const auto& row = GameTables::Get().m_MissionParam.m_Param[static_cast<std::size_t>(rows[i])];
        EXPECT_EQ(Bonus(*mission, i),
                  "bonus" + std::to_string(static_cast<int>(row.m_Bonus)) + " " +
                      std::to_string(row.m_BonusParams[static_cast<std::size_t>(picks[i])]));
    }
    // One name per line in slot order, with no line break after the last.
    EXPECT_EQ(mission->GetMissionString(), "・stations\n・towns\n・rails");
}

TEST_F(CMissionTest, RandomMissionsAreThreeRowsOfTheMapsGroupAndRepeatFromTheSeed) {
    EXPECT_EQ(mission->InitGroupIdx(0), (std::vector<std::int32_t>{0, 2, 3, 4}));
    // Collects the draw of each seed; more than one distinct entry at the end shows that the seed
    // matters.
    std::set<std::vector<std::int32_t>> draws;
    for (std::int32_t seed : {1, 2, 3, 4, 5, 6, 7, 8}) {
        CSceneManager::RndSetup(seed);
        mission->Setup(0);
        std::vector<std::int32_t> rows;
        for (int i = 0; i < 3; ++i)
            rows.push_back(mission->GetMissionIdx(i));
        // A set drops repeats, so a size of 3 means that no row was drawn twice.
        EXPECT_EQ(std::set<std::int32_t>(rows.begin(), rows.end()).size(), 3u);
        for (std::int32_t r : rows)
            EXPECT_TRUE(r == 0 || r == 2 || r == 3 || r == 4) << r;
        // The same seed again must give the same rows in the same slots.
        CSceneManager::RndSetup(seed);
        mission->Setup(0);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(mission->GetMissionIdx(i), rows[static_cast<std::size_t>(i)]);
        draws.insert(rows);
    }
    EXPECT_GT(draws.size(), 1u) << "the shuffle never changed the draw";
}

TEST_F(CMissionTest, ReachingAGoalPaysItsBonusOnceAndRecordsTheClear) {
    mission->Setup(1);  // stations (free rail sets), towns (money), rails (money)
    CSystemData* system = CGameManager::SystemData();
    const std::int64_t clears = system->GetPlayerScore(CSystemData::ePLAYERSCORE::CLEAR);

    // Just under the goal of 3, so a figure rounded before the comparison would wrongly pass.
    mission->SetStatistics(eTYPE::STAITION_SML, 2.99f);
    mission->Update();
    EXPECT_FALSE(mission->IsAchievement(0));
    EXPECT_EQ(scene->FreeRailSetNum(), 0);

    mission->SetStatistics(eTYPE::STAITION_SML, 3.0f);  // equal to the goal reaches it
    mission->AddStatistics(eTYPE::RAIL_TOTAL, 40.0f);
    // The second call finds both goals already reached and must not pay again.
    mission->Update();
    mission->Update();
    EXPECT_TRUE(mission->IsAchievement(0));
    EXPECT_FALSE(mission->IsAchievement(1));
    EXPECT_TRUE(mission->IsAchievement(2));
    EXPECT_EQ(mission->GetClearMissionNum(), 2);
    EXPECT_FALSE(mission->IsComplete());
    // Paid once each, however many frames follow.
    EXPECT_EQ(scene->FreeRailSetNum(), std::stoi(Bonus(*mission, 0).substr(7)));
    // substr(7) skips "bonus", the digit and the space, so "bonus0 20" leaves "20". The money
    // bonus is booked in the day's OTHER column, and only the rails amount is there because towns
    // is still open.
    EXPECT_EQ(scene->GetDayCost(eCOST::OTHER), std::stoi(Bonus(*mission, 2).substr(7)));
    EXPECT_EQ(system->GetPlayerScore(CSystemData::ePLAYERSCORE::CLEAR), clears + 2);
    // Clears are recorded by game id and slot number, not by row of the mission table.
    EXPECT_TRUE(system->IsMissionClearData(scene->GameUniqueId(), 0));
    EXPECT_FALSE(system->IsMissionClearData(scene->GameUniqueId(), 1));
    EXPECT_TRUE(system->IsMissionClearData(scene->GameUniqueId(), 2));

    mission->SetStatistics(eTYPE::CITYBUILD, 5.0f);
    mission->Update();
    EXPECT_TRUE(mission->IsComplete());
    EXPECT_FLOAT_EQ(mission->GetPercent(1), 1.0f);
}

TEST_F(CMissionTest, AReloadedGameReachingAMissionAgainDoesNotScoreTwice) {
    mission->Setup(1);
    // Saved before any goal is reached, so reading it back takes away the mark in the mission
    // while the system data keeps its record of the clear.
    const std::vector<std::uint8_t> before = Block();
    CSystemData* system = CGameManager::SystemData();
    const std::int64_t clears = system->GetPlayerScore(CSystemData::ePLAYERSCORE::CLEAR);
    mission->SetStatistics(eTYPE::STAITION_SML, 3.0f);
    mission->Update();
    ASSERT_EQ(system->GetPlayerScore(CSystemData::ePLAYERSCORE::CLEAR), clears + 1);

    lib::libdef::CMemoryStream in(before);
    mission->SaveLoad(in, StreamType::READ);
    ASSERT_FALSE(in.IsFailed());
    EXPECT_FALSE(mission->IsAchievement(0));
    mission->SetStatistics(eTYPE::STAITION_SML, 3.0f);
    mission->Update();
    EXPECT_TRUE(mission->IsAchievement(0));
    // The goal is reached again, but the system data already holds this clear, so the count stays
    // one above the start.
    EXPECT_EQ(system->GetPlayerScore(CSystemData::ePLAYERSCORE::CLEAR), clears + 1);
}

TEST_F(CMissionTest, BonusKindsWithoutAnAmountToBook) {
    auto& maps = CMapSettingParam::Mutable().m_Param;
    // Slot 2 keeps row 0 from SetUp. Its goal is not met here, so no money bonus can disturb the
    // check that OTHER stays at 0.
    maps[1].m_MissionIdx0 = 2;  // free purchases
    maps[1].m_MissionIdx1 = 3;  // MATERIAL: build material at once
    mission->Setup(1);
    const std::int32_t material = scene->BuildMaterial();
    mission->SetStatistics(eTYPE::MATERIAL_BUY_TOTAL, 2.0f);
    mission->MaxStatistics(eTYPE::REVENUE_ONE_DAY, 3500.0f);
    // A smaller value must not replace the larger one: 3500 stays and meets the goal of 3000.
    mission->MaxStatistics(eTYPE::REVENUE_ONE_DAY, 100.0f);
    EXPECT_FLOAT_EQ(mission->GetStatistics(eTYPE::REVENUE_ONE_DAY), 3500.0f);
    mission->Update();
    EXPECT_TRUE(mission->IsAchievement(0));
    EXPECT_TRUE(mission->IsAchievement(1));
    EXPECT_EQ(scene->FreeBuildMaterialBuyNum(), std::stoi(Bonus(*mission, 0).substr(7)));
    EXPECT_EQ(scene->BuildMaterial(), material + std::stoi(Bonus(*mission, 1).substr(7)));
    EXPECT_GT(scene->BuildMaterial(), material);
    EXPECT_EQ(scene->GetDayCost(eCOST::OTHER), 0);
    EXPECT_EQ(scene->FreeRailSetNum(), 0);
}

TEST_F(CMissionTest, ProgressFigures) {
    mission->Setup(1);
    mission->SetStatistics(eTYPE::STAITION_SML, 1.5f);
    mission->SetStatistics(eTYPE::CITYBUILD, 12.7f);
    std::int32_t now = -1, max = -1;
    mission->GetParam(1, now, max);
    // The fraction is cut off, so 12.7 becomes 12, and the figure is not limited to the goal of 5.
    // The progress of slot 0 is 1.5 of 3, so 0.5.
    EXPECT_EQ(now, 12);
    EXPECT_EQ(max, 5);
    EXPECT_FLOAT_EQ(mission->GetPercent(0), 0.5f);
    // A huge or broken figure saturates instead of overflowing the conversion.
    mission->SetStatistics(eTYPE::CITYBUILD, 1e20f);
    mission->GetParam(1, now, max);
    EXPECT_EQ(now, std::numeric_limits<std::int32_t>::max());
    mission->SetStatistics(eTYPE::CITYBUILD, std::nanf(""));
    mission->GetParam(1, now, max);
    EXPECT_EQ(now, 0);
    // Out-of-range slots and kinds are quiet.
    EXPECT_FALSE(mission->IsAchievement(3));
    EXPECT_EQ(mission->GetMissionName(-1), "");
    // NUM is not a statistic of its own: adding to it has no effect and reading it gives 0.
    mission->AddStatistics(eTYPE::NUM, 5.0f);
    EXPECT_FLOAT_EQ(mission->GetStatistics(eTYPE::NUM), 0.0f);
}

TEST_F(CMissionTest, TheSaveBlockIs147BytesAndRoundTrips) {
    mission->Setup(1);
    mission->SetStatistics(eTYPE::STAITION_SML, 3.0f);
    mission->Update();
    // Set after Update, to show that a negative figure with a fraction survives the save.
    mission->SetStatistics(eTYPE::PAYMENT_TOTAL, -1234.5f);
    const std::vector<std::uint8_t> bytes = Block();
    ASSERT_EQ(bytes.size(), static_cast<std::size_t>(CMission::SAVE_SIZE));
    // Three row numbers and three bonus picks of four bytes each, then three one-byte marks, make
    // 27 bytes. The other 120 are statistics of four bytes each.
    ASSERT_EQ(bytes.size(), 147u);
    EXPECT_EQ(bytes[0], 1u);   // first row number, little-endian
    EXPECT_EQ(bytes[24], 1u);  // first reached mark

    CSceneManager::RndSetup(3);
    CMission other;
    lib::libdef::CMemoryStream in(bytes);
    other.SaveLoad(in, StreamType::READ);
    ASSERT_FALSE(in.IsFailed());
    // Reading must use up exactly what writing produced, or whatever follows this block in a save
    // would be read from the wrong place.
    EXPECT_TRUE(in.IsEnd());
    EXPECT_TRUE(other.IsAchievement(0));
    EXPECT_FLOAT_EQ(other.GetStatistics(eTYPE::PAYMENT_TOTAL), -1234.5f);
    lib::libdef::CMemoryStream out;
    // Writing the copy out again also compares the fields that have no check of their own above.
    other.SaveLoad(out, StreamType::WRITE);
    EXPECT_EQ(out.ToBytes(), bytes);
}

TEST_F(CMissionTest, DamagedBlocksFailTheStreamAndChangeNothing) {
    mission->Setup(1);
    const std::vector<std::uint8_t> good = Block();
    // Returns a copy of the good block with one 32-bit value replaced, low byte first as in the
    // save. The good block itself stays unchanged for the next case.
    const auto patched = [&good](std::size_t offset, std::uint32_t value) {
        std::vector<std::uint8_t> b = good;
        for (int i = 0; i < 4; ++i)
            b[offset + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
        return b;
    };
    // The offsets follow the block layout: rows at 0, 4 and 8, picks at 12, 16 and 20, statistics
    // from 27 on. Row 6 is one past the six rows of the table, and pick 3 one past the three
    // amounts. 27 + 4 * 9 is the statistic with index 9.
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"a row past the table", patched(4, 6)},
        {"a negative row", patched(8, static_cast<std::uint32_t>(-2))},
        {"a bonus pick past three", patched(12, 3)},
        {"a negative bonus pick", patched(20, static_cast<std::uint32_t>(-1))},
        {"a NaN statistic", patched(27 + 4 * 9, 0x7fc00000u)},
        {"an infinite statistic", patched(27, 0x7f800000u)},
        {"a short block", std::vector<std::uint8_t>(good.begin(), good.end() - 1)},
    };
    for (const auto& c : cases) {
        // The good block was taken before this figure was set, so a read that stored some values
        // before failing would show in the comparison. The short block tests this hardest, as only
        // its last byte is missing.
        mission->SetStatistics(eTYPE::CITYBUILD, 2.0f);
        const std::vector<std::uint8_t> before = Block();
        lib::libdef::CMemoryStream in(c.bytes);
        mission->SaveLoad(in, StreamType::READ);
        EXPECT_TRUE(in.IsFailed()) << c.what;
        EXPECT_EQ(Block(), before) << c.what;
    }
    // A slot left empty by a short group is a state the game writes, so it reads back.
    lib::libdef::CMemoryStream in(patched(0, static_cast<std::uint32_t>(-1)));
    // Of the negative row numbers tried here, -1 is accepted as an empty slot, while -2 above is
    // refused.
    mission->SaveLoad(in, StreamType::READ);
    EXPECT_FALSE(in.IsFailed());
    EXPECT_EQ(mission->GetMissionIdx(0), -1);
}

}  // namespace
