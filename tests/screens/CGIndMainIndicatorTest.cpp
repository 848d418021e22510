// The HUD as the game lays it out: gauge texts and colours, the speed button, the switch
// toggle, entering and leaving route planning, the purchase flow and the riding view.
#include "screens/hud/CGIndMainIndicator.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/platform/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/audio/CSoundManager.h"
#include "foundation/input/CInputManager.h"
#include "foundation/sprites/CPointPopupSprite.h"
#include "foundation/uikit/ButtonLongPress.h"
#include "foundation/uikit/GameLinks.h"
#include "game/CSceneManager.h"
#include "game/GameTables.h"
#include "railway/rail/CRailManager.h"
#include "screens/dialogs/CGIndManager.h"
#include "screens/hud/CGIndNaviTypeA.h"
#include "screens/hud/CGIndViewModeTrainSelectDialog.h"
#include "support/ScreensFixture.h"
#include "world/map/ColorArray.h"

namespace {

using eSTEP = CGIndMainIndicator::eSTEP;
using eMODE = CSceneManager::eMODE;
using eRESULT = CGIndCommonDialog::eRESULT;
using eID = CSoundManager::eID;

// Packs a colour into one integer, so a mismatch is a single comparison at 8 bits per channel.
std::uint32_t Rgba(const engine::Color c) {
    return c.ToRGBA8();
}

// Runs the HUD from the real layout in a started game: service mode, speed number 0, click mask
// off. The three managers are created before their Instance calls, and one frame has already been
// drawn when a test body begins.
class HudTest : public screenstest::ScreensFixture {
  protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        engine::Object::Create("InputManager")->AddComponent<CInputManager>();
        engine::Object::Create("SceneManager")->AddComponent<CSceneManager>();
        engine::Object::Create("RailManager")->AddComponent<CRailManager>();
        LoadScene("indicator_ruxo");
        ColorArray& colors = ColorArray::MutableUINumberColorParam();
        // The colour table is shared static state, so a copy is kept here and put back in
        // TearDown. Without that, the test colours would leak into later tests.
        m_KeptColors = colors;
        // Five different colours, so a gauge using the wrong index is caught. The tests expect 0
        // for a pending gain, 1 for a loss or for money at or below zero, 2 for an ordinary day
        // and 3 for day 9999.
        colors.colors = {
            {0, 1, 0, 1}, {1, 0, 0, 1}, {0.9f, 0.9f, 0.9f, 1}, {1, 0.8f, 0, 1}, {0.5f, 0.5f, 1, 1}};
        scene = CSceneManager::Instance();
        rail = CRailManager::Instance();
        hud = CGIndMainIndicator::Instance();
        ASSERT_NE(hud, nullptr);
        ASSERT_NE(hud->m_DayText.Get(), nullptr) << "the shipped layout wires the HUD";
        scene->InitScene(32, 48);
        // The HUD's buttons ignore clicks until this flag is set; ButtonsWaitForTheGameToStart
        // clears it again to check that.
        scene->orFLG(CSceneManager::FLAG::STARTED);
        scene->SetMode(eMODE::SERVICE, CSceneManager::eSTEP::MAIN, false, false);
        scene->SetGameSpdNo(0);
        hud->Open();
        hud->EnableClickMask(false);
        Frame();
    }
    void TearDown() override {
        ColorArray::MutableUINumberColorParam() = m_KeptColors;
        ScreensFixture::TearDown();
    }
    static std::string Text(const engine::Ref<engine::Text>& t) { return t->GetText(); }
    // Looks at the whole parent chain, so an active object under a hidden footer counts as hidden.
    // An unwired reference also counts as hidden, which means an EXPECT_FALSE on it passes too.
    static bool Shown(const engine::Ref<engine::Object>& o) {
        return o.Get() != nullptr && o->ActiveInHierarchy();
    }
    // Counts one sound in the list of everything played since it was last cleared. Tests that need
    // an exact count either clear it first or count from the start of the test.
    int Played(const eID id) const {
        int n = 0;
        for (const std::int32_t se : uikit::PlayedSE())
            n += se == static_cast<std::int32_t>(id) ? 1 : 0;
        return n;
    }
    // The bars fill up with the speed number: number 0 lights one bar, number 2 lights three.
    int LitBars() const {
        int n = 0;
        for (const auto& bar : hud->m_SpeedImages)
            n += bar->Enabled() ? 1 : 0;
        return n;
    }
    // Puts one step into the plan directly, without building rail. A plan that is not empty is
    // what makes cancelling ask a question.
    void AddPlanStep() {
        auto step = std::make_unique<CRailManager::sVelmoStep>();
        step->m_Mode = CRailManager::eVELMOMODE::CREATE;
        rail->m_VelmoStepList.push_back(std::move(step));
    }
    // Plays the player's reply to the common dialog. The result is set before Close, and the frame
    // afterwards lets the HUD pick it up. The ASSERT leaves only this helper, so after a failure
    // the calling test still goes on.
    void Answer(const eRESULT answer) {
        CGIndCommonDialog* dialog = CGIndManager::CommonDialog();
        ASSERT_TRUE(dialog->IsRuning());
        dialog->SetReuslt(answer);
        dialog->Close();
        Frame();
    }

