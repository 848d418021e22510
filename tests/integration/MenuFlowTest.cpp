// The out-game menu played headless as a player would: through the logos and the title to a
// new game, to the background, and back in through the resume offer; and the title, the top
// page and map select as they are drawn at the two screen sizes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/PngCodec.h"
#include "support/MenuPath.h"
#include "support/RunGame.h"
#include "support/TempPath.h"
#include "support/UiTree.h"

namespace {

namespace fs = std::filesystem;
using testsupport::RunResult;

// Drives the game as a program of its own, with a text script as the finger, and judges each run
// from outside: by its printed log and UI listing, its exit code, and the saves, preferences and
// pictures it leaves on disk. MenuFlow keeps one data folder across its launches, so that a second
// launch finds what the first one saved. MenuScreens wipes its folder before every launch and
// compares single pixels, with positions written for a screen 1080 wide and scaled to the size
// under test.
constexpr const char* kResumeQuestion = "前回の続きから遊びますか？";

class MenuFlow : public ::testing::Test {
  protected:
    void SetUp() override {
        m_Dir = testsupport::TempPath("menu");
        Fresh();
    }
    void TearDown() override { fs::remove_all(m_Dir); }
    void Fresh() {
        fs::remove_all(m_Dir);
        fs::create_directories(m_Dir);
    }
    // Leaves the data folder as it is and only replaces input.txt, so saves and preferences carry
    // over from one call to the next. A caller that needs a first launch has to call Fresh before
    // it.
    RunResult Play(int frames, const std::string& script, const std::string& extra = {}) {
        std::ofstream(m_Dir / "input.txt") << script;
        return testsupport::RunGame("--headless --frames " + std::to_string(frames) + " --data-dir " +
                                    m_Dir.string() + " --input " + (m_Dir / "input.txt").string() + " " +
                                    extra);
    }
    // Wraps Play for the path helpers, which launch the game repeatedly to find their taps. Each
    // such launch starts from an empty folder, so a resume save left by one cannot change the menu
    // seen by the next. The returned function holds this fixture's pointer and must not outlive
    // the test.
    testsupport::PlayFn Player() {
        return [this](int frames, const std::string& script, const std::string& extra) {
            Fresh();
            return Play(frames, script, extra);
        };
    }
    // A file that is missing or cannot be opened gives an empty vector, not an error, so callers
    // check the size before trusting the bytes.
    std::vector<std::uint8_t> File(const char* name) const {
        std::ifstream in(m_Dir / "data" / "userdata" / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::string Prefs() const {
        std::ifstream in(m_Dir / "config" / "prefs.txt");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The game id stored in a game save's header (after the key code and the version).
    static std::uint32_t GameId(const std::vector<std::uint8_t>& save) {
        // The id ends at byte 11, so a shorter or absent save would be read past its end; it gives
        // 0 instead.
        if (save.size() < 12) return 0;
        // Little-endian, lowest byte first: bytes 8 to 11 holding 1, 2, 0, 0 give 1 + 2 * 256 =
        // 513.
        return static_cast<std::uint32_t>(save[8] | save[9] << 8 | save[10] << 16 | save[11] << 24);
    }

    fs::path m_Dir;
};

TEST_F(MenuFlow, NewGameFromMapSelectThenBackgroundThenResumeTheSameGame) {
    const auto path = testsupport::PlayThenBackground(Player(), testsupport::NewGamePath(Player()), 240);
    ASSERT_FALSE(path.script.empty()) << path.error;
    // The path search has left its own saves and preferences behind. They go now, and not again in
    // this test, because the later launches depend on what this first one writes.
    Fresh();
    const RunResult first = Play(path.lastTap + 10, path.script);
    ASSERT_NE(first.out.find("scene mode SERVICE"), std::string::npos) << first.out;
    const std::vector<std::uint8_t> resume = File("Continue.dat");
    ASSERT_GT(resume.size(), 28u);
    ASSERT_NE(Prefs().find("CONTINUE_DATA=1"), std::string::npos) << Prefs();

    // Launch again: past the logos and the title the menu offers to resume.
    const int ask = testsupport::MENU_READY_FRAME;
    // Frames count from 0, so a listing at frame ask needs ask + 1 frames in all.
    const RunResult offer = Play(ask + 1, testsupport::PassTitleTaps(), "--ui-tree " + std::to_string(ask));
    const auto tree = testsupport::ParseUiTree(offer.out);
    ASSERT_NE(testsupport::FindByText(tree, kResumeQuestion), nullptr) << offer.out;
    const testsupport::UiItem* accept = testsupport::FindByPath(tree, "Normal/Button_Yes");
    ASSERT_NE(accept, nullptr);
    EXPECT_EQ(offer.out.find("game status GAME"), std::string::npos) << "it waits for the answer";
    // The offer above was only looked at: the run ended in the menu and left the key set.
    ASSERT_NE(Prefs().find("CONTINUE_DATA=1"), std::string::npos) << Prefs();

    // The answer is tapped at ask + 1, and the trip to the background comes 189 frames later,
    // leaving the load time to reach service before the run ends at ask + 200.
    const RunResult second =
        Play(ask + 200, testsupport::PassTitleTaps() + testsupport::TapAt(ask + 1, *accept) +
                            std::to_string(ask + 190) + " background\n");
    // Each search starts where the last line was found, so the three must appear in this order,
    // not merely somewhere in the log.
    std::size_t at = 0;
    for (const char* line : {"game status GAME", "scene mode LOAD", "scene mode SERVICE"}) {
        at = second.out.find(line, at);
        ASSERT_NE(at, std::string::npos) << line << " in\n" << second.out;
    }
    EXPECT_EQ(second.out.find("scene mode GAMESTART"), std::string::npos)
        << "a loaded game does not start anew";
    EXPECT_EQ(GameId(File("Continue.dat")), GameId(resume)) << "the same game goes on";
}

TEST(MenuScreens, TitleTopPageAndMapSelectAtBothSizes) {
    const fs::path dir = testsupport::TempPath("shots");
    // Empties the folder first, so pictures from one launch must be read before the next one
    // starts.
    const auto run = [&](const std::string& script, const std::string& extra) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(dir / "input.txt") << script;
        return testsupport::RunGame("--data-dir " + (dir / "data").string() + " --input " +
                                        (dir / "input.txt").string() + " " + extra,
                                    true, "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy");
    };
    // Fails on a missing or undecodable picture and on a wrong size: width 540 must come with
    // height 960, and 1080 with 1920. The pixel reads below rely on this, as they check no bounds
    // themselves.
    const auto picture = [&](const char* name, const int width, std::vector<std::uint8_t>& px) {
        std::ifstream in(dir / name, std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                              std::istreambuf_iterator<char>());
        int w = 0, h = 0;
        return engine::PngCodec::Decode(bytes, w, h, px) && w == width && h == width * 16 / 9;
    };
    // Where the map button stands, read from the layout at the reference size.
    const int top = testsupport::MENU_READY_FRAME;
    const auto tree = testsupport::ParseUiTree(
        run(testsupport::PassTitleTaps(),
            "--headless --frames " + std::to_string(top + 1) + " --ui-tree " + std::to_string(top))
            .out);
    const testsupport::UiItem* mapButton = testsupport::FindByPath(tree, "MenuTop/Button_Map");
    ASSERT_NE(mapButton, nullptr);
    // The colour tests are loose ranges rather than exact values, so shading and smoothed edges at
    // either size do not upset them. A pixel of 230, 140, 40 counts as orange; with green at 200
    // it does not.
    const auto orange = [](const std::uint8_t* p) {
        return p[0] > 200 && p[1] > 100 && p[1] < 180 && p[2] < 90;
    };
    const auto navy = [](const std::uint8_t* p) { return p[2] > p[0] + 40 && p[0] < 70; };
    const auto paper = [](const std::uint8_t* p) { return p[0] > 220 && p[1] > 210 && p[2] > 180; };
    for (const int width : {540, 1080}) {
        SCOPED_TRACE(width);
        const float s = static_cast<float>(width) / 1080.0f;
        const std::string size = " --size " + std::to_string(width) + "x" + std::to_string(width * 16 / 9);
        // A tap every six frames from frame 4, stopping short of the limit: taps(100) ends at
        // frame 94 and taps(200) at 196.
        const auto taps = [s](const int until) {
            std::string script;
            for (int f = 4; f < until; f += 6)
                script += std::to_string(f) + " tap " + std::to_string(540 * s) + " " +
                          std::to_string(80 * s) + "\n";
            return script;
        };
        // Turns a reference position into the pixel's first byte, at four bytes a pixel. At width
        // 540 the point 540, 360 becomes 270, 180, which is byte (180 * 540 + 270) * 4 = 389880.
        // The pointer is good only as long as the vector is.
        const auto at = [s, width](const std::vector<std::uint8_t>& px, const float rx, const float ry) {
            const auto x = static_cast<std::size_t>(rx * s), y = static_cast<std::size_t>(ry * s);
            return &px[(y * static_cast<std::size_t>(width) + x) * 4];
        };
        // The title waits for a tap: taps that end with the logos leave it standing.
        ASSERT_EQ(
            run(taps(100), "--frames 251" + size + " --screenshot 250 " + (dir / "title.png").string()).code,
            0);
        std::vector<std::uint8_t> title;
        ASSERT_TRUE(picture("title.png", width, title));
        EXPECT_TRUE(navy(at(title, 540, 360))) << "the name board";
        EXPECT_TRUE(orange(at(title, 540, 560))) << "its livery stripe";
        // One launch serves both pictures: the top page is taken at frame top, the map button is
        // tapped one frame later, and map select is taken at top + 60. The button's centre comes
        // from the reference layout, hence the scaling.
        const std::string script = taps(200) + std::to_string(top + 1) + " tap " +
                                   std::to_string(mapButton->CenterX() * s) + " " +
                                   std::to_string(mapButton->CenterY() * s) + "\n";
        ASSERT_EQ(run(script, "--frames " + std::to_string(top + 61) + size + " --screenshot " +
                                  std::to_string(top) + " " + (dir / "top.png").string() + " --screenshot " +
                                  std::to_string(top + 60) + " " + (dir / "map.png").string())
                      .code,
                  0);
        std::vector<std::uint8_t> topPage, mapPage;
        ASSERT_TRUE(picture("top.png", width, topPage));
        ASSERT_TRUE(picture("map.png", width, mapPage));
        EXPECT_TRUE(orange(at(topPage, 200, 480))) << "the map-select button";
        EXPECT_TRUE(paper(at(mapPage, 800, 340))) << "the first map's button";
    }
    fs::remove_all(dir);
}

}  // namespace
