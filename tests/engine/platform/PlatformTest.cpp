/*
 * Checks the folder layout, atomic file writes, saved preferences and the filter on opened
 * addresses, all under a temporary root. Failures are forced through hooks: Files can be told to
 * break its next write, and Url takes a launcher that records instead of opening. After a forced
 * failure the tests read the file again, to show that the old content is still there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Url.h"
#include "support/TempPath.h"

using namespace engine;

namespace {

class PlatformTest : public ::testing::Test {
  protected:
    // Prefs reload only after the root is set, so that they read this test's folder and not values
    // held from another.
    void SetUp() override {
        dir = testsupport::TempPath("platform");
        std::filesystem::remove_all(dir);
        Paths::SetRoot(dir);
        Prefs::Reload();
    }
    void TearDown() override {
        Paths::SetRoot({});
        Prefs::Reload();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
};

TEST_F(PlatformTest, DataDirPutsAllFoldersUnderRoot) {
    EXPECT_EQ(Paths::DataDir(), dir / "data");
    EXPECT_EQ(Paths::CacheDir(), dir / "cache");
    EXPECT_EQ(Paths::ConfigDir(), dir / "config");
}

TEST_F(PlatformTest, AtomicWriteKeepsOldFileWhenItFailsPartWay) {
    const auto path = dir / "data" / "file.bin";
    const std::vector<std::uint8_t> oldBytes{1, 2, 3, 4};
    ASSERT_TRUE(Files::WriteAtomic(path, oldBytes));
    // Breaks one write only, after 2 of the 6 new bytes; the later write of the same bytes
    // succeeds with nothing to reset.
    Files::FailNextWriteAfter(2);
    const std::vector<std::uint8_t> newBytes{9, 9, 9, 9, 9, 9};
    EXPECT_FALSE(Files::WriteAtomic(path, newBytes));
    std::vector<std::uint8_t> read;
    ASSERT_TRUE(Files::Read(path, read));
    EXPECT_EQ(read, oldBytes);
    EXPECT_FALSE(Files::Exists(dir / "data" / "file.bin.tmp")) << "no temporary file is left behind";
    EXPECT_TRUE(Files::WriteAtomic(path, newBytes));
    ASSERT_TRUE(Files::Read(path, read));
    EXPECT_EQ(read, newBytes);
}

TEST_F(PlatformTest, ReadDeleteAndFreeSpace) {
    // Starts non-empty to show that a failed read clears the vector.
    std::vector<std::uint8_t> read{7};
    EXPECT_FALSE(Files::Read(dir / "missing", read));
    EXPECT_TRUE(read.empty());
    EXPECT_TRUE(Files::Delete(dir / "missing")) << "nothing there is what was asked";
    ASSERT_TRUE(Files::CreateDirectories(dir / "cache"));
    EXPECT_GE(Files::FreeSpaceMiB(dir / "cache"), 0);
    // -1 means the space could not be found out, which keeps it apart from 0 for a full disk.
    EXPECT_EQ(Files::FreeSpaceMiB(dir / "no" / "such" / "folder"), -1);
}

TEST_F(PlatformTest, PrefsPersistAndSurviveAFailedWrite) {
    EXPECT_EQ(Prefs::GetInt("CONTINUE_DATA", -5), -5);
    ASSERT_TRUE(Prefs::SetInt("CONTINUE_DATA", 1));
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("CONTINUE_DATA"), 1);

    Files::FailNextWriteAfter(3);
    EXPECT_FALSE(Prefs::SetInt("CONTINUE_DATA", 0));
    // Without the reload the check could be answered from memory; this way the value comes from
    // the file.
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("CONTINUE_DATA"), 1) << "the file keeps its old content";
    // The forced failure was used up by the write above, so this refusal comes from the space in
    // the key.
    EXPECT_FALSE(Prefs::SetInt("BAD KEY", 1)) << "a key must read back from the file";
}

TEST_F(PlatformTest, OnlyWebAddressesAreOpened) {
    std::vector<std::string> launched;
    // The launcher holds a reference to the local vector, so it must be taken out again before the
    // test returns.
    Url::SetLauncherForTests([&](const std::string& u) {
        launched.push_back(u);
        return true;
    });
    struct Case {
        const char* url;
        bool opens;
    };
    const Case cases[] = {
        {"https://example.com/page?a=1&b=2", true},
        {"HTTP://example.com", true},
        {"http://", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=x", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--flag", false},
        {"", false},
    };
    LogCapture log;
    for (const Case& c : cases)
        EXPECT_EQ(Url::Open(c.url), c.opens) << c.url;
    // Accepted addresses arrive unchanged and in order, with the capital scheme kept as written,
    // and no refused one reaches the launcher.
    EXPECT_EQ(launched, (std::vector<std::string>{"https://example.com/page?a=1&b=2", "HTTP://example.com"}));
    EXPECT_TRUE(log.Contains("file:///etc/passwd"));
    Url::SetLauncherForTests(nullptr);
}

}  // namespace
