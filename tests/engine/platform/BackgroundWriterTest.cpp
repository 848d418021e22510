#include "engine/platform/BackgroundWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/platform/Files.h"
#include "support/TempPath.h"

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using engine::BackgroundWriter;
using engine::Files;

namespace {

class BackgroundWriterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_Root = testsupport::TempPath("background-writer");
        fs::remove_all(m_Root);
    }
    void TearDown() override {
        BackgroundWriter::WaitIdle();
        Files::FaultWriteStep(0, Files::eFault::FAIL);
        fs::remove_all(m_Root);
    }
    static Bytes Read(const fs::path& path) {
        Bytes bytes;
        Files::Read(path, bytes);
        return bytes;
    }
    static bool HasTemps(const fs::path& dir) {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(dir, ec))
            if (entry.path().extension() == ".tmp") return true;
        return false;
    }
    fs::path m_Root;
};

// The resume save's shape: two files in one folder, then a key in another folder that may
// say "written" only once the second file is whole on disk. Cut off at any step, by a failure
// or by a kill in a child process, every file is its old or its new self, the files land in
// the batch's order, and the key is never new beside the old second file.
TEST_F(BackgroundWriterTest, BatchInterruptedAtEveryStepKeepsItsOrder) {
    using eFault = Files::eFault;
    const fs::path saves = m_Root / "saves";
    const fs::path config = m_Root / "config";
    const std::vector<fs::path> paths{saves / "a.dat", saves / "b.dat", config / "key.txt"};
    const Bytes before(300, 0x11);
    const std::vector<Bytes> after{Bytes(5000, 0xA1), Bytes(70000, 0xB2), Bytes(4, 0xC3)};
    const auto writeAll = [&](const std::vector<Bytes>& contents) {
        std::vector<Files::AtomicWrite> writes;
        for (std::size_t i = 0; i < paths.size(); ++i)
            writes.push_back(Files::AtomicWrite{paths[i], contents[i], i == 2 ? 1 : -1});
        Files::WriteAtomicBatch(writes);
        return writes;
    };
    const std::vector<Bytes> old(paths.size(), before);
    for (const Files::AtomicWrite& w : writeAll(old))
        ASSERT_TRUE(w.ok);

    Files::FaultWriteStep(1 << 30, eFault::FAIL);
    for (const Files::AtomicWrite& w : writeAll(after))
        ASSERT_TRUE(w.ok);
    const std::int64_t steps = Files::WriteStepsCounted();
    Files::FaultWriteStep(0, eFault::FAIL);
    // Open, write, sync and close of each file, two renames and one folder sync, then the
    // key's rename and its folder's sync.
    EXPECT_EQ(steps, 4 * 3 + 3 + 2);

    for (std::int64_t step = 1; step <= steps; ++step) {
        for (const eFault fault : {eFault::FAIL, eFault::KILL}) {
            SCOPED_TRACE(testing::Message() << "step " << step << " kill " << (fault == eFault::KILL));
            for (const Files::AtomicWrite& w : writeAll(old))
                ASSERT_TRUE(w.ok);
            std::vector<bool> reported(paths.size(), false);
            if (fault == eFault::KILL) {
                const pid_t child = ::fork();
                ASSERT_GE(child, 0);
                if (child == 0) {
                    Files::FaultWriteStep(step, fault);
                    writeAll(after);
                    ::_exit(0);
                }
                int status = 0;
                ASSERT_EQ(::waitpid(child, &status, 0), child);
                ASSERT_TRUE(WIFEXITED(status));
                EXPECT_EQ(WEXITSTATUS(status), 86) << "the kill was not reached";
                Files::RemoveStaleTemps(saves);
                Files::RemoveStaleTemps(config);
            } else {
                Files::FaultWriteStep(step, fault);
                const std::vector<Files::AtomicWrite> writes = writeAll(after);
                Files::FaultWriteStep(0, eFault::FAIL);
                for (std::size_t i = 0; i < paths.size(); ++i)
                    reported[i] = writes[i].ok;
                EXPECT_FALSE(HasTemps(saves) || HasTemps(config))
                    << "a failed write leaves no temporary file";
            }
            std::vector<bool> isNew(paths.size(), false);
            for (std::size_t i = 0; i < paths.size(); ++i) {
                const Bytes bytes = Read(paths[i]);
                ASSERT_TRUE(bytes == before || bytes == after[i]) << "file " << i << " is torn";
                isNew[i] = bytes == after[i];
                EXPECT_TRUE(!reported[i] || isNew[i]) << "file " << i << " reported written";
            }
            // A kill stops the batch where it is; a failed write leaves the others to go on.
            EXPECT_TRUE(fault == eFault::FAIL || !isNew[1] || isNew[0]) << "the files land in order";
            EXPECT_TRUE(!isNew[2] || (isNew[1] && (fault == eFault::KILL || reported[1])))
                << "the key is new only beside a second file that is whole on disk";
        }
    }
}

// Writes handed over during a batch go together; one that comes after a write that failed
// fails without touching its file, and waiting for the writer inside a batch does not hang.
TEST_F(BackgroundWriterTest, BatchKeepsDependentWritesBehindAFailure) {
    const fs::path blocked = m_Root / "blocked.dat";
    const fs::path dependent = m_Root / "dependent.dat";
    const fs::path free = m_Root / "free.dat";
    ASSERT_TRUE(Files::WriteAtomic(dependent, Bytes{1}));
    fs::create_directories(blocked / "in-the-way");  // a folder where the file belongs

    BackgroundWriter::Ticket first = 0;
    BackgroundWriter::Ticket second = 0;
    BackgroundWriter::Ticket third = 0;
    {
        const BackgroundWriter::Batch batch;
        first = BackgroundWriter::Submit(blocked, Bytes{2});
        second = BackgroundWriter::Submit(dependent, Bytes{3}, first);
        third = BackgroundWriter::Submit(free, Bytes{4});
        BackgroundWriter::WaitIdle();
        EXPECT_TRUE(BackgroundWriter::IsIdle());
    }
    EXPECT_EQ(BackgroundWriter::TakeOutcome(first), std::optional<bool>(false));
    EXPECT_EQ(BackgroundWriter::TakeOutcome(second), std::optional<bool>(false));
    EXPECT_EQ(BackgroundWriter::TakeOutcome(third), std::optional<bool>(true));
    EXPECT_EQ(Read(dependent), Bytes{1});
    EXPECT_EQ(Read(free), Bytes{4});
    EXPECT_FALSE(HasTemps(m_Root));

    // The same file twice in a row: both writes run, the later one is the file's last word.
    BackgroundWriter::Ticket again = 0;
    {
        const BackgroundWriter::Batch batch;
        BackgroundWriter::Submit(free, Bytes{5});
        again = BackgroundWriter::Submit(free, Bytes{6});
    }
    BackgroundWriter::WaitIdle();
    EXPECT_EQ(BackgroundWriter::TakeOutcome(again), std::optional<bool>(true));
    EXPECT_EQ(Read(free), Bytes{6});
}

}  // namespace
