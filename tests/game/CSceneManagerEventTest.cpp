// The event sequences, driven frame by frame over a real game scene: the ATS retry and give-up,
// the prompts, the end of a clear for each answer, the new hidden landmarks and the fireworks.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/CCalcParam.h"
#include "game/CSystemData.h"
#include "screens/results/CGIndATSDialog.h"
#include "screens/results/CGIndGameOverDialog.h"
#include "screens/results/CGIndResultDialog.h"
#include "tests/game/GameFixture.h"

namespace {

using eMODE = CSceneManager::eMODE;
using eSTEP = CSceneManager::eSTEP;
using FLAG = CSceneManager::FLAG;
using eLABEL = CNaviParam::eLABEL;
using eRESULT = CGIndCommonDialog::eRESULT;
using eGAMESTATUS = CGameManager::eGAMESTATUS;
using eOPEN = CGameManager::eOUTGAMEMENUOPENTYPE;

// Tests set a flag, money or day on a running game, let frames carry the sequence on, and answer
// its windows through the helpers below.
class CSceneManagerEventTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        CCalcParam& calc = GameTables::Mutable().m_CityLvupParam;
        // All rows are reset to defaults and only the penalty length is given, 2 days. This comes
        // before Build so that the game starts with these values.
        calc.m_Param.assign(CCalcParam::CITYLVUP_NUM, CCalcParamData{});
        calc.m_Param[static_cast<std::size_t>(CCalcParam::eCITYLVUP::ATSPENALTY_DAY)].m_Param = 2;
        Build(true);
        Frames(10);
    }

    void StartService() {
        scene->InitGame(31, 0, {});
        // Closing dialogs and skipping lines on each frame carries the opening through without a
        // player. If 200 frames are not enough, the assertions below report it.
        for (int i = 0; i < 200 && !(scene->Mode() == eMODE::SERVICE && scene->SubStep() == eSTEP::MAIN);
             ++i) {
            if (CGIndCommonDialog* dialog = CGIndManager::CommonDialog()) dialog->Close();
            SkipNavi();
            Frames(1);
        }
        ASSERT_EQ(scene->Mode(), eMODE::SERVICE);
        ASSERT_EQ(scene->SubStep(), eSTEP::MAIN);
    }

    // Runs until the mode has come back to SERVICE's main step or the game is being left,
    // pressing Next on a result screen and giving clearAnswer to the clear screen's question
    // (and yes to the retry question).
    void RunUntilServiceOrLeaving(const eRESULT clearAnswer = eRESULT::NEXT, int limit = 900) {
        // Reaching the limit returns without a failure, so callers check the mode or the next game
        // status themselves. At 30 frames a second, 900 frames are 30 seconds.
        for (int i = 0; i < limit; ++i) {
            // Tested before any input is given, so a call made while the game is already in
            // SERVICE's main step returns without running a frame. Callers first run frames until
            // the sequence has left that step.
            if (scene->Mode() == eMODE::SERVICE && scene->SubStep() == eSTEP::MAIN) return;
            if (CGameManager::Instance()->NextGameStatusValue() != eGAMESTATUS::NONE) return;
            PressNext(CGIndGameOverDialog::Instance());
            // Which clear screen is open is not looked up: PressNext passes over those that are
            // not running.
            for (const auto& ref : CGIndManager::Instance()->m_GameClearDialogs)
                PressNext(ref.Get());
            CGIndCommonDialog* dialog = CGIndManager::CommonDialog();
            // The shared dialog shows both questions, so the panel it has open tells which answer
            // to give.
            if (dialog->IsRuning() && IsPanel(CGIndCommonDialog::eTYPE::RESULT_RECORD)) {
                // The result is set before closing, since the waiting sequence reads it once the
                // dialog has closed.
                dialog->SetReuslt(clearAnswer);
                dialog->Close();
            } else if (dialog->IsRuning() && IsPanel(CGIndCommonDialog::eTYPE::NORMAL)) {
                dialog->SetReuslt(eRESULT::YES);
                dialog->Close();
            }
            SkipNavi();  // the sequences' navigator lines are read at once
            Frames(1);
        }
    }

    // Compares the panel now open with the one registered for the type; the type's number is the
    // index into m_DialogObjects.
    static bool IsPanel(const CGIndCommonDialog::eTYPE type) {
        const CGIndCommonDialog* dialog = CGIndManager::CommonDialog();
        return dialog->m_CurrentDialog.Get() == dialog->m_DialogObjects[static_cast<std::size_t>(type)].Get();
    }

    // Presses a result screen's Next once its panel shows it.
    template <class Screen>
    static void PressNext(Screen* screen) {
        if (screen == nullptr || !screen->IsRunning()) return;
        const CGIndResultCommon* panel = screen->m_ResultCommon.Get();
        const engine::Button* next = panel != nullptr ? panel->m_NextButton.Get() : nullptr;
        // The button counts as pressable only when it is active and its panel takes input, as for
        // a player. A call made earlier, during the opening, does nothing and is repeated on the
        // next frame.
        if (next != nullptr && next->GetObject().ActiveSelf() && panel->CanvasGroup()->BlocksRaycasts())
            screen->OnClick_NextButton();
    }

    // The ATS choice, run up to its open window and answered.
    void AnswerATS(const CGIndATSDialog::eRESULT answer) {
        scene->SetATS(0);
        CGIndATSDialog* window = CGIndATSDialog::Instance();
        ASSERT_NE(window, nullptr);
        // The window opens only after the stop's sequence has run and its line has been read,
        // hence the wait of up to 600 frames.
        for (int i = 0; i < 600 && !window->IsRuning(); ++i) {
            SkipNavi();  // the stop's line is read at once
            Frames(1);
        }
        ASSERT_TRUE(window->IsRuning());
        // No answer may be left from an earlier stop, because the same window is used again for
        // the second one.
        EXPECT_EQ(window->GetResult(), CGIndATSDialog::eRESULT::NONE);
        EXPECT_EQ(scene->GetGameSpd(), 0.0f) << "the game stands still behind the window";
        if (answer == CGIndATSDialog::eRESULT::RETRY)
            window->OnClick_RetryButton();
        else
            window->OnClick_ReturnMenuButton();
        RunUntilServiceOrLeaving();
    }

    std::vector<eLABEL> LinesSince(std::size_t from) const {
        const auto& all = CSceneManager::Navi()->Requests();
        // The start is clamped to the list's size, so if the list has become shorter since the
        // size was noted, the result is empty instead of an invalid range.
        return {all.begin() + static_cast<std::ptrdiff_t>(std::min(from, all.size())), all.end()};
    }

    // The prompt's answer, given as the player would: the dialog closed with it.
    static void Answer(const eRESULT answer) {
        CGIndCommonDialog* dialog = CGIndManager::CommonDialog();
        ASSERT_TRUE(dialog->IsRuning());
        // As with any answer to this dialog, the result has to be in place before Close.
        dialog->SetReuslt(answer);
        dialog->Close();
    }
};

