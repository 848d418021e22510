/*
 * Checks saving and loading of the five kinds of save file through static requests that return the
 * kind's index as an id. That id leads to the result and the loaded buffer, which are kept per
 * kind. Each test runs against its own emptied folder, with payloads supplied by callbacks, and
 * compares the files on disk with the expected payload and checksum. Later tests break a write at
 * each of its steps or move it to a background thread, and check that a whole file remains and
 * that requests stay in order.
 */
#include "foundation/save/CSaveLoad.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/platform/BackgroundWriter.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "foundation/save/CSaveLoadBase.h"
#include "foundation/save/CSaveLoad_PC.h"
#include "support/TempPath.h"

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using eSAVEDATATYPE = CSaveLoad::eSAVEDATATYPE;
using eRESULT = CSaveLoad::eRESULT;

namespace {

// The two payload members stand in for the game's data. The save code fetches them through
// callbacks at each request, so a test changes what is saved by assigning a member, and an empty
// optional means the payload cannot be built.
class CSaveLoadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Engine::Reset();
        m_Root = testsupport::TempPath("saveload");
        fs::remove_all(m_Root);
        fs::create_directories(m_Root);
        // The root must be set before any request, since file names are built from it.
        engine::Paths::SetRoot(m_Root);
        engine::Object* object = engine::Object::Create("SaveLoad");
        object->MarkPersistent();
        object->AddComponent<CSaveLoad>();
        CSaveLoad::SetSystemDataSource([this] { return m_SystemPayload; });
        CSaveLoad::SetGameDataSource([this] { return m_GamePayload; });
    }

    void TearDown() override {
        // The callbacks capture this fixture, so they are cleared before it is destroyed. The
        // engine reset then comes before the folder is removed, because it waits for background
        // writes still in flight.
        CSaveLoad::SetSystemDataSource(nullptr);
        CSaveLoad::SetGameDataSource(nullptr);
        engine::Engine::Reset();
        fs::remove_all(m_Root);
    }

    static fs::path FileOf(const eSAVEDATATYPE type) { return CSaveLoad::MakeFileName(type); }

    static Bytes ReadFile(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Writes raw bytes past the save code, so tests can plant short or damaged files. The parent
    // folder is created first, as no save may have made it yet.
    static void WriteFile(const fs::path& path, const Bytes& bytes) {
        fs::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // Turns a missing buffer into an empty one, so tests that must tell the two apart ask for the
    // pointer directly.
    static Bytes Buffer(const eSAVEDATATYPE type) {
        const auto buffer = CSaveLoad::GetLoadBuffer(static_cast<std::int32_t>(type));
        return buffer ? *buffer : Bytes{};
    }

    fs::path m_Root;
    // Five bytes is the shortest payload that loads, as 5 + 4 checksum bytes pass the minimum of
    // 9. The contents differ so that a file shows which source it came from.
    std::optional<Bytes> m_SystemPayload = Bytes{9, 9, 9, 9, 9};
    std::optional<Bytes> m_GamePayload = Bytes{1, 2, 3, 4, 5};
};

}  // namespace

TEST_F(CSaveLoadTest, FileNamesLiveInTheUserdataFolder) {
    const fs::path folder = engine::Paths::DataDir() / "userdata";
    EXPECT_EQ(FileOf(eSAVEDATATYPE::DATA0), folder / "Data0.dat");
    EXPECT_EQ(FileOf(eSAVEDATATYPE::DATA2), folder / "Data2.dat");
    EXPECT_EQ(FileOf(eSAVEDATATYPE::SYSTEM), folder / "System.dat");
    EXPECT_EQ(FileOf(eSAVEDATATYPE::CONTINUE), folder / "Continue.dat");
    // The end marker and negative values have no file, which is reported as an empty path.
    EXPECT_TRUE(CSaveLoad::MakeFileName(eSAVEDATATYPE::NUM).empty());
    EXPECT_TRUE(CSaveLoad::MakeFileName(static_cast<eSAVEDATATYPE>(-1)).empty());
}

