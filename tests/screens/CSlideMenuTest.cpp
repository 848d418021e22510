// The slide menu over the booted game: both instances as the layouts build them, the system
// file on disk and the real shared dialog.
#include "screens/slidemenu/CSlideMenu.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "foundation/save/CSaveLoad.h"
#include "foundation/text/CStringParam.h"
#include "foundation/uikit/GameLinks.h"
#include "game/CGameManager.h"
#include "game/CSystemData.h"
#include "game/ContentLoader.h"
#include "screens/dialogs/CGIndManager.h"
#include "screens/menus/CMenu.h"
#include "screens/slidemenu/CGIndInfoWindows.h"
#include "screens/slidemenu/CSlideMenu_Option.h"
#include "screens/slidemenu/CSlideMenu_Report.h"
#include "screens/slidemenu/CSlideMenu_SaveLoad.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;
using eTYPE = CSlideMenu::eTYPE;
using eMENUNO = CSlideMenu::eMENUNO;
using eSLOT = CSaveLoadCommon::eTYPE;
using eMODE = CSaveLoadCommon::eMODE;
using eGAMESTATUS = CGameManager::eGAMESTATUS;

// Boots the game as far as the menu, then works with two separate CSlideMenu instances: the
// in-game one held by CGIndManager and the out-game one held by CMenu. Both outlive a single
// opening, so tests that loop over cases close or clear the menu before the next case.
class CSlideMenuTest : public testsupport::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        m_Dir = UseScratchData("slidemenu");
        UseGameScreen();
        ASSERT_TRUE(LoadTables());
        engine::Object::Create("GameManager")->AddComponent<CGameManager>();
        // Booting takes several frames. The loop waits for both the menu status and the menu
        // instance, and the cap of 100 frames turns a boot that never finishes into a failed check
        // instead of a hang.
        for (int i = 0;
             i < 100 && (CGameManager::GameStatus() != eGAMESTATUS::MENU || CMenu::Instance() == nullptr);
             ++i)
            Frames(1);
        ASSERT_NE(CMenu::Instance(), nullptr);
        Frames(2);
        m_InGame = CGIndManager::SlideMenu();
        m_OutGame = CMenu::Instance()->m_SlideMenu.Get();
        ASSERT_NE(m_InGame, nullptr);
        ASSERT_NE(m_OutGame, nullptr);
        ASSERT_FALSE(m_InGame->GetObject().ActiveSelf());
    }
    void TearDown() override {
        // The free-space figure is static and would otherwise carry over from the test that sets
        // it into later ones.
        engine::Files::SetFreeSpaceForTests(-1);
        EngineFixture::TearDown();
        fs::remove_all(m_Dir);
    }
    template <class T>
    static T* Page(CSlideMenu* menu, const eMENUNO no) {
        // Gives null both for an empty slot and for a page of another type, so callers check the
        // result before using it.
        return dynamic_cast<T*>(menu->m_SlideMenuArray[static_cast<std::size_t>(no)].Get());
    }
    // A missing object counts as not shown. A false result therefore does not prove that the
    // object exists.
    static bool Shown(const engine::Ref<engine::Object>& o) {
        return o.Get() != nullptr && o.Get()->ActiveSelf();
    }
    static bool Enabled(const CSlideMenu_SaveLoad& page, const std::size_t i) {
        return page.m_SlotButtonObjects[i].Get()->Interactable();
    }
    void Close(CSlideMenu* menu) {
        // The menu takes some frames to go inactive after the click, so the helper waits up to 60.
        // Work done on closing, such as writing the options, can be checked once it returns.
        menu->OnClick_SlideMenuClose();
        for (int i = 0; i < 60 && menu->GetObject().ActiveSelf(); ++i)
            Frames(1);
        ASSERT_FALSE(menu->GetObject().ActiveSelf());
    }
    static fs::path SystemFile() { return CSaveLoad::MakeFileName(CSaveLoad::eSAVEDATATYPE::SYSTEM); }

    fs::path m_Dir;
    CSlideMenu* m_InGame = nullptr;
    CSlideMenu* m_OutGame = nullptr;
};