    CSceneManager* scene = nullptr;
    CRailManager* rail = nullptr;
    CGIndMainIndicator* hud = nullptr;
    ColorArray m_KeptColors;
};

// Day, clock and money are set on the scene and read back from the HUD's texts one frame later.
TEST_F(HudTest, GaugesShowTheirValuesInTheirColours) {
    const engine::Color white{1, 1, 1, 1};
    const auto& colors = ColorArray::UINumberColorParam();
    struct Case {
        std::int32_t day;
        float time;
        std::int32_t money;
        const char* dayText;
        const char* clock;
        std::int32_t dayColor;
        bool moneyWhite;
    };
    // The day is counted from 0 but shown from 1. Time is in quarter hours: 28 * 15 = 420 minutes
    // gives 07:00, and 95 * 15 = 1425 gives 23:45. Had the fraction in 95.9 counted, the clock
    // would read 23:58. Money is white only above zero, so 0 already takes the warning colour.
    const Case cases[] = {
        {0, 28.0f, 1, "1", "07:00", 2, true},
        {5, 30.0f, 0, "6", "07:30", 2, false},
        {6, 95.0f, -1, "7", "23:45", 2, false},
        {6, 95.9f, 999999999, "7", "23:45", 2, true},  // a fraction of a quarter hour changes nothing
        {9998, 0.0f, -999999999, "9999", "00:00", 3, false},
    };
    for (const Case& c : cases) {
        scene->SetDay(c.day);
        scene->SetDayTime(c.time);
        scene->SetMoney(c.money);
        Frame();
        EXPECT_EQ(Text(hud->m_DayText), c.dayText) << c.day;
        EXPECT_EQ(Rgba(hud->m_DayText->GetColor()), Rgba(colors.Item(c.dayColor))) << c.day;
        EXPECT_EQ(Rgba(hud->m_DayFontText->GetColor()), Rgba(colors.Item(c.dayColor))) << c.day;
        EXPECT_EQ(Text(hud->m_TimeText), c.clock) << c.time;
        EXPECT_EQ(Text(hud->m_MoenyText), std::to_string(c.money));
        EXPECT_EQ(Rgba(hud->m_MoenyText->GetColor()), Rgba(c.moneyWhite ? white : colors.Item(1))) << c.money;
    }
    // The first refresh after a reset draws even a value equal to the empty cache.
    scene->SetMoney(-1);
    Frame();
    // The amount itself does not change here. Only the reset can make the HUD write the text
    // again, so a surviving "stale" would mean that Init had left the cache in force.
    hud->m_MoenyText->SetText("stale");
    hud->Init();
    Frame();
    EXPECT_EQ(Text(hud->m_MoenyText), "-1");
}

