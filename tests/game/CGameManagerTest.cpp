// Boot, the system file, the status machine and the background writes.
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/core/Resources.h"
#include "engine/platform/BackgroundWriter.h"
#include "engine/platform/Files.h"
#include "engine/platform/Screen.h"
#include "foundation/lib/hash.h"
#include "foundation/save/CSaveLoad.h"
#include "foundation/text/CStringParam.h"
#include "game/CSceneLoader.h"
#include "game/CSystemData.h"
#include "tests/game/GameFixture.h"

namespace {

using eGAMESTATUS = CGameManager::eGAMESTATUS;
using eOPEN = CGameManager::eOUTGAMEMENUOPENTYPE;
using eMODE = CSceneManager::eMODE;

// The helpers here cover two jobs: putting a System.dat on disk before Build, so that boot finds
// it, and running frames until the scene manager is in the mode a test needs.
class CGameManagerTest : public GameFixture {
  protected:
    // The folder is made first, because an ofstream does not create missing directories. The
    // stream is a temporary, so it is closed when the statement ends and the bytes are in the file
    // before the caller goes on to Build.
    void WriteSystemFile(const std::vector<std::uint8_t>& bytes) {
        std::filesystem::create_directories(SaveFile("System.dat").parent_path());
        std::ofstream(SaveFile("System.dat"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // Appends the checksum of the payload as four bytes, low byte first: a sum of 0x11223344 ends
    // the file with 44 33 22 11. The sum is taken before anything is appended, so it never covers
    // itself.
    static std::vector<std::uint8_t> WithChecksum(std::vector<std::uint8_t> payload) {
        const auto sum = static_cast<std::uint32_t>(lib::hash::CalcChecksum(payload));
        for (int i = 0; i < 4; ++i)
            payload.push_back(static_cast<std::uint8_t>(sum >> (8 * i)));
        return payload;
    }
    CGameManager* Game() { return CGameManager::Instance(); }
    // A missing file reads as an empty vector, the same as an empty file, so a caller that
    // compares contents should first check that it got something.
    static std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // From the menu into a game, run until the scene manager reaches mode, answering panels.
    void PlayUntil(eMODE mode, bool answer = true) {
        // This only queues the change; the frames below carry it out. The loop waits for status
        // and mode together, since the mode alone could be met before the status has changed.
        Game()->SetGameStatus(eGAMESTATUS::GAME, eOPEN::NORMAL);
        for (int i = 0;
             i < 200 && !(CGameManager::GameStatus() == eGAMESTATUS::GAME && scene->Mode() == mode); ++i) {
            // Closing whatever panel is up lets the game move on. With answer false the panel
            // stays, and a mode that waits for it can be held.
            if (CGIndCommonDialog* dialog = CGIndManager::CommonDialog(); answer && dialog) dialog->Close();
            SkipNavi();
            Frames(1);
        }
        // Reached without the mode after 200 rounds, this fails. A fatal assertion in a helper
        // ends only the helper, so a test that depends on the mode can check it again, as the
        // GAMESTART step further down does.
        ASSERT_EQ(scene->Mode(), mode);
    }
};

TEST_F(CGameManagerTest, CreationSetsTheFrameRate) {
    // Level and VSync start at values other than the expected ones, so the checks pass only if
    // creating the component changed them. No frame is run: the settings must be in place when
    // AddComponent returns.
    engine::Quality::SetLevel(0);
    engine::Quality::SetVSync(true);
    engine::Object::Create("GameManager")->AddComponent<CGameManager>();
    EXPECT_EQ(engine::Quality::Level(), 2);
    EXPECT_EQ(engine::Quality::TargetFrameRate(), 30);
    EXPECT_FALSE(engine::Quality::VSync());
}

TEST_F(CGameManagerTest, BootsToTheMenu) {
    Build(true);
    // Checked before the first frame: both singletons must exist as soon as Build returns, each on
    // an object with its own name.
    ASSERT_NE(CSceneLoader::Instance(), nullptr);
    ASSERT_NE(CSaveLoad::Instance(), nullptr);
    EXPECT_EQ(CSceneLoader::Instance()->GetObject().Name(), "SceneLoader");
    EXPECT_EQ(CSaveLoad::Instance()->GetObject().Name(), "SaveLoad");
    Frames(10);
    EXPECT_EQ(CGameManager::GameStatus(), eGAMESTATUS::MENU);
    // This test writes no System.dat, so the menu is reached while the loaded flag stays false.
    EXPECT_FALSE(CGameManager::isLoadSystemData());
    EXPECT_NE(engine::Scenes::Get("menu_ruxo"), nullptr);
    EXPECT_NE(engine::Scenes::Get("sky_dome"), nullptr);
    EXPECT_NE(engine::Scenes::Get("ui_landmark"), nullptr);
}

TEST_F(CGameManagerTest, SystemFileReadAtBoot) {
    CSystemData saved;
    saved.Init();
    // The play count of 5 is the marker that tells a loaded file from fresh system data, where it
    // is 0.
    saved.SetPlayerScore(CSystemData::ePLAYERSCORE::PLAY, 5);
    std::vector<std::uint8_t> wrongKey = saved.SaveData();
    const std::uint8_t key[] = {0x4B, 0x42, 0x52, 0x31};  // KEYCODE, little-endian
    // The key code is searched for instead of assumed at an offset, so the test does not depend on
    // the layout. One of its bytes is then flipped. The checksum is added later, over the changed
    // bytes, so it matches and only the key check can refuse the file.
    const auto at = std::search(wrongKey.begin(), wrongKey.end(), std::begin(key), std::end(key));
    ASSERT_NE(at, wrongKey.end());
    *at ^= 0xff;
    std::vector<std::uint8_t> badSum = WithChecksum(saved.SaveData());
    // The payload stays intact here; one bit of the stored sum is wrong.
    badSum.back() ^= 1;
    struct Case {
        const char* what;
        std::vector<std::uint8_t> file;
        // broken means the message is expected, kept that the file is still on disk after boot,
        // and plays is the count found in the system data.
        bool broken;
        bool kept;
        std::int64_t plays;
    };
    // The five-byte file is not handled as a broken one: no message, no deletion, and the count
    // stays at 0. The two refused files are deleted after the message.
    const Case cases[] = {
        {"good", WithChecksum(saved.SaveData()), false, true, 5},
        {"wrong checksum", badSum, true, false, 0},
        {"wrong key code", WithChecksum(wrongKey), true, false, 0},
        {"shorter than 9 bytes", {1, 2, 3, 4, 5}, false, true, 0},
    };
    for (const Case& c : cases) {
        // Every case is a boot of its own: engine state and save folder are cleared, and the file
        // is written before Build because boot is what reads it.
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
            // These frames serve two checks: the message must not come back, and boot, held at
            // NONE until now, must get to the menu.
            Frames(4);
            EXPECT_FALSE(dialog->IsRuning()) << "shown once";
        }
        EXPECT_EQ(CGameManager::GameStatus(), eGAMESTATUS::MENU) << c.what;
        EXPECT_EQ(std::filesystem::exists(SaveFile("System.dat")), c.kept) << c.what;
        EXPECT_EQ(CGameManager::SystemData()->GetPlayerScore(CSystemData::ePLAYERSCORE::PLAY), c.plays)
            << c.what;
        // Only the good case has a count of 5. The short file is kept on disk but does not count
        // as loaded.
        EXPECT_EQ(CGameManager::isLoadSystemData(), c.plays == 5) << c.what;
    }
}

TEST_F(CGameManagerTest, BrokenFileThatCannotBeDeletedDoesNotLoop) {
    // Forty filler bytes with a correct sum, which the next line spoils, so the file is refused as
    // broken.
    std::vector<std::uint8_t> bad = WithChecksum(std::vector<std::uint8_t>(40, 7));
    bad.back() ^= 1;
    WriteSystemFile(bad);
    // Removing a file needs write permission on its folder, not on the file. Read and execute
    // alone leave the file readable and impossible to delete.
    std::filesystem::permissions(SaveFile("System.dat").parent_path(),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // Root passes this test whatever the mode bits say, so the deletion could succeed after all.
    const bool canStillDelete = ::access(SaveFile("System.dat").parent_path().c_str(), W_OK) == 0;  // root
    Build(true);
    Frames(8);
    CGIndManager::CommonDialog()->Close();
    // If boot read the same file again after the failed deletion, the message would be back within
    // these frames and the status would not reach the menu.
    Frames(6);
    EXPECT_FALSE(CGIndManager::CommonDialog()->IsRuning());
    EXPECT_EQ(CGameManager::GameStatus(), eGAMESTATUS::MENU);
    // The rights are restored before the possible skip, so the folder is writable again on both
    // ways out.
    std::filesystem::permissions(SaveFile("System.dat").parent_path(), std::filesystem::perms::owner_all);
    if (canStillDelete) GTEST_SKIP() << "running as root: the folder stays writable";
}

TEST_F(CGameManagerTest, FirstQueuedStatusWinsAndTheMenuCanBeLeftAgain) {
    Build(true);
    Frames(10);
    Game()->SetGameStatus(eGAMESTATUS::GAME, eOPEN::NORMAL);
    // Sent before any frame has run, this second request loses its status but not its open type:
    // GAME stays queued while the type becomes GAMEOVER.
    Game()->SetGameStatus(eGAMESTATUS::DEBUG, eOPEN::GAMEOVER);
    EXPECT_EQ(Game()->NextGameStatusValue(), eGAMESTATUS::GAME);
    EXPECT_EQ(Game()->OutGameMenuOpenType(), eOPEN::GAMEOVER);
    for (int round = 0; round < 2; ++round) {
        // Round 0 uses the request queued above; round 1 has to queue its own. The second round
        // shows that returning to the menu leaves nothing behind that blocks a new start.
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
    // Read after the pause is set, so the time must be exactly the same five frames later. Once
    // the pause is cleared, two frames are enough for it to grow.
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
    // The same pause event is sent in three situations. In the menu and at GAMESTART it must leave
    // neither a resume save nor a key; in MONEYMINUS, which is part of play, it must write both.
    engine::Engine::SendApplicationPause(true);  // in the menu
    EXPECT_FALSE(std::filesystem::exists(SaveFile("Continue.dat")));
    EXPECT_FALSE(engine::Prefs::HasKey(CGameManager::CONTINUE_DATA_KEY));
    engine::Engine::SendApplicationPause(false);

    PlayUntil(eMODE::GAMESTART, false);  // the mission panel stays open
    // Extra frames and a second look at the mode make sure the game is really held at GAMESTART
    // when the pause arrives, not just passing through.
    Frames(8);
    ASSERT_EQ(scene->Mode(), eMODE::GAMESTART);
    engine::Engine::SendApplicationPause(true);
    EXPECT_FALSE(std::filesystem::exists(SaveFile("Continue.dat")));
    EXPECT_FALSE(engine::Prefs::HasKey(CGameManager::CONTINUE_DATA_KEY));
    engine::Engine::SendApplicationPause(false);

    ASSERT_TRUE(AnswerUntilMode(eMODE::SERVICE));
    // Negative money moves the running game from SERVICE to MONEYMINUS, and the amount is looked
    // for in the saved header at the end.
    scene->SetMoney(-5);
    Frames(3);
    ASSERT_EQ(scene->Mode(), eMODE::MONEYMINUS);
    // The files are written off the main thread, one after another, while frames go on: a
    // frame that sees some of them in and not the key's must not take that for a failure.
    const std::string& storageText = Game()->StringParam().GetString(CStringParam::eSTRING::SAVE_ERROR);
    // Compares the text as well as the running state, so another panel being open is not mistaken
    // for the storage message.
    const auto storageTold = [&storageText] {
        const CGIndCommonDialog* dialog = CGIndManager::CommonDialog();
        return dialog->IsRuning() && dialog->m_CurrentDialog->Text()->GetText() == storageText;
    };
    // The delay stretches the writes over several frames, so the loop below gets to see states
    // where only some of them are finished.
    engine::BackgroundWriter::SetDelayForTests(20);
    engine::Engine::SendApplicationPause(true);
    for (int i = 0; i < 400 && !engine::BackgroundWriter::IsIdle(); ++i) {
        Frames(1);
        EXPECT_FALSE(storageTold());
    }
    engine::BackgroundWriter::SetDelayForTests(0);
    // A busy disk can outlast the frames above; what is checked below is the end state.
    engine::BackgroundWriter::WaitIdle();
    // One frame after the last write lets the game react to its result before the message is ruled
    // out.
    Frames(1);
    EXPECT_FALSE(storageTold()) << "no storage problem to tell";
    EXPECT_TRUE(std::filesystem::exists(SaveFile("System.dat")));
    ASSERT_TRUE(std::filesystem::exists(SaveFile("Continue.dat")));
    EXPECT_EQ(engine::Prefs::GetInt(CGameManager::CONTINUE_DATA_KEY), 1);
    // The check above sees the value in memory. Reloading first makes the next one see what
    // reached the file.
    engine::Prefs::Reload();
    EXPECT_EQ(engine::Prefs::GetInt(CGameManager::CONTINUE_DATA_KEY), 1) << "saved to the file";
    engine::Engine::SendApplicationPause(false);
    // In memory the key is 0 as soon as the application is back. The file follows in the
    // background, hence the wait and the reload before it is checked.
    EXPECT_EQ(engine::Prefs::GetInt(CGameManager::CONTINUE_DATA_KEY), 0);
    engine::BackgroundWriter::WaitIdle();
    engine::Prefs::Reload();
    EXPECT_EQ(engine::Prefs::GetInt(CGameManager::CONTINUE_DATA_KEY), 0) << "the 0 is in the file";

    // The resume save is the running game, in debt.
    const std::int32_t id = CSaveLoad::LoadReq(CSaveLoad::eSAVEDATATYPE::CONTINUE);
    ASSERT_EQ(CSaveLoad::GetResult(id), CSaveLoad::eRESULT::SUCCESS);
    const auto header = CSceneManager::ReadHeader(*CSaveLoad::GetLoadBuffer(id));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->m_Money, -5);
    EXPECT_EQ(header->m_KeyCode, CSystemData::KEYCODE);
}

// Coming back sets the key to 0 off the main thread. Leaving again at once, while that write
// is still on its way, ends with the new resume save offered; a 0 that cannot be written at
// all leaves no stale resume save behind a key of 1.
TEST_F(CGameManagerTest, TheKeyGoesBackTo0OffTheMainThread) {
    // Reloads before reading, so the answer is the key on disk and not the one in memory. A
    // missing key counts as 0.
    const auto fileKey = [] {
        engine::Prefs::Reload();
        return engine::Prefs::GetInt(CGameManager::CONTINUE_DATA_KEY, 0);
    };
    Build(true);
    Frames(10);
    PlayUntil(eMODE::SERVICE);
    engine::Engine::SendApplicationPause(true);
    CSaveLoad::WaitWrites();
    Frames(1);
    ASSERT_EQ(fileKey(), 1);

    // The delay keeps the write of 0 pending while the next pause is sent. Money of 777 marks the
    // second resume save, so it can be told from the first.
    engine::BackgroundWriter::SetDelayForTests(30);
    engine::Engine::SendApplicationPause(false);
    scene->SetMoney(777);
    engine::Engine::SendApplicationPause(true);
    engine::BackgroundWriter::SetDelayForTests(0);
    engine::BackgroundWriter::WaitIdle();
    Frames(1);
    // The 0 was requested before the newer 1, so it must not be the value that stays in the file.
    EXPECT_EQ(fileKey(), 1);
    const std::int32_t id = CSaveLoad::LoadReq(CSaveLoad::eSAVEDATATYPE::CONTINUE);
    ASSERT_EQ(CSaveLoad::GetResult(id), CSaveLoad::eRESULT::SUCCESS);
    EXPECT_EQ(CSceneManager::ReadHeader(*CSaveLoad::GetLoadBuffer(id))->m_Money, 777);

    // With every write failing, the 0 cannot reach the file. The check below accepts either way
    // out: a key of 0, or a key still at 1 with Continue.dat gone, so that nothing old can be
    // offered.
    engine::Files::FailAllWritesForTests(true);
    engine::Engine::SendApplicationPause(false);
    engine::BackgroundWriter::WaitIdle();
    Frames(1);
    engine::Files::FailAllWritesForTests(false);
    EXPECT_TRUE(fileKey() == 0 || !std::filesystem::exists(SaveFile("Continue.dat")));
    const float time = scene->DayTime();
    Frames(10);
    EXPECT_NE(scene->DayTime(), time) << "the game plays on";
}

// A save that cannot be written (a read-only file, a full disk) is told once with the
// storage-problem message; the game plays on, the key stays 0 and the old files stay whole.
TEST_F(CGameManagerTest, AFailedBackgroundSaveIsToldOnceAndPlayGoesOn) {
    // CONTINUE_FILE blocks the resume save alone, while DISK_FULL makes every write fail.
    enum class eBlock { CONTINUE_FILE, DISK_FULL };
    for (const eBlock block : {eBlock::CONTINUE_FILE, eBlock::DISK_FULL}) {
        SCOPED_TRACE(static_cast<int>(block));
        // The framework has already run SetUp for the first pass. The second needs a fresh game
        // that has not shown the message yet, so the fixture is torn down and set up by hand.
        if (block != eBlock::CONTINUE_FILE) {
            TearDown();
            SetUp();
        }
        Build(true);
        Frames(10);
        PlayUntil(eMODE::SERVICE);
        // Puts a System.dat on disk now, so there are known bytes to compare with after the failed
        // writes.
        CSaveLoad::SaveReq(CSaveLoad::eSAVEDATATYPE::SYSTEM, false);
        const auto systemBefore = ReadBytes(SaveFile("System.dat"));
        ASSERT_FALSE(systemBefore.empty());
        const std::string& text = Game()->StringParam().GetString(CStringParam::eSTRING::SAVE_ERROR);
        CGIndCommonDialog* dialog = CGIndManager::CommonDialog();
        ASSERT_NE(dialog, nullptr);
        // The same failure happens twice in one run of the game, and only the first may open the
        // dialog.
        for (int round = 0; round < 2; ++round) {
            // A key left at 1 beside an older resume save (a write of the key that failed).
            engine::Prefs::SetInt(CGameManager::CONTINUE_DATA_KEY, 1);
            // Continue.dat becomes a folder with a folder inside, so no file can be written under
            // that name. In the second round it is already there and the call does nothing.
            if (block == eBlock::CONTINUE_FILE)
                std::filesystem::create_directories(SaveFile("Continue.dat") / "in-the-way");
            else
                engine::Files::FailAllWritesForTests(true);
            engine::Engine::SendApplicationPause(true);
            // The order matters: the writes finish, a frame lets the game handle the failure, and
            // only then is the key read back from the file.
            CSaveLoad::WaitWrites();
            Frames(1);
            engine::Prefs::Reload();
            // Nothing stale is offered: the key is 0, or there is no resume save beside it.
            EXPECT_TRUE(engine::Prefs::GetInt(CGameManager::CONTINUE_DATA_KEY, 0) == 0 ||
                        !std::filesystem::is_regular_file(SaveFile("Continue.dat")));
            engine::Files::FailAllWritesForTests(false);
            engine::Engine::SendApplicationPause(false);
            Frames(1);
            // Told the first time only.
            EXPECT_EQ(dialog->IsRuning(), round == 0);
            if (round == 0) {
                EXPECT_EQ(dialog->m_CurrentDialog->Text()->GetText(), text);
            }
            dialog->Close();
        }
        // With only Continue.dat blocked, System.dat may be written as usual, so its bytes are
        // compared for the full disk alone.
        if (block == eBlock::DISK_FULL) {
            EXPECT_EQ(ReadBytes(SaveFile("System.dat")), systemBefore);
        }
        const float time = scene->DayTime();
        Frames(10);
        EXPECT_EQ(scene->Mode(), eMODE::SERVICE);
        EXPECT_NE(scene->DayTime(), time) << "the game plays on";
    }
}

// A save that breaks late (the sections read, the tail cut off) loaded over a running game:
// the player is told, and the game that was left comes back as it was.
TEST_F(CGameManagerTest, AFailedLoadDuringPlayBringsTheGameBack) {
    Build(true);
    Frames(10);
    PlayUntil(eMODE::SERVICE);
    Frames(20);
    CGameManager::SetPause(true, false);  // as the slide menu holds it while a slot is chosen
    // Taken while paused, so the clock cannot move on between this snapshot and the load.
    const std::vector<std::uint8_t> before = scene->SaveGameData();
    std::vector<std::uint8_t> broken = before;
    broken.resize(broken.size() - 6);
    // The data is handed over before the status request, so it is in place when the following
    // frames carry the change out. GAME is requested although the game is already in GAME: that is
    // how a load over a running game starts.
    Game()->SetLoadData(broken);
    Game()->SetGameStatus(eGAMESTATUS::GAME, eOPEN::NORMAL);

    CGIndCommonDialog* dialog = CGIndManager::CommonDialog();
    bool told = false;
    // SERVICE alone would end the loop at once, because the game is still in that mode before the
    // load begins. Only SERVICE after the message means that the old game is back.
    for (int i = 0; i < 200 && !(told && scene->Mode() == eMODE::SERVICE); ++i) {
        Frames(1);
        if (dialog->IsRuning()) {
            EXPECT_EQ(dialog->m_CurrentDialog->Text()->GetText(),
                      Game()->StringParam().GetString(CStringParam::eSTRING::BROKEN_SAVEDATA_TEXT));
            told = true;
            dialog->Close();
        }
    }
    ASSERT_TRUE(told);
    ASSERT_EQ(CGameManager::GameStatus(), eGAMESTATUS::GAME);
    ASSERT_EQ(scene->Mode(), eMODE::SERVICE);
    // Comparing the whole save covers everything the game stores. Wrapping the comparison in
    // EXPECT_TRUE keeps both byte vectors out of the failure output.
    EXPECT_TRUE(scene->SaveGameData() == before) << "the game is the one before the load";
}

}  // namespace