TEST_F(CSlideMenuTest, EachSideOpensOnItsOwnTab) {
    struct Case {
        eTYPE type;
        eMENUNO shown;
    };
    // The in-game menu opens on save and load, the out-game one on options.
    for (const Case c : {Case{eTYPE::INGAME, eMENUNO::SAVELOAD}, Case{eTYPE::OUTGAME, eMENUNO::OPTION}}) {
        CSlideMenu* menu = c.type == eTYPE::INGAME ? m_InGame : m_OutGame;
        SCOPED_TRACE(static_cast<int>(c.type));
        // Left on another tab last time, it still opens on its own.
        menu->OpenSlide(eMENUNO::HELP);
        menu->Open(c.type);
        Frames(15);
        EXPECT_EQ(menu->CurrentMenu(), c.shown);
        for (std::size_t i = 0; i < CSlideMenu::MENU_NUM; ++i) {
            const bool bShown = i == static_cast<std::size_t>(c.shown);
            // A slot may have no page, as with saving in the out-game menu, and then there is
            // nothing to compare.
            if (CSlideMenu_Base* page = menu->m_SlideMenuArray[i].Get()) {
                EXPECT_EQ(page->GetObject().ActiveSelf(), bShown) << i;
            }
            // Each tab has an on and an off button, and exactly one of the two shows. The on
            // button belongs to the current tab.
            if (menu->m_OnButtonArray[i].Get() != nullptr) {
                EXPECT_EQ(Shown(menu->m_OnButtonArray[i]), bShown) << i;
                EXPECT_EQ(Shown(menu->m_OffButtonArray[i]), !bShown) << i;
            }
        }
        EXPECT_FALSE(menu->m_NaviMessageText.Get()->GetText().empty());
        Close(menu);
    }
    // The out-game menu has no game to save.
    EXPECT_EQ(m_OutGame->m_SlideMenuArray[static_cast<std::size_t>(eMENUNO::SAVELOAD)].Get(), nullptr);
}

// The report tab as laid out: every figure, count and label reached, the page opening on the
// business report and its tab buttons switching the content.
TEST_F(CSlideMenuTest, ReportPageIsWiredToItsLayout) {
    m_InGame->Open(eTYPE::INGAME);
    Frames(15);
    m_InGame->OnClick_TabButton(static_cast<int>(eMENUNO::REPORT));
    Frames(2);
    auto* report = Page<CSlideMenu_Report>(m_InGame, eMENUNO::REPORT);
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(report->GetObject().ActiveSelf());
    // The row counts must match the constants before the loops run, because loops over empty lists
    // would pass without checking anything.
    ASSERT_EQ(report->m_Report_Moneys.size(), std::size_t{CSlideMenu_Report::REPORT_ROW_NUM});
    ASSERT_EQ(report->m_Spending_Moneys.size(), std::size_t{CSlideMenu_Report::SPENDING_ROW_NUM});
    for (const auto& row : report->m_Report_Moneys)
        EXPECT_NE(CSlideMenu_Report::GetText(row.Get(), "Text_Money/Money/Text_Title_money"), nullptr);
    for (const auto& row : report->m_Spending_Moneys)
        EXPECT_NE(CSlideMenu_Report::GetText(row.Get(), "Text_Money/Money/Text_Title_money"), nullptr);
    // These references must be set before the test goes on, as one of the texts is dereferenced
    // right after the loop.
    for (const auto* text :
         {&report->m_RailNumText, &report->m_PointNumText, &report->m_StationNumText,
          &report->m_MaterialBuyNumText, &report->m_Reprot_MoenyText, &report->m_Reprot_BusinessSituationText,
          &report->m_Spending_TrainStopText, &report->m_Spending_TaxText})
        ASSERT_NE(text->Get(), nullptr);
    EXPECT_EQ(
        report->m_Reprot_BusinessSituationText->GetText(),
        CGameManager::StringParam().GetString(CStringParam::eSTRING::SLIDEMENU_REPROT_BUSINESS_SITUATION));
    EXPECT_EQ(report->m_PassengerNumText.size(), 3u);
    EXPECT_EQ(report->m_ObjPurchaseNumTextFont.size(), 2u);
    EXPECT_TRUE(Shown(report->m_ReportObject));
    EXPECT_FALSE(Shown(report->m_SpendingObject));
    // Invoking the click event of the button found in the layout tests the wiring itself, without
    // depending on a touch hitting it.
    report->GetObject().Find("Button_Spending")->GetComponent<engine::Button>()->OnClick().Invoke();
    EXPECT_FALSE(Shown(report->m_ReportObject));
    EXPECT_TRUE(Shown(report->m_SpendingObject));
    Close(m_InGame);
}