TEST_F(CSaveLoadTest, SaveWrapsThePayloadWithItsChecksumAndLoadsBack) {
    const std::int32_t id = CSaveLoad::SaveReq(eSAVEDATATYPE::DATA0, false);
    EXPECT_EQ(id, 0);
    EXPECT_EQ(CSaveLoad::GetResult(id), eRESULT::SUCCESS);
    // The checksum is the sum of the payload bytes, 1 + 2 + 3 + 4 + 5 = 15 = 0x0F, stored in four
    // bytes after the payload.
    EXPECT_EQ(ReadFile(FileOf(eSAVEDATATYPE::DATA0)), (Bytes{1, 2, 3, 4, 5, 0x0F, 0, 0, 0}));

    EXPECT_EQ(CSaveLoad::LoadReq(eSAVEDATATYPE::DATA0), 0);
    EXPECT_EQ(CSaveLoad::GetResult(0), eRESULT::SUCCESS);
    EXPECT_EQ(Buffer(eSAVEDATATYPE::DATA0), (Bytes{1, 2, 3, 4, 5}));

    // The system kind takes the system payload, the others the running game.
    CSaveLoad::SaveReq(eSAVEDATATYPE::SYSTEM, false);
    // The sum is 5 * 9 = 45.
    EXPECT_EQ(ReadFile(FileOf(eSAVEDATATYPE::SYSTEM)), (Bytes{9, 9, 9, 9, 9, 45, 0, 0, 0}));
    CSaveLoad::SetCurrentSaveDataType(eSAVEDATATYPE::CONTINUE);
    // An auto save takes no kind of its own but uses the current one set just before, hence id 4.
    EXPECT_EQ(CSaveLoad::AutoSaveReq(), 4);
    EXPECT_EQ(ReadFile(FileOf(eSAVEDATATYPE::CONTINUE)).size(), 9u);
}

