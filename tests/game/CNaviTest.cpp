// The navigator: request refusals by interval, hour, map and flags, the automatic triggers
// that run in game time, and the navigator block of the game save.
#include <cmath>
#include <vector>

#include "engine/core/Templates.h"
#include "foundation/effects/CEffectInstance.h"
#include "foundation/effects/CEffectManager.h"
#include "foundation/lib/CMemoryStream.h"
#include "game/CNavi.h"
#include "game/CSystemData.h"
#include "screens/hud/CGIndNaviTypeB.h"
#include "tests/game/GameFixture.h"

namespace {

using eLABEL = CNaviParam::eLABEL;
using eTYPE = CNaviParamData::eTYPE;
using eTRIGTYPE = CNaviParamData::eTRIGTYPE;
using eMODE = CSceneManager::eMODE;
using eSTEP = CSceneManager::eSTEP;
using eFLAG = CGameManagerDefs::eFLAG;
using StreamType = lib::libdef::CMemoryStream::eTYPE;

// Tests change table rows first, then call Start, then drive navi directly or through frames.
// SetUp builds no game by itself, which leaves that gap for the table changes.
class CNaviTest : public GameFixture {
  protected:
    void SetUp() override { GameFixture::SetUp(); }

    // The label's number is the row index. The reference points into the shared tables, so a
    // change is seen by the game that Start builds afterwards.
    CNaviParamData& RowOf(eLABEL label) {
        return GameTables::Mutable().m_NaviParam.m_Param[static_cast<std::size_t>(label)];
    }
    // An automatic SERVICE line.
    CNaviParamData& Trigger(eLABEL label, eTYPE type, eTRIGTYPE trig, std::int32_t param = 0) {
        // The row is returned so that a test can set one more field on it, such as m_FlagOff,
        // m_Group or m_Mode. Fields not set here keep what the fixture's table gave them.
        CNaviParamData& r = RowOf(label);
        r.m_Type = type;
        r.m_TrigType = trig;
        r.m_TypeParam = param;
        return r;
    }

    // Builds the game after the table is set, and runs it to SERVICE.
    void Start() {
        Build(true);
        scene->InitGame(77, 0, {});
        // Dialogs and navigator lines are closed on every frame because the opening sequence would
        // otherwise wait for a player. The cap of 200 frames turns a stuck start into a failed
        // assertion below instead of an endless loop.
        for (int i = 0; i < 200 && !(scene->Mode() == eMODE::SERVICE && scene->SubStep() == eSTEP::MAIN);
             ++i) {
            if (CGIndCommonDialog* dialog = CGIndManager::CommonDialog()) dialog->Close();
            SkipNavi();
            Frames(1);
        }
        // A fatal assertion leaves only this helper, so tests wrap the call in
        // ASSERT_NO_FATAL_FAILURE; without that they would go on with navi still null.
        ASSERT_EQ(scene->Mode(), eMODE::SERVICE);
        ASSERT_EQ(scene->SubStep(), eSTEP::MAIN);
        navi = CSceneManager::Navi();
        // Start-up may already have asked for lines. Setup clears the marks and intervals again,
        // so each test counts from a fresh navigator.
        navi->Setup();
        // The rules alone: the windows stay closed, so no line holds the clock or is read.
        if (CGIndNaviTypeA* naviA = CGIndNaviTypeA::Instance()) naviA->Exit();
        if (CGIndNaviTypeB* naviB = CGIndNaviTypeB::Instance()) naviB->Exit();
    }

    // Clock position in quarter hours since day 0, 00:00.
    float Clock() const {
        // One hour is 4 units and one day 96, so day 2 at 09:00 gives 2 * 96 + 36 = 228. Unlike
        // DayTime alone, the sum keeps rising over midnight, which makes times on different days
        // comparable.
        return static_cast<float>(scene->Day() * CSceneManager::ONE_DAY) + scene->DayTime();
    }