TEST_F(CSlideMenuTest, SaveTabEnablesEverySlotAndLoadTabOnlyTheReadOnes) {
    // Slot 1 holds bytes that do not read; the other two are empty.
    const fs::path slot1 = CSaveLoad::MakeFileName(CSaveLoad::eSAVEDATATYPE::DATA1);
    fs::create_directories(slot1.parent_path());
    std::ofstream(slot1, std::ios::binary) << "not a save";
    m_InGame->Open(eTYPE::INGAME);
    Frames(15);
    auto* page = Page<CSlideMenu_SaveLoad>(m_InGame, eMENUNO::SAVELOAD);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->m_SaveLoadCommon->m_Type, eSLOT::SAVE);
    EXPECT_TRUE(Shown(page->m_SaveButtonObject));
    EXPECT_FALSE(Shown(page->m_LoadButtonObject));
    // Saving overwrites, so even the slot with unreadable bytes can be chosen.
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(Enabled(*page, i)) << i;
    page->OnClick_LoadTab();
    EXPECT_TRUE(Shown(page->m_LoadButtonObject));
    // Slot 1 has a file but stays disabled: a slot can be loaded only if its data reads, not
    // merely because the file exists.
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_FALSE(Enabled(*page, i)) << i;
    // Back on a tab that was read before: the slots are not read again until the menu closes.
    m_InGame->OpenSlide(eMENUNO::OPTION);
    m_InGame->OpenSlide(eMENUNO::SAVELOAD);
    EXPECT_TRUE(page->m_bInit);
    Close(m_InGame);
    // Closing drops the mark, so the next opening reads the slots again and picks up files that
    // changed in between.
    EXPECT_FALSE(page->m_bInit);
}

TEST_F(CSlideMenuTest, OptionsReachTheSystemFileOnceAndOnlyWhenChanged) {
    struct Case {
        const char* name;
        std::function<void(CSlideMenu_Option&)> act;
        bool bWritten;
    };
    // The outcome depends on the values at closing, not on whether a slider moved. Effects start
    // at volume 10, which is step 4. Going to step 2 and back to 4 ends at 10 again, so nothing is
    // written, while ending on step 3 leaves 7 and is.
    const Case cases[] = {
        {"untouched", [](CSlideMenu_Option&) {}, false},
        {"music down", [](CSlideMenu_Option& o) { o.m_SliderBGM.Get()->SetValue(1); }, true},
        {"effects moved twice",
         [](CSlideMenu_Option& o) {
             o.m_SliderSE.Get()->SetValue(0);
             o.m_SliderSE.Get()->SetValue(3);
         },
         true},
        {"changed and changed back",
         [](CSlideMenu_Option& o) {
             o.m_SliderSE.Get()->SetValue(2);
             o.m_SliderSE.Get()->SetValue(4);
         },
         false},
        {"quality", [](CSlideMenu_Option& o) { o.OnClick_QualityLevelButton(2); }, true},
    };
    CSystemData* system = CGameManager::SystemData();
    ASSERT_NE(system, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from the same values, since the system data keeps what the previous
        // case set.
        system->SetSeVol(10);
        system->SetBgmVol(10);
        system->SetQualityLevel(1);
        // With the old file gone, finding one after closing proves that this case wrote it.
        fs::remove(SystemFile());
        m_OutGame->Open(eTYPE::OUTGAME);
        Frames(15);
        auto* option = Page<CSlideMenu_Option>(m_OutGame, eMENUNO::OPTION);
        ASSERT_NE(option, nullptr);
        c.act(*option);
        Close(m_OutGame);
        EXPECT_EQ(fs::exists(SystemFile()), c.bWritten);
        // A second opening and closing with nothing changed writes nothing more.
        fs::remove(SystemFile());
        m_OutGame->Open(eTYPE::OUTGAME);
        Frames(15);
        Close(m_OutGame);
        EXPECT_FALSE(fs::exists(SystemFile()));
    }
    // Ten openings and closings later, no pause may be left held.
    EXPECT_FALSE(CGameManager::TstPause());
}

