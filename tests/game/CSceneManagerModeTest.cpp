// Game set-up and the per-frame modes, driven frame by frame.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/CSystemData.h"
#include "tests/game/GameFixture.h"

namespace {

using eMODE = CSceneManager::eMODE;
using eSTEP = CSceneManager::eSTEP;
using eCOST = CSceneManager::eCOSTTYPE;
using ePLAY = CSystemData::ePLAYERSCORE;
using eFLAG = CGameManagerDefs::eFLAG;

// Tests here drive a set-up game in small counts of frames and read the mode, clock, money and
// camera in between. Build has to come first in each of them, because StartService works through
// the scene pointer straight away.
class CSceneManagerModeTest : public GameFixture {
  protected:
    // A new game on a map, run until SERVICE is at its main step.
    void StartService(std::int32_t mapNo = 0, std::int32_t seed = 77) {
        // The empty byte list makes this a new game rather than a loaded one.
        scene->InitGame(seed, mapNo, {});
        // Any question or panel on the way is answered at once.
        for (int i = 0; i < 200 && scene->Mode() != eMODE::SERVICE; ++i) {
            // The dialog is closed before the frame runs, so one opened in a frame is gone ahead
            // of the next. A null dialog is passed over.
            if (CGIndCommonDialog* dialog = CGIndManager::CommonDialog()) dialog->Close();
            SkipNavi();
            Frames(1);
        }
        // A failed ASSERT returns from this helper alone; the calling test still goes on, with
        // whatever mode was reached.
        ASSERT_EQ(scene->Mode(), eMODE::SERVICE);
        // The mode can change to SERVICE before its MAIN step is reached, so up to ten more frames
        // are allowed for that.
        for (int i = 0; i < 10 && scene->SubStep() != eSTEP::MAIN; ++i)
            Frames(1);
        ASSERT_EQ(scene->SubStep(), eSTEP::MAIN);
    }
};

TEST_F(CSceneManagerModeTest, NewGamePassesLoadInitGameStartToService) {
    Build(false);
    EXPECT_FALSE(scene->GetObject().ActiveSelf()) << "off until a game is set up";
    scene->InitGame(5, 0, {});
    EXPECT_TRUE(scene->GetObject().ActiveSelf());
    std::vector<eMODE> seen;
    // The mode is noted before each frame and repeats in a row are dropped, so a mode that lasts
    // several frames is listed once. SERVICE ends the loop before it can be noted, which is why
    // the expected list stops at GAMESTART.
    for (int i = 0; i < 100 && scene->Mode() != eMODE::SERVICE; ++i) {
        if (seen.empty() || seen.back() != scene->Mode()) seen.push_back(scene->Mode());
        Frames(1);
    }
    EXPECT_EQ(seen, (std::vector<eMODE>{eMODE::LOAD, eMODE::INIT, eMODE::GAMESTART}));
    EXPECT_EQ(scene->Mode(), eMODE::SERVICE);
    EXPECT_EQ(scene->OldMode(), eMODE::GAMESTART);
    EXPECT_EQ(scene->Width(), 32);
    EXPECT_EQ(scene->Height(), 48);
    EXPECT_EQ(scene->Money(), 100000);
    EXPECT_EQ(scene->BuildMaterial(), 300);
    EXPECT_EQ(scene->Day(), 0);
    // Four units make an hour, so 28 is 07:00.
    EXPECT_FLOAT_EQ(scene->DayTime(), 28.0f);
    EXPECT_EQ(scene->RndSeed(), 5);
    EXPECT_EQ(CCamera::Instance()->CamMode(), CCamera::eMODE::RUN);
    EXPECT_EQ(CCamera::Instance()->CamState(), CCamera::eCAMERASTATE::DRAG);
}

TEST_F(CSceneManagerModeTest, AtX4TheDayEndSettlesOnce) {
    Build(false);
    StartService();
    scene->SetGameSpdNo(1);
    // This is the day's sole income, and a new game has nothing to pay for, so settling once must
    // turn 100000 into exactly 100500.
    scene->AddDayCost(eCOST::OTHER, 500);
    // 17 hours are left at 07:00: 68 units at 4 units a second is 510 frames.
    Frames(505);
    EXPECT_EQ(scene->Day(), 0);
    // 505 frames add about 67.3 units to 28 and stop just short of 96. Fifteen more make 69.3 in
    // total, which is about 1.3 units into the new day; the check below leaves room up to 2.
    Frames(15);
    EXPECT_EQ(scene->Day(), 1);
    EXPECT_EQ(scene->Money(), 100500);
    EXPECT_EQ(scene->GetPrevDayCost(eCOST::REVENUE), 500);
    EXPECT_EQ(scene->GetDayCost(eCOST::OTHER), 0);
    EXPECT_LT(scene->DayTime(), 2.0f);
    // Another 13 units or so into day 1: a settlement repeated on later frames would show up as a
    // second change of day or money.
    Frames(100);
    EXPECT_EQ(scene->Day(), 1);
    EXPECT_EQ(scene->Money(), 100500);
    EXPECT_TRUE(scene->isStarted());
}

TEST_F(CSceneManagerModeTest, SameSeedAndMapGiveTheSameSeasonAndDraws) {
    Build(false);
    std::vector<std::int32_t> offsets;
    std::vector<std::int32_t> draws;
    // The second run begins after ExitScene, so what it shares with the first has to come from the
    // seed and map.
    for (int run = 0; run < 2; ++run) {
        StartService(1, 4242);
        offsets.push_back(scene->SeasonDayOfs());
        // The draw is taken after the whole set-up, so equal values also speak for both set-ups
        // having used the generator equally often. The wide range makes a chance match unlikely.
        draws.push_back(CSceneManager::RndRange(0, 1 << 30));
        scene->ExitScene();
    }
    EXPECT_EQ(offsets[0], offsets[1]);
    EXPECT_EQ(draws[0], draws[1]);
    // A start season outside 0 to 3 keeps the offset of the game before.
    StartService(2, 1);
    EXPECT_EQ(scene->SeasonDayOfs(), offsets[0]);
}

TEST_F(CSceneManagerModeTest, PausedServiceChecksNothing) {
    Build(false);
    StartService();
    scene->SetGamePause(true);
    // On a running game this flag alone leads to CLEAR within two frames, as
    // EachEventEntersItsMode shows. The pause is set first, with no frame in between, so the event
    // cannot slip through.
    scene->orFLG(CSceneManager::FLAG::CLEAR);
    scene->SetDay(400);
    const float time = scene->DayTime();
    // Capturing starts after the set-up, so lines logged while the game was starting do not count.
    engine::LogCapture log;
    Frames(5);
    EXPECT_EQ(scene->Mode(), eMODE::SERVICE);
    EXPECT_FLOAT_EQ(scene->DayTime(), time);
    EXPECT_TRUE(log.Lines().empty()) << "not even the checks run";
}

// Each event pauses the game and enters its mode (new hidden landmarks wait for the first
// running frame, which marks the game started).
TEST_F(CSceneManagerModeTest, EachEventEntersItsMode) {
    using FLAG = CSceneManager::FLAG;
    // One event: raise puts the running game into the state that should trigger it, and mode is
    // where the game must end up.
    struct Case {
        eMODE mode;
        std::function<void(CSceneManager&)> raise;
    };
    const Case cases[] = {
        {eMODE::CLEAR, [](CSceneManager& s) { s.orFLG(FLAG::CLEAR); }},
        {eMODE::HIDDENLANDMARK, [](CSceneManager& s) { s.SetHiddenLandmark(3, 4); }},
        {eMODE::NEWHIDDENLAMDMARK, [](CSceneManager& s) { s.orFLG(FLAG::NEWHIDDENLANDMARK); }},
        {eMODE::ATS, [](CSceneManager& s) { s.SetATS(2); }},
        {eMODE::DAY365, [](CSceneManager& s) { s.SetDay(365); }},
        {eMODE::MONEYMINUS, [](CSceneManager& s) { s.SetMoney(-1); }},
    };
    Build(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // Every case gets a game of its own, so a flag, day or balance left by one event cannot
        // decide the mode of the next.
        StartService();
        c.raise(*scene);
        // The second frame is for the new hidden landmark, which is held back during the first.
        Frames(2);
        EXPECT_EQ(scene->Mode(), c.mode);
        EXPECT_EQ(scene->GetGameSpd(), 0.0f) << "the game stands still for the sequence";
        scene->ExitScene();
    }
}

TEST_F(CSceneManagerModeTest, PromptsAndTheDayCap) {
    Build(false);
    StartService();
    // Both prompts due at once: the day-365 one comes first.
    scene->SetDay(365);
    scene->SetMoney(-1);
    EXPECT_TRUE(scene->IsDay365orMoneyMinus());
    Frames(1);
    EXPECT_EQ(scene->Mode(), eMODE::DAY365);
    // Goes straight back to the main step, as if the prompt had been answered. Entering the prompt
    // paused the game, so the pause has to be lifted too, or the next check would not run.
    scene->SetMode(eMODE::SERVICE, eSTEP::MAIN, false, false);
    scene->SetGamePause(false);
    // Marks the day-365 prompt as done. The day is still 365, so without this mark the same prompt
    // would be due again ahead of the money one.
    scene->SetDay365(true);
    Frames(1);
    EXPECT_EQ(scene->Mode(), eMODE::MONEYMINUS);
    scene->SetMode(eMODE::SERVICE, eSTEP::MAIN, false, false);
    scene->SetGamePause(false);
    // The balance is still -1, so this mark keeps the money prompt from interrupting the run to
    // the day cap.
    scene->SetMoenyMinus(true);
    scene->SetDay(CSceneManager::DAY_MAX);
    scene->SetGameSpdNo(4);
    // 120 frames are 4 seconds, or 128 units at 32 a second. From about 28 that crosses midnight
    // at 96 once, and the day must still read DAY_MAX.
    Frames(120);  // more than a day at x32
    EXPECT_EQ(scene->Mode(), eMODE::SERVICE);
    EXPECT_EQ(scene->Day(), CSceneManager::DAY_MAX);
}

TEST_F(CSceneManagerModeTest, ModeSwitchesRecordWhereTheyCameFrom) {
    Build(false);
    StartService();
    // Entering at INIT leaves the step to move on by itself; IsMain turns true some frames later,
    // once the camera has turned.
    scene->SetMode(eMODE::VELMO, eSTEP::INIT, true, true);
    EXPECT_EQ(scene->OldMode(), eMODE::SERVICE);
    EXPECT_EQ(CCamera::Instance()->CamMode(), CCamera::eMODE::EDIT);
    Frames(3);
    EXPECT_FALSE(scene->IsMain()) << "planning waits for the camera's 16-unit turn to top-down";
    Frames(6);
    EXPECT_TRUE(scene->IsMain());
    const float time = scene->DayTime();
    Frames(10);
    EXPECT_FLOAT_EQ(scene->DayTime(), time) << "the clock stands still while planning";
    scene->SetMode(eMODE::SERVICE, eSTEP::INIT, true, true);
    EXPECT_EQ(scene->OldMode(), eMODE::VELMO);
    EXPECT_EQ(CCamera::Instance()->CamMode(), CCamera::eMODE::RUN);

    // Leaving the scene switches its object off again and releases the camera from both RUN and
    // EDIT.
    scene->ExitScene();
    EXPECT_FALSE(scene->GetObject().ActiveSelf());
    EXPECT_EQ(CCamera::Instance()->CamMode(), CCamera::eMODE::NONE);
}

// A set-up that cannot go on says so on the common dialog, and goes to the menu once the
// player has closed it.
TEST_F(CSceneManagerModeTest, FailedSetupTellsThePlayerThenReturnsToTheMenu) {
    Build(true);
    Frames(10);
    StartService(0, 31);
    // A real save is needed here, since the cut case must get past the header and fail further on.
    std::vector<std::uint8_t> cut = scene->SaveGameData();
    cut.resize(cut.size() / 2);  // the header reads, the rest does not
    scene->ExitScene();
    struct Case {
        const char* name;
        std::int32_t map;
        std::vector<std::uint8_t> bytes;
    };
    // Three ways to fail: a map number with no map behind it, 12 bytes that are too short for the
    // 28-byte header, and a save whose header is whole but whose body ends early.
    const Case cases[] = {
        {"unknown map", 99, {}},
        {"unreadable save", 0, std::vector<std::uint8_t>(12, 0xEE)},
        {"cut save", 0, cut},
    };
    // Kept as a string of its own, because the engine is reset between cases. The same text is
    // expected for all three failures.
    const std::string text =
        GameTables::Get().m_StringParam.GetString(CStringParam::eSTRING::BROKEN_SAVEDATA_TEXT);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fetched again in each pass, as is the dialog, because the reset at the end of the loop
        // replaces the objects of the pass before.
        CGameManager* game = CGameManager::Instance();
        scene->InitGame(1, c.map, c.bytes);
        Frames(5);
        CGIndCommonDialog* dialog = CGIndManager::CommonDialog();
        ASSERT_TRUE(dialog->IsRuning());
        EXPECT_EQ(dialog->m_CurrentDialog.Get(),
                  dialog->m_DialogObjects[static_cast<std::size_t>(CGIndCommonDialog::eTYPE::NORMAL)].Get());
        ASSERT_TRUE(dialog->m_CurrentDialog->m_Text);
        EXPECT_EQ(dialog->m_CurrentDialog->m_Text->GetText(), text);
        EXPECT_EQ(game->NextGameStatusValue(), CGameManager::eGAMESTATUS::NONE) << "waits for the player";
        dialog->Close();
        Frames(2);
        EXPECT_EQ(game->NextGameStatusValue(), CGameManager::eGAMESTATUS::MENU);
        // The pass ends with a move to the menu requested, so the next case starts from a fresh
        // engine with no status pending.
        engine::Engine::Reset();
        Build(true);
        Frames(10);
    }
}

