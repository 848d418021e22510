// The slot screens' logic over the booted game: slot files on disk, the real shared dialog and fade.
#include "screens/slots/CSaveLoadCommon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNode.h"
#include "foundation/lib/CMemoryStream.h"
#include "foundation/lib/hash.h"
#include "foundation/lib/libdef.h"
#include "foundation/save/CSaveLoad.h"
#include "screens/menus/CMenu.h"
#include "foundation/text/CStringParam.h"
#include "foundation/text/StringFormat.h"
#include "game/CGameManager.h"
#include "game/CSystemData.h"
#include "game/ContentLoader.h"
#include "game/GameTables.h"
#include "screens/dialogs/CGIndCommonDialog.h"
#include "screens/dialogs/CGIndManager.h"
#include "screens/overlays/CFade.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using eMODE = CSaveLoadCommon::eMODE;
using eRETURN = CSaveLoadCommon::eRETURN;
using eTYPE = CSaveLoadCommon::eTYPE;
using eSTRING = CStringParam::eSTRING;
using eSAVEDATATYPE = CSaveLoad::eSAVEDATATYPE;
using eGAMESTATUS = CGameManager::eGAMESTATUS;
using eOPEN = CGameManager::eOUTGAMEMENUOPENTYPE;
using sSaveDataHeader = CSceneManager::sSaveDataHeader;
using eSTREAM = lib::libdef::CMemoryStream::eTYPE;

// Length of one game step in seconds. Adding 0.5 before the cast below rounds the fade's length to
// the nearest whole frame instead of cutting it off.
constexpr float FRAME = 1.0f / 30.0f;
// Frames of the game step that a fade of 30 frame units lasts.
const int FADE_FRAMES = static_cast<int>(30 * lib::libdef::FRAME_UNIT_SEC / FRAME + 0.5f);

// Expected texts are read from the loaded tables, so the tests check which string is chosen and
// not its wording.
const std::string& Str(const eSTRING id) {
    return GameTables::Get().m_StringParam.GetString(id);
}

// A header that passes as valid, so a test changes only the field it is about. The day counts from
// 0 and the labels show it one higher: the default 4 appears as "5".
sSaveDataHeader Header(std::uint32_t id, std::int32_t mapNo, std::int32_t day = 4, float dayTime = 40,
                       std::int32_t money = 123456) {
    sSaveDataHeader h;
    h.m_KeyCode = CSystemData::KEYCODE;
    h.m_Ver = 7;
    h.m_GameUniqueId = id;
    h.m_MapNo = mapNo;
    h.m_Day = day;
    h.m_DayTime = dayTime;
    h.m_Money = money;
    return h;
}

// A save payload: the header and a few bytes of body.
Bytes Payload(sSaveDataHeader h) {
    // The header is taken by value because ReadorWrite serves both directions and may change it.
    // The extra body bytes make the payload longer than its header, as in a real save.
    lib::libdef::CMemoryStream s;
    h.ReadorWrite(s, eSTREAM::WRITE);
    Bytes bytes = s.ToBytes();
    bytes.insert(bytes.end(), {1, 2, 3, 4});
    return bytes;
}

// Builds the form a slot file has on disk: the payload, then its checksum in four bytes, lowest
// first. A sum of 0x11223344 is appended as 44 33 22 11.
Bytes WithChecksum(Bytes payload) {
    const auto sum = static_cast<std::uint32_t>(lib::hash::CalcChecksum(payload));
    for (int i = 0; i < 4; ++i)
        payload.push_back(static_cast<std::uint8_t>(sum >> (8 * i)));
    return payload;
}

// One slot button with the children the slot screens' layouts give it.
engine::UiNode SlotButton(const int i) {
    // The names must match the paths that the slot code and the tests look up. The labels start
    // empty, so any text found later was written by the code under test.
    engine::UiNode stars("Icon_Star");
    for (int s = 0; s < 5; ++s)
        stars.Add(engine::UiNode("Icon_Star_" + std::to_string(s)).Image(engine::Color::White()));
    return engine::UiNode("Slot_" + std::to_string(i))
        .Image(engine::Color::White())
        .ButtonControl()
        .Children(
            engine::UiNode("Gage_Data")
                .Children(
                    engine::Ui::Label("Text_Date", ""), engine::UiNode("Bg_Line").Add(std::move(stars)),
                    engine::UiNode("Bg_Butoon")
                        .Children(engine::UiNode("Gauge_Time")
                                      .Children(engine::Ui::Label("Text_365", ""),
                                                engine::Ui::Label("Text_Time", "")),
                                  engine::UiNode("Gauge_Money").Add(engine::Ui::Label("Text_Money", "")))),
            engine::UiNode("Gage_No_Data")
                .Children(engine::Ui::Label("Text_NoData", ""), engine::Ui::Label("Text_Broken", "")));
}