// Material that a plan would gain or use is already included in the main figure: 300 shows as 305
// with +5 pending and as 297 with -3. The signed figure takes the place of the plain background
// while it is up.
TEST_F(HudTest, PendingMaterialFigure) {
    scene->SetBuildMaterialImm(300);
    struct Case {
        std::int32_t pending;
        const char* text;
        bool shown;
        std::int32_t color;
    };
    // With nothing pending the signed figure is hidden, so the text and colour of the last case
    // are not compared.
    const Case cases[] = {{5, "+5", true, 0}, {-3, "-3", true, 1}, {0, "", false, 0}};
    for (const Case& c : cases) {
        // Cleared first, so the pending amount of the case before cannot carry over.
        rail->ClearTmpUsedBuildMaterial();
        rail->AddTmpUsedBuildMaterial(c.pending);
        Frame();
        EXPECT_EQ(Text(hud->m_BuildMaterialText), std::to_string(300 + c.pending));
        EXPECT_EQ(Shown(hud->m_TmpUseBuildMaterialObject), c.shown) << c.pending;
        EXPECT_EQ(Shown(hud->m_BuildMaterialBgObject), !c.shown) << c.pending;
        if (c.shown) {
            EXPECT_EQ(Text(hud->m_TmpUseBuildMaterialText), c.text);
            EXPECT_EQ(Rgba(hud->m_TmpUseBuildMaterialText->GetColor()),
                      Rgba(ColorArray::UINumberColorParam().Item(c.color)));
        }
    }
}

TEST_F(HudTest, SpeedButtonCyclesAndLongPressReturnsToOne) {
    const std::string mult = GameTables::Get().m_StringParam.GetString(CStringParam::eSTRING::SPEED_MULT);
    const std::int32_t cycle[] = {1, 2, 0, 1};
    // SetUp left the speed number at 0, so four taps go through all three settings and wrap once,
    // ending on 1, whose label is 4.
    for (const std::int32_t next : cycle) {
        hud->OnClick_GameSpd();
        EXPECT_EQ(scene->GameSpdNo(), next);
        EXPECT_EQ(LitBars(), next + 1);
    }
    EXPECT_EQ(Text(hud->m_SpeedText), mult + "4");
    EXPECT_EQ(Played(eID::TOUCH), 4);

    // A long press on a running game: x1, and the tap that ends the press does nothing.
    hud->OnClick_GameSpd();
    ASSERT_EQ(scene->GameSpdNo(), 2);
    // A long press is followed by the click of the same finger lifting. If that click were not
    // swallowed, the speed would go straight from 0 to 1 and the reset would be lost.
    hud->OnLongPress_SpeedButton();
    EXPECT_EQ(scene->GameSpdNo(), 0);
    hud->OnClick_GameSpd();
    EXPECT_EQ(scene->GameSpdNo(), 0) << "the ending tap is swallowed";
    hud->OnClick_GameSpd();
    EXPECT_EQ(scene->GameSpdNo(), 1);

    // While stopped it stays stopped, bar 0 lit and the label at 1.
    hud->OnClick_GameSpd_PlayStop();
    EXPECT_EQ(scene->GameSpd(), 0.0f);
    EXPECT_TRUE(hud->m_bGameSpdPause);
    EXPECT_EQ(hud->m_PlayIconImage->GetSprite(), hud->m_SpeedStopSprite);
    hud->OnLongPress_SpeedButton();
    EXPECT_EQ(scene->GameSpd(), 0.0f);
    // Stopping and the speed number are separate: the long press takes the number from 1 back to 0
    // while the speed itself stays at 0.
    EXPECT_EQ(scene->GameSpdNo(), 0);
    EXPECT_EQ(LitBars(), 1);
    EXPECT_EQ(Text(hud->m_SpeedText), mult + "1");
    Frame(2);  // the finger is up: the swallow is cleared
    hud->OnClick_GameSpd_PlayStop();
    // Play resumes at the number chosen while stopped, so speed number 0 gives a factor of 1.
    EXPECT_EQ(scene->GameSpd(), 1.0f);
    EXPECT_EQ(hud->m_PlayIconImage->GetSprite(), hud->m_SpeedPlaySprite);
}

// Six button handlers are called before the game has started. None may play a sound, and the
// speed, switch toggle, mode and step must all keep their values.
TEST_F(HudTest, ButtonsWaitForTheGameToStart) {
    scene->clrFLG(CSceneManager::FLAG::STARTED);
    uikit::PlayedSE().clear();
    hud->OnClick_GameSpd();
    hud->OnClick_GameSpd_PlayStop();
    hud->OnClick_PointButton();
    hud->OnClick_VelmoModeButton();
    hud->OnClick_ViewButton();
    hud->OnClick_BuyBuildMaterialButton();
    EXPECT_TRUE(uikit::PlayedSE().empty());
    EXPECT_EQ(scene->GameSpdNo(), 0);
    EXPECT_TRUE(hud->isPointDisplay());
    EXPECT_EQ(scene->Mode(), eMODE::SERVICE);
    EXPECT_EQ(hud->Step(), eSTEP::NONE);
}