TEST_F(CSceneManagerModeTest, TutorialRule) {
    // A first play gets the tutorial without a question, and its answer field goes unread. After
    // one earlier play the player is asked, and the answer decides.
    struct Case {
        std::int32_t playsBefore;
        bool asked;
        CGIndCommonDialog::eRESULT answer;
        bool tutorial;
    };
    const Case cases[] = {
        {0, false, CGIndCommonDialog::eRESULT::NO, true},
        {1, true, CGIndCommonDialog::eRESULT::NO, false},
        {1, true, CGIndCommonDialog::eRESULT::YES, true},
    };
    for (const Case& c : cases) {
        engine::Engine::Reset();
        Build(true);
        Frames(10);
        CSystemData* system = CGameManager::SystemData();
        // The play count has to be in place before InitGame, because the start sequence picks its
        // branch from it.
        system->SetPlayerScore(ePLAY::PLAY, c.playsBefore);
        CGIndCommonDialog* dialog = CGIndManager::CommonDialog();
        ASSERT_NE(dialog, nullptr);
        scene->InitGame(3, 0, {});
        ASSERT_TRUE(RunUntilMode(eMODE::GAMESTART));
        Frames(2);
        if (c.asked) {
            ASSERT_TRUE(dialog->IsRuning());
            EXPECT_EQ(dialog->m_Flag, CGIndCommonDialog::eFLAG::YESNO);
            // The result is set before closing, as a press on a button would do, so that it is
            // there when the game sees the dialog closed.
            dialog->SetReuslt(c.answer);
            dialog->Close();
            Frames(2);
        }
        if (c.tutorial) {
            // The tutorial's lines come first, in the navigator's window, and hold the panel back.
            Frames(3);
            const CGIndNaviTypeA* navi = CGIndNaviTypeA::Instance();
            ASSERT_NE(navi, nullptr);
            EXPECT_TRUE(navi->IsRunning()) << c.playsBefore;
            EXPECT_FALSE(dialog->IsRuning()) << c.playsBefore;
            SkipNavi();
        }
        // Either way the mission panel follows, with the game paused.
        Frames(3);
        ASSERT_TRUE(dialog->IsRuning());
        EXPECT_EQ(dialog->m_CurrentDialog.Get(),
                  dialog->m_DialogObjects[static_cast<std::size_t>(CGIndCommonDialog::eTYPE::MISSION)].Get());
        EXPECT_TRUE(CGameManager::TstPause());
        EXPECT_EQ(scene->Mode(), eMODE::GAMESTART);
        // Turning the tutorial down sets both flags, as though it had been finished; while it is
        // wanted they stay clear.
        EXPECT_EQ(system->GetFlag(eFLAG::TUTORIAL_00), !c.tutorial) << c.playsBefore;
        EXPECT_EQ(system->GetFlag(eFLAG::TUTORIAL_END), !c.tutorial);
        // The tutorial asks for 14 lines; without it the navigator receives no request at all.
        EXPECT_EQ(CSceneManager::Navi()->Requests().size(), c.tutorial ? 14u : 0u);
        dialog->Close();
        ASSERT_TRUE(RunUntilMode(eMODE::SERVICE, 5));
        EXPECT_FALSE(CGIndMainIndicator::Instance()->IsClickMask());
    }
}

