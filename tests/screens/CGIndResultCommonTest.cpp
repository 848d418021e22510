// The scoring panel's rules: grading, figure colours, the replace decision and the bookings
// into the system record.
#include "screens/results/CGIndResultCommon.h"

#include <string>
#include <vector>

#include "tests/game/GameFixture.h"

namespace {

using eRANK = CRankParam::eRANK;
using eANIM = CGIndResultCommon::eANIMNAME;
using sResultParam = CSystemData::sResultParam;
using ePLAY = CSystemData::ePLAYERSCORE;
using eFLAG = CGameManagerDefs::eFLAG;

// Bounds of rows A..E, the same for the three maps.
CRankParam Table(const std::vector<std::int32_t>& bounds) {
    // Rows go in from A to E and each bound is repeated for the three maps, so a test built on
    // these tables reads the same grade whichever map index it passes.
    CRankParam t;
    for (const std::int32_t b : bounds)
        t.m_Param.push_back(CRankParamData{{b, b, b}});
    return t;
}

// Swaps the game's rank tables for small ones in which a figure's value leads straight to its
// points. The cases below can then be written as points from 0 to 4 instead of real money or
// passenger numbers.
class CGIndResultCommonTest : public GameFixture {
  protected:
    // The base SetUp runs first and the tables are overwritten after it, through the mutable
    // access to the shared GameTables. The bounds must be in place before a test calls Grade or
    // DataReflect.
    void SetUp() override {
        GameFixture::SetUp();
        GameTables& t = GameTables::Mutable();
        // Figures where bigger is better read as their own points (4 is A); smaller-is-better
        // ones read 4 - value; any day up to 400 is an A.
        const CRankParam big = Table({4, 3, 2, 1, 0});
        // Bounds for figures where less is better: 0 is the A row and 4 the E row, the reverse of
        // the table above.
        const CRankParam sml = Table({0, 1, 2, 3, 4});
        t.m_MoneyRankParam = big;
        t.m_MissionRankParam = big;
        t.m_PassengerRankParam = big;
        t.m_BuildRankParam = big;
        t.m_EvolutionRankParam = big;
        t.m_CongestionRankParam = sml;
        t.m_ATSRankParam = sml;
        // The day bounds start well above 365, so the late cases in Grading lose their rank
        // through the one-year limit and not through a worse day figure.
        t.m_DayRankParam = Table({400, 500, 600, 700, 800});
    }

    // A result whose management, customer and contribution points are m, c and k.
    static sResultParam Points(const int m, const int c, const int k) {
        // Each group gets two figures of equal worth, so the group's points are the same whichever
        // of the two is the weaker. With c = 3, passengerTotal is 3 and reads 3 points, while
        // congestion and atsNum are 1 and read 4 - 1 = 3. Arguments are expected in 0..4, the
        // range of the tables.
        sResultParam r;
        r.day = 10;
        r.bop = m;
        r.mission_clearNum = m;
        r.passengerTotal = c;
        r.congestion = 4 - c;
        r.atsNum = 4 - c;
        r.cityBuild = k;
        r.cityLvup = k;
        return r;
    }

