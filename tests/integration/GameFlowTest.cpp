// The real game, headless: boot, the system file, a game started by a tap, background writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/RunGame.h"
#include "support/TempPath.h"

namespace {

namespace fs = std::filesystem;

using testsupport::RunResult;

class GameFlow : public ::testing::Test {
  protected:
    void SetUp() override {
        m_Dir = testsupport::TempPath("flow");
        fs::remove_all(m_Dir);
        fs::create_directories(m_Dir);
    }

    RunResult Play(int frames, const std::string& script = {}) {
        std::string args = "--headless --frames " + std::to_string(frames) + " --data-dir " + m_Dir.string();
        if (!script.empty()) {
            std::ofstream(m_Dir / "input.txt") << script;
            args += " --input " + (m_Dir / "input.txt").string();
        }
        return testsupport::RunGame(args);
    }

    fs::path Save(const char* name) const { return m_Dir / "data" / "userdata" / name; }
    void WriteSystem(const std::string& bytes) {
        fs::create_directories(Save("System.dat").parent_path());
        std::ofstream(Save("System.dat"), std::ios::binary) << bytes;
    }
    std::string Prefs() const {
        std::ifstream in(m_Dir / "config" / "prefs.txt");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path m_Dir;
};

constexpr const char* kBroken = "システムデータが破損しています、\nシステムデータを削除します。";

TEST_F(GameFlow, BootReachesTheMenu) {
    const RunResult r = Play(30);
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("game status MENU"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("game status GAME"), std::string::npos);
    EXPECT_FALSE(fs::exists(Save("Continue.dat"))) << "closing in the menu writes no resume save";
}

TEST_F(GameFlow, BrokenSystemFileIsReportedAndDeleted) {
    WriteSystem(std::string(40, 'x'));  // its last four bytes are no checksum of the rest
    const RunResult r = Play(30);
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find(kBroken), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("game status MENU"), std::string::npos);
    EXPECT_FALSE(fs::exists(Save("System.dat")));
}

TEST_F(GameFlow, ShortSystemFileIsKeptWithoutAMessage) {
    WriteSystem("12345");
    const RunResult r = Play(30);
    EXPECT_EQ(r.out.find(kBroken), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("game status MENU"), std::string::npos);
    EXPECT_TRUE(fs::exists(Save("System.dat")));
}

TEST_F(GameFlow, TapStartsAGameAndBackgroundWritesTheResumeSave) {
    // The stand-in menu's button fills the middle of the 1080 x 1920 screen.
    const RunResult r = Play(200, "30 tap 540 960\n150 background\n");
    EXPECT_EQ(r.code, 0) << r.out;
    std::size_t at = 0;
    for (const char* line : {"game status GAME", "scene mode LOAD", "scene mode INIT", "scene mode GAMESTART",
                             "scene mode SERVICE"}) {
        at = r.out.find(line, at);
        ASSERT_NE(at, std::string::npos) << line << " in\n" << r.out;
    }
    EXPECT_TRUE(fs::exists(Save("System.dat")));
    EXPECT_TRUE(fs::exists(Save("Continue.dat")));
    EXPECT_NE(Prefs().find("CONTINUE_DATA=1"), std::string::npos) << Prefs();
}

TEST_F(GameFlow, TapOutsideTheButtonStaysInTheMenu) {
    const RunResult r = Play(80, "30 tap 540 200\n");
    EXPECT_EQ(r.out.find("game status GAME"), std::string::npos) << r.out;
}

}  // namespace