TEST_F(CSceneManagerEventTest, AtsRetryCountsAndStartsThePenaltyThenASecondStopSkipsTheHint) {
    StartService();
    std::size_t said = CSceneManager::Navi()->Requests().size();
    AnswerATS(CGIndATSDialog::eRESULT::RETRY);
    EXPECT_EQ(scene->Mode(), eMODE::SERVICE);
    EXPECT_EQ(scene->ATSNum(), 1);
    EXPECT_FALSE(scene->tstFLG(FLAG::ATS));
    EXPECT_GT(scene->GetGameSpd(), 0.0f);
    EXPECT_FALSE(CGIndMainIndicator::Instance()->IsClickMask());
    // The length comes from the table row set in SetUp: 2 days, or 192 quarter hours, still whole
    // because the helper returns as soon as play resumes.
    EXPECT_FLOAT_EQ(scene->ATSPenaltyTime(), 2.0f * CSceneManager::ONE_DAY);
    EXPECT_EQ(LinesSince(said),
              (std::vector<eLABEL>{eLABEL::NAVI_ATS, eLABEL::NAVI_ATS_RETRY, eLABEL::NAVI_ATS_RETRY2}));

    // The count is taken again so that only the second stop's lines are compared.
    said = CSceneManager::Navi()->Requests().size();
    AnswerATS(CGIndATSDialog::eRESULT::RETRY);
    EXPECT_EQ(scene->ATSNum(), 2);
    EXPECT_FLOAT_EQ(scene->ATSPenaltyTime(), 2.0f * CSceneManager::ONE_DAY) << "the penalty starts again";
    const std::vector<eLABEL> second = LinesSince(said);
    // NAVI_ATS_RETRY2 belongs to the first retry of a game only, while NAVI_ATS_RETRY comes with
    // both.
    EXPECT_EQ(std::count(second.begin(), second.end(), eLABEL::NAVI_ATS_RETRY2), 0);
    EXPECT_EQ(std::count(second.begin(), second.end(), eLABEL::NAVI_ATS_RETRY), 1);
}

