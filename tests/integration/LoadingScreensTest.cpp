// The screens between the player's actions, frame by frame: the boot and the start of a game
// must never show an empty screen or the map before its fade-in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/PngCodec.h"
#include "support/MenuPath.h"
#include "support/RunGame.h"
#include "support/TempPath.h"

namespace {

namespace fs = std::filesystem;

struct Shot {
    int w = 0;
    int h = 0;
    std::vector<std::uint8_t> px;
    const std::uint8_t* At(int x, int y) const { return &px[(static_cast<std::size_t>(y) * w + x) * 4]; }
    // One colour from edge to edge: nothing drawn but the clear colour.
    bool Flat() const {
        for (std::size_t i = 4; i < px.size(); i += 4)
            for (int c = 0; c < 3; ++c)
                if (px[i + c] != px[c]) return false;
        return true;
    }
};

// Runs the real program offscreen at 540 x 960 and keeps frames first..last.
std::vector<Shot> Frames(const fs::path& dir, int first, int last, const std::string& extra = {}) {
    std::string args = "--size 540x960 --seed 7 --data-dir " + (dir / "data").string() + " --frames " +
                       std::to_string(last + 2) + " " + extra;
    for (int f = first; f <= last; ++f)
        args +=
            " --screenshot " + std::to_string(f) + " " + (dir / ("f" + std::to_string(f) + ".png")).string();
    const testsupport::RunResult run =
        testsupport::RunGame(args, true, "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy");
    EXPECT_EQ(run.code, 0) << run.out;
    std::vector<Shot> shots;
    for (int f = first; f <= last; ++f) {
        std::ifstream in(dir / ("f" + std::to_string(f) + ".png"), std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                              std::istreambuf_iterator<char>());
        Shot s;
        EXPECT_TRUE(engine::PngCodec::Decode(bytes, s.w, s.h, s.px)) << "frame " << f;
        shots.push_back(std::move(s));
    }
    return shots;
}

class LoadingScreens : public ::testing::Test {
  protected:
    void SetUp() override {
        m_Dir = testsupport::TempPath("loading");
        fs::remove_all(m_Dir);
        fs::create_directories(m_Dir);
    }
    fs::path m_Dir;
};

TEST_F(LoadingScreens, BootGoesFromTheLoadingScreenToTheTitleWithoutABlankGap) {
    // Frame 0 comes before the screen layer exists. From frame 1 on the loading screen shows
    // until the menu takes over; the first logo rises out of black, so a frame or two of black
    // at its start is its fade, but never a longer empty pause.
    const std::vector<Shot> shots = Frames(m_Dir, 1, 40);
    int run = 0;
    int longest = 0;
    for (std::size_t i = 0; i < shots.size(); ++i) {
        ASSERT_FALSE(shots[i].px.empty()) << "frame " << i + 1;
        run = shots[i].Flat() ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    EXPECT_LE(longest, 3) << "frames of an empty screen in a row";
}

TEST_F(LoadingScreens, MapNeverShowsLitBeforeItsFadeIn) {
    // The menu path is found headless at the size the pictures are taken at.
    const testsupport::PlayFn play = [this](int frames, const std::string& script, const std::string& extra) {
        fs::remove_all(m_Dir / "data");
        std::ofstream(m_Dir / "input.txt") << script;
        return testsupport::RunGame("--headless --size 540x960 --seed 7 --data-dir " +
                                    (m_Dir / "data").string() + " --frames " + std::to_string(frames) +
                                    " --input " + (m_Dir / "input.txt").string() + " " + extra);
    };
    const testsupport::MenuPath path = testsupport::NewGamePath(play, 0, "--size 540x960", 0.5f);
    ASSERT_FALSE(path.script.empty()) << path.error;
    fs::remove_all(m_Dir / "data");
    std::ofstream(m_Dir / "input.txt") << path.script;
    const int first = path.lastTap + 1;
    const std::vector<Shot> shots =
        Frames(m_Dir, first, first + 60, "--input " + (m_Dir / "input.txt").string());
    // The sky in the top corner is the map's brightest part; the menu and the loading screen
    // are far darker. Until the fade-in has started from black, it must not show.
    bool sawBlack = false;
    for (std::size_t i = 0; i < shots.size() && !sawBlack; ++i) {
        ASSERT_FALSE(shots[i].px.empty());
        const std::uint8_t* p = shots[i].At(10, 10);
        sawBlack = p[0] < 16 && p[1] < 16 && p[2] < 16;
        EXPECT_TRUE(sawBlack || (p[0] < 160 && p[1] < 160 && p[2] < 160))
            << "frame " << i + first << " shows the lit map: " << int(p[0]) << "," << int(p[1]) << ","
            << int(p[2]);
    }
    EXPECT_TRUE(sawBlack) << "the game fades in from black";
}

}  // namespace
