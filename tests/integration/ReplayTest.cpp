// A run repeats from its seed and its input: the same script gives byte-identical save files
// and the same UI listing, run after run and on the headless and the offscreen back ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/MenuPath.h"
#include "support/RunGame.h"
#include "support/TempPath.h"

namespace fs = std::filesystem;
using testsupport::RunResult;

namespace {

// Finds a script that reaches play, adds some building input to it, then plays it in three runs,
// each in its own folder under m_Root, and compares what they leave. Play gives every launch the
// same seed, the search for the script included, so the taps found while probing meet the same
// screens again. SaveBytes and UiLines then reduce a run to the parts that must match.
class Replay : public ::testing::Test {
  protected:
    void SetUp() override { m_Root = testsupport::TempPath("replay"); }
    void TearDown() override { fs::remove_all(m_Root); }

    // One run from a fresh folder named run; the UI listing goes to stdout alone.
    RunResult Play(const std::string& run, int frames, const std::string& script, const std::string& extra,
                   const std::string& env = {}) {
        const fs::path dir = m_Root / run;
        // A reused name such as probe must not start from the saves of its previous launch.
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::string args = "--frames " + std::to_string(frames) + " --seed 7 --data-dir " + dir.string();
        if (!extra.empty()) args += " " + extra;
        if (!script.empty()) {
            std::ofstream(dir / "input.txt") << script;
            args += " --input " + (dir / "input.txt").string();
        }
        return testsupport::RunGame(args, false, env);
    }
    // A missing file reads as empty, so two missing files would compare equal; the test therefore
    // first checks that run a wrote something.
    std::vector<char> SaveBytes(const std::string& run, const char* name) const {
        std::ifstream in(m_Root / run / "data" / "userdata" / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // UI listing lines alone: the log may carry times and addresses.
    static std::string UiLines(const std::string& out) {
        std::string lines;
        std::size_t at = 0;
        while (at < out.size()) {
            const std::size_t end = out.find('\n', at);
            const std::string line = out.substr(at, end == std::string::npos ? std::string::npos : end - at);
            if (!line.empty() && line.front() == '{') lines += line + "\n";
            // A last line without a newline has been taken by now. Going on would add 1 to npos,
            // wrap to 0 and read the text from the start again without end.
            if (end == std::string::npos) break;
            at = end + 1;
        }
        return lines;
    }

    fs::path m_Root;
};

TEST_F(Replay, SameSeedAndInputGiveTheSameSavesAndScreen) {
    const testsupport::PlayFn probe = [this](int frames, const std::string& script,
                                             const std::string& extra) {
        return Play("probe", frames, script, "--headless " + extra);
    };
    testsupport::MenuPath path = testsupport::NewGamePath(probe);
    ASSERT_FALSE(path.script.empty()) << path.error;
    path = testsupport::PlayThenBackground(probe, path, 400);
    ASSERT_FALSE(path.script.empty()) << path.error;
    // Build on the map between the mission and the background: drags and taps over the field.
    const int from = path.lastTap - 200;
    path.script += std::to_string(from) + " down 300 900\n";
    // Ten steps of 30 pixels, from x 330 to 600, so the finger lifts exactly where the last move
    // left it.
    for (int i = 1; i <= 10; ++i)
        path.script += std::to_string(from + i) + " move " + std::to_string(300 + 30 * i) + " 900\n";
    path.script += std::to_string(from + 11) + " up 600 900\n";
    path.script += std::to_string(from + 40) + " tap 700 1200\n";
    path.script += std::to_string(from + 60) + " wheel 1\n";

    const int frames = path.lastTap + 40;
    // The last frame played, since frames count from 0; the listing shows the state after all the
    // input.
    const std::string tree = " --ui-tree " + std::to_string(frames - 1);
    struct Run {
        const char* name;
        std::string extra;
        std::string env;
    };
    // Runs a and b are the same command and show that a run repeats; c changes only the back end,
    // drawing to an offscreen window with dummy sound.
    const Run runs[] = {{"a", "--headless" + tree, ""},
                        {"b", "--headless" + tree, ""},
                        {"c", "--size 1080x1920" + tree, "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy"}};
    std::vector<std::string> screens;
    for (const Run& run : runs) {
        const RunResult r = Play(run.name, frames, path.script, run.extra, run.env);
        ASSERT_EQ(r.code, 0) << run.name << "\n" << r.out;
        screens.push_back(UiLines(r.out));
        ASSERT_FALSE(screens.back().empty()) << run.name;
    }
    for (const char* file : {"System.dat", "Continue.dat"}) {
        const std::vector<char> first = SaveBytes("a", file);
        ASSERT_FALSE(first.empty()) << file;
        for (const char* other : {"b", "c"})
            EXPECT_TRUE(SaveBytes(other, file) == first) << file << " differs in run " << other;
    }
    // Both are held against run a, so a difference in the second check alone points to the back
    // end.
    EXPECT_EQ(screens[1], screens[0]);
    EXPECT_EQ(screens[2], screens[0]);
}

}  // namespace