// The HUD's toggle and the markers in the world are tied together: a marker's UpdateDisplay asks
// whether points are displayed, and its argument can hide the marker regardless of the toggle.
TEST_F(HudTest, SwitchToggleFlipsItsLookAndTheMarkers) {
    engine::Object* markerObject = engine::Object::Create("PointPopup");
    auto* marker = markerObject->AddComponent<CPointPopupSprite>();
    marker->m_PopupObject = engine::Ref<engine::Object>(engine::Object::Create("Marker", markerObject));
    // The marker follows the toggle only when UpdateDisplay is called, so each change below is
    // followed by another call.
    marker->UpdateDisplay(false);
    EXPECT_TRUE(marker->m_PopupObject->ActiveSelf());
    hud->OnClick_PointButton();
    marker->UpdateDisplay(false);
    EXPECT_FALSE(marker->m_PopupObject->ActiveSelf()) << "the toggle is off";
    EXPECT_FALSE(hud->isPointDisplay());
    EXPECT_FALSE(Shown(hud->m_PointOnObject));
    EXPECT_TRUE(Shown(hud->m_PointOffObject));
    // Sprite 0 is the look for off and sprite 1 the look for on.
    EXPECT_EQ(hud->m_PointButtonImage->GetSprite(), hud->m_PointButtonSprites[0]);
    hud->OnClick_PointButton();
    EXPECT_TRUE(hud->isPointDisplay());
    EXPECT_EQ(hud->m_PointButtonImage->GetSprite(), hud->m_PointButtonSprites[1]);
    marker->UpdateDisplay(false);
    EXPECT_TRUE(marker->m_PopupObject->ActiveSelf());
    marker->UpdateDisplay(true);
    EXPECT_FALSE(marker->m_PopupObject->ActiveSelf()) << "forced off, as in planning and the riding view";
}

// Goes into planning and out again by the three ways that ask nothing. Leaving changes the mode at
// once, but game time starts again only when the service footer is back.
TEST_F(HudTest, PlanningFooterComesInAndTheClockWaitsForTheServiceFooter) {
    struct Case {
        const char* what;
        bool withStep;
        bool ok;
    };
    const Case cases[] = {{"OK on an empty plan", false, true},
                          {"cancel on an empty plan", false, false},
                          {"OK on a plan", true, true}};
    for (const Case& c : cases) {
        hud->OnClick_VelmoModeButton();
        EXPECT_EQ(scene->Mode(), eMODE::VELMO) << c.what;
        EXPECT_EQ(scene->GameTimeScale(), 0.0f) << "planning holds the clock";
        // The footers are indexed by mode: 0 for service, 1 for planning and 2 for the riding
        // view.
        EXPECT_TRUE(Shown(hud->m_ModeGameObjects[1])) << c.what;
        EXPECT_TRUE(Shown(hud->m_CreateButtonOnOffs[1])) << "the rail tool is chosen";
        // Enough frames for one footer to leave and the other to arrive; the old one is still on
        // its way out right after the click.
        Frame(20);
        EXPECT_FALSE(Shown(hud->m_ModeGameObjects[0])) << "the service footer has gone";
        EXPECT_FALSE(Shown(hud->m_SpeedButtonObject));
        scene->SetMode(eMODE::VELMO, CSceneManager::eSTEP::MAIN, false, false);
        if (c.withStep) AddPlanStep();
        if (c.ok) {
            hud->OnClick_VelmoModeOK();
        } else {
            hud->OnClick_VelmoModeCancel();
        }
        EXPECT_EQ(scene->Mode(), eMODE::SERVICE) << c.what;
        EXPECT_EQ(hud->Step(), eSTEP::NONE) << "no question: " << c.what;
        Frame();
        // One frame after leaving, the mode is already SERVICE while the time scale is still 0.
        // Code that needs running time must not rely on the mode alone.
        EXPECT_EQ(scene->GameTimeScale(), 0.0f) << "the clock waits for the footer: " << c.what;
        Frame(20);
        EXPECT_EQ(scene->GameTimeScale(), 1.0f) << c.what;
        EXPECT_TRUE(Shown(hud->m_ModeGameObjects[0])) << c.what;
        EXPECT_FALSE(Shown(hud->m_ModeGameObjects[1])) << c.what;
        EXPECT_TRUE(Shown(hud->m_SpeedButtonObject)) << c.what;
        // Empties the plan so that the cases stay independent of their order; a leftover step
        // would turn a silent cancel into a question.
        rail->m_VelmoStepList.clear();
    }
}