// Runs the slot logic without the screens that normally own it. Open sets the type and refreshes
// the slots, Tap picks a slot and starts a flow, Step drives the flow up to its next dialog or its
// end, and Answer presses a button. Answer does not update the flow, so another Step is needed
// before the reply has any effect.
class CSaveLoadCommonTest : public testsupport::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        m_Dir = UseScratchData("slots");
        UseGameScreen();
        ASSERT_TRUE(LoadTables());

        engine::Object::Create("GameManager")->AddComponent<CGameManager>();
        // Booting takes a number of frames, so the wait is bounded and the assertion below reports
        // a boot that did not reach the menu.
        for (int i = 0; i < 100 && CGameManager::GameStatus() != eGAMESTATUS::MENU; ++i)
            Frames(1);
        ASSERT_EQ(CGameManager::GameStatus(), eGAMESTATUS::MENU);
        // The out-game menu would play its logos over the fades these tests watch.
        for (int i = 0; i < 20 && CMenu::Instance() == nullptr; ++i)
            Frames(1);
        CMenu::Term();
        Frames(1);
        m_Dialog = CGIndManager::CommonDialog();
        ASSERT_NE(m_Dialog, nullptr);
        // The source reads m_GamePayload each time it is called, so a test can change what the
        // next save writes after SetUp. An empty optional makes the save of the game fail.
        CSaveLoad::SetGameDataSource([this] { return m_GamePayload; });

        engine::Object* screen = engine::UiNode("SlotScreen")
                                     .Canvas("UI", 5)
                                     .Group()
                                     .Children(SlotButton(0), SlotButton(1), SlotButton(2))
                                     .Build();
        m_Group = screen->GetComponent<engine::CanvasGroup>();
        CSaveLoadCommon::SlotButtons buttons;
        for (int i = 0; i < 3; ++i) {
            m_Slot[i] = screen->Find("Slot_" + std::to_string(i));
            buttons[static_cast<std::size_t>(i)] =
                engine::Ref<engine::Button>(m_Slot[i]->GetComponent<engine::Button>());
        }
        // The buttons are handed over in slot order, because the index in this array is the slot
        // number used everywhere below.
        m_Common.Setup(buttons, engine::Ref<engine::CanvasGroup>(m_Group));
    }

    void TearDown() override {
        // The engine goes down first, so the scratch directory is removed only after everything
        // that may still use it.
        EngineFixture::TearDown();
        fs::remove_all(m_Dir);
    }

    static fs::path FileOf(const int slot) {
        // Slot numbers are cast straight to the file type, so this takes 0 to 2 for the three
        // slots.
        return CSaveLoad::MakeFileName(static_cast<eSAVEDATATYPE>(slot));
    }
    static void WriteFile(const fs::path& path, const Bytes& bytes) {
        fs::create_directories(path.parent_path());
        // The stream is a temporary and closes at the end of the statement, so the bytes are on
        // disk before the next call reads them. Any older file is cut to nothing first.
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    static Bytes ReadFile(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void WriteSlot(const int slot, const sSaveDataHeader& h) {
        WriteFile(FileOf(slot), WithChecksum(Payload(h)));
    }

    // Opens the screen as the slot screens do.
    void Open(const eTYPE type, const std::int32_t atsMapNo = -1) {
        // Type and map number are set before the refresh because both decide which buttons are
        // enabled. A map number of -1 means no limit to one map, and -1 as the slot refreshes all
        // three.
        m_Common.m_Type = type;
        m_Common.m_AtsLoadMapNo = atsMapNo;
        m_Common.UpdateSaveSlot(-1);
        m_Common.SetMode(eMODE::NONE);
    }
    // A slot tap: the screen blocks its taps and starts the flow.
    void Tap(const int slot) {
        // Taps stay blocked until the flow ends and turns them on again, which the tests check
        // through BlocksRaycasts.
        m_Common.m_SelectSlotNo = slot;
        m_Group->SetBlocksRaycasts(false);
        m_Common.SetMode(m_Common.m_Type == eTYPE::SAVE ? eMODE::SAVE : eMODE::LOAD);
    }
    // Runs the flow a frame at a time until the dialog shows, the flow ends or the screen closes.
    eRETURN Step(const int limit = 200) {
        // The update comes before the frame, so a flow that ends at once costs no frame. NONE is
        // returned for an open dialog, an ended flow and a used-up limit alike, so callers check
        // the dialog or the mode afterwards.
        for (int i = 0; i < limit; ++i) {
            const eRETURN r = m_Common.Update();
            if (r == eRETURN::CLOSE || m_Common.m_Mode == eMODE::NONE) return r;
            if (m_Dialog->IsRuning()) return r;
            Frames(1);
        }
        return eRETURN::NONE;
    }
    // Presses a button of the open dialog once it takes touches, then waits for it to close.
    void Answer(engine::Button* (CGIndCommonDialogBase::*which)() const) {
        ASSERT_TRUE(m_Dialog->IsRuning());
        CGIndCommonDialogBase* panel = m_Dialog->m_CurrentDialog.Get();
        // The open panel does not take touches at once, so the button is pressed only when its
        // group lets them through, as a player would have to wait.
        for (int i = 0; i < 100 && !panel->CanvasGroup()->BlocksRaycasts(); ++i)
            Frames(1);
        (panel->*which)()->Press();
        for (int i = 0; i < 100 && m_Dialog->IsRuning(); ++i)
            Frames(1);
        ASSERT_FALSE(m_Dialog->IsRuning());
    }
    void Yes() { Answer(&CGIndCommonDialogBase::YesButton); }
    void No() { Answer(&CGIndCommonDialogBase::NoButton); }
    void Ok() { Answer(&CGIndCommonDialogBase::OkButton); }
    std::string DialogText() const { return m_Dialog->m_CurrentDialog->Text()->GetText(); }

    // The path must exist and hold a text component, since neither lookup is checked.
    std::string Label(const int slot, const char* path) const {
        return m_Slot[slot]->Find(path)->GetComponent<engine::Text>()->GetText();
    }
    bool Shown(const int slot, const char* path) const {
        // Asks for visibility through all parents, so the two messages count as hidden when the
        // "Gage_No_Data" group above them is.
        return m_Slot[slot]->Find(path)->ActiveInHierarchy();
    }
    bool Enabled(const int slot) const {
        return m_Slot[slot]->GetComponent<engine::Button>()->Interactable();
    }
    // What the slot shows: "GOOD", "BROKEN" or "NO DATA" (and nothing else shows with it).
    std::string Shows(const int slot) const {
        const bool data = Shown(slot, "Gage_Data");
        const bool noData = Shown(slot, "Gage_No_Data");
        const bool broken = Shown(slot, "Gage_No_Data/Text_Broken");
        const bool empty = Shown(slot, "Gage_No_Data/Text_NoData");
        if (data && !noData) return "GOOD";
        if (!data && noData && broken && !empty) return "BROKEN";
        if (!data && noData && !broken && empty) return "NO DATA";
        // Reached when the groups or messages contradict each other, such as both groups visible
        // at once. It matches none of the expected words, so the comparison fails.
        return "mixed";
    }

    fs::path m_Dir;
    CGIndCommonDialog* m_Dialog = nullptr;
    engine::CanvasGroup* m_Group = nullptr;
    engine::Object* m_Slot[3]{};
    CSaveLoadCommon m_Common;
    // Game 77 on map 1, the save written unless a test replaces it. Its id differs from those the
    // tests put in slots beforehand, so an overwrite can be told from the old save.
    std::optional<Bytes> m_GamePayload = Payload(Header(77, 1));
};

TEST_F(CSaveLoadCommonTest, SetupWritesTheFixedLabels) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Label(i, "Gage_No_Data/Text_NoData"), Str(eSTRING::SAVE_NO_DATA));
        EXPECT_EQ(Label(i, "Gage_No_Data/Text_Broken"), Str(eSTRING::BROKEN_SAVEDATA_TEXT));
    }
    EXPECT_EQ(m_Common.m_AtsLoadMapNo, -1);
    EXPECT_EQ(m_Common.m_ReqIds, (CSaveLoadCommon::ReqIds{0, 0, 0}));
}