TEST_F(CSceneManagerEventTest, GivingUpAtTheStopCountsItAndEndsInTheMenu) {
    StartService();
    AnswerATS(CGIndATSDialog::eRESULT::GAMEOVER);
    // The stop is counted for giving up as well as for a retry, and its flag is cleared either
    // way.
    EXPECT_EQ(scene->ATSNum(), 1);
    EXPECT_FALSE(scene->tstFLG(FLAG::ATS));
    EXPECT_EQ(CGameManager::Instance()->NextGameStatusValue(), eGAMESTATUS::MENU);
    EXPECT_EQ(CGameManager::Instance()->OutGameMenuOpenType(), eOPEN::GAMEOVER);
}

// Each prompt comes once a game; yes goes back to where it came from, no ends the game.
TEST_F(CSceneManagerEventTest, PromptAnswers) {
    struct Case {
        const char* name;
        // The mode the prompt interrupts, which is also the one a yes must return to.
        eMODE from;
        bool money;
        eRESULT answer;
    };
    const Case cases[] = {
        {"money, yes", eMODE::SERVICE, true, eRESULT::YES},
        {"money, yes in VIEW", eMODE::VIEW, true, eRESULT::YES},
        {"money, no", eMODE::SERVICE, true, eRESULT::NO},
        {"day 365, yes", eMODE::SERVICE, false, eRESULT::YES},
        {"day 365, no", eMODE::SERVICE, false, eRESULT::NO},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartService();
        // VIEW is entered before the trigger, so the prompt has to remember a mode other than
        // SERVICE.
        if (c.from == eMODE::VIEW) scene->SetMode(eMODE::VIEW, eSTEP::MAIN, false, false);
        const std::size_t said = CSceneManager::Navi()->Requests().size();
        // One below zero is enough for the money prompt, and day 365, ONE_YEAR, is the first day
        // for the other.
        if (c.money)
            scene->SetMoney(-1);
        else
            scene->SetDay(CSceneManager::ONE_YEAR);
        Frames(3);
        ASSERT_EQ(scene->Mode(), c.money ? eMODE::MONEYMINUS : eMODE::DAY365);
        EXPECT_EQ(scene->GetGameSpd(), 0.0f);
        if (c.money) {
            EXPECT_EQ(LinesSince(said), std::vector<eLABEL>{eLABEL::NAVI_MONEYMINUS});
            EXPECT_FALSE(CGIndManager::CommonDialog()->IsRuning()) << "the question waits for the line";
        }
        // For money the question opens only after its line is read, so lines are skipped until the
        // dialog runs. For day 365 the loop ends as soon as the dialog is there.
        for (int i = 0; i < 30 && !CGIndManager::CommonDialog()->IsRuning(); ++i) {
            SkipNavi();
            Frames(1);
        }
        Answer(c.answer);
        Frames(1);
        // The mark that the prompt has been shown is set whatever the answer was.
        EXPECT_TRUE(c.money ? scene->isMoenyMinus() : scene->isDay365());
        if (c.answer == eRESULT::YES) {
            EXPECT_EQ(scene->Mode(), c.from);
            EXPECT_GT(scene->GetGameSpd(), 0.0f);
            // Money is still -1, or the day still 365, so the cause persists and only the mark
            // keeps the prompt from returning.
            Frames(5);
            EXPECT_EQ(scene->Mode(), c.from) << "asked once a game";
        } else {
            EXPECT_EQ(scene->Mode(), eMODE::GAMEOVER);
            RunUntilServiceOrLeaving();
            EXPECT_EQ(CGameManager::Instance()->NextGameStatusValue(), eGAMESTATUS::MENU);
            EXPECT_EQ(CGameManager::Instance()->OutGameMenuOpenType(), eOPEN::GAMEOVER);
        }
        // The marks last for the whole game, so the engine is reset and the game built anew for
        // the next case.
        engine::Engine::Reset();
        Build(true);
        Frames(10);
    }
}