TEST_F(CSlideMenuTest, VolumeStepsAndOffStepVolumes) {
    struct Case {
        int stored;
        int step;
    };
    CSystemData* system = CGameManager::SystemData();
    // Volumes 0, 2, 5, 7 and 10 match steps 0 to 4. A volume between steps, such as 1 or 3, puts
    // the slider on step 4 instead of the nearest step.
    for (const Case c :
         {Case{0, 0}, Case{1, 4}, Case{2, 1}, Case{3, 4}, Case{5, 2}, Case{7, 3}, Case{10, 4}}) {
        SCOPED_TRACE(c.stored);
        system->SetSeVol(c.stored);
        m_OutGame->Open(eTYPE::OUTGAME);
        Frames(15);
        auto* option = Page<CSlideMenu_Option>(m_OutGame, eMENUNO::OPTION);
        EXPECT_EQ(static_cast<int>(option->m_SliderSE.Get()->Value()), c.step);
        // Opening sets the slider without storing anything.
        EXPECT_EQ(system->GetSeVol(), c.stored);
        // Placing the slider must not count as a change by the player. Otherwise merely opening
        // the page would turn a stored 3 into 10.
        EXPECT_FALSE(option->m_bDrty);
        Close(m_OutGame);
    }
    const int volumes[] = {0, 2, 5, 7, 10};
    for (int step = 0; step < 5; ++step)
        EXPECT_EQ(CSlideMenu_Option::SliderValue2Volume(step), volumes[step]);
    // A step beyond the last one gives the full volume, 10.
    EXPECT_EQ(CSlideMenu_Option::SliderValue2Volume(9), 10);
}

TEST_F(CSlideMenuTest, SavingWithoutFreeSpaceShowsTheErrorAndSavesNothing) {
    struct Case {
        std::int64_t freeMiB;
        eSLOT tab;
        bool bError;
        eMODE mode;
    };
    // Only saving looks at the free space. With 0 MiB a save stops at the error and the mode stays
    // NONE, with 1 MiB it goes ahead, and a load goes ahead even with 0.
    const Case cases[] = {
        {0, eSLOT::SAVE, true, eMODE::NONE},
        {1, eSLOT::SAVE, false, eMODE::SAVE},
        {0, eSLOT::LOAD, false, eMODE::LOAD},
    };
    CGIndCommonDialog* dialog = CGIndManager::CommonDialog();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.freeMiB) + (c.tab == eSLOT::SAVE ? " save" : " load"));
        engine::Files::SetFreeSpaceForTests(c.freeMiB);
        m_InGame->Open(eTYPE::INGAME);
        Frames(15);
        auto* page = Page<CSlideMenu_SaveLoad>(m_InGame, eMENUNO::SAVELOAD);
        page->SetTab(c.tab);
        // The list of played sounds keeps growing, so it is emptied just before the click. That
        // lets the error case show that the click made no sound.
        uikit::PlayedSE().clear();
        page->OnClick_SlotButton(2);
        EXPECT_EQ(dialog->IsRuning(), c.bError);
        EXPECT_EQ(page->m_SaveLoadCommon->m_Mode, c.mode);
        if (c.bError) {
            EXPECT_EQ(dialog->m_CurrentDialog->Text()->GetText(),
                      uikit::GetString(static_cast<int>(CStringParam::eSTRING::SAVE_FREE_SPACE_ERROR)));
            // The menu holds the pause; the error takes none of its own and the menu keeps its touches.
            EXPECT_FALSE(dialog->m_bPuase);
            EXPECT_TRUE(m_InGame->m_CanvasGroup.Get()->BlocksRaycasts());
            EXPECT_TRUE(uikit::PlayedSE().empty());
            // The dialog is shared, and left open it would still be running when the next case
            // checks it.
            dialog->Close();
        }
        // This holds even where saving is allowed: the click only sets the mode, and no frame runs
        // before the check.
        EXPECT_FALSE(fs::exists(CSaveLoad::MakeFileName(CSaveLoad::eSAVEDATATYPE::DATA2)));
        // The pending save or load is cancelled before any frame can carry it out, so the next
        // case starts with no mode set.
        page->m_SaveLoadCommon->SetMode(eMODE::NONE);
        m_InGame->Clear();
    }
}

TEST_F(CSlideMenuTest, PlayGuidePagesWrapRound) {
    CGIndPlayGuide* guide = CGIndPlayGuide::Instance();
    ASSERT_NE(guide, nullptr);
    guide->Open();
    EXPECT_EQ(guide->m_PageText.Get()->GetText(), "1/19");
    // Stepping back from page 1 goes to page 19.
    guide->OnClick_PageButton(-1);
    EXPECT_EQ(guide->m_PageText.Get()->GetText(), "19/19");
    // The title strings have consecutive ids starting at page 1, so page 19 uses the first id plus
    // 18.
    EXPECT_EQ(guide->m_GuideTitleText.Get()->GetText(),
              uikit::GetString(static_cast<int>(CStringParam::eSTRING::PLAYGUIDE_GUIDE_TITLE_00) + 18));
    guide->OnClick_PageButton(1);
    EXPECT_EQ(guide->m_PageText.Get()->GetText(), "1/19");
}

}  // namespace