    CNavi* navi = nullptr;
};

TEST_F(CNaviTest, AnIntervalHoldsTheLineForItsDaysOfGameTimeAtAnySpeed) {
    RowOf(eLABEL::NAVI_ATS).m_InterbalDay = 2;
    ASSERT_NO_FATAL_FAILURE(Start());
    scene->SetGameSpdNo(4);  // x32
    const float asked = Clock();
    ASSERT_TRUE(navi->AddNavi(eLABEL::NAVI_ATS));
    // Two days are 192 quarter hours after the first request.
    const float until = asked + 2.0f * CSceneManager::ONE_DAY;
    bool back = false;
    for (int i = 0; i < 400 && !back; ++i) {
        Frames(1);
        if (i == 100) {
            // Paused time does not count.
            scene->SetGamePause(true);
            // The clock stands still for these frames. A hold counted in frames or real time would
            // run out early and fail the lower bound below.
            Frames(30);
            scene->SetGamePause(false);
        }
        // Asking again on each frame also shows that a refused request does not restart the
        // interval; if it did, the line would stay held and the loop would run out.
        back = navi->AddNavi(eLABEL::NAVI_ATS);
        // The clock moves in steps of one frame, so the release can be seen a little late, which
        // the 1.1 allows for. The 0.01 only covers float rounding.
        if (back)
            EXPECT_GE(Clock(), until - 0.01f);
        else
            EXPECT_LT(Clock(), until + 1.1f) << "held past its interval";
    }
    EXPECT_TRUE(back);
}

TEST_F(CNaviTest, RequestsAreRefusedBeforeTheirHourOnEarlyMapsAndByFlags) {
    RowOf(eLABEL::NAVI_NIGHTTIME).m_DispTime = 18;
    RowOf(eLABEL::NAVI_03).m_NotDispMapNo = 1;  // map 0 is scenario 0
    RowOf(eLABEL::NAVI_04).m_NotDispDay = 2;
    // m_FlagOn names a flag that must be set before the line may show; m_FlagOff names one that
    // stops the line once it is set.
    RowOf(eLABEL::NAVI_10).m_FlagOn = eFLAG::TUTORIAL_05;
    RowOf(eLABEL::NAVI_11).m_FlagOff = eFLAG::TUTORIAL_06;
    ASSERT_NO_FATAL_FAILURE(Start());
    CSystemData* system = CGameManager::SystemData();

    EXPECT_TRUE(navi->IsNotDisp(static_cast<int>(eLABEL::NAVI_03)));
    EXPECT_FALSE(navi->AddNavi(eLABEL::NAVI_03));
    EXPECT_FALSE(navi->AddNavi(eLABEL::NAVI_04));  // day 0 and day 1 of its map
    // With m_NotDispDay at 2, days 0 and 1 are refused and day 2 is the first one accepted.
    scene->SetDay(1);
    EXPECT_TRUE(navi->IsNotDisp(static_cast<int>(eLABEL::NAVI_04)));
    scene->SetDay(2);
    EXPECT_TRUE(navi->AddNavi(eLABEL::NAVI_04));

    // Flags matter only with the flag check.
    EXPECT_FALSE(navi->AddNavi(eLABEL::NAVI_10, true));
    EXPECT_TRUE(navi->AddNavi(eLABEL::NAVI_10, false));
    system->SetFlag(eFLAG::TUTORIAL_05, true);
    EXPECT_FALSE(navi->AddNavi(eLABEL::NAVI_10, true)) << "already requested";
    // An accepted request blocks the same label until its request mark is cleared, whatever the
    // flags say. Clearing the marks here separates that refusal from the flag rule tested next.
    navi->ClearRequestFlag();
    EXPECT_TRUE(navi->AddNavi(eLABEL::NAVI_10, true));
    system->SetFlag(eFLAG::TUTORIAL_06, true);
    // CheckFlag reports through this argument that the refusal is final: the off flag is set, so
    // an automatic line can be marked used instead of being tried again.
    bool used = false;
    EXPECT_FALSE(navi->CheckFlag(static_cast<int>(eLABEL::NAVI_11), used));
    EXPECT_TRUE(used);
    EXPECT_FALSE(navi->AddNavi(eLABEL::NAVI_11, true));
    // Both numbers lie outside the 124 labels, one above and one below, and must be refused before
    // they serve as a row index.
    EXPECT_FALSE(navi->AddNavi(static_cast<eLABEL>(200)));
    EXPECT_FALSE(navi->AddNavi(static_cast<eLABEL>(-1)));

    // From 17:45 the evening line waits for 18:00.
    scene->SetGameSpdNo(1);
    // 17:45 is 17 * 4 + 3 = 71 quarter hours and 18:00 is 72. m_DispTime is given in whole hours,
    // so 18 has to be compared as 72.
    while (scene->DayTime() < 17.0f * CSceneManager::ONE_HOUR + 3.0f)
        Frames(1);
    EXPECT_FALSE(navi->AddNavi(eLABEL::NAVI_NIGHTTIME));
    while (scene->DayTime() < 18.0f * CSceneManager::ONE_HOUR)
        Frames(1);
    EXPECT_TRUE(navi->AddNavi(eLABEL::NAVI_NIGHTTIME));
}

TEST_F(CNaviTest, AOnceLineWhoseOffFlagIsSetNeverShowsAndIsMarkedUsed) {
    Trigger(eLABEL::NAVI_12, eTYPE::NONE, eTRIGTYPE::ONCE).m_FlagOff = eFLAG::TUTORIAL_07;
    Trigger(eLABEL::NAVI_13, eTYPE::NONE, eTRIGTYPE::ONCE).m_FlagOff = eFLAG::TUTORIAL_08;
    ASSERT_NO_FATAL_FAILURE(Start());
    CSystemData* system = CGameManager::SystemData();
    system->SetFlag(eFLAG::TUTORIAL_07, true);
    // The flag is set before the triggers run in these frames; otherwise NAVI_12 would be
    // requested like NAVI_13.
    Frames(3);
    // This has to refer to the navigator's live list, because the mark set by SetUsed further down
    // is read through it.
    const auto& list = navi->ServiceNaviDescs();
    // These two are the only automatic rows at the head of the list, so NAVI_12 takes entry 0 and
    // NAVI_13 entry 1, in table order.
    ASSERT_EQ(list[0].m_Idx, static_cast<int>(eLABEL::NAVI_12));
    EXPECT_TRUE(list[0].m_bUsed);
    // The other shows once, and its window's SetUsed sets its flag.
    EXPECT_EQ(navi->Requests(), (std::vector<eLABEL>{eLABEL::NAVI_13}));
    // A request alone does not use up a line. The mark comes with SetUsed, which also sets the
    // row's off flag.
    EXPECT_FALSE(list[1].m_bUsed);
    navi->SetUsed(static_cast<int>(eLABEL::NAVI_13));
    EXPECT_TRUE(list[1].m_bUsed);
    EXPECT_TRUE(system->GetFlag(eFLAG::TUTORIAL_08));
    EXPECT_EQ(list.size(), 256u);
    EXPECT_EQ(navi->VelmoNaviDescs().size(), 256u);
}

TEST_F(CNaviTest, MoneyFallingThroughTheThresholdFiresOnlyOnTheFall) {
    Trigger(eLABEL::NAVI_MONEYMINUS, eTYPE::MONEY_REMAING, eTRIGTYPE::EVERYTIME, 1000);
    ASSERT_NO_FATAL_FAILURE(Start());
    scene->SetMoney(1200);
    // The fall is found by comparing with the money of the frame before, so one frame must pass at
    // 1200 to record it.
    Frames(1);  // old money 1200
    ASSERT_TRUE(navi->Requests().empty());
    scene->SetMoney(900);
    // Called directly so that the check sees old money 1200 and new money 900: the first is not
    // below the threshold of 1000 and the second is.
    navi->UpdateService();
    EXPECT_EQ(navi->Requests().size(), 1u);
    // Old and new money are both 900 from here on, so nothing crosses the threshold.
    Frames(5);  // stays at 900
    EXPECT_EQ(navi->Requests().size(), 1u);
}

TEST_F(CNaviTest, ARandomLineComesAt0900AndTheNextOnTheFourthDayAfter) {
    // Three lines share one group because a requested label is not accepted twice: three picks
    // need three different lines.
    for (eLABEL l : {eLABEL::NAVI_RND_1, eLABEL::NAVI_RND_2, eLABEL::NAVI_RND_3})
        Trigger(l, eTYPE::RANDOM, eTRIGTYPE::ONCE_IN_4_DAYS).m_Group = 3;
    ASSERT_NO_FATAL_FAILURE(Start());
    scene->SetGameSpdNo(4);
    struct Shown {
        std::int32_t day;
        float time;
    };
    std::vector<Shown> shown;
    // Stopping at day 9 leaves room for exactly three picks, since a fourth would fall on day 12.
    while (scene->Day() < 9) {
        const std::size_t n = navi->Requests().size();
        Frames(1);
        // Requests only grow here, so a longer list after the frame means a line was picked in
        // that frame, and the clock gives its time.
        if (navi->Requests().size() > n) shown.push_back({scene->Day(), scene->DayTime()});
    }
    ASSERT_EQ(shown.size(), 3u);
    const std::int32_t days[] = {0, 4, 8};
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].day, days[i]);
        EXPECT_GE(shown[i].time, 9.0f * CSceneManager::ONE_HOUR);
        EXPECT_LT(shown[i].time, 9.0f * CSceneManager::ONE_HOUR + 1.1f);
    }
    // This is the day of the last pick, not the day the next one is due; the four days are counted
    // from it.
    EXPECT_EQ(navi->LastOnceIn4Day(), 8);
}

