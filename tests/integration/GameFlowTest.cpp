// The real game, headless: boot, the system file, a game started by a tap, background writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/MenuPath.h"
#include "support/RunGame.h"
#include "support/TempPath.h"
#include "support/UiTree.h"

namespace {

namespace fs = std::filesystem;

using testsupport::RunResult;

// Each test plays the game one or more times through a command line and judges it by its exit
// code, its printed output and the files left under m_Dir. Only those files carry over from one
// run to the next, so a test decides what a run starts from by calling Fresh or WriteSystem before
// Play.
class GameFlow : public ::testing::Test {
  protected:
    void SetUp() override {
        m_Dir = testsupport::TempPath("flow");
        Fresh();
    }
    // A new player: no saves, no preferences.
    void Fresh() {
        fs::remove_all(m_Dir);
        fs::create_directories(m_Dir);
    }

    // Keeps whatever saves are already in m_Dir, so a file planted by WriteSystem is there at
    // boot. The script is written on every call because Fresh deletes it with the rest of the
    // folder.
    RunResult Play(int frames, const std::string& script = {}, const std::string& extra = {}) {
        std::string args = "--headless --frames " + std::to_string(frames) + " --data-dir " + m_Dir.string();
        if (!extra.empty()) args += " " + extra;
        if (!script.empty()) {
            std::ofstream(m_Dir / "input.txt") << script;
            args += " --input " + (m_Dir / "input.txt").string();
        }
        return testsupport::RunGame(args);
    }

    fs::path Save(const char* name) const { return m_Dir / "data" / "userdata" / name; }
    void WriteSystem(const std::string& bytes) {
        // A stream does not create folders, and after Fresh there are none below m_Dir.
        fs::create_directories(Save("System.dat").parent_path());
        std::ofstream(Save("System.dat"), std::ios::binary) << bytes;
    }
    // Gives an empty string when the file does not exist, so a search in it simply finds nothing.
    std::string Prefs() const {
        std::ifstream in(m_Dir / "config" / "prefs.txt");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // The path helpers may play many times; wiping first makes each run start as a new player. The
    // function holds this, so it must not outlive the test.
    testsupport::PlayFn Player() {
        return [this](int frames, const std::string& script, const std::string& extra) {
            Fresh();
            return Play(frames, script, extra);
        };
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
    const RunResult shown = Play(31, "", "--ui-tree 30");
    const auto tree = testsupport::ParseUiTree(shown.out);
    ASSERT_NE(testsupport::FindByText(tree, kBroken), nullptr) << shown.out;
    const testsupport::UiItem* ok = testsupport::FindByPath(tree, "/Button_Ok");
    ASSERT_NE(ok, nullptr) << shown.out;
    // A healthy boot prints this line within 30 frames, as BootReachesTheMenu checks, so its
    // absence after 31 means the message holds the boot.
    EXPECT_EQ(shown.out.find("game status MENU"), std::string::npos) << "boot waits for the player";

    // Planted again so the second run starts from the same broken file, whatever the first did to
    // it. The tap at frame 40 comes after frame 30, where the button was seen.
    WriteSystem(std::string(40, 'x'));
    const RunResult r =
        Play(90, "40 tap " + std::to_string(ok->CenterX()) + " " + std::to_string(ok->CenterY()));
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("game status MENU"), std::string::npos) << r.out;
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
    const auto path = testsupport::PlayThenBackground(Player(), testsupport::NewGamePath(Player()));
    ASSERT_FALSE(path.script.empty()) << path.error;
    // Finding the path already played games in this folder; their leftover saves would satisfy the
    // file checks below.
    Fresh();
    const RunResult r = Play(path.lastTap + 40, path.script);
    EXPECT_EQ(r.code, 0) << r.out;
    std::size_t at = 0;
    for (const char* line : {"game status GAME", "scene mode LOAD", "scene mode INIT", "scene mode GAMESTART",
                             "scene mode SERVICE"}) {
        // Searching on from the last match makes the order count, not just the presence of each
        // line.
        at = r.out.find(line, at);
        ASSERT_NE(at, std::string::npos) << line << " in\n" << r.out;
    }
    EXPECT_TRUE(fs::exists(Save("System.dat")));
    EXPECT_TRUE(fs::exists(Save("Continue.dat")));
    EXPECT_NE(Prefs().find("CONTINUE_DATA=1"), std::string::npos) << Prefs();
}

TEST_F(GameFlow, TapOutsideTheButtonStaysInTheMenu) {
    // The title is passed first, then 80 frames follow the stray tap, time for a wrongly started
    // game to show in the output.
    const RunResult r = Play(
        testsupport::MENU_READY_FRAME + 80,
        testsupport::PassTitleTaps() + std::to_string(testsupport::MENU_READY_FRAME) + " tap 540 1490\n");
    EXPECT_EQ(r.out.find("game status GAME"), std::string::npos) << r.out;
}

}  // namespace