TEST_F(CSaveLoadCommonTest, GoodSlotShowsItsHeader) {
    // Day 0 shows as "1". Time shows in whole quarter hours, one per unit: 29.5 is cut to 29, and
    // 29 x 15 = 435 minutes is 07:15. Slots are numbered from 1 on screen, so slot 1 is titled
    // with 2.
    WriteSlot(1, Header(5, 1, 0, 29.5f, -4200));
    Open(eTYPE::LOAD);
    ASSERT_EQ(Shows(1), "GOOD");
    EXPECT_EQ(Label(1, "Gage_Data/Text_Date"), text::Format(Str(eSTRING::SAVELOAD_DATANO), {2}));
    EXPECT_EQ(Label(1, "Gage_Data/Bg_Butoon/Gauge_Time/Text_365"), "1");
    EXPECT_EQ(Label(1, "Gage_Data/Bg_Butoon/Gauge_Time/Text_Time"), "07:15");
    EXPECT_EQ(Label(1, "Gage_Data/Bg_Butoon/Gauge_Money/Text_Money"), "-4200");
    // Map 1 has difficulty 2: the first two stars are filled.
    const CGIndManager* ind = CGIndManager::Instance();
    for (int s = 0; s < 5; ++s) {
        // Sprite 0 is the filled star and sprite 1 the unfilled one.
        const std::string path = "Gage_Data/Bg_Line/Icon_Star/Icon_Star_" + std::to_string(s);
        EXPECT_EQ(m_Slot[1]->Find(path)->GetComponent<engine::Image>()->GetSprite(),
                  ind->GetIconStar(s < 2 ? 0 : 1))
            << "star " << s;
    }
    // Drawing a slot also records its game id in the shared table that later decides which clear
    // data is kept.
    EXPECT_EQ((*CGameManager::LoadGameUniqueIds())[1], 5u);
}

