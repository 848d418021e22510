/*
 * Runs the layer-guard script over the real source tree, which must pass, and then over one-file
 * trees that each hold a single including source. The exit code tells whether the include is
 * accepted, and for a refused one the output must name the file and line.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/RunGame.h"
#include "support/TempPath.h"

namespace {

namespace fs = std::filesystem;

testsupport::RunResult Guard(const fs::path& tree) {
    return testsupport::RunCommand(std::string(KELBRIN_SOURCE_DIR) + "/scripts/layer-guard '" +
                                   tree.string() + "' 2>&1");
}

// Creates the missing parent folders as well, so a case needs no tree prepared beforehand.
void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

TEST(LayerGuard, PassesOnTheTree) {
    const testsupport::RunResult r = Guard(KELBRIN_SOURCE_DIR);
    EXPECT_EQ(r.code, 0) << r.out;
}

TEST(LayerGuard, NamesEachIncludeThatReachesUp) {
    struct Case {
        const char* file;
        const char* text;
        bool fails;
    };
    // Paths are relative to the tree root, because the folder a file lies in decides the outcome:
    // the same include of game/CGameManager.h fails in Other.cpp and passes in CSoundManager.cpp.
    const Case cases[] = {
        {"engine/core/Bad.h", "#include \"game/CGameManager.h\"\n", true},
        {"engine/render/Bad.cpp", "  #  include <world/map/CMapObjectManager.h>\n", true},
        {"foundation/save/Bad.cpp", "#include \"screens/hud/CGIndMainIndicator.h\"\n", true},
        // An allowed coupling is tied to its file, not to the whole folder.
        {"foundation/audio/Other.cpp", "#include \"game/CGameManager.h\"\n", true},
        {"foundation/audio/CSoundManager.cpp", "#include \"game/CGameManager.h\"\n", false},
        // A moved header keeps its entry.
        {"foundation/effects/CEffectInstance.cpp", "#include \"railway/stations/CStaition.h\"\n", false},
        {"foundation/lib/Fine.cpp", "#include \"engine/core/Log.h\"\n#include \"foundation/lib/libdef.h\"\n",
         false},
        {"game/Fine.cpp", "#include \"screens/hud/CGIndMainIndicator.h\"\n", false},
    };
    for (const Case& c : cases) {
        const fs::path tree = testsupport::TempPath("tree");
        // Each round starts from an empty tree, so a file from an earlier case cannot affect this
        // one's exit code.
        fs::remove_all(tree);
        Write(tree / c.file, c.text);
        const testsupport::RunResult r = Guard(tree);
        EXPECT_EQ(r.code, c.fails ? 1 : 0) << c.file << ": " << r.out;
        if (c.fails) {
            // Every failing text has its include on the first line, hence the fixed 1:
            // engine/core/Bad.h must give "engine/core/Bad.h:1 includes".
            EXPECT_NE(r.out.find(std::string(c.file) + ":1 includes"), std::string::npos) << r.out;
        }
        fs::remove_all(tree);
    }
}

}  // namespace