TEST_F(CSceneManagerEventTest, MoneyPromptStillComesAfterTheDayPromptWasAnsweredYes) {
    StartService();
    scene->SetDay(CSceneManager::ONE_YEAR);
    Frames(3);
    ASSERT_EQ(scene->Mode(), eMODE::DAY365);
    Answer(eRESULT::YES);
    RunUntilServiceOrLeaving();
    // The two prompts have separate marks: having answered the day's must not silence the one for
    // money.
    scene->SetMoney(-10);
    Frames(3);
    EXPECT_EQ(scene->Mode(), eMODE::MONEYMINUS);
}

// The end of a clear for each answer of the clear screens.
TEST_F(CSceneManagerEventTest, ClearEndsAsTheAnswerSays) {
    struct Case {
        eRESULT answer;
        // The game status expected to be queued once the clear is over.
        eGAMESTATUS status;  // NONE: play goes on
        eOPEN open;
    };
    const Case cases[] = {
        {eRESULT::CONTINUE, eGAMESTATUS::NONE, eOPEN::NORMAL},
        {eRESULT::RETRY, eGAMESTATUS::GAME, eOPEN::NORMAL},
        {eRESULT::NEXT, eGAMESTATUS::MENU, eOPEN::GAMECLEAR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        StartService();
        const std::size_t said = CSceneManager::Navi()->Requests().size();
        // Raising the flag starts the clear directly, without the goals having to be met by play.
        scene->orFLG(FLAG::CLEAR);
        Frames(2);
        ASSERT_EQ(scene->Mode(), eMODE::CLEAR);
        RunUntilServiceOrLeaving(c.answer);
        // CLEARGAME outlasts the sequence for all three answers. When play goes on, it keeps the
        // clear from starting again and the prompts from coming.
        EXPECT_TRUE(scene->tstFLG(FLAG::CLEARGAME));
        EXPECT_EQ(CGameManager::Instance()->NextGameStatusValue(), c.status);
        if (c.status == eGAMESTATUS::NONE) {
            EXPECT_EQ(scene->Mode(), eMODE::SERVICE);
            // Only the answer to go on is followed by a navigator line; the list is compared
            // whole, so an extra line would fail too.
            EXPECT_EQ(LinesSince(said), std::vector<eLABEL>{eLABEL::NAVI_GAMECLEAR_CONTINUE});
            Frames(30);
            EXPECT_EQ(scene->Mode(), eMODE::SERVICE) << "the clear is not played again";
            // Negative money would open the prompt in a game not yet cleared, as PromptAnswers
            // shows.
            scene->SetMoney(-1);
            Frames(3);
            EXPECT_EQ(scene->Mode(), eMODE::SERVICE) << "no prompts after a clear";
        } else {
            EXPECT_EQ(CGameManager::Instance()->OutGameMenuOpenType(), c.open);
        }
        engine::Engine::Reset();
        Build(true);
        Frames(10);
    }
}

TEST_F(CSceneManagerEventTest, NewHiddenLandmarksWithoutPiecesSayTheNormalLineAndClearTheFlag) {
    StartService();
    const std::size_t said = CSceneManager::Navi()->Requests().size();
    // The flag is raised although no new landmark piece exists, so the sequence has nothing to
    // show and must still finish by itself.
    scene->orFLG(FLAG::NEWHIDDENLANDMARK);
    Frames(2);
    EXPECT_EQ(scene->Mode(), eMODE::NEWHIDDENLAMDMARK);
    RunUntilServiceOrLeaving();
    EXPECT_EQ(scene->Mode(), eMODE::SERVICE);
    // If the flag stayed set, the sequence would be entered again from SERVICE.
    EXPECT_FALSE(scene->tstFLG(FLAG::NEWHIDDENLANDMARK));
    EXPECT_EQ(LinesSince(said), std::vector<eLABEL>{eLABEL::NAVI_HIDDEN_LANDMARK_NORMAL});
}

TEST_F(CSceneManagerEventTest, HiddenLandmarkWithoutItsPieceStillReturnsToService) {
    StartService();
    const std::size_t said = CSceneManager::Navi()->Requests().size();
    // No piece stands for this landmark, so a sequence that waited for one would not come back to
    // SERVICE.
    scene->SetHiddenLandmark(5, 5);
    Frames(2);
    EXPECT_EQ(scene->Mode(), eMODE::HIDDENLANDMARK);
    RunUntilServiceOrLeaving();
    EXPECT_EQ(scene->Mode(), eMODE::SERVICE);
    EXPECT_FALSE(scene->tstFLG(FLAG::HIDDENLANDMARK));
    EXPECT_EQ(LinesSince(said), std::vector<eLABEL>{eLABEL::NAVI_HIDDEN_LANDMARK_OPEN});
}

// The bursts follow the steps and are over before the clear's six-second wait.
TEST_F(CSceneManagerEventTest, FireworksTiming) {
    struct Burst {
        std::int32_t id;
        double at;
    };
    StartService();
    std::vector<Burst> played;
    // Taken before the task starts, so a burst played at once is recorded at about 0 seconds.
    const double start = engine::Time::RealtimeSinceStartup();
    // The callback holds references to played and start, so both are declared before the task and
    // outlive the wait below.
    const engine::TaskHandle task = scene->StartTask(CSceneManager::FireworksTask([&](const std::int32_t id) {
        played.push_back({id, engine::Time::RealtimeSinceStartup() - start});
    }));
    engine::Time::SetTimeScale(0.0f);  // real time: runs while the game is paused
    // Seven seconds at 30 frames a second, 210 frames, leave room after the last burst at 5.5
    // seconds; a task that does not end fails the check below.
    for (int i = 0; i < 7 * 30 && task.IsRunning(); ++i)
        Frames(1);
    // The time scale is engine-wide, so it is put back before the checks, which may leave the test
    // early.
    engine::Time::SetTimeScale(1.0f);
    EXPECT_FALSE(task.IsRunning());
    // The gaps alternate between 1 and 0.5 seconds, and the ids alternate with them: 27 at 0, 28
    // at 1, 27 at 1.5.
    const double expected[] = {0, 1, 1.5, 2.5, 3, 4, 4.5, 5.5};
    ASSERT_EQ(played.size(), std::size(expected));
    for (std::size_t i = 0; i < played.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(played[i].id, i % 2 == 0 ? 27 : 28);
        // A burst can only be seen on a frame, so two frames of 1/30 second are allowed either
        // way.
        EXPECT_NEAR(played[i].at, expected[i], 2.0 / 30.0);
    }
}

}  // namespace
