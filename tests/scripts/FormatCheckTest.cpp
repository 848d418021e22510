/*
 * Runs the format-check script as a child process against small throwaway git trees and judges it
 * by exit code and printed text. Checkout builds a tree, Check runs the script on it, and Read
 * shows what a fix left on disk. The expected codes are 0 for a pass, 1 for differing files and 2
 * for an unknown option.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/RunGame.h"
#include "support/TempPath.h"

namespace {

namespace fs = std::filesystem;

// args reach the shell as they are, so callers put paths in single quotes themselves; 2>&1 lets
// r.out hold error text too.
testsupport::RunResult Check(const std::string& args) {
    return testsupport::RunCommand(std::string(KELBRIN_SOURCE_DIR) + "/scripts/format-check " + args +
                                   " 2>&1");
}

void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    // The temporary stream closes at the end of this statement, so the text is on disk before a
    // command reads it.
    std::ofstream(file) << text;
}

std::string Read(const fs::path& file) {
    std::ostringstream out;
    out << std::ifstream(file).rdbuf();
    return out.str();
}

// A checkout of its own with the game's style, one formatted file and the given others.
fs::path Checkout(const std::string& badName, const std::string& badText) {
    const fs::path tree = testsupport::TempPath("tree");
    fs::remove_all(tree);
    fs::create_directories(tree);
    fs::copy_file(fs::path(KELBRIN_SOURCE_DIR) / ".clang-format", tree / ".clang-format");
    Write(tree / "good/Fine.cpp", "int Add(int a, int b) {\n    return a + b;\n}\n");
    // An empty name would make the path the tree folder itself, so it means no second file.
    if (!badName.empty()) Write(tree / badName, badText);
    const std::string q = "'" + tree.string() + "'";
    // Files are staged but not committed, which needs no git user name or e-mail.
    testsupport::RunCommand("git -C " + q + " init -q && git -C " + q + " add -A");
    return tree;
}

TEST(FormatCheck, ListsOnlyTheFilesThatDifferAndFixMakesThemPass) {
    const fs::path tree = Checkout("bad/Ugly.h", "int  Sub( int a,int b ){return a-b;}\n");
    const std::string q = "'" + tree.string() + "'";

    testsupport::RunResult r = Check(q);
    EXPECT_EQ(r.code, 1) << r.out;
    EXPECT_NE(r.out.find("not formatted: bad/Ugly.h"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("good/Fine.cpp"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("1 file(s) differ"), std::string::npos) << r.out;

    r = Check("--fix " + q);
    EXPECT_EQ(r.code, 0) << r.out;
    // The whole text is compared, so the four-space indent and the broken-out body must both come
    // from the fix.
    EXPECT_EQ(Read(tree / "bad/Ugly.h"), "int Sub(int a, int b) {\n    return a - b;\n}\n");
    r = Check(q);
    EXPECT_EQ(r.code, 0) << r.out;
    fs::remove_all(tree);
}

TEST(FormatCheck, PassesOnAFormattedCheckoutAndRefusesUnknownOptions) {
    const fs::path tree = Checkout({}, {});
    EXPECT_EQ(Check("'" + tree.string() + "'").code, 0);
    EXPECT_EQ(Check("--all").code, 2);
    fs::remove_all(tree);
}

}  // namespace
