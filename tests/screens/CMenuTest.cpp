// The menu controller over the booted game: logos and title by touches, the first system
// file, the clear bonus, the resume offer and the guide's lines.
#include "screens/menus/CMenu.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/core/Log.h"
#include "foundation/uikit/GameLinks.h"
#include "game/GameTables.h"
#include "screens/menus/CMenuBase.h"
#include "screens/menus/CMenuMain.h"
#include "screens/menus/CMenuNaviParam.h"
#include "screens/slidemenu/CGIndInfoWindows.h"
#include "screens/slidemenu/CSlideMenu.h"
#include "support/MenuFixture.h"

namespace {

using eMODE = CMenu::eMODE;
using eSTEP = CMenu::eSTEP;
using eMENUNO = CMenu::eMENUNO;
using eFLAG = CGameManager::eFLAG;
using eSAVE = CSaveLoad::eSAVEDATATYPE;
using eGAMESTATUS = CGameManager::eGAMESTATUS;

// Drives the menu controller frame by frame through its mode and step pair, from logos and title
// to the running menu, and checks the side effects on files, flags, preferences and game status.
// Boot(false) begins at the logos, while Boot(true) enters as after a game; the boot callback
// prepares flags and saves before the controller looks at them. Step numbers are compared
// directly, so renumbering the controller's steps means changing these tests. Tests with several
// cases rebuild the fixture for each one, since the controller and game manager keep state.
class CMenuTest : public menutest::MenuFixture {
  protected:
    // Frames until the controller is at mode and step.
    static int FramesUntil(eMODE mode, int step, int limit = 400) {
        // The state is checked before a frame is run, so 0 means it was already reached. On a
        // timeout the limit itself is returned, which is why callers assert that the result is
        // less than their bound.
        int n = 0;
        while (!(Menu()->m_Mode == mode && Menu()->m_Step == step) && n < limit) {
            Frame();
            ++n;
        }
        return n;
    }
};

TEST_F(CMenuTest, LogosAndTitlePassByTouchesToTheMenuAndWriteTheFirstSystemFile) {
    Boot(false);
    EXPECT_EQ(Menu()->m_Mode, eMODE::LOGO_0);
    EXPECT_FALSE(CGameManager::isLoadSystemData()) << "a fresh folder has no system file";
    for (const eMODE logo : {eMODE::LOGO_0, eMODE::LOGO_1}) {
        SCOPED_TRACE(static_cast<int>(logo));
        // Step 2 is the fade-in, 3 the display and 4 the fade-out; the taps below walk through
        // them in that order.
        ASSERT_LT(FramesUntil(logo, 2), 10);
        // This object belongs to the first logo, so it must be hidden while the second one is
        // shown.
        ASSERT_TRUE(Menu()->m_KBLogObject->ActiveSelf() == (logo == eMODE::LOGO_0));
        Tap();  // skips the fade-in
        EXPECT_EQ(Menu()->m_Step, 3);
        Tap();  // more than 1 s of display left: ignored
        EXPECT_EQ(Menu()->m_Step, 3);
        // Lets enough of the display time pass for the next tap to count.
        Frame(30);
        Tap();  // at most 1 s left: the fade-out starts
        EXPECT_EQ(Menu()->m_Step, 4);
        Tap();  // during the fade-out: the logo ends at once
    }
    // No frame is run by the test after the last tap, so the change to the title has to happen
    // within the tap itself.
    EXPECT_EQ(Menu()->m_Mode, eMODE::TITLE);
    EXPECT_FALSE(Menu()->m_LogoCanvas->GetObject().ActiveSelf());
    ASSERT_LT(FramesUntil(eMODE::TITLE, Step(eSTEP::MAIN)), 60);
    EXPECT_TRUE(Menu()->m_TitleObject->ActiveSelf());
    // Checked right before the tap, so that the file found afterwards can only come from that tap.
    EXPECT_FALSE(std::filesystem::exists(FileOf(eSAVE::SYSTEM)));
    Tap();
    EXPECT_TRUE(std::filesystem::exists(FileOf(eSAVE::SYSTEM)));
    EXPECT_TRUE(CGameManager::isLoadSystemData());
    ASSERT_LT(FramesUntil(eMODE::MENU, Step(eSTEP::MAIN)), 120);
    EXPECT_TRUE(CGameManager::isStartGame());
    EXPECT_FALSE(Menu()->m_TitleObject->ActiveSelf());
    EXPECT_EQ(Menu()->m_MenuNo, eMENUNO::TOP);
    EXPECT_TRUE(Menu()->m_MenuObjects[0]->IsRuning());
    EXPECT_TRUE(Menu()->m_MenuCanvasGroup->BlocksRaycasts());
}

TEST_F(CMenuTest, LogosRunOutOnTheirOwn) {
    Boot(false);
    // The bound equals the limit, so the assertion fails exactly when the title was not reached
    // without a touch.
    ASSERT_LT(FramesUntil(eMODE::TITLE, Step(eSTEP::MAIN), 400), 400);
    EXPECT_FALSE(std::filesystem::exists(FileOf(eSAVE::SYSTEM))) << "nothing is written before the title tap";
}

TEST_F(CMenuTest, ReturnFromAGameSkipsLogosAndTitle) {
    Boot(true);
    EXPECT_EQ(Menu()->m_Mode, eMODE::MENU);
    EXPECT_TRUE(Menu()->m_bMenuStart);
    EXPECT_FALSE(Menu()->m_LogoCanvas->GetObject().ActiveSelf());
    ASSERT_LT(FramesUntil(eMODE::MENU, Step(eSTEP::MAIN)), 60);
    EXPECT_FALSE(std::filesystem::exists(FileOf(eSAVE::SYSTEM)));
}

// CLEARBOUNSGET says the bonus was earned and CLEARBOUNSGETED that it was already celebrated; the
// celebration needs the first without the second.
TEST_F(CMenuTest, ClearBonusIsCelebratedOncePerSystemFile) {
    struct Case {
        bool get, geted;
        bool celebrated;
        bool buttonOnAtStart;
    };
    for (const Case c :
         {Case{false, false, false, false}, Case{true, false, true, false}, Case{true, true, false, true}}) {
        SCOPED_TRACE(testing::Message() << c.get << c.geted);
        TearDown();
        SetUp();
        Boot(true, [&] {
            System().SetFlag(eFLAG::CLEARBOUNSGET, c.get);
            System().SetFlag(eFLAG::CLEARBOUNSGETED, c.geted);
        });
        // Before the celebration the button is lit only if the bonus was celebrated in an earlier
        // session.
        EXPECT_EQ(Menu()->m_BonusButtonOn->ActiveSelf(), c.buttonOnAtStart);
        bool sawBonus = false;
        for (int i = 0; i < 200 && Menu()->m_Step != Step(eSTEP::MAIN); ++i) {
            // Step 401 is part of the celebration. It is sampled before each frame, so it is seen
            // even if it is the very first step.
            sawBonus = sawBonus || Menu()->m_Step == 401;
            Frame();
        }
        EXPECT_EQ(sawBonus, c.celebrated);
        // After the menu has settled the second flag equals the first: set by the celebration,
        // kept if it was already set, and still off if nothing was earned.
        EXPECT_EQ(System().GetFlag(eFLAG::CLEARBOUNSGETED), c.get);
        EXPECT_EQ(Menu()->m_BonusButtonOn->ActiveSelf(), c.get);
        EXPECT_NE(Menu()->m_BonusButtonOff->ActiveSelf(), c.get);
    }
}

// An offer needs a non-zero preference key and a readable save with the right key code and an
// existing map. Each refused case breaks just one of these conditions.
TEST_F(CMenuTest, ResumeOfferIsMadeOnlyForASaveThatCanStartAGame) {
    enum class File { GOOD, BAD_KEY, BAD_MAP, NONE, BROKEN };
    struct Case {
        const char* name;
        int key;
        File file;
        bool yes;
        bool offered;
        bool started;
    };
    const Case cases[] = {
        {"taken", 1, File::GOOD, true, true, true},
        {"declined", 1, File::GOOD, false, true, false},
        {"no key", 0, File::GOOD, true, false, false},
        {"wrong key code", 1, File::BAD_KEY, true, false, false},
        {"map that does not exist", 1, File::BAD_MAP, true, false, false},
        {"missing file", 1, File::NONE, true, false, false},
        {"broken file", 1, File::BROKEN, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const menutest::Bytes good = Payload(CSystemData::KEYCODE, 1);
        Boot(true, [&] {
            // Has to be set in the boot callback, because the menu reads the key while it starts.
            engine::Prefs::SetInt(CGameManager::CONTINUE_DATA_KEY, c.key);
            if (c.file == File::GOOD || c.file == File::BROKEN) WriteSave(eSAVE::CONTINUE, good);
            if (c.file == File::BAD_KEY) WriteSave(eSAVE::CONTINUE, Payload(0x12345678, 1));
            if (c.file == File::BAD_MAP) WriteSave(eSAVE::CONTINUE, Payload(CSystemData::KEYCODE, 99));
            if (c.file == File::BROKEN) {
                // The broken file begins as the good save and is then cut to 20 bytes, so the
                // missing remainder is its only difference.
                std::filesystem::resize_file(FileOf(eSAVE::CONTINUE), 20);
            }
        });
        // Step 6 is the open question. Waiting for either step ends refused cases early, and the
        // second test tells which of the two was reached.
        const bool offered =
            RunUntil([] { return Menu()->m_Step == 6 || Menu()->m_Step == Step(eSTEP::MAIN); }) &&
            Menu()->m_Step == 6;
        EXPECT_EQ(offered, c.offered);
        if (offered) Answer(c.yes);
        const bool started =
            RunUntil([] { return CGameManager::Instance()->NextGameStatusValue() == eGAMESTATUS::GAME; }, 60);
        EXPECT_EQ(started, c.started);
        if (c.started) {
            // The whole save is handed over as the load buffer, and the map number comes from
            // inside it.
            EXPECT_EQ(CGameManager::Instance()->LoadDataBuff(), good);
            EXPECT_EQ(CGameManager::Instance()->MapNo(), 1);
        } else {
            EXPECT_TRUE(CGameManager::Instance()->LoadDataBuff().empty());
            EXPECT_TRUE(Menu()->m_MenuCanvasGroup->BlocksRaycasts()) << "the menu waits for the player";
        }
        // The default of -1 separates a key that was stored as 0 from one that is missing. The
        // reset applies to refused and failed offers too, so the next start does not ask again.
        EXPECT_EQ(engine::Prefs::GetInt(CGameManager::CONTINUE_DATA_KEY, -1), 0) << "the key is reset";
    }
}

TEST_F(CMenuTest, TopPageLineFollowsTheWayTheMenuWasEnteredOnce) {
    BootToTop();
    CMenuNaviParam& navi = CMenuNaviParam::Mutable();
    // The table is global and other tests read it, so a copy is kept and put back at the end.
    const CMenuNaviParam shipped = navi;
    using D = CMenuNaviParamData::eDISPMENU;
    using T = CMenuNaviParamData::eTYPE;
    // There is no row for RETURNMENU, which gives one case an empty line and the default face.
    navi.m_Param = {{D::MENU_TOP, T::INITIAL_PLAY, 2, "", "first"}, {D::MENU_TOP, T::NORMAL, 0, "", "normal"},
                    {D::MENU_TOP, T::GAMECLEAR, 2, "", "clear"},    {D::MENU_TOP, T::GAMEOVER, 3, "", "over"},
                    {D::MENU_TOP, T::CONSTANT_TIME, 1, "", "tick"}, {D::MENU_MAP, T::RANDOM, 1, "", "map"}};
    // Marks the greeting as not yet given. The first opening must then show it, whatever the open
    // type, and set the flag.
    System().SetFlag(eFLAG::INITIAL_PLAY, false);
    using eOPEN = CGameManager::eOUTGAMEMENUOPENTYPE;
    struct Case {
        eMENUNO page;
        eOPEN open;
        const char* line;
        int face;
    };
    // The order matters: the first two cases are the same request, but the first uses up the
    // greeting and the second gets the line for a cleared game.
    for (const Case c :
         {Case{eMENUNO::TOP, eOPEN::GAMECLEAR, "first", 2}, Case{eMENUNO::TOP, eOPEN::GAMECLEAR, "clear", 2},
          Case{eMENUNO::TOP, eOPEN::GAMEOVER, "over", 3}, Case{eMENUNO::TOP, eOPEN::NORMAL, "normal", 0},
          Case{eMENUNO::TOP, eOPEN::RETURNMENU, "", 0}, Case{eMENUNO::MAP, eOPEN::NORMAL, "map", 1}}) {
        SCOPED_TRACE(c.line);
        CGameManager::Instance()->SetOutGameMenuOpenType(c.open);
        Menu()->OpenMenu(c.page, true);
        EXPECT_EQ(Menu()->m_NaviMessageText->GetText(), c.line);
        const auto i = static_cast<std::size_t>(c.face);
        EXPECT_EQ(Menu()->m_NaviImage->GetSprite(), Menu()->m_NaviSprites[i])
            << "face 0 unless a line gives one";
        if (c.page == eMENUNO::TOP) {
            // Opening the top page uses up the open type, so a later visit does not repeat the
            // line about the last game.
            EXPECT_EQ(CGameManager::Instance()->OutGameMenuOpenType(), eOPEN::NORMAL);
        }
    }
    EXPECT_TRUE(System().GetFlag(eFLAG::INITIAL_PLAY));
    // On the top page a new line comes every 10 seconds.
    Menu()->OpenMenu(eMENUNO::TOP, true);
    // Stops 5 frames short of the interval, and the next 10 frames end 5 past it. At 30 frames a
    // second that would be frames 295 and 305 around the change at 300.
    Frame(static_cast<int>(CMenu::NAVI_MESSAGE_CHANGE_TIME / menutest::FRAME_SEC) - 5);
    EXPECT_NE(Menu()->m_NaviMessageText->GetText(), "tick");
    Frame(10);
    EXPECT_EQ(Menu()->m_NaviMessageText->GetText(), "tick");
    navi = shipped;
}

TEST_F(CMenuTest, PagesSwitchWithTheirAnimationsAndTheMenuTakesTapsAgain) {
    BootToTop();
    for (const eMENUNO page : {eMENUNO::MAP, eMENUNO::LOAD, eMENUNO::PLAYERSCORE}) {
        SCOPED_TRACE(static_cast<int>(page));
        Menu()->m_MenuObjects[0]->OpenCommon(page);
        EXPECT_FALSE(Menu()->m_MenuCanvasGroup->BlocksRaycasts());
        ASSERT_TRUE(RunUntil([] { return Menu()->m_MenuCanvasGroup->BlocksRaycasts(); }, 90));
        // The page enum doubles as the index into the page objects, so their orders must stay the
        // same.
        const auto i = static_cast<std::size_t>(page);
        EXPECT_TRUE(Menu()->m_MenuObjects[i]->IsRuning());
        EXPECT_FALSE(Menu()->m_MenuObjects[0]->IsRuning());
        EXPECT_EQ(Menu()->m_MenuNo, page);
        // This page is last in the list, so leaving the loop here skips only its return trip.
        if (page == eMENUNO::PLAYERSCORE) break;  // it leaves through the guide's comment
        Menu()->m_MenuObjects[i]->OnClick_ReturnButton();
        ASSERT_TRUE(RunUntil([] { return Menu()->m_MenuCanvasGroup->BlocksRaycasts(); }, 90));
        EXPECT_TRUE(Menu()->m_MenuObjects[0]->IsRuning());
    }
}

TEST_F(CMenuTest, OptionClearAndLinkButtonsOpenTheirWindows) {
    BootToTop();
    auto& top = static_cast<CMenuMain&>(*Menu()->m_MenuObjects[0]);
    Tap(Centre(top.GetObject().Find("Button_Option")));
    CSlideMenu* slide = Menu()->m_SlideMenu.Get();
    ASSERT_NE(slide, nullptr);
    EXPECT_TRUE(slide->GetObject().ActiveSelf());
    EXPECT_EQ(slide->CurrentMenu(), CSlideMenu::eMENUNO::OPTION);
    slide->OnClick_SlideMenuClose();
    // The slide menu has to be gone before the next taps, which are meant for the page below it.
    ASSERT_TRUE(RunUntil([slide] { return !slide->GetObject().ActiveSelf(); }, 60));

    struct Case {
        const char* button;
        std::function<bool()> running;
        std::function<void()> close;
    };
    // The two windows have different types, so small functions hide the difference; they refer to
    // the page, which outlives them.
    const Case cases[] = {
        {"Button_ClearOff", [&top] { return top.m_ClearBonusDialog->IsRunning(); },
         [&top] { top.m_ClearBonusDialog->OnClick_Return(); }},
        {"Button_Kelbrin", [&top] { return top.m_LinkDialog->IsRunning(); },
         [&top] { top.m_LinkDialog->OnClick_Return(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Tap(Centre(top.GetObject().Find(c.button)));
        EXPECT_TRUE(c.running());
        // The page waits for the window before it takes touches again.
        EXPECT_FALSE(top.m_CanvasGroup->BlocksRaycasts());
        Frame(20);
        c.close();
        ASSERT_TRUE(RunUntil([&c] { return !c.running(); }, 60));
        // Input comes back shortly after the window has stopped, not in the same moment, so a few
        // frames are allowed.
        ASSERT_TRUE(RunUntil([&top] { return top.m_CanvasGroup->BlocksRaycasts(); }, 10));
        EXPECT_EQ(Menu()->m_MenuNo, eMENUNO::TOP);
    }
}

TEST_F(CMenuTest, TermEndsTheMenu) {
    BootToTop();
    CMenu::Term();
    // The instance is checked after one frame, by which time the removal must have taken effect.
    Frame();
    EXPECT_EQ(CMenu::Instance(), nullptr);
}

}  // namespace