TEST_F(CSaveLoadCommonTest, SlotStatesAndButtons) {
    struct Case {
        const char* name;
        std::optional<Bytes> file;  // nullopt: no file
        const char* shows;
        bool loadEnabled;
    };
    Bytes foreignKey = Payload(Header(9, 0));
    // Changed before the checksum is added, so the file passes the checksum and is refused only
    // for its key code.
    foreignKey[0] ^= 0xff;
    Bytes cut = WithChecksum(Payload(Header(9, 0)));
    // With three bytes gone, the last four are body bytes 2, 3, 4 and the lowest byte of the sum,
    // which do not match the rest.
    cut.resize(cut.size() - 3);
    // A broken slot stays enabled for loading, because tapping it is what leads to the message and
    // the deletion. A file too short to hold a checksum counts as no file, so that slot is
    // disabled.
    const std::vector<Case> cases{
        {"no file", std::nullopt, "NO DATA", false},
        {"too short for the store", Bytes{1, 2, 3}, "NO DATA", false},
        {"good", WithChecksum(Payload(Header(9, 0))), "GOOD", true},
        {"wrong checksum", cut, "BROKEN", true},
        {"foreign key code", WithChecksum(foreignKey), "BROKEN", true},
        {"payload shorter than a header", WithChecksum(Bytes(20, 7)), "BROKEN", true},
        {"map the game does not have", WithChecksum(Payload(Header(9, 99))), "BROKEN", true},
        {"negative map number", WithChecksum(Payload(Header(9, -5))), "BROKEN", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous case's file, so that "no file" really starts without one. Removing a
        // missing file is no error.
        fs::remove(FileOf(0));
        if (c.file) WriteFile(FileOf(0), *c.file);
        Open(eTYPE::LOAD);
        EXPECT_EQ(Shows(0), c.shows);
        EXPECT_EQ(Enabled(0), c.loadEnabled);
        Open(eTYPE::SAVE);
        EXPECT_TRUE(Enabled(0)) << "every slot takes a save";
    }
}

TEST_F(CSaveLoadCommonTest, StrangeHeaderValuesShowWithoutFault) {
    // The highest day plus one is 2147483648, which does not fit in 32 bits, so the label must be
    // worked out in a wider type. A time that is not a number falls back to 00:00, and the lowest
    // money value keeps its sign and all its digits.
    WriteSlot(0, Header(1, 0, 2147483647, std::numeric_limits<float>::quiet_NaN(), -2147483647 - 1));
    WriteSlot(2, Header(2, 0, -1, 1e30f, 0));
    Open(eTYPE::LOAD);
    EXPECT_EQ(Label(0, "Gage_Data/Bg_Butoon/Gauge_Time/Text_365"), "2147483648");
    EXPECT_EQ(Label(0, "Gage_Data/Bg_Butoon/Gauge_Time/Text_Time"), "00:00");
    EXPECT_EQ(Label(0, "Gage_Data/Bg_Butoon/Gauge_Money/Text_Money"), "-2147483648");
    EXPECT_EQ(Label(2, "Gage_Data/Bg_Butoon/Gauge_Time/Text_365"), "0");
}

TEST_F(CSaveLoadCommonTest, InGameWindowOffersOnlySavesOfTheRunningMap) {
    // Both saves are intact and show their data, but map 1 is running, so only slot 0 can be
    // tapped. Slot 2 is disabled because it is empty.
    WriteSlot(0, Header(1, 1));
    WriteSlot(1, Header(2, 2));
    Open(eTYPE::LOAD, 1);
    EXPECT_EQ(Shows(0), "GOOD");
    EXPECT_EQ(Shows(1), "GOOD");
    EXPECT_EQ(Label(1, "Gage_Data/Bg_Butoon/Gauge_Money/Text_Money"), "123456");
    EXPECT_TRUE(Enabled(0));
    EXPECT_FALSE(Enabled(1));
    EXPECT_FALSE(Enabled(2));
}

TEST_F(CSaveLoadCommonTest, RefreshOfOneSlotPrunesAgainstAllThree) {
    WriteSlot(0, Header(10, 0));
    WriteSlot(1, Header(11, 0));
    WriteSlot(2, Header(12, 0));
    Open(eTYPE::SAVE);
    CSystemData* system = CGameManager::SystemData();
    // Game 13 is in no slot. Its data is there to show that pruning removes leftovers as well as
    // the game that was just replaced.
    for (std::uint32_t id : {10u, 11u, 12u, 13u}) {
        system->SetClearGameUniqueId(id);
        system->SetMissionClearData(id, true, false, false);
    }
    // The middle slot now holds another game; the outer slots' labels stay as they were drawn.
    WriteSlot(1, Header(21, 0, 8));
    // Slot 2 changes on disk too but is not refreshed, so its label keeps 4 + 1 = 5 while slot 1
    // moves to 8 + 1 = 9.
    WriteSlot(2, Header(22, 0, 8));
    m_Common.UpdateSaveSlot(1);
    EXPECT_EQ(Label(1, "Gage_Data/Bg_Butoon/Gauge_Time/Text_365"), "9");
    EXPECT_EQ(Label(2, "Gage_Data/Bg_Butoon/Gauge_Time/Text_365"), "5");
    // Pruning goes by this table and not by the files: 10 and 12 are still listed and keep their
    // data, while 11 was replaced by 21 and loses it. Checking against the refreshed slot alone
    // would have wiped 10 and 12.
    EXPECT_EQ(*CGameManager::LoadGameUniqueIds(), (std::array<std::uint32_t, 3>{10, 21, 12}));
    EXPECT_TRUE(system->IsClearGameUniqueId(10));
    EXPECT_TRUE(system->IsClearGameUniqueId(12));
    EXPECT_FALSE(system->IsClearGameUniqueId(11));
    EXPECT_FALSE(system->IsClearGameUniqueId(13));
    EXPECT_TRUE(system->IsMissionClearData(10, 0));
    EXPECT_TRUE(system->IsMissionClearData(12, 0));
    EXPECT_FALSE(system->IsMissionClearData(11, 0));
}

TEST_F(CSaveLoadCommonTest, SaveIntoAnEmptySlotAsksNothing) {
    Open(eTYPE::SAVE);
    Tap(2);
    Step();
    // The first dialog is already the completion message, so no question was asked. By then the
    // slot file and the system file are written and the slot is redrawn, but taps stay blocked
    // until the message is closed.
    ASSERT_TRUE(m_Dialog->IsRuning());
    EXPECT_EQ(DialogText(), Str(eSTRING::SAVELOAD_SAVE_COMPLETE));
    EXPECT_EQ(ReadFile(FileOf(2)), WithChecksum(*m_GamePayload));
    EXPECT_EQ(Shows(2), "GOOD");
    EXPECT_TRUE(fs::exists(CSaveLoad::MakeFileName(eSAVEDATATYPE::SYSTEM)));
    EXPECT_FALSE(m_Group->BlocksRaycasts());
    Ok();
    EXPECT_EQ(Step(), eRETURN::NONE);
    EXPECT_EQ(m_Common.m_Mode, eMODE::NONE);
    EXPECT_TRUE(m_Group->BlocksRaycasts());
}

TEST_F(CSaveLoadCommonTest, SaveIntoAUsedSlotAsksFirst) {
    WriteSlot(0, Header(3, 0));
    // Kept to show that answering No leaves the file the same byte for byte.
    const Bytes old = ReadFile(FileOf(0));
    Open(eTYPE::SAVE);

    Tap(0);
    Step();
    ASSERT_TRUE(m_Dialog->IsRuning());
    EXPECT_EQ(DialogText(), Str(eSTRING::SAVELOAD_OVERWRITE_SAVE_QUESTION));
    No();
    Step();
    EXPECT_EQ(m_Common.m_Mode, eMODE::NONE);
    EXPECT_TRUE(m_Group->BlocksRaycasts());
    EXPECT_EQ(ReadFile(FileOf(0)), old);

    // A second tap after the refusal also shows that the flow can start again from idle.
    Tap(0);
    Step();
    Yes();
    Step();
    ASSERT_TRUE(m_Dialog->IsRuning());
    EXPECT_EQ(DialogText(), Str(eSTRING::SAVELOAD_SAVE_COMPLETE));
    EXPECT_EQ(ReadFile(FileOf(0)), WithChecksum(*m_GamePayload));
    EXPECT_EQ(Label(0, "Gage_Data/Bg_Butoon/Gauge_Money/Text_Money"), "123456");
    // The overwrite replaces game 3 by 77 in the id table as well as on disk.
    EXPECT_EQ((*CGameManager::LoadGameUniqueIds())[0], 77u);
}

TEST_F(CSaveLoadCommonTest, FailedWritesReportAnError) {
    struct Case {
        const char* name;
        bool gameFails;
        bool systemFails;
    };
    // A save writes two files, and the failure of either one gives the same error message. The
    // cases differ in what is left in the slot.
    const Case cases[] = {{"system file only", false, true}, {"slot only", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The old save shows day 50 + 1 = 51 and the new one 4 + 1 = 5, so the label tells which
        // of them the slot holds.
        WriteSlot(1, Header(3, 0, 50));
        const Bytes old = ReadFile(FileOf(1));
        m_GamePayload = c.gameFails ? std::nullopt : std::optional<Bytes>(Payload(Header(77, 1)));
        if (c.systemFails) CSaveLoad::SetSystemDataSource([] { return std::nullopt; });
        Open(eTYPE::SAVE);
        Tap(1);
        Step();
        Yes();
        Step();
        ASSERT_TRUE(m_Dialog->IsRuning());
        // A failed slot write keeps the old save whole, and the slot shows it.
        EXPECT_EQ(DialogText(), Str(eSTRING::SAVE_ERROR));
        // Holds in both directions: the file is unchanged when the game data fails and replaced
        // when only the system data does, even though an error is shown then too.
        EXPECT_EQ(ReadFile(FileOf(1)) == old, c.gameFails);
        EXPECT_EQ(Label(1, "Gage_Data/Bg_Butoon/Gauge_Time/Text_365"), c.gameFails ? "51" : "5");
        Ok();
        Step();
        EXPECT_EQ(m_Common.m_Mode, eMODE::NONE);
        // The source is shared by the whole program, so the working one is put back for the next
        // case, which needs a system write that succeeds.
        CSaveLoad::SetSystemDataSource([] { return CGameManager::SystemData()->SaveData(); });
    }
}

TEST_F(CSaveLoadCommonTest, LoadAskedNoReturnsToIdle) {
    // Day 9 shows as "10", and time 30 is 30 x 15 = 450 minutes, or 07:30.
    WriteSlot(0, Header(3, 2, 9, 30));
    Open(eTYPE::LOAD);
    Tap(0);
    Step();
    ASSERT_TRUE(m_Dialog->IsRuning());
    EXPECT_EQ(m_Dialog->m_CurrentDialog.Get(), m_Dialog->m_DialogObjects[3].Get()) << "the SAVELOAD panel";
    EXPECT_EQ(DialogText(), Str(eSTRING::SAVELOAD_LOAD_QUESTION));
    // The panel shows the save's details.
    engine::Object* header = m_Dialog->m_CurrentDialog->SaveLoadHeader();
    EXPECT_EQ(header->Find("Bg_Butoon/Gauge_Time/Text_365")->GetComponent<engine::Text>()->GetText(), "10");
    EXPECT_EQ(header->Find("Bg_Butoon/Gauge_Time/Text_Time")->GetComponent<engine::Text>()->GetText(),
              "07:30");
    EXPECT_EQ(header->Find("Bg_Butoon/Gauge_Money/Text_Money")->GetComponent<engine::Text>()->GetText(),
              "123456");
    EXPECT_NE(header->Find("Text_Date")->GetComponent<engine::Text>()->GetText(), "");
    No();
    EXPECT_EQ(Step(), eRETURN::NONE);
    EXPECT_EQ(m_Common.m_Mode, eMODE::NONE);
    EXPECT_TRUE(m_Group->BlocksRaycasts());
    // The save reaches the game manager only after a Yes, so refusing leaves no data waiting
    // there.
    EXPECT_TRUE(CGameManager::Instance()->LoadDataBuff().empty());
}

TEST_F(CSaveLoadCommonTest, LoadAskedYesFadesAndStartsTheSavedGame) {
    WriteSlot(0, Header(3, 2));
    Open(eTYPE::LOAD);
    Tap(0);
    Step();
    Yes();
    // A single update takes the answer, hands over the save and its map number, and starts the
    // fade.
    EXPECT_EQ(Step(1), eRETURN::NONE);
    // The game receives the payload without the four checksum bytes.
    EXPECT_EQ(CGameManager::Instance()->LoadDataBuff(), Payload(Header(3, 2)));
    EXPECT_EQ(CGameManager::Instance()->MapNo(), 2);
    ASSERT_TRUE(CFade::IsFade());
    int frames = 0;
    eRETURN r = eRETURN::NONE;
    // The screen may close only when the fade has run out, so the frames are counted and compared
    // with its length. One frame either way is allowed for where the count starts.
    for (; frames < 100 && r == eRETURN::NONE; ++frames) {
        Frames(1);
        r = m_Common.Update();
    }
    EXPECT_EQ(r, eRETURN::CLOSE);
    EXPECT_NEAR(frames, FADE_FRAMES, 1);
    EXPECT_TRUE(CFade::IsFadeOut());
    EXPECT_EQ(CGameManager::Instance()->NextGameStatusValue(), eGAMESTATUS::GAME);
    EXPECT_EQ(CGameManager::Instance()->OutGameMenuOpenType(), eOPEN::NORMAL);
}

TEST_F(CSaveLoadCommonTest, LoadRunsWhileTheGameIsPaused) {
    WriteSlot(0, Header(3, 2));
    Open(eTYPE::LOAD);
    // A slot screen can be open over a paused game. If the fade stood still with the game, this
    // loop would use up its 100 rounds and r would still be NONE.
    CGameManager::SetPause(true, false);
    Tap(0);
    Step();
    Yes();
    eRETURN r = eRETURN::NONE;
    for (int i = 0; i < 100 && r == eRETURN::NONE; ++i) {
        r = m_Common.Update();
        Frames(1);
    }
    EXPECT_EQ(r, eRETURN::CLOSE);
}

TEST_F(CSaveLoadCommonTest, SlotChangedBeforeTheAnswerIsNotLoaded) {
    WriteSlot(0, Header(3, 2));
    Open(eTYPE::LOAD);
    Tap(0);
    Step();
    // Replaced while the question is open. The file has to be read again after the answer, because
    // what was seen when the slot was drawn no longer holds.
    WriteFile(FileOf(0), Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    Yes();
    EXPECT_EQ(Step(), eRETURN::NONE);
    EXPECT_EQ(m_Common.m_Mode, eMODE::NONE);
    EXPECT_TRUE(CGameManager::Instance()->LoadDataBuff().empty());
    // No fade may start when the load fails, as the flow goes back to idle and the screen stays in
    // use.
    EXPECT_FALSE(CFade::IsFade());
}

TEST_F(CSaveLoadCommonTest, BrokenSlotIsDeletedAfterTheMessage) {
    Bytes foreignKey = Payload(Header(9, 0));
    foreignKey[3] ^= 0x10;
    // Two ways to be broken: a matching checksum over a changed header, and ten bytes whose last
    // four do not match the six before them. Both must end in deletion.
    const Bytes files[] = {WithChecksum(foreignKey), Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}};
    for (const Bytes& file : files) {
        WriteFile(FileOf(1), file);
        Open(eTYPE::LOAD);
        ASSERT_EQ(Shows(1), "BROKEN");
        Tap(1);
        Step();
        ASSERT_TRUE(m_Dialog->IsRuning());
        EXPECT_EQ(DialogText(), Str(eSTRING::BROKEN_SAVEDATA_CLEAR_DIALOG_TEXT));
        EXPECT_TRUE(fs::exists(FileOf(1))) << "kept until the player has read the message";
        // Closing the message only lets the flow go on. The deletion and the redraw of the slot
        // happen in the Step after it.
        Ok();
        Step();
        EXPECT_FALSE(fs::exists(FileOf(1)));
        EXPECT_EQ(Shows(1), "NO DATA");
        EXPECT_FALSE(Enabled(1));
        EXPECT_EQ(m_Common.m_Mode, eMODE::NONE);
        EXPECT_TRUE(m_Group->BlocksRaycasts());
    }
}

// One way to leave the running game: the flow to start, the question it must ask, and the game
// status and menu opening expected once the fade is over.
struct LeaveCase {
    eMODE mode;
    eSTRING question;
    eGAMESTATUS status;
    eOPEN open;
};

class CSaveLoadCommonLeaveTest : public CSaveLoadCommonTest,
                                 public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(CSaveLoadCommonLeaveTest, AsksThenFadesAndSwitchesTheGameStatus) {
    const LeaveCase& c = GetParam();
    // Does what the screen does before a flow, so that the check after No shows the flow turning
    // taps back on.
    m_Group->SetBlocksRaycasts(false);
    m_Common.SetMode(c.mode);
    Step();
    ASSERT_TRUE(m_Dialog->IsRuning());
    EXPECT_EQ(DialogText(), Str(c.question));
    No();
    Step();
    EXPECT_EQ(m_Common.m_Mode, eMODE::NONE);
    EXPECT_TRUE(m_Group->BlocksRaycasts());
    // Refusing must leave no status change pending, or the game would switch although the player
    // chose to stay.
    EXPECT_EQ(CGameManager::Instance()->NextGameStatusValue(), eGAMESTATUS::NONE);

    m_Common.SetMode(c.mode);
    Step();
    Yes();
    eRETURN r = eRETURN::NONE;
    int frames = 0;
    for (; frames < 100 && r == eRETURN::NONE; ++frames) {
        // The first update takes the answer and starts the fade, which is why one more than the
        // fade's length is expected. The frame is skipped once CLOSE comes back, so the requested
        // status is read before another frame can act on it.
        r = m_Common.Update();
        if (r == eRETURN::NONE) Frames(1);
    }
    EXPECT_EQ(r, eRETURN::CLOSE);
    EXPECT_NEAR(frames, FADE_FRAMES + 1, 1);
    EXPECT_EQ(CGameManager::Instance()->NextGameStatusValue(), c.status);
    EXPECT_EQ(CGameManager::Instance()->OutGameMenuOpenType(), c.open);
}

// Both flows share the question and the fade and differ in where they lead: a retry goes to the
// game status again, while leaving goes to the menu with its own opening type.
INSTANTIATE_TEST_SUITE_P(Flows, CSaveLoadCommonLeaveTest,
                         ::testing::Values(LeaveCase{eMODE::RETRY, eSTRING::SLIDE_MENU_DIALOG_RETRY,
                                                     eGAMESTATUS::GAME, eOPEN::NORMAL},
                                           LeaveCase{eMODE::RETURN_MENU,
                                                     eSTRING::SILDE_MENU_DIALOG_RETURN_MENU,
                                                     eGAMESTATUS::MENU, eOPEN::RETURNMENU}));

}  // namespace