// With a step in the plan, cancel opens a question and waits in VELMOMODE_CANCEL. Both answers end
// that step, but only YES leaves planning.
TEST_F(HudTest, CancellingAPlanAsksFirst) {
    for (const eRESULT answer : {eRESULT::NO, eRESULT::YES}) {
        hud->OnClick_VelmoModeButton();
        Frame(20);
        AddPlanStep();
        hud->OnClick_VelmoModeCancel();
        EXPECT_EQ(hud->Step(), eSTEP::VELMOMODE_CANCEL);
        // Gives the question time to open, because Answer requires a running dialog.
        Frame(2);
        Answer(answer);
        Frame();
        EXPECT_EQ(hud->Step(), eSTEP::NONE);
        EXPECT_EQ(scene->Mode(), answer == eRESULT::YES ? eMODE::SERVICE : eMODE::VELMO);
        if (answer == eRESULT::NO) {
            // After NO the game is still in planning. Emptying the plan lets cancel leave without
            // asking, so the next round starts from service mode as the first one did.
            rail->m_VelmoStepList.clear();
            hud->OnClick_VelmoModeCancel();
            EXPECT_EQ(scene->Mode(), eMODE::SERVICE);
        }
        Frame(20);
        rail->m_VelmoStepList.clear();
    }
}

TEST_F(HudTest, ToolsLightUpAndTheSameToolTwiceIsSilent) {
    hud->OnClick_VelmoModeButton();
    Frame(20);
    // Entering planning may have made sounds of its own; from here the counts belong to the tools.
    uikit::PlayedSE().clear();
    hud->OnClick_VelmoModeEraseRail();
    EXPECT_EQ(rail->VelmoMode(), CRailManager::eVELMOMODE::ERASE);
    EXPECT_TRUE(Shown(hud->m_EraseButtonOnOffs[1]));
    EXPECT_FALSE(Shown(hud->m_CreateButtonOnOffs[1]));
    EXPECT_EQ(Played(eID::SELECT), 1);
    hud->OnClick_VelmoModeEraseRail();
    EXPECT_EQ(Played(eID::SELECT), 1) << "choosing the current tool again plays nothing";
    hud->OnClick_VelmoModeCreateStaition();
    // Exactly one tool is lit at a time: choosing the station tool must also put out the erase
    // tool chosen before.
    EXPECT_TRUE(Shown(hud->m_StaitionButtonOnOffs[1]));
    EXPECT_FALSE(Shown(hud->m_EraseButtonOnOffs[1]));
    hud->OnClick_VelmoModeUndo();
    // The second sound came from the station tool. Undo on an empty plan adds none, so the count
    // stays at 2.
    EXPECT_EQ(Played(eID::SELECT), 2) << "nothing to undo, no sound";
}

// A YES uses up a free purchase if there is one and otherwise books a cost for the day. A NO
// changes neither.
TEST_F(HudTest, BuyingMaterialBooksAFreeOrAPaidPurchase) {
    struct Case {
        std::int32_t free;
        eRESULT answer;
        std::int32_t booked;
        std::int32_t freeAfter;
    };
    // Without a free purchase, YES books 1. With one, YES books 0 and the free count falls from 1
    // to 0. With NO, both stay at 0.
    const Case cases[] = {{0, eRESULT::YES, 1, 0}, {1, eRESULT::YES, 0, 0}, {0, eRESULT::NO, 0, 0}};
    for (const Case& c : cases) {
        scene->ClearDayCost();
        // Adding the difference sets the count exactly: with 0 left and 1 wanted, it adds 1 - 0 =
        // 1.
        scene->AddFreeBuildMaterialBuyNum(c.free - scene->FreeBuildMaterialBuyNum());
        // The navigator's two purchase lines are read once; they come before the question.
        hud->SetStep(eSTEP::BUY_BUILDMATERIAL);
        // Clears the navigator whenever it is talking, since the question waits behind it. The
        // limit of 300 frames stops the loop from hanging; if the dialog never came, the ASSERT in
        // Answer reports it.
        for (int i = 0; i < 300 && !CGIndManager::CommonDialog()->IsRuning(); ++i) {
            if (CGIndNaviTypeA* navi = CGIndNaviTypeA::Instance(); navi != nullptr && navi->IsRunning())
                navi->Clear();
            Frame();
        }
        Frame(2);
        Answer(c.answer);
        EXPECT_EQ(hud->Step(), eSTEP::NONE);
        EXPECT_EQ(scene->GetDayCost(CSceneManager::eCOSTTYPE::BUYBUILDMATERIAL), c.booked) << c.free;
        EXPECT_EQ(scene->FreeBuildMaterialBuyNum(), c.freeAfter) << c.free;
    }
}