TEST_F(CNaviTest, VelmoLinesWaitForPlanning) {
    // With a DAY parameter of 0 the line is due at once, so only its mode keeps it back while the
    // game is in SERVICE.
    Trigger(eLABEL::NAVI_TUT_2_1, eTYPE::DAY, eTRIGTYPE::ONCE, 0).m_Mode = CNaviParamData::eMODE::VELMO;
    ASSERT_NO_FATAL_FAILURE(Start());
    Frames(2);
    EXPECT_TRUE(navi->Requests().empty());
    scene->SetMode(eMODE::VELMO, eSTEP::INIT, false, false);
    Frames(5);
    EXPECT_EQ(navi->Requests(), (std::vector<eLABEL>{eLABEL::NAVI_TUT_2_1}));
}

TEST_F(CNaviTest, TheSaveBlockKeepsMarksIntervalsAndTheRandomDayButNoRequests) {
    // Day 99 is not reached here, so the line cannot fire by itself and its mark can come only
    // from SetUsed below.
    Trigger(eLABEL::NAVI_12, eTYPE::DAY, eTRIGTYPE::ONCE, 99);
    RowOf(eLABEL::NAVI_ATS).m_InterbalDay = 3;
    ASSERT_NO_FATAL_FAILURE(Start());
    navi->SetUsed(static_cast<int>(eLABEL::NAVI_12));
    ASSERT_TRUE(navi->AddNavi(eLABEL::NAVI_ATS));
    ASSERT_TRUE(navi->AddNavi(eLABEL::NAVI_02));
    lib::libdef::CMemoryStream out;
    navi->SaveLoad(out, StreamType::WRITE);
    const std::vector<std::uint8_t> bytes = out.ToBytes();
    // The block holds one byte per mark for the two lists of 256, then 256 four-byte intervals
    // from offset 512, then the last random day at offset 1536: 1540 bytes in all.
    ASSERT_EQ(bytes.size(), 256u + 256u + 1024u + 4u);
    EXPECT_EQ(bytes[0], 1u);

    // Setup wipes the live state first, so whatever is found after the read must have come from
    // the stream.
    navi->Setup();
    lib::libdef::CMemoryStream in(bytes);
    navi->SaveLoad(in, StreamType::READ);
    ASSERT_FALSE(in.IsFailed());
    EXPECT_TRUE(navi->ServiceNaviDescs()[0].m_bUsed);
    // No frame has run since the request, so the whole interval is left: 3 * 96 = 288 quarter
    // hours.
    EXPECT_FLOAT_EQ(navi->InterbalTime(eLABEL::NAVI_ATS), 3.0f * CSceneManager::ONE_DAY);
    // Lines asked for before the save may come again.
    EXPECT_FALSE(navi->IsRequest(static_cast<int>(eLABEL::NAVI_02)));
    EXPECT_TRUE(navi->AddNavi(eLABEL::NAVI_02));
    EXPECT_FALSE(navi->AddNavi(eLABEL::NAVI_ATS));

    // Copies the good block and overwrites four bytes, lowest byte first: 0x7fc00000 becomes 00 00
    // c0 7f. Each bad block thus differs from a loadable one in a single value.
    const auto patched = [&bytes](std::size_t offset, std::uint32_t value) {
        std::vector<std::uint8_t> b = bytes;
        for (int i = 0; i < 4; ++i)
            b[offset + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
        return b;
    };
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
    } bad[] = {
        {"a NaN interval", patched(512 + 4 * 7, 0x7fc00000u)},
        {"an endless interval", patched(512, 0x7f800000u)},
        {"a random day before day 0", patched(1536, static_cast<std::uint32_t>(-5))},
        {"a random day past the last day", patched(1536, 0x7fffffffu)},
        {"a short block", std::vector<std::uint8_t>(bytes.begin(), bytes.end() - 1)},
    };
    // The used mark stands at the front of the block, before every bad value. Finding it unset
    // afterwards shows that a failed read leaves no half-loaded state behind.
    for (const auto& c : bad) {
        lib::libdef::CMemoryStream s(c.bytes);
        navi->Setup();
        navi->SaveLoad(s, StreamType::READ);
        EXPECT_TRUE(s.IsFailed()) << c.what;
        EXPECT_FALSE(navi->ServiceNaviDescs()[0].m_bUsed) << c.what;
        EXPECT_FLOAT_EQ(navi->InterbalTime(eLABEL::NAVI_ATS), 0.0f) << c.what;
    }
}

