// The ui_sample window through the real executable: its tree, and a scripted tap on a button.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace enginetest {
namespace {

std::string RunSample(const std::string& args) {
    const std::string cmd = std::string(KELBRIN_BINARY) + " --headless --scene ui_sample " + args;
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[4096];
        std::size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0)
            out.append(buf, n);
        pclose(p);
    }
    return out;
}

struct Line {
    float x = 0, y = 0, w = 0, h = 0;
    bool taps = false;
    bool found = false;
};

Line Find(const std::string& tree, const std::string& path) {
    const std::regex re(
        "\\{\"path\": \"" + path +
        "\", \"rect\": \\[([-0-9.]+), ([-0-9.]+), ([-0-9.]+), ([-0-9.]+)\\](, \"text\": \"[^\"]*\")?, "
        "\"taps\": (true|false)\\}");
    std::smatch m;
    Line l;
    if (!std::regex_search(tree, m, re)) return l;
    l = {std::stof(m[1]), std::stof(m[2]), std::stof(m[3]), std::stof(m[4]), m[6] == "true", true};
    return l;
}

TEST(SampleWindowTest, TreeListsTheWindowAndATapOnAButtonRunsItsHandlerOnce) {
    const std::string tree = RunSample("--frames 12 --ui-tree 11");
    const Line yes = Find(tree, "SampleCanvas/Dialog/Button_Yes");
    ASSERT_TRUE(yes.found) << tree;
    EXPECT_TRUE(yes.taps);
    EXPECT_EQ(yes.w, 320);
    EXPECT_EQ(yes.h, 110);
    EXPECT_NE(tree.find("\"text\": \"サンプルウィンドウ\""), std::string::npos);
    EXPECT_TRUE(Find(tree, "SampleCanvas/Dialog/Slider_Volume").taps);
    EXPECT_TRUE(Find(tree, "SampleCanvas/Dialog/Toggle_Sound").found);

    const auto dir = std::filesystem::temp_directory_path() / "kelbrin_ui_sample";
    std::filesystem::create_directories(dir);
    const auto script = dir / "tap.txt";
    std::ofstream(script) << "12 tap " << yes.x + yes.w / 2 << " " << yes.y + yes.h / 2 << "\n";
    const std::string log = RunSample("--frames 20 --input " + script.string() + " 2>&1");
    std::size_t count = 0;
    for (std::size_t at = log.find("ui_sample: Button_Yes"); at != std::string::npos;
         at = log.find("ui_sample: Button_Yes", at + 1))
        ++count;
    EXPECT_EQ(count, 1u) << log;
    EXPECT_EQ(log.find("ui_sample: Button_No"), std::string::npos);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace enginetest