    // A running game on map mapNo (scenario mapNo) and a panel over it.
    CGIndResultCommon* StartOn(const std::int32_t mapNo) {
        // Needs a scene that already exists, so the tests call Build and run some frames before
        // StartOn.
        scene->InitGame(9, mapNo, {});
        // Runs frames until the game is in SERVICE mode, closing a common dialog whenever one is
        // up, since it could hold the start back. The limit of 200 frames ends the wait if the
        // mode is never reached, and the panel is then created all the same.
        for (int i = 0; i < 200 && scene->Mode() != CSceneManager::eMODE::SERVICE; ++i) {
            if (CGIndCommonDialog* dialog = CGIndManager::CommonDialog()) dialog->Close();
            Frames(1);
        }
        return engine::Object::Create("Panel")->AddComponent<CGIndResultCommon>();
    }
};

// Runs Grade on the three group points and checks both the letter the sum gives and the final one.
// A sum of 12 is A, 9 to 11 is B and 8 is C. After that come the adjustments for a clear, a late
// day, money below zero and a game over.
TEST_F(CGIndResultCommonTest, Grading) {
    // The field before is the letter from the sum alone and rank is the letter after the
    // adjustments. The animation follows from the two: RankA for a final A, RankChange when they
    // differ, Other when they agree on a lower letter.
    struct Case {
        const char* name;
        int m, c, k;
        std::int32_t day;
        bool minus, clear;
        eRANK before, rank;
        eANIM anim;
    };
    // The pairs sit on the edges of the rules. Points 0, 0, 1 are an E by sum that a clear lifts
    // to D, but on day index 365 the same points stay E. Full points are cut from A to D on day
    // 365, while a game over turns them into E.
    const Case cases[] = {
        {"all A", 4, 4, 4, 10, false, true, eRANK::A, eRANK::A, eANIM::RankA},
        {"sum 11 is B", 4, 4, 3, 10, false, true, eRANK::B, eRANK::B, eANIM::Other},
        {"sum 10 is B", 4, 3, 3, 10, false, true, eRANK::B, eRANK::B, eANIM::Other},
        {"sum 9 is B", 3, 3, 3, 10, false, true, eRANK::B, eRANK::B, eANIM::Other},
        {"sum 8 is C", 3, 3, 2, 10, false, true, eRANK::C, eRANK::C, eANIM::Other},
        {"E E D clear is D", 0, 0, 1, 10, false, true, eRANK::E, eRANK::D, eANIM::RankChange},
        {"E E E clear stays E", 0, 0, 0, 10, false, true, eRANK::E, eRANK::E, eANIM::Other},
        {"day index 364 keeps A", 4, 4, 4, 364, false, true, eRANK::A, eRANK::A, eANIM::RankA},
        {"day index 365 is D at best", 4, 4, 4, 365, false, true, eRANK::A, eRANK::D, eANIM::RankChange},
        {"money went below zero", 3, 3, 2, 10, true, true, eRANK::C, eRANK::D, eANIM::RankChange},
        {"late E stays E", 0, 0, 1, 365, false, true, eRANK::E, eRANK::E, eANIM::Other},
        {"game over is E", 4, 4, 4, 10, false, false, eRANK::A, eRANK::E, eANIM::RankChange},
        {"game over at E", 0, 0, 0, 10, false, false, eRANK::E, eRANK::E, eANIM::Other},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sResultParam r = Points(c.m, c.c, c.k);
        // Points sets day 10 and leaves the money flag alone, so both are overwritten here for the
        // cases about lateness and debt.
        r.day = c.day;
        r.minus_money = c.minus;
        const CGIndResultCommon::sGrade g = CGIndResultCommon::Grade(r, 0, c.clear);
        EXPECT_EQ(g.manage, c.m);
        EXPECT_EQ(g.customer, c.c);
        EXPECT_EQ(g.contribution, c.k);
        EXPECT_EQ(g.before, c.before);
        EXPECT_EQ(g.rank, c.rank);
        EXPECT_EQ(g.anim, c.anim);
    }
}

// Red marks the weakest figures of a group, unless the whole group is at A or there is no record.
TEST_F(CGIndResultCommonTest, FigureColours) {
    // A tie counts as weakest: 3, 3, 3 is red, and so is 3 beside 4 and 3, while 4 beside 3 and 3
    // stays white. At 4, 4, 4 nothing is marked, although all three tie.
    const engine::Color W = CGIndResultCommon::white;
    const engine::Color R = CGIndResultCommon::red;
    struct Case {
        int mine, a, b;
        bool none;
        engine::Color expected;
    };
    const Case three[] = {
        {4, 4, 4, false, W}, {3, 3, 3, false, R}, {4, 3, 3, false, W},
        {3, 4, 3, false, R}, {2, 4, 3, false, R}, {3, 3, 3, true, W},
    };
    for (const Case& c : three) {
        SCOPED_TRACE(std::to_string(c.mine) + std::to_string(c.a) + std::to_string(c.b));
        EXPECT_EQ(CGIndResultCommon::GetColor3(c.mine, c.a, c.b, c.none), c.expected);
    }
    EXPECT_EQ(CGIndResultCommon::GetColor2(4, 4, false), W);
    EXPECT_EQ(CGIndResultCommon::GetColor2(3, 3, false), R);
    EXPECT_EQ(CGIndResultCommon::GetColor2(3, 2, false), W);
    EXPECT_EQ(CGIndResultCommon::GetColor2(0, 0, true), W);
}

// Whether a result replaces the stored best, and whether the player is asked.
TEST_F(CGIndResultCommonTest, ReplaceDecision) {
    // The scene has to be built and running before StartOn can start a game on it and before the
    // system record is used.
    Build(true);
    Frames(10);
    CGIndResultCommon* panel = StartOn(0);
    CSystemData* system = CGameManager::SystemData();
    // The field stored tells whether map 0 already has a best result. Without one the stored rank
    // must not count, which is why the first case keeps an A there and still expects a C to
    // replace it.
    struct Case {
        const char* name;
        bool stored;
        eRANK best, mine;
        bool ask, override;
    };
    const Case cases[] = {
        {"first result", false, eRANK::A, eRANK::C, false, true},
        {"better", true, eRANK::C, eRANK::B, false, true},
        {"equal: asked", true, eRANK::C, eRANK::C, true, false},
        {"worse", true, eRANK::C, eRANK::D, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        system->SetFirstBestScoreFlag(0, c.stored);
        sResultParam best;
        best.rank = static_cast<std::int32_t>(c.best);
        system->SetResultBestScore(0, best);
        panel->m_Rank = c.mine;
        // The return value only says whether to ask the player; the decision to replace is left in
        // m_bOverride. An equal rank asks and leaves the override off, a worse one does neither.
        EXPECT_EQ(panel->UpdateRecord(), c.ask);
        EXPECT_EQ(panel->m_bOverride, c.override);
        EXPECT_EQ(system->IsFirstBestScoreFlag(0), c.stored) << "the flag waits for the record itself";
    }
}

// Plays the end of a game through UpdateRecord and DataReflect and checks what reaches the system
// record: the rank counter, the map's clear mark, the unlock flag and the bonus for all three
// maps. A game whose id is already booked adds no count and no mark, yet its unlock flag is still
// set.
TEST_F(CGIndResultCommonTest, DataReflectBookings) {
    struct Case {
        const char* name;
        std::int32_t map;
        bool clear;
        eRANK rank;
        bool alreadyCleared;
        bool othersCleared;  // the other two scenario maps are cleared already
        // expectations
        bool counted, mapMark, unlock, bonus;
    };
    const Case cases[] = {
        {"first clear of map 0", 0, true, eRANK::B, false, false, true, true, true, false},
        {"game over on map 0", 0, false, eRANK::E, false, false, true, false, false, false},
        {"clear of map 1 already booked", 1, true, eRANK::A, true, false, false, false, true, false},
        {"clear of map 2 completes the set", 2, true, eRANK::D, false, true, true, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two cases use map 0 and both expect no stored best, so every case needs a new scene and
        // a record free of the previous case's bookings.
        Build(true);
        Frames(10);
        CGIndResultCommon* panel = StartOn(c.map);
        CSystemData* system = CGameManager::SystemData();
        // Read after StartOn, because the id has to be that of the game just started for the
        // booked case to match it.
        const std::uint32_t id = scene->GameUniqueId();
        if (c.alreadyCleared) system->SetClearGameUniqueId(id);
        if (c.othersCleared)
            for (std::int32_t s = 0; s < 3; ++s)
                if (s != c.map) system->ScenarioMapClear(s, true);
        // The counters for the ranks follow each other from RANKA, so the rank serves as the
        // offset. Only the difference to the earlier value is checked.
        const ePLAY counter =
            static_cast<ePLAY>(static_cast<std::int32_t>(ePLAY::RANKA) + static_cast<int>(c.rank));
        const std::int64_t before = system->GetPlayerScore(counter);
        panel->m_Rank = c.rank;
        panel->m_bClear = c.clear;
        panel->m_ResultData = Points(2, 2, 2);
        // Points returns a whole new result, so the rank must be written after it or it would be
        // lost.
        panel->m_ResultData.rank = static_cast<std::int32_t>(c.rank);
        // UpdateRecord comes before DataReflect because it sets m_bOverride, by which the new
        // result is taken as the best.
        EXPECT_FALSE(panel->UpdateRecord()) << "no best stored yet";
        panel->DataReflect();
        EXPECT_EQ(system->GetPlayerScore(counter) - before, c.counted ? 1 : 0);
        EXPECT_EQ(system->IsScenarioMapClear(c.map), c.mapMark);
        const eFLAG unlock = c.map == 0 ? eFLAG::MAP_OPEN_ACH_2 : eFLAG::MAP_OPEN_ACH_3;
        // Clearing map 0 opens MAP_OPEN_ACH_2 and clearing map 1 opens MAP_OPEN_ACH_3. Map 2 has
        // no flag of its own to check.
        if (c.map < 2) {
            EXPECT_EQ(system->GetFlag(unlock), c.unlock);
        }
        EXPECT_EQ(system->GetFlag(eFLAG::CLEARBOUNSGET), c.bonus);
        // The first result on a map becomes its best, with its flag.
        EXPECT_TRUE(system->IsFirstBestScoreFlag(c.map));
        EXPECT_EQ(system->GetResultBestScore(c.map), panel->m_ResultData);
        engine::Engine::Reset();
    }
}

}  // namespace
