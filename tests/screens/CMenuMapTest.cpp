// The map-select and load pages in the booted menu: buttons from the map settings and the
// system record, the unlock animation and its one write, and starting a game from a button.
#include "screens/menus/CMenuMap.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/ui/Image.h"
#include "foundation/uikit/GameLinks.h"
#include "screens/menus/CMenuLoad.h"
#include "support/MenuFixture.h"
#include "world/map/CMapSettingParam.h"

namespace {

using eMENUNO = CMenu::eMENUNO;
using eFLAG = CGameManager::eFLAG;
using eSAVE = CSaveLoad::eSAVEDATATYPE;
using eGAMESTATUS = CGameManager::eGAMESTATUS;

// Boots the whole menu through the shared fixture and then drives the map and load pages by
// handler calls, taps and frames. The boot callback seeds the system record or a save file, and
// the tests then read the flags, widgets, files and game state that result. A page has to be
// opened from the top page, and the menu canvas blocking raycasts again is the sign that the
// switch has ended and input is accepted.
class CMenuMapTest : public menutest::MenuFixture {
  protected:
    // The cast is unchecked, so slot 2 must hold the map page; the slots follow the page enum,
    // with the top page at 0 and the load page at 1.
    CMenuMap* Map() const { return static_cast<CMenuMap*>(Menu()->m_MenuObjects[2].Get()); }
    engine::Object& Button(int no) const {
        return Map()->m_MapButtons[static_cast<std::size_t>(no)]->GetObject();
    }
    // The part has to be an existing child path below the button, because the result of Find is
    // dereferenced directly.
    bool Shown(int no, const char* part) const { return Button(no).Find(part)->ActiveSelf(); }
    // Opens the map page from the top page and waits until it takes taps.
    void OpenMap() {
        Menu()->m_MenuObjects[0]->OpenCommon(eMENUNO::MAP);
        // ASSERT_TRUE returns from this helper alone, so after a timeout the calling test still
        // runs on and reports its own failures too.
        ASSERT_TRUE(RunUntil([] { return Menu()->m_MenuCanvasGroup->BlocksRaycasts(); }, 200));
    }
};

// Gives three maps different records: map 0 has a score but no clear, map 1 has both, and map 2
// has nothing.
TEST_F(CMenuMapTest, ButtonsShowNameStarsClearRankAndLock) {
    BootToTop([] {
        // Flag names count from one and buttons from zero, so this flag opens button 1.
        System().SetFlag(eFLAG::MAP_OPENED_2, true);
        System().ScenarioMapClear(1, true);
        CSystemData::sResultParam best;
        best.rank = 2;
        System().SetResultBestScore(1, best);
        System().SetFirstBestScoreFlag(1, true);
        // A rank from a damaged record that has no badge.
        best.rank = 7;
        System().SetResultBestScore(0, best);
        System().SetFirstBestScoreFlag(0, true);
    });
    // Called directly so that the buttons are refreshed without opening the page, which would also
    // run the unlock step.
    Map()->InitButton();
    const CMapSettingParam& maps = CMapSettingParam::Get();
    const CGIndManager* ind = CGIndManager::Instance();
    for (int no = 0; no < 3; ++no) {
        SCOPED_TRACE(no);
        const CMapSettingParamData row = maps.GetScenarioMapParam(no, 0);
        engine::Object& b = Button(no);
        EXPECT_EQ(b.Find("Text_Button/Text_Title")->GetComponent<engine::Text>()->GetText(), row.m_Name);
        for (int i = 0; i < 5; ++i) {
            const auto* star =
                b.Find("Icon_Star/Icon_Star_" + std::to_string(i))->GetComponent<engine::Image>();
            // A difficulty of 3 expects sprite 0 on stars 0 to 2 and sprite 1 on stars 3 and 4.
            EXPECT_EQ(star->GetSprite(), ind->GetIconStar(i < row.m_Diffcult ? 0 : 1)) << i;
        }
    }
    // Map 0 does have a stored result, so this shows that the clear mark follows the clear flag
    // and not the score.
    EXPECT_FALSE(Shown(0, "Icon_Clear"));
    EXPECT_TRUE(Shown(1, "Icon_Clear"));
    EXPECT_FALSE(Shown(0, "Rank/Icon_Rank")) << "an unknown rank shows no badge";
    EXPECT_TRUE(Shown(1, "Rank/Icon_Rank"));
    EXPECT_EQ(Button(1).Find("Rank/Icon_Rank")->GetComponent<engine::Image>()->GetSprite(),
              Map()->m_RankIconSpriteArray[2]);
    EXPECT_FALSE(Shown(2, "Rank/Icon_Rank")) << "no result stored yet";
    EXPECT_TRUE(Map()->m_MapButtons[0]->Interactable()) << "the first map is always open";
    EXPECT_TRUE(Map()->m_MapButtons[1]->Interactable());
    EXPECT_FALSE(Shown(1, "Lock"));
    EXPECT_FALSE(Map()->m_MapButtons[2]->Interactable());
    EXPECT_TRUE(Shown(2, "Lock"));
}

// Being earned (MAP_OPEN_ACH_2) and being opened (MAP_OPENED_2) are separate flags; opening the
// page turns the first into the second and saves it.
TEST_F(CMenuMapTest, EarnedMapIsUnlockedOnceWithTheSystemFileWrittenOnce) {
    BootToTop([] { System().SetFlag(eFLAG::MAP_OPEN_ACH_2, true); });
    EXPECT_FALSE(Map()->m_MapButtons[1]->Interactable()) << "locked until the page opens";
    uikit::PlayedSE().clear();
    OpenMap();
    EXPECT_TRUE(System().GetFlag(eFLAG::MAP_OPENED_2));
    EXPECT_TRUE(Map()->m_MapButtons[1]->Interactable());
    EXPECT_FALSE(Shown(1, "Lock"));
    EXPECT_FALSE(Map()->m_MapButtons[2]->Interactable()) << "map 2 was not earned";
    ASSERT_TRUE(std::filesystem::exists(FileOf(eSAVE::SYSTEM)));
    // Opening again unlocks nothing and writes nothing.
    std::filesystem::remove(FileOf(eSAVE::SYSTEM));
    // With the file deleted, a second write would create it again, so its absence after the next
    // visit proves that nothing was written.
    Map()->OnClick_ReturnButton();
    ASSERT_TRUE(RunUntil(
        [] { return Menu()->m_MenuNo == eMENUNO::TOP && Menu()->m_MenuCanvasGroup->BlocksRaycasts(); }));
    OpenMap();
    EXPECT_FALSE(std::filesystem::exists(FileOf(eSAVE::SYSTEM)));
}

TEST_F(CMenuMapTest, UnlockWithoutALockCoverNeedsNoAnimation) {
    BootToTop([] { System().SetFlag(eFLAG::MAP_OPEN_ACH_3, true); });
    // Entry 2 belongs to button 2 and MAP_OPENED_3. The unlock must still set the flag and enable
    // the button when there is no cover to animate.
    Map()->m_LockObjects[2] = nullptr;
    OpenMap();
    EXPECT_TRUE(System().GetFlag(eFLAG::MAP_OPENED_3));
    EXPECT_TRUE(Map()->m_MapButtons[2]->Interactable());
}

TEST_F(CMenuMapTest, ChosenMapAsksThenStartsWithANewSeedOnItsMap) {
    struct Case {
        int button;
        bool yes;
        bool starts;
    };
    // Button 5 is answered with yes and still starts nothing, so agreeing in the dialog is not
    // enough by itself.
    for (const Case c :
         {Case{0, false, false}, Case{0, true, true}, Case{2, true, true}, Case{5, true, false}}) {
        SCOPED_TRACE(testing::Message() << c.button << c.yes);
        // Every case needs a fresh menu, because an earlier one may have requested the game. The
        // framework's own SetUp and TearDown pair up with the first and last calls here.
        TearDown();
        SetUp();
        BootToTop([] { System().SetFlag(eFLAG::MAP_OPENED_3, true); });
        OpenMap();
        CGameManager* game = CGameManager::Instance();
        // The seed 12345 and map -1 are markers: a start must replace both, and a refusal must
        // leave both untouched.
        game->SetRndSeed(12345);
        game->SetMapNo(-1);
        Map()->OnClick_MapSelectButton(c.button);
        EXPECT_FALSE(Menu()->m_MenuCanvasGroup->BlocksRaycasts());
        Answer(c.yes);
        Frame();
        EXPECT_EQ(Map()->m_Mode, CMenuMap::eMODE::NONE);
        // Cases that must not start run through the full 90 frames, which also rules out a delayed
        // start.
        const bool started =
            RunUntil([game] { return game->NextGameStatusValue() == eGAMESTATUS::GAME; }, 90);
        EXPECT_EQ(started, c.starts);
        if (c.starts) {
            // The expected number is looked up in the map settings, since a button number need not
            // equal a table index.
            EXPECT_EQ(game->MapNo(), CMapSettingParam::Get().GetScenarioMapParamIdx(c.button, 0));
            EXPECT_NE(game->RndSeed(), 12345);
            EXPECT_TRUE(game->LoadDataBuff().empty()) << "a new game, not a load";
        } else {
            EXPECT_EQ(game->MapNo(), -1) << "nothing changed";
            EXPECT_EQ(game->RndSeed(), 12345);
            EXPECT_TRUE(Menu()->m_MenuCanvasGroup->BlocksRaycasts());
        }
    }
}

TEST_F(CMenuMapTest, LoadPageListsTheSlotsAndStartsASavedGame) {
    // The payload carries the key code and map number 2, which must come back as MapNo once the
    // slot is loaded.
    const menutest::Bytes save = Payload(CSystemData::KEYCODE, 2);
    BootToTop([&] { WriteSave(eSAVE::DATA1, save); });
    Menu()->m_MenuObjects[0]->OpenCommon(eMENUNO::LOAD);
    ASSERT_TRUE(RunUntil([] { return Menu()->m_MenuCanvasGroup->BlocksRaycasts(); }, 200));
    auto* load = static_cast<CMenuLoad*>(Menu()->m_MenuObjects[1].Get());
    engine::Object& slot0 = load->m_SlotButtonObjects[0]->GetObject();
    engine::Object& slot1 = load->m_SlotButtonObjects[1]->GetObject();
    EXPECT_TRUE(slot0.Find("Gage_No_Data")->ActiveSelf());
    EXPECT_TRUE(slot1.Find("Gage_Data")->ActiveSelf());
    // Goes through a touch at the slot's centre instead of calling its handler, so hit testing is
    // covered as well.
    Tap(Centre(&slot1));
    Answer(true);
    ASSERT_TRUE(
        RunUntil([] { return CGameManager::Instance()->NextGameStatusValue() == eGAMESTATUS::GAME; }, 90));
    EXPECT_EQ(CGameManager::Instance()->LoadDataBuff(), save);
    EXPECT_EQ(CGameManager::Instance()->MapNo(), 2);
}

}  // namespace
