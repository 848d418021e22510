/*
 * Checks the program's two text inputs, the event script and the command line, first through their
 * parsers and then by running the game itself. The parser tests look at the parsed values and the
 * error texts. The Executable tests go through RunGame and see only the exit code and the output.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/InputScript.h"
#include "app/Options.h"
#include "support/RunGame.h"
#include "support/TempPath.h"

namespace {

// Seven event lines give eight events because a tap becomes a down and an up; comments and the
// blank line add none.
TEST(InputScript, ParsesEventsAndExpandsTaps) {
    app::InputScript s;
    std::string error;
    ASSERT_TRUE(
        s.Parse("# a comment\n10 tap 100 200\n3 down 1.5 2\n4 move 3 4 # trailing\n\n5 wheel -1\n"
                "6 background\n7 foreground\n20 quit",
                error))
        << error;
    ASSERT_EQ(s.Events().size(), 8u);
    const auto at10 = s.EventsAt(10);
    ASSERT_EQ(at10.size(), 1u);
    EXPECT_EQ(at10[0].kind, app::ScriptEvent::Kind::Down);
    // The tap at frame 10 lifts two frames later, at the same point.
    const auto at12 = s.EventsAt(12);
    ASSERT_EQ(at12.size(), 1u);
    EXPECT_EQ(at12[0].kind, app::ScriptEvent::Kind::Up);
    EXPECT_EQ(at12[0].x, 100);
    EXPECT_EQ(s.EventsAt(5)[0].delta, -1);
}

TEST(InputScript, BadLinesNameTheirLineNumber) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"1 tap 1 2\nx tap 1 2", "input line 2:"},
        {"1 jump 1 2", "input line 1: unknown event 'jump'"},
        {"\n\n1 down 1", "input line 3: 'down' needs X and Y"},
        {"1 down 1 2 3", "input line 1:"},
        {"1 wheel", "input line 1: 'wheel' needs DELTA"},
        {"1 quit now", "input line 1:"},
        {"-4 up 1 2", "input line 1:"},
        {"7", "input line 1:"},
        {"1 move nan 2", "input line 1:"},
        // The tap's up two frames on used to overflow here.
        {"9223372036854775807 tap 1 2", "input line 1: frame 9223372036854775807 is past the last frame"},
        {"1 quit\n1000000000001 down 1 2", "input line 2: frame 1000000000001 is past"},
    };
    for (const Case& c : cases) {
        app::InputScript s;
        std::string error;
        EXPECT_FALSE(s.Parse(c.text, error)) << c.text;
        // rfind with position 0 can match only at the start, which makes this a prefix test.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " gave: " << error;
        // One bad line discards the whole script, including the valid lines before it, such as the
        // tap in the first case.
        EXPECT_TRUE(s.Events().empty());
    }
}

// Several cases sit right at a limit. Widths below 270 and heights below 480 are refused, and
// frames count from 0, so a run of 10 frames has no frame 10 to capture. The accepted command line
// further down uses 270x480 and frame 8 of 9.
TEST(Options, RejectsBadValues) {
    const std::vector<std::vector<const char*>> bad = {
        {"x", "--bogus"},
        {"x", "--frames"},
        {"x", "--frames", "ten"},
        {"x", "--size", "100"},
        {"x", "--size", "0x5"},
        {"x", "--screenshot", "3"},
        {"x", "--seed", "-1"},
        {"x", "--ui-tree", "a"},
        {"x", "--data-dir", ""},
        {"x", "--size", "269x480"},
        {"x", "--size", "270x479"},
        {"x", "--frames", "10", "--screenshot", "10", "a.png"},
        {"x", "--screenshot", "0", "a.png", "--frames", "0"},
    };
    for (const auto& argv : bad) {
        app::Options o;
        std::string error;
        EXPECT_FALSE(app::ParseOptions(static_cast<int>(argv.size()), argv.data(), o, error)) << argv[1];
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
    }
    app::Options o;
    std::string error;
    const char* good[] = {"x",       "--headless",   "--frames", "9",    "--size",
                          "270x480", "--screenshot", "8",        "a.png"};
    ASSERT_TRUE(app::ParseOptions(9, good, o, error)) << error;
    EXPECT_TRUE(o.FixedStep());
    EXPECT_EQ(o.width, 270);
    EXPECT_EQ(o.screenshots.size(), 1u);
}

using testsupport::RunGame;
using testsupport::RunResult;

TEST(Executable, HelpListsEveryOption) {
    const RunResult r = RunGame("--help");
    EXPECT_EQ(r.code, 0);
    for (const char* opt : {"--help", "--version", "--headless", "--frames", "--data-dir", "--seed", "--size",
                            "--input", "--screenshot", "--ui-tree"})
        EXPECT_NE(r.out.find(opt), std::string::npos) << opt;
}

// Covers errors found while parsing as well as ones that need the file system or the scene names.
TEST(Executable, BadOptionOrFileExitsTwoWithOneLine) {
    for (const char* args :
         {"--bogus", "--input /nonexistent/script.txt --headless", "--headless --scene nowhere",
          "--headless --frames 5 --screenshot 5 x.png", "--headless --size 100x100"}) {
        const RunResult r = RunGame(args);
        EXPECT_EQ(r.code, 2) << args;
        // The first newline must also be the last character, so a second line of output fails.
        EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << args << ": " << r.out;
    }
}

TEST(Executable, HeadlessRunEndsCleanly) {
    // A data directory of the test's own keeps the run away from the player's usual one.
    const std::string dir = testsupport::TempPath("run").string();
    const RunResult r = RunGame("--headless --frames 300 --data-dir " + dir);
    EXPECT_EQ(r.code, 0) << r.out;
}

}  // namespace