// Goes through the riding view twice: once backing out of the train list, which must leave
// everything as it was, and once choosing a train and returning.
TEST_F(HudTest, RidingViewComesAndGoesWithItsFooter) {
    hud->OnClick_ViewButton();
    EXPECT_EQ(hud->Step(), eSTEP::VIEWTRAINSELECTDIALOG_WAIT);
    Frame(2);
    ASSERT_TRUE(CGIndViewModeTrainSelectDialog::IsRuning());
    CGIndViewModeTrainSelectDialog::Instance()->OnClick_Return();
    Frame(20);
    EXPECT_EQ(hud->Step(), eSTEP::NONE) << "Return chooses nothing";
    EXPECT_EQ(scene->Mode(), eMODE::SERVICE);

    hud->OnClick_ViewButton();
    Frame(2);
    CGIndViewModeTrainSelectDialog::Instance()->OnClick_TrainButton(3);
    Frame(20);
    EXPECT_EQ(hud->Step(), eSTEP::VIEWMODE);
    EXPECT_EQ(scene->Mode(), eMODE::VIEW);
    EXPECT_TRUE(Shown(hud->m_ModeGameObjects[2]));
    EXPECT_FALSE(Shown(hud->m_SlideButtonObject));
    EXPECT_FALSE(Shown(hud->m_GaugeMoneyObject));
    // Screen rotation is allowed only for the ride; the return below must lock it to portrait
    // again.
    EXPECT_EQ(engine::Screen::GetOrientation(), engine::Orientation::AutoRotation);

    // A tap off the UI shows the money gauge for 3 s, then it fades over about 15 frame units.
    engine::InputQueue::Push({engine::InputEvent::Kind::Down, 540, 900, 0});
    // Press and release are fed in separate frames, so that the input code sees a finger going
    // down and then up.
    Frame();
    engine::InputQueue::Push({engine::InputEvent::Kind::Up, 540, 900, 0});
    Frame();
    EXPECT_TRUE(Shown(hud->m_GaugeMoneyObject));
    // At 30 frames a second this is about 2.8 s, just short of the 3 s hold, so the gauge must
    // still be fully opaque.
    Frame(85);
    EXPECT_TRUE(Shown(hud->m_GaugeMoneyObject));
    EXPECT_EQ(hud->m_GaugeMoneyCanvasGroup->Alpha(), 1.0f);
    // Counting starts while the gauge is still opaque, so it includes what is left of the hold.
    // The limit of 60 ends the loop if the gauge never hides.
    int fade = 0;
    while (Shown(hud->m_GaugeMoneyObject) && fade < 60) {
        Frame();
        ++fade;
    }
    EXPECT_FALSE(Shown(hud->m_GaugeMoneyObject));
    EXPECT_LE(fade, 16) << "about 15 frame units of fading after the 3 s";

    hud->OnClick_ReturnViewMode();
    EXPECT_EQ(hud->Step(), eSTEP::VIEWMODERETURN);
    Frame();
    // The return takes two frames: the screen turns upright in the first, and the mode and step
    // change in the second.
    EXPECT_EQ(engine::Screen::GetOrientation(), engine::Orientation::Portrait);
    Frame();
    EXPECT_EQ(hud->Step(), eSTEP::NONE);
    EXPECT_EQ(scene->Mode(), eMODE::SERVICE);
    EXPECT_TRUE(Shown(hud->m_ModeGameObjects[0]));
    EXPECT_TRUE(Shown(hud->m_GaugeMoneyObject));
    // The resolution mode must come back as well, or the service screen would go on drawing in the
    // riding view's setting.
    EXPECT_EQ(CGIndManager::Instance()->m_CurrentResolutionMode, CGIndManager::eRESOLUTIONMODE::NORMAL);
}

}  // namespace