TEST_F(CSceneManagerModeTest, LoadedGameSkipsTheStartAndKeepsItsSeed) {
    Build(true);
    Frames(10);
    StartService(0, 9090);
    scene->SetDay(12);
    // The two saves differ in this flag alone, so a difference after loading comes from the
    // pending event.
    scene->orFLG(CSceneManager::FLAG::ATS);
    const std::vector<std::uint8_t> pendingAts = scene->SaveGameData();
    scene->clrFLG(CSceneManager::FLAG::ATS);
    const std::vector<std::uint8_t> plain = scene->SaveGameData();
    scene->ExitScene();

    CGameManager* game = CGameManager::Instance();
    for (const auto* bytes : {&pendingAts, &plain}) {
        // The mask is switched on before each load. The plain save must therefore clear it, while
        // the save with a pending event must leave it on.
        CGIndMainIndicator::Instance()->EnableClickMask(true);
        // SetLoadData comes first, because the seed, map number and bytes given to InitGame are
        // read back from the game manager.
        game->SetLoadData(*bytes);
        scene->InitGame(game->RndSeed(), game->MapNo(), game->LoadDataBuff());
        ASSERT_TRUE(RunUntilMode(eMODE::SERVICE));
        EXPECT_EQ(scene->OldMode(), eMODE::INIT) << "no GAMESTART, no mission panel";
        EXPECT_EQ(scene->Day(), 12);
        EXPECT_TRUE(CGameManager::SystemData()->GetFlag(eFLAG::NAVI_LOADGAME));
        // Comparing addresses tells which of the two saves this pass has loaded.
        EXPECT_EQ(CGIndMainIndicator::Instance()->IsClickMask(), bytes == &pendingAts);
        EXPECT_EQ(game->RndSeed(), 9090) << "a retry rebuilds the saved map";
        // The bytes are gone after loading but the seed stays, so a later start does not load the
        // save a second time.
        EXPECT_TRUE(game->LoadDataBuff().empty());
        scene->ExitScene();
    }
}

}  // namespace
