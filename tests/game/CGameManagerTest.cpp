// Boot, the system file, the status machine and the background writes.
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "engine/core/Resources.h"
#include "engine/platform/Screen.h"
#include "foundation/lib/hash.h"
#include "foundation/save/CSaveLoad.h"
#include "game/CSceneLoader.h"
#include "game/CSystemData.h"
#include "tests/game/GameFixture.h"

namespace {

using eGAMESTATUS = CGameManager::eGAMESTATUS;
using eOPEN = CGameManager::eOUTGAMEMENUOPENTYPE;
using eMODE = CSceneManager::eMODE;

class CGameManagerTest : public GameFixture {
  protected:
    void WriteSystemFile(const std::vector<std::uint8_t>& bytes) {
        std::filesystem::create_directories(SaveFile("System.dat").parent_path());
        std::ofstream(SaveFile("System.dat"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    static std::vector<std::uint8_t> WithChecksum(std::vector<std::uint8_t> payload) {
        const auto sum = static_cast<std::uint32_t>(lib::hash::CalcChecksum(payload));
        for (int i = 0; i < 4; ++i)
            payload.push_back(static_cast<std::uint8_t>(sum >> (8 * i)));
        return payload;
    }
    CGameManager* Game() { return CGameManager::Instance(); }

    // From the menu into a game, run until the scene manager reaches mode, answering panels.
    void PlayUntil(eMODE mode, bool answer = true) {
        Game()->SetGameStatus(eGAMESTATUS::GAME, eOPEN::NORMAL);
        for (int i = 0;
             i < 200 && !(CGameManager::GameStatus() == eGAMESTATUS::GAME && scene->Mode() == mode); ++i) {
            if (CGIndCommonDialog* dialog = CGIndManager::CommonDialog(); answer && dialog) dialog->Close();
            SkipNavi();
            Frames(1);
        }
        ASSERT_EQ(scene->Mode(), mode);
    }
};

TEST_F(CGameManagerTest, CreationSetsTheFrameRate) {
    engine::Quality::SetLevel(0);
    engine::Quality::SetVSync(true);
    engine::Object::Create("GameManager")->AddComponent<CGameManager>();
    EXPECT_EQ(engine::Quality::Level(), 2);
    EXPECT_EQ(engine::Quality::TargetFrameRate(), 30);
    EXPECT_FALSE(engine::Quality::VSync());
}

TEST_F(CGameManagerTest, BootsToTheMenu) {
    Build(true);
    ASSERT_NE(CSceneLoader::Instance(), nullptr);
    ASSERT_NE(CSaveLoad::Instance(), nullptr);
    EXPECT_EQ(CSceneLoader::Instance()->GetObject().Name(), "SceneLoader");
    EXPECT_EQ(CSaveLoad::Instance()->GetObject().Name(), "SaveLoad");
    Frames(10);
    EXPECT_EQ(CGameManager::GameStatus(), eGAMESTATUS::MENU);
    EXPECT_FALSE(CGameManager::isLoadSystemData());
    EXPECT_NE(engine::Scenes::Get("menu_ruxo"), nullptr);
    EXPECT_NE(engine::Scenes::Get("sky_dome"), nullptr);
    EXPECT_NE(engine::Scenes::Get("ui_landmark"), nullptr);
}

TEST_F(CGameManagerTest, SystemFileReadAtBoot) {
    CSystemData saved;
    saved.Init();
    saved.SetPlayerScore(CSystemData::ePLAYERSCORE::PLAY, 5);
    std::vector<std::uint8_t> wrongKey = saved.SaveData();
    const std::uint8_t key[] = {0x4B, 0x42, 0x52, 0x31};  // KEYCODE, little-endian
    const auto at = std::search(wrongKey.begin(), wrongKey.end(), std::begin(key), std::end(key));
    ASSERT_NE(at, wrongKey.end());
    *at ^= 0xff;
    std::vector<std::uint8_t> badSum = WithChecksum(saved.SaveData());
    badSum.back() ^= 1;
    struct Case {
        const char* what;
        std::vector<std::uint8_t> file;
        bool broken;
        bool kept;
        std::int64_t plays;
    };
    const Case cases[] = {
        {"good", WithChecksum(saved.SaveData()), false, true, 5},
        {"wrong checksum", badSum, true, false, 0},
        {"wrong key code", WithChecksum(wrongKey), true, false, 0},
        {"shorter than 9 bytes", {1, 2, 3, 4, 5}, false, true, 0},
    };
    for (const Case& c : cases) {
        engine::Engine::Reset();
        std::filesystem::remove_all(m_Dir);
        WriteSystemFile(c.file);
        Build(true);
        Frames(8);
        CGIndCommonDialog* dialog = CGIndManager::CommonDialog();
        EXPECT_EQ(dialog->IsRuning(), c.broken) << c.what;
        if (c.broken) {
            EXPECT_EQ(dialog->m_CurrentDialog->Text()->GetText(), CGameManager::BROKEN_SYSTEMDATA_TEXT);
            EXPECT_EQ(CGameManager::GameStatus(), eGAMESTATUS::NONE) << "boot waits for the message";
            dialog->Close();
            Frames(4);
            EXPECT_FALSE(dialog->IsRuning()) << "shown once";
        }
        EXPECT_EQ(CGameManager::GameStatus(), eGAMESTATUS::MENU) << c.what;
        EXPECT_EQ(std::filesystem::exists(SaveFile("System.dat")), c.kept) << c.what;
        EXPECT_EQ(CGameManager::SystemData()->GetPlayerScore(CSystemData::ePLAYERSCORE::PLAY), c.plays)
            << c.what;
        EXPECT_EQ(CGameManager::isLoadSystemData(), c.plays == 5) << c.what;
    }
}

TEST_F(CGameManagerTest, BrokenFileThatCannotBeDeletedDoesNotLoop) {
    std::vector<std::uint8_t> bad = WithChecksum(std::vector<std::uint8_t>(40, 7));
    bad.back() ^= 1;
    WriteSystemFile(bad);
    std::filesystem::permissions(SaveFile("System.dat").parent_path(),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const bool canStillDelete = ::access(SaveFile("System.dat").parent_path().c_str(), W_OK) == 0;  // root
    Build(true);
    Frames(8);
    CGIndManager::CommonDialog()->Close();
    Frames(6);
    EXPECT_FALSE(CGIndManager::CommonDialog()->IsRuning());
    EXPECT_EQ(CGameManager::GameStatus(), eGAMESTATUS::MENU);
    std::filesystem::permissions(SaveFile("System.dat").parent_path(), std::filesystem::perms::owner_all);
    if (canStillDelete) GTEST_SKIP() << "running as root: the folder stays writable";
}

TEST_F(CGameManagerTest, FirstQueuedStatusWinsAndTheMenuCanBeLeftAgain) {
    Build(true);
    Frames(10);
    Game()->SetGameStatus(eGAMESTATUS::GAME, eOPEN::NORMAL);
    Game()->SetGameStatus(eGAMESTATUS::DEBUG, eOPEN::GAMEOVER);
    EXPECT_EQ(Game()->NextGameStatusValue(), eGAMESTATUS::GAME);
    EXPECT_EQ(Game()->OutGameMenuOpenType(), eOPEN::GAMEOVER);
    for (int round = 0; round < 2; ++round) {
        if (round > 0) Game()->SetGameStatus(eGAMESTATUS::GAME, eOPEN::NORMAL);
        Frames(6);
        ASSERT_EQ(CGameManager::GameStatus(), eGAMESTATUS::GAME) << round;
        EXPECT_EQ(engine::Scenes::Get("menu_ruxo"), nullptr);
        EXPECT_TRUE(scene->GetObject().ActiveSelf());
        Game()->SetGameStatus(eGAMESTATUS::MENU, eOPEN::RETURNMENU);
        Frames(4);
        ASSERT_EQ(CGameManager::GameStatus(), eGAMESTATUS::MENU) << round;
        EXPECT_FALSE(scene->GetObject().ActiveSelf()) << "the game scene was left";
        EXPECT_TRUE(std::filesystem::exists(SaveFile("System.dat"))) << "written when leaving a game";
    }
}

TEST_F(CGameManagerTest, PauseLayerStopsTheSceneManager) {
    Build(true);
    Frames(10);
    PlayUntil(eMODE::SERVICE);
    Frames(3);
    CGameManager::SetPause(true, false);
    EXPECT_TRUE(CGameManager::TstPause());
    EXPECT_TRUE(CGameManager::TstPauseReal());
    const float time = scene->DayTime();
    Frames(5);
    EXPECT_FLOAT_EQ(scene->DayTime(), time);
    CGameManager::SetPause(false, false);
    Frames(2);
    EXPECT_GT(scene->DayTime(), time);
}

TEST_F(CGameManagerTest, BackgroundWritesOnlyDuringPlay) {
    Build(true);
    Frames(10);
    engine::Engine::SendApplicationPause(true);  // in the menu
    EXPECT_FALSE(std::filesystem::exists(SaveFile("Continue.dat")));
    EXPECT_FALSE(engine::Prefs::HasKey(CGameManager::CONTINUE_DATA_KEY));
    engine::Engine::SendApplicationPause(false);

    PlayUntil(eMODE::GAMESTART, false);  // the mission panel stays open
    Frames(8);
    ASSERT_EQ(scene->Mode(), eMODE::GAMESTART);
    engine::Engine::SendApplicationPause(true);
    EXPECT_FALSE(std::filesystem::exists(SaveFile("Continue.dat")));
    EXPECT_FALSE(engine::Prefs::HasKey(CGameManager::CONTINUE_DATA_KEY));
    engine::Engine::SendApplicationPause(false);

    ASSERT_TRUE(AnswerUntilMode(eMODE::SERVICE));
    scene->SetMoney(-5);
    Frames(3);
    ASSERT_EQ(scene->Mode(), eMODE::MONEYMINUS);
    engine::Engine::SendApplicationPause(true);
    EXPECT_TRUE(std::filesystem::exists(SaveFile("System.dat")));
    ASSERT_TRUE(std::filesystem::exists(SaveFile("Continue.dat")));
    EXPECT_EQ(engine::Prefs::GetInt(CGameManager::CONTINUE_DATA_KEY), 1);
    engine::Prefs::Reload();
    EXPECT_EQ(engine::Prefs::GetInt(CGameManager::CONTINUE_DATA_KEY), 1) << "saved to the file";
    engine::Engine::SendApplicationPause(false);
    EXPECT_EQ(engine::Prefs::GetInt(CGameManager::CONTINUE_DATA_KEY), 0);

    // The resume save is the running game, in debt.
    const std::int32_t id = CSaveLoad::LoadReq(CSaveLoad::eSAVEDATATYPE::CONTINUE);
    ASSERT_EQ(CSaveLoad::GetResult(id), CSaveLoad::eRESULT::SUCCESS);
    const auto header = CSceneManager::ReadHeader(*CSaveLoad::GetLoadBuffer(id));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->m_Money, -5);
    EXPECT_EQ(header->m_KeyCode, CSystemData::KEYCODE);
}

TEST_F(CGameManagerTest, NoContinueFlagWhenTheResumeSaveFails) {
    Build(true);
    Frames(10);
    PlayUntil(eMODE::SERVICE);
    // A folder in place of the resume file makes its write fail.
    std::filesystem::create_directories(SaveFile("Continue.dat") / "in-the-way");
    engine::Engine::SendApplicationPause(true);
    EXPECT_FALSE(engine::Prefs::HasKey(CGameManager::CONTINUE_DATA_KEY));
}

}  // namespace