// A line's effect is made by the effect manager; its id comes back, or -1 for none.
TEST_F(CNaviTest, LineEffectsComeFromTheEffectManager) {
    using eEFFECT = CNaviParamData::eEFFECT;
    using eEFTID = CEffectManager::eEFTID;
    // No game is built in this test, so the effect manager has to be created from its template
    // before Instance can answer.
    engine::Templates::Instantiate("EffectManager");
    ASSERT_NE(CEffectManager::Instance(), nullptr);
    const struct {
        eEFFECT effect;
        eEFTID id;
    } cases[] = {
        {eEFFECT::NONE, eEFTID::NONE},
        {eEFFECT::SEASON_SPRING, eEFTID::SEASON_SPRING},
        {eEFFECT::SEASON_SUMMER, eEFTID::SEASON_SUMMER},
        {eEFFECT::SEASON_AUTUMN, eEFTID::SEASON_AUTUMN},
        {eEFFECT::SEASON_WINTER, eEFTID::SEASON_WINTER},
        {eEFFECT::DIRECT_PETAL_1, eEFTID::DIRECT_PETAL_1},
        {eEFFECT::DIRECT_PETAL_3, eEFTID::DIRECT_PETAL_3},
        {static_cast<eEFFECT>(42), eEFTID::NONE},
    };
    CNavi lines;
    for (const auto& c : cases) {
        // Effects from earlier cases stay in the list, so each case compares with the size just
        // before its own call, and the new effect is the last entry.
        const std::size_t before = CEffectManager::Instance()->m_EffectList.size();
        EXPECT_EQ(lines.NaviEffect(c.effect), static_cast<std::int32_t>(c.id)) << static_cast<int>(c.effect);
        const auto& list = CEffectManager::Instance()->m_EffectList;
        if (c.id == eEFTID::NONE) {
            EXPECT_EQ(list.size(), before);
        } else {
            ASSERT_EQ(list.size(), before + 1);
            EXPECT_EQ(list.back()->m_Id, static_cast<std::int32_t>(c.id));
        }
    }
}

}  // namespace