TEST_F(CSaveLoadTest, LoadResultsForBadFiles) {
    struct Case {
        const char* name;
        std::optional<Bytes> file;  // nullopt: no file
        eRESULT result;
    };
    // Missing or too short files are FAILD; a file of enough length with a wrong sum is BROKEN.
    // The 8-byte file has a correct sum, 1 + 2 + 3 + 4 = 10, and fails on length alone. The
    // changed byte makes the sum 16 against a stored 15. All four stored bytes count in the
    // comparison, while the sum itself keeps 8 bits: 0xFF + 0xFF = 510, less 256 is 254 = 0xFE.
    const Case cases[] = {
        {"no file", std::nullopt, eRESULT::FAILD},
        {"empty file", Bytes{}, eRESULT::FAILD},
        {"8 bytes with a matching sum", Bytes{1, 2, 3, 4, 10, 0, 0, 0}, eRESULT::FAILD},
        {"9 bytes, good", Bytes{1, 2, 3, 4, 5, 15, 0, 0, 0}, eRESULT::SUCCESS},
        {"a changed payload byte", Bytes{1, 2, 3, 4, 6, 15, 0, 0, 0}, eRESULT::BROKEN},
        {"upper checksum bytes set", Bytes{1, 2, 3, 4, 5, 15, 0, 1, 0}, eRESULT::BROKEN},
        {"sum past 255 wraps", Bytes{0xFF, 0xFF, 0, 0, 0, 0xFE, 0, 0, 0}, eRESULT::SUCCESS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one slot, so the file of the previous case has to go first.
        fs::remove(FileOf(eSAVEDATATYPE::DATA1));
        if (c.file) {
            WriteFile(FileOf(eSAVEDATATYPE::DATA1), *c.file);
        }
        const std::int32_t id = CSaveLoad::LoadReq(eSAVEDATATYPE::DATA1);
        EXPECT_EQ(id, 1);
        EXPECT_EQ(CSaveLoad::GetResult(id), c.result);
        // The broken cases run after a good load of the same slot, so this also proves that a
        // failed load drops the earlier buffer.
        EXPECT_EQ(CSaveLoad::GetLoadBuffer(id) != nullptr, c.result == eRESULT::SUCCESS);
    }
}

TEST_F(CSaveLoadTest, AFolderInPlaceOfAFileIsUnreadable) {
    // A directory at the file's path exists but cannot be read as a file, nor can a file be
    // renamed over it, so load, header load and save must all fail.
    fs::create_directories(FileOf(eSAVEDATATYPE::DATA2));
    CSaveLoad::LoadReq(eSAVEDATATYPE::DATA2);
    EXPECT_EQ(CSaveLoad::GetResult(2), eRESULT::FAILD);
    CSaveLoad::LoadHeaderReq(eSAVEDATATYPE::DATA2);
    EXPECT_EQ(CSaveLoad::GetResult(2), eRESULT::FAILD);
    CSaveLoad::SaveReq(eSAVEDATATYPE::DATA2, false);
    EXPECT_EQ(CSaveLoad::GetResult(2), eRESULT::FAILD);
}

TEST_F(CSaveLoadTest, KindsKeepTheirOwnBuffersAndResults) {
    EXPECT_EQ(CSaveLoad::GetResult(0), eRESULT::NONE);
    // Ids outside the five kinds are answered with NONE or a null buffer rather than by indexing
    // out of range.
    EXPECT_EQ(CSaveLoad::GetResult(7), eRESULT::NONE);
    EXPECT_EQ(CSaveLoad::GetResult(-1), eRESULT::NONE);
    EXPECT_EQ(CSaveLoad::GetLoadBuffer(7), nullptr);

    CSaveLoad::SaveReq(eSAVEDATATYPE::DATA0, false);
    CSaveLoad::LoadReq(eSAVEDATATYPE::DATA0);
    // This failure must stay with DATA1 and leave the buffer of DATA0 alone.
    CSaveLoad::LoadReq(eSAVEDATATYPE::DATA1);  // no file
    EXPECT_EQ(CSaveLoad::GetResult(1), eRESULT::FAILD);
    EXPECT_EQ(Buffer(eSAVEDATATYPE::DATA0), (Bytes{1, 2, 3, 4, 5}));

    // A save over a loaded kind keeps what was loaded.
    m_GamePayload = Bytes{7, 7, 7, 7, 7, 7};
    CSaveLoad::SaveReq(eSAVEDATATYPE::DATA0, false);
    EXPECT_EQ(Buffer(eSAVEDATATYPE::DATA0), (Bytes{1, 2, 3, 4, 5}));

    CSaveLoad::SetResult(0, eRESULT::BROKEN);
    EXPECT_EQ(CSaveLoad::GetResult(0), eRESULT::BROKEN);
    // A result set for an id out of range is dropped, so reading it back still gives NONE.
    CSaveLoad::SetResult(9, eRESULT::BROKEN);
    EXPECT_EQ(CSaveLoad::GetResult(9), eRESULT::NONE);

    // Clearing frees the buffers but not the results: the BROKEN set above is still there.
    CSaveLoad::ClearBuffer();
    EXPECT_EQ(CSaveLoad::GetLoadBuffer(0), nullptr);
    EXPECT_EQ(CSaveLoad::GetResult(0), eRESULT::BROKEN);

    EXPECT_TRUE(CSaveLoad::IsDoneAll());
    EXPECT_FALSE(CSaveLoad::IsNoAccess(0));
}

TEST_F(CSaveLoadTest, HeaderReadOfASlot) {
    // 40 bytes counting up from 1 are longer than the 28-byte header, so a read that goes too far
    // or starts at the wrong place would show.
    Bytes game(40);
    for (std::size_t i = 0; i < game.size(); ++i) {
        game[i] = static_cast<std::uint8_t>(i + 1);
    }
    m_GamePayload = game;
    CSaveLoad::SaveReq(eSAVEDATATYPE::DATA0, false);
    EXPECT_EQ(CSaveLoad::LoadHeaderReq(eSAVEDATATYPE::DATA0), 0);
    EXPECT_EQ(CSaveLoad::GetResult(0), eRESULT::SUCCESS);
    EXPECT_EQ(Buffer(eSAVEDATATYPE::DATA0), Bytes(game.begin(), game.begin() + 28));

    // A short slot shows as a header with zeros where it ends; no length or sum test.
    WriteFile(FileOf(eSAVEDATATYPE::DATA1), Bytes{5, 6, 7});
    CSaveLoad::LoadHeaderReq(eSAVEDATATYPE::DATA1);
    EXPECT_EQ(CSaveLoad::GetResult(1), eRESULT::SUCCESS);
    Bytes expected(28, 0);
    expected[0] = 5;
    expected[1] = 6;
    expected[2] = 7;
    EXPECT_EQ(Buffer(eSAVEDATATYPE::DATA1), expected);

    CSaveLoad::LoadHeaderReq(eSAVEDATATYPE::DATA2);  // no file
    EXPECT_EQ(CSaveLoad::GetResult(2), eRESULT::FAILD);

    CSaveLoad::SaveReq(eSAVEDATATYPE::SYSTEM, false);
    // The system file was just saved, so the failure comes from its kind: it has no header to
    // show, and no buffer is left behind.
    CSaveLoad::LoadHeaderReq(eSAVEDATATYPE::SYSTEM);
    EXPECT_EQ(CSaveLoad::GetResult(3), eRESULT::FAILD);
    EXPECT_EQ(CSaveLoad::GetLoadBuffer(3), nullptr);
}

TEST_F(CSaveLoadTest, FailedSavesReportFaildAndKeepTheOldFile) {
    CSaveLoad::SaveReq(eSAVEDATATYPE::DATA0, false);
    CSaveLoad::LoadReq(eSAVEDATATYPE::DATA0);
    // Without a buffer here, the null check after the failed save would prove nothing. A
    // successful save keeps the loaded buffer, but one whose payload cannot be built drops it.
    ASSERT_NE(CSaveLoad::GetLoadBuffer(0), nullptr);

    // A payload that cannot be built.
    m_GamePayload = std::nullopt;
    CSaveLoad::SaveReq(eSAVEDATATYPE::DATA0, false);
    EXPECT_EQ(CSaveLoad::GetResult(0), eRESULT::FAILD);
    EXPECT_EQ(CSaveLoad::GetLoadBuffer(0), nullptr);

    // A write cut off part-way leaves the previous file whole.
    m_GamePayload = Bytes(64, 0x42);
    // The full file would be 64 + 4 = 68 bytes, so stopping after 10 cuts it inside the payload.
    engine::Files::FailNextWriteAfter(10);
    CSaveLoad::SaveReq(eSAVEDATATYPE::DATA0, false);
    EXPECT_EQ(CSaveLoad::GetResult(0), eRESULT::FAILD);
    CSaveLoad::LoadReq(eSAVEDATATYPE::DATA0);
    EXPECT_EQ(CSaveLoad::GetResult(0), eRESULT::SUCCESS);
    EXPECT_EQ(Buffer(eSAVEDATATYPE::DATA0), (Bytes{1, 2, 3, 4, 5}));

    // A kind outside the five is no request and never a success.
    const auto outside = static_cast<eSAVEDATATYPE>(7);
    // The id is handed back unchanged even for an unknown kind, so callers learn of the problem
    // from the result, not from the id.
    EXPECT_EQ(CSaveLoad::SaveReq(outside, false), 7);
    EXPECT_NE(CSaveLoad::GetResult(7), eRESULT::SUCCESS);
    EXPECT_EQ(CSaveLoad::LoadReq(outside), 7);
    EXPECT_EQ(CSaveLoad::GetLoadBuffer(7), nullptr);
}

TEST_F(CSaveLoadTest, SaveFolderThatCannotBeCreated) {
    fs::create_directories(engine::Paths::DataDir());
    WriteFile(engine::Paths::DataDir() / "userdata", Bytes{1});  // a file where the folder belongs
    CSaveLoad::SaveReq(eSAVEDATATYPE::SYSTEM, false);
    EXPECT_EQ(CSaveLoad::GetResult(3), eRESULT::FAILD);
}

TEST_F(CSaveLoadTest, DeleteRemovesOnlyTheFile) {
    CSaveLoad::SaveReq(eSAVEDATATYPE::DATA2, false);
    CSaveLoad::LoadReq(eSAVEDATATYPE::DATA2);
    CSaveLoad::DeleteFile(eSAVEDATATYPE::DATA2);
    EXPECT_FALSE(fs::exists(FileOf(eSAVEDATATYPE::DATA2)));
    // This is still the result of the load: deleting sets no result and keeps the loaded buffer in
    // memory.
    EXPECT_EQ(CSaveLoad::GetResult(2), eRESULT::SUCCESS);
    EXPECT_NE(CSaveLoad::GetLoadBuffer(2), nullptr);

    CSaveLoad::DeleteFile(eSAVEDATATYPE::DATA2);  // already gone: nothing happens
    CSaveLoad::DeleteFile(static_cast<eSAVEDATATYPE>(12));
    EXPECT_EQ(CSaveLoad::GetResult(2), eRESULT::SUCCESS);
}

TEST_F(CSaveLoadTest, FreeSpaceOfTheCacheFolder) {
    // A cache folder that does not exist yet is not a full disk.
    ASSERT_FALSE(fs::exists(engine::Paths::CacheDir()));
    const std::uint64_t available = CSaveLoad::AvailableStorageMB();
    const std::int64_t mib = engine::Files::FreeSpaceMiB(engine::Paths::CacheDir());
    ASSERT_GE(mib, 1);
    // The two readings are taken at different moments and other programs may use the disk in
    // between, hence the 64 MB of slack.
    EXPECT_NEAR(static_cast<double>(available), static_cast<double>(mib), 64.0);
    EXPECT_TRUE(CSaveLoad::IsSaveFreeSpace());

    // The base class touches no disk: it reports a fixed 2097152 MB (2 * 1024 * 1024), returns -1
    // as the id and calls every result asked for here a success.
    CSaveLoadBase base;
    EXPECT_EQ(base.AvailableStorageMB(), 2097152u);
    EXPECT_EQ(base.SaveReq(eSAVEDATATYPE::DATA0, false), -1);
    EXPECT_EQ(base.GetResult(0), eRESULT::SUCCESS);
}

// A save cut off at any step of its write, by a failure or by a kill in a child process,
// leaves a file that loads on the next start: the previous save, or the new one once it
// was renamed into place; the cut-off temporary file is gone.
TEST_F(CSaveLoadTest, SaveInterruptedAtEveryWriteStepLeavesAWholeFile) {
    using eFault = engine::Files::eFault;
    // The two payloads differ in length as well as content, so the size printed on a mismatch
    // tells which one was loaded.
    const Bytes before(300, 0x11);
    const Bytes after(500, 0x22);
    for (const eSAVEDATATYPE type : {eSAVEDATATYPE::SYSTEM, eSAVEDATATYPE::DATA0, eSAVEDATATYPE::CONTINUE}) {
        const auto index = static_cast<std::int32_t>(type);
        m_SystemPayload = m_GamePayload = before;
        CSaveLoad::SaveReq(type, false);
        ASSERT_EQ(CSaveLoad::GetResult(index), eRESULT::SUCCESS);

        // How many steps one write takes.
        engine::Files::FaultWriteStep(1 << 30, eFault::FAIL);
        CSaveLoad::SaveReq(type, false);
        const std::int64_t steps = engine::Files::WriteStepsCounted();
        engine::Files::FaultWriteStep(0, eFault::FAIL);
        ASSERT_GE(steps, 5);

        for (std::int64_t step = 1; step <= steps; ++step) {
            for (const eFault fault : {eFault::FAIL, eFault::KILL}) {
                SCOPED_TRACE(testing::Message()
                             << "kind " << index << " step " << step << " kill " << (fault == eFault::KILL));
                // Every round first puts the old payload on disk with no fault armed, then
                // switches the source to the new one for the save that is interrupted.
                m_SystemPayload = m_GamePayload = before;
                CSaveLoad::SaveReq(type, false);
                m_SystemPayload = m_GamePayload = after;
                if (fault == eFault::KILL) {
                    // The child inherits the payloads and the folder, so it can die mid-write like
                    // a real process while the test runs on in the parent.
                    const pid_t child = ::fork();
                    ASSERT_GE(child, 0);
                    // The fault is armed in the child only. The child must leave through _exit, or
                    // it would carry on with the test and run the teardown, which removes the
                    // shared folder.
                    if (child == 0) {
                        engine::Files::FaultWriteStep(step, fault);
                        CSaveLoad::SaveReq(type, false);
                        ::_exit(0);
                    }
                    int status = 0;
                    ASSERT_EQ(::waitpid(child, &status, 0), child);
                    ASSERT_TRUE(WIFEXITED(status));
                    // 86 is the status of the injected kill; 0 would mean the save ran to its end
                    // without meeting the fault.
                    EXPECT_EQ(WEXITSTATUS(status), 86) << "the kill was not reached";
                } else {
                    engine::Files::FaultWriteStep(step, fault);
                    CSaveLoad::SaveReq(type, false);
                    // Disarmed at once, so that the restart and the load below run without a
                    // fault.
                    engine::Files::FaultWriteStep(0, eFault::FAIL);
                    EXPECT_EQ(CSaveLoad::GetResult(index), eRESULT::FAILD);
                }

                // The next start on the same folder.
                engine::Engine::Reset();
                engine::Object* object = engine::Object::Create("SaveLoad");
                object->MarkPersistent();
                object->AddComponent<CSaveLoad>();
                engine::Engine::Frame(1.0f / 30.0f);
                EXPECT_FALSE(fs::exists(FileOf(type).string() + ".tmp"));
                CSaveLoad::LoadReq(type);
                ASSERT_EQ(CSaveLoad::GetResult(index), eRESULT::SUCCESS);
                const Bytes loaded = Buffer(type);
                // Only the folder sync, the last step, comes after the rename.
                EXPECT_EQ(loaded, step == steps ? after : before) << loaded.size();
            }
        }
    }
}

// The background save hands its bytes to the writer thread: the result reads NONE until the
// write is in, the file on disk is the old one until the rename, and a quit while the write
// is in flight waits for it, so both files end whole with the new bytes.
TEST_F(CSaveLoadTest, BackgroundSaveIsWholeBeforeAndAfterAQuit) {
    const Bytes before(300, 0x11);
    const Bytes after(70000, 0x22);
    m_SystemPayload = m_GamePayload = before;
    CSaveLoad::SaveReq(eSAVEDATATYPE::SYSTEM, false);
    CSaveLoad::SaveReq(eSAVEDATATYPE::CONTINUE, false);
    m_SystemPayload = m_GamePayload = after;

    // The delay holds the writer back so that the checks below run while both writes are still
    // pending.
    engine::BackgroundWriter::SetDelayForTests(150);
    CSaveLoad::SaveReqBackground(eSAVEDATATYPE::SYSTEM);
    const std::int32_t id = CSaveLoad::SaveReqBackground(eSAVEDATATYPE::CONTINUE);
    EXPECT_EQ(CSaveLoad::GetResult(id), eRESULT::NONE);
    EXPECT_FALSE(CSaveLoad::IsDone(id));
    EXPECT_FALSE(CSaveLoad::IsDoneAll());
    EXPECT_NE(CSaveLoad::PendingWrite(id), 0u);
    // Wrap adds the checksum to the payload, giving the exact bytes expected on disk.
    EXPECT_EQ(ReadFile(FileOf(eSAVEDATATYPE::CONTINUE)), CSaveLoad_PC::Wrap(before));
    // No explicit wait comes before this, so the reset itself must finish both writes.
    engine::Engine::Reset();  // quitting
    engine::BackgroundWriter::SetDelayForTests(0);

    for (const eSAVEDATATYPE type : {eSAVEDATATYPE::SYSTEM, eSAVEDATATYPE::CONTINUE}) {
        EXPECT_EQ(ReadFile(FileOf(type)), CSaveLoad_PC::Wrap(after));
        EXPECT_FALSE(fs::exists(FileOf(type).string() + ".tmp"));
    }
}

// A request made while a background write is in flight waits for it: a later save is the
// file's last word, a load reads the newest bytes, and a failed background write is FAILD.
TEST_F(CSaveLoadTest, RequestsAfterABackgroundSaveSeeItsResult) {
    engine::BackgroundWriter::SetDelayForTests(50);
    m_GamePayload = Bytes(64, 0x33);
    CSaveLoad::SaveReqBackground(eSAVEDATATYPE::DATA1);
    m_GamePayload = Bytes(64, 0x44);
    // Without waiting for the first write, the delayed 0x33 bytes could land after these 0x44
    // bytes and replace them.
    CSaveLoad::SaveReq(eSAVEDATATYPE::DATA1, false);
    CSaveLoad::LoadReq(eSAVEDATATYPE::DATA1);
    EXPECT_EQ(Buffer(eSAVEDATATYPE::DATA1), Bytes(64, 0x44));

    m_GamePayload = Bytes(64, 0x55);
    CSaveLoad::SaveReqBackground(eSAVEDATATYPE::DATA1);
    // Loading straight after the request must give 0x55; reading the file too early would still
    // find 0x44.
    CSaveLoad::LoadReq(eSAVEDATATYPE::DATA1);
    EXPECT_EQ(Buffer(eSAVEDATATYPE::DATA1), Bytes(64, 0x55));
    engine::BackgroundWriter::SetDelayForTests(0);

    // The fault is armed with the delay off and before the request, so it strikes the write on the
    // background thread.
    engine::Files::FailNextWriteAfter(10);
    const std::int32_t id = CSaveLoad::SaveReqBackground(eSAVEDATATYPE::DATA1);
    // The result is settled only after this wait; asked for earlier, it could still be NONE.
    CSaveLoad::WaitWrites();
    EXPECT_TRUE(CSaveLoad::IsDone(id));
    EXPECT_EQ(CSaveLoad::GetResult(id), eRESULT::FAILD);
    CSaveLoad::LoadReq(eSAVEDATATYPE::DATA1);
    EXPECT_EQ(Buffer(eSAVEDATATYPE::DATA1), Bytes(64, 0x55)) << "the old file stays whole";
}
