// The shipped game in process, played through its events as a player meets them: two trains
// stopped by the ATS and the retry, a game cleared with its result screens and the best record
// kept over a restart, a game that runs out of money, and a save and load through the slide
// menu with the options kept.
#include <filesystem>
#include <string>
#include <vector>

#include "game/CCalcParam.h"
#include "game/CSystemData.h"
#include "game/GameTables.h"
#include "railway/rail/CRailManager.h"
#include "railway/trains/CTrainBase.h"
#include "railway/trains/CTrainManager.h"
#include "screens/results/CGIndATSDialog.h"
#include "screens/results/CGIndATSPlateDialog.h"
#include "screens/results/CGIndResultCommon.h"
#include "screens/results/CGIndResultDialog.h"
#include "support/ShippedGame.h"

namespace {

using eMODE = CSceneManager::eMODE;
using TT = CTrainManager::eTRAINTYPE;

class EventGameTest : public testsupport::ShippedGame {};

TEST_F(EventGameTest, TrainsOnACollisionCourseStopAndARetryPutsThemBackWithThePenalty) {
    Boot("event-ats");
    StartService(0);
    CSceneManager* scene = CSceneManager::Instance();
    // A straight line of its own on open land west of the town, north to south.
    CRailManager* rail = CRailManager::Instance();
    constexpr int x = 31, y0 = 30, y1 = 38;
    for (int y = y0; y < y1; ++y)
        ASSERT_NE(rail->SetRail(x, y, x, y + 1, 0, false, true, true, false, true), nullptr) << y;
    // One train at each end, each heading for the other.
    CTrainManager* trains = CTrainManager::Instance();
    std::vector<std::int32_t> ids;
    for (std::int32_t id = CTrainManager::PASSENGER_ID_START;
         id < CTrainManager::PASSENGER_ID_START + CTrainManager::PASSENGER_NUM && ids.size() < 2; ++id)
        if (trains->GetTrain(id) == nullptr) ids.push_back(id);
    ASSERT_EQ(ids.size(), 2u);
    CTrainBase* down = trains->CreateTrain(ids[0], TT::PASSENGER, x, y0, x, y0 + 1, 1, -1);
    CTrainBase* up = trains->CreateTrain(ids[1], TT::PASSENGER, x, y1, x, y1 - 1, 1, -1);
    ASSERT_NE(down, nullptr);
    ASSERT_NE(up, nullptr);
    const engine::Vec3 downStart = down->GetTransform().Position();
    const engine::Vec3 upStart = up->GetTransform().Position();
    down->Stop(false);
    up->Stop(false);
    const std::int32_t money = scene->Money();

    ASSERT_TRUE(RunPlain([] { return InMode(eMODE::ATS); }, 900)) << "the trains met without a stop";
    EXPECT_TRUE(down->m_bATSHit);
    EXPECT_TRUE(up->m_bATSHit);
    const auto plateShown = [] {
        const CGIndATSPlateDialog* plate = CGIndATSPlateDialog::Instance();
        return plate != nullptr && plate->GetObject().ActiveInHierarchy();
    };
    ASSERT_TRUE(RunPlain(plateShown, 300)) << "the ATS plate comes up";
    EXPECT_EQ(scene->GetGameSpd(), 0.0f);

    // The navigator explains, then the choice: retry.
    ASSERT_TRUE(RunPlain(
        [] {
            ReadNavi();
            return Shows("ATSDialog/Window/Button_Retry");
        },
        600));
    ASSERT_TRUE(TapWhenShown("ATSDialog/Window/Button_Retry"));
    ASSERT_TRUE(RunUntil(InService, 900));

    EXPECT_EQ(scene->ATSNum(), 1);
    const float days =
        static_cast<float>(GameTables::Get().m_CityLvupParam.GetInt(CCalcParam::eCITYLVUP::ATSPENALTY_DAY));
    EXPECT_GT(days, 0.0f);
    EXPECT_NEAR(scene->ATSPenaltyTime(), days * CSceneManager::ONE_DAY, 1.0f) << "the penalty runs";
    EXPECT_FALSE(scene->tstFLG(CSceneManager::FLAG::ATS));
    EXPECT_EQ(scene->Money(), money);
    for (const auto& [train, start] : {std::pair{down, downStart}, std::pair{up, upStart}}) {
        EXPECT_NEAR(engine::Length(train->GetTransform().Position() - start), 0.0f, 0.05f)
            << "back where it started";
    }
    EXPECT_GT(scene->GetGameSpd(), 0.0f) << "play goes on";
}

// The special train's arrival at the goal is what sets the clear; the run sets it at once.
TEST_F(EventGameTest, AClearedGameShowsItsRankAndTheBestRecordOutlivesARestart) {
    Boot("event-clear");
    StartService(0);
    CSceneManager::Instance()->orFLG(CSceneManager::FLAG::CLEAR);
    ASSERT_TRUE(RunPlain([] { return InMode(eMODE::CLEAR); }, 30));

    // The fireworks and the flight, then the scoring panel with its rank; Next once it takes taps.
    ASSERT_TRUE(RunPlain([] { return Shows("GameClear/ScorePanel/Button_Next"); }, 600));
    const CGIndResultDialog* screen = CGIndManager::Instance()->m_GameClearDialogs[0].Get();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(TapWhenShown("GameClear/ScorePanel/Button_Next", 900));
    const CGIndResultCommon* panel = screen->m_ResultCommon.Get();
    const auto rank = static_cast<std::int32_t>(panel->m_Rank);
    const CSystemData::sResultParam result = panel->m_ResultData;
    EXPECT_TRUE(panel->m_TotalRankImage->GetObject().ActiveInHierarchy() ||
                panel->m_TotalRankImage->GetObject().ActiveSelf())
        << "the rank badge shows";
    EXPECT_NE(panel->m_TotalRankImage->GetSprite(), nullptr);

    // Home: the game is left for the menu, booking the record on the way.
    ASSERT_TRUE(TapWhenShown("ResultRecord/Button_Home", 300));
    ASSERT_TRUE(RunPlain([] { return Settled(eSTATUS::MENU); }, 600));
    EXPECT_EQ(CGameManager::Instance()->OutGameMenuOpenType(), CGameManager::eOUTGAMEMENUOPENTYPE::GAMECLEAR);
    ASSERT_TRUE(std::filesystem::exists(File("System.dat")));

    Launch();
    const CSystemData* system = CGameManager::SystemData();
    ASSERT_NE(system, nullptr);
    EXPECT_TRUE(system->IsFirstBestScoreFlag(0));
    EXPECT_EQ(system->GetResultBestScore(0).rank, rank);
    EXPECT_TRUE(system->GetResultBestScore(0) == result) << "the whole result, as the screen showed it";
}

TEST_F(EventGameTest, MoneyBelowZeroAnsweredNoEndsInTheGameOverScreenThenTheMenu) {
    Boot("event-money");
    StartService(0);
    CSceneManager::Instance()->SetMoney(-1);
    ASSERT_TRUE(RunPlain([] { return InMode(eMODE::MONEYMINUS); }, 30));
    // The navigator warns first; the question waits for the line.
    ASSERT_TRUE(RunPlain(
        [] {
            ReadNavi();
            return Shows("Warning/Button_No");
        },
        300));
    ASSERT_TRUE(TapWhenShown("Warning/Button_No"));
    ASSERT_TRUE(RunPlain([] { return InMode(eMODE::GAMEOVER); }, 60));
    ASSERT_TRUE(TapWhenShown("GameOver/ScorePanel/Button_Next", 900)) << "the game-over screen";
    ASSERT_TRUE(RunPlain([] { return Settled(eSTATUS::MENU); }, 600));
    EXPECT_EQ(CGameManager::Instance()->OutGameMenuOpenType(), CGameManager::eOUTGAMEMENUOPENTYPE::GAMEOVER);
    EXPECT_TRUE(RunPlain([] { return Shows("MenuTop/Button_Map"); }, 300))
        << "the menu takes the player back";
}

TEST_F(EventGameTest, SavedThroughTheSlideMenuAndLoadedFromTheMenuWithTheVolumeKept) {
    Boot("event-slots");
    StartService(0);
    const std::uint32_t game = CSceneManager::Instance()->GameUniqueId();
    const std::int32_t day = CSceneManager::Instance()->Day();

    ASSERT_TRUE(TapWhenShown("MainIndicator/Side/SlideMenuButton"));
    // The in-game menu opens on save and load: the second slot saves at once.
    ASSERT_TRUE(TapWhenShown("SlideSaveLoad/Button_Slot_1"));
    ASSERT_TRUE(TapWhenShown("CommonDialog/Normal/Button_Ok")) << "the saved note";
    ASSERT_TRUE(std::filesystem::exists(File("Data1.dat")));

    // Music down to its lowest step, at the slider's left end.
    const std::int32_t bgm = CGameManager::SystemData()->GetBgmVol();
    ASSERT_TRUE(TapWhenShown("SlideMenu/Panel/Button_Tab_3"));
    ASSERT_TRUE(RunPlain([] { return Shows("SlideOption/Row_BGM/Slider"); }, 60));
    const std::vector<testsupport::UiItem> ui = OnScreen();
    const testsupport::UiItem* slider = testsupport::FindByPath(ui, "SlideOption/Row_BGM/Slider");
    ASSERT_NE(slider, nullptr);
    TapPoint(slider->x + 4, slider->CenterY());
    const std::int32_t changed = CGameManager::SystemData()->GetBgmVol();
    EXPECT_NE(changed, bgm);
    ASSERT_TRUE(TapWhenShown("SlideMenu/Panel/Button_Close"));
    ASSERT_TRUE(RunPlain([] { return !Shows("SlideMenu/Panel/Button_Close"); }, 60));

    Launch();
    EXPECT_EQ(CGameManager::SystemData()->GetBgmVol(), changed) << "the option outlives the launch";
    ASSERT_TRUE(PassTitle());
    ASSERT_TRUE(TapWhenShown("MenuTop/Button_Load"));
    ASSERT_TRUE(TapWhenShown("MenuLoad/Button_Slot_1"));
    ASSERT_TRUE(TapWhenShown("CommonDialog/SaveLoad/Button_Yes")) << "load this game?";
    ASSERT_TRUE(RunUntil(InService, 900));
    EXPECT_EQ(CSceneManager::Instance()->GameUniqueId(), game) << "the same game";
    EXPECT_EQ(CSceneManager::Instance()->Day(), day);
    EXPECT_EQ(CGameManager::SystemData()->GetBgmVol(), changed);
}

}  // namespace
