// The ui_sample window through the real executable: its tree, and a scripted tap on a button.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "engine/render/PngCodec.h"
#include "support/RunGame.h"
#include "support/TempPath.h"

namespace enginetest {
namespace {

// Hands back just the captured text; the exit code is dropped, so a failed run shows up as missing
// output in the caller's checks.
std::string RunSample(const std::string& args, bool withStderr = false) {
    return testsupport::RunGame("--headless --scene ui_sample " + args, withStderr).out;
}

// One parsed line of the tree. The found flag tells a missing path apart from a node whose rect is
// really all zeros.
struct Line {
    float x = 0, y = 0, w = 0, h = 0;
    bool taps = false;
    bool found = false;
};

// Searches the tree for a node by its full path. The closing quote right after the path stops a
// parent from matching its children's lines. The path goes into the pattern unescaped, so it must
// hold no regex special characters.
Line Find(const std::string& tree, const std::string& path) {
    const std::regex re(
        "\\{\"path\": \"" + path +
        "\", \"rect\": \\[([-0-9.]+), ([-0-9.]+), ([-0-9.]+), ([-0-9.]+)\\](, \"text\": \"[^\"]*\")?, "
        "\"taps\": (true|false)\\}");
    std::smatch m;
    Line l;
    if (!std::regex_search(tree, m, re)) return l;
    // Group 5 is the optional text field, which is why the taps value is read from group 6 whether
    // or not the node has text.
    l = {std::stof(m[1]), std::stof(m[2]), std::stof(m[3]), std::stof(m[4]), m[6] == "true", true};
    return l;
}

TEST(SampleWindowTest, TreeListsTheWindowAndATapOnAButtonRunsItsHandlerOnce) {
    // The tree comes from one run and the tap goes into a second one, so the test relies on the
    // window being laid out the same in both.
    const std::string tree = RunSample("--frames 12 --ui-tree 11");
    const Line yes = Find(tree, "SampleCanvas/Dialog/Button_Yes");
    ASSERT_TRUE(yes.found) << tree;
    EXPECT_TRUE(yes.taps);
    EXPECT_EQ(yes.w, 320);
    EXPECT_EQ(yes.h, 110);
    EXPECT_NE(tree.find("\"text\": \"サンプルウィンドウ\""), std::string::npos);
    EXPECT_TRUE(Find(tree, "SampleCanvas/Dialog/Slider_Volume").taps);
    EXPECT_TRUE(Find(tree, "SampleCanvas/Dialog/Toggle_Sound").found);

    const auto dir = testsupport::TempPath("ui_sample");
    std::filesystem::create_directories(dir);
    const auto script = dir / "tap.txt";
    // The tap aims at the button's centre: a left edge of 380 and a width of 320 would give 540.
    // The stream is a temporary, closed at the end of this statement, so the script is on disk
    // before the game starts.
    std::ofstream(script) << "12 tap " << yes.x + yes.w / 2 << " " << yes.y + yes.h / 2 << "\n";
    const std::string log = RunSample("--frames 20 --input " + script.string(), true);
    std::size_t count = 0;
    // Counts the handler's log lines, resuming one character after each match; a tap delivered
    // twice would give 2.
    for (std::size_t at = log.find("ui_sample: Button_Yes"); at != std::string::npos;
         at = log.find("ui_sample: Button_Yes", at + 1))
        ++count;
    EXPECT_EQ(count, 1u) << log;
    EXPECT_EQ(log.find("ui_sample: Button_No"), std::string::npos);
    std::filesystem::remove_all(dir);
}

TEST(SampleWindowTest, OffscreenPictureShowsTheWindowWhereTheTreeSaysWithLegibleText) {
    const std::string shot = testsupport::TempPath("ui_sample.png").string();
    // Removes a picture left by an earlier run, which could otherwise pass in place of a new one.
    std::remove(shot.c_str());
    // Screenshot and tree are both asked for at frame 12, so the listed rects describe the same
    // layout as the pixels.
    const std::string cmd =
        "--scene ui_sample --size 540x960 --frames 14 --screenshot 12 " + shot + " --ui-tree 12";
    const testsupport::RunResult run = testsupport::RunGame(cmd, false, "SDL_VIDEODRIVER=offscreen");
    ASSERT_EQ(run.code, 0) << cmd;
    const std::string& tree = run.out;
    std::ifstream in(shot, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    int w = 0, h = 0;
    std::vector<std::uint8_t> px;
    ASSERT_TRUE(engine::PngCodec::Decode(bytes, w, h, px)) << cmd;
    ASSERT_EQ(w, 540);
    ASSERT_EQ(h, 960);
    // Finds a pixel in rows of four-byte RGBA, dropping fractions: (10.5, 2) reads byte (2 * 540 +
    // 10) * 4 = 4360. There is no range check, so coordinates must stay inside the picture.
    auto at = [&](float x, float y) {
        return &px[(static_cast<std::size_t>(y) * w + static_cast<std::size_t>(x)) * 4];
    };

    // Each button's colour fills its listed rect, just inside the corners; outside is the window.
    struct Want {
        const char* path;
        int r, g, b;
    };
    for (const Want& want : {Want{"SampleCanvas/Dialog/Button_Yes", 64, 140, 217},
                             Want{"SampleCanvas/Dialog/Button_No", 191, 77, 77},
                             Want{"SampleCanvas/Dialog/Button_Help", 102, 153, 89}}) {
        const Line l = Find(tree, want.path);
        ASSERT_TRUE(l.found) << want.path;
        // The last column of a 160 pixel wide rect is 159, so subtracting 3 lands on 157, as far
        // inside as the +2 at the other corner.
        for (const auto& [x, y] : {std::pair{l.x + 2, l.y + 2}, std::pair{l.x + l.w - 3, l.y + l.h - 3}}) {
            const std::uint8_t* p = at(x, y);
            EXPECT_NEAR(p[0], want.r, 3) << want.path;
            EXPECT_NEAR(p[1], want.g, 3) << want.path;
            EXPECT_NEAR(p[2], want.b, 3) << want.path;
        }
        // Red alone is enough to tell the window from a button, since the button colours have red
        // at 191 or less.
        EXPECT_GT(at(l.x - 3, l.y - 3)[0], 240) << want.path;  // the window's cream
    }

    // Text is drawn: the title's rect holds white glyph pixels on the blue header, and the body's
    // four lines each hold dark ink.
    const Line title = Find(tree, "SampleCanvas/Dialog/Header/Text_Title");
    int white = 0;
    for (float y = title.y; y < title.y + title.h; ++y)
        for (float x = title.x; x < title.x + title.w; ++x)
            white += at(x, y)[2] > 240 && at(x, y)[0] > 240;
    EXPECT_GT(white, 300);
    const Line info = Find(tree, "SampleCanvas/Dialog/Text_Info");
    ASSERT_TRUE(info.found);
    int inkRows = 0;
    for (float y = info.y; y < info.y + info.h; ++y) {
        int ink = 0;
        for (float x = info.x; x < info.x + info.w; ++x)
            ink += at(x, y)[0] < 90;
        // A row counts once however many dark pixels it has, so the total measures the height of
        // the inked text, not its amount.
        inkRows += ink > 0;
    }
    EXPECT_GT(inkRows, 4 * 12);  // four lines of about 20 pixels, most rows inked
    std::remove(shot.c_str());
}

}  // namespace
}  // namespace enginetest
