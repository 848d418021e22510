#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/TempPath.h"

namespace {

namespace fs = std::filesystem;

struct Result {
    int code = -1;
    std::string out;
};

Result Guard(const fs::path& tree) {
    const std::string cmd =
        std::string(KELBRIN_SOURCE_DIR) + "/scripts/layer-guard '" + tree.string() + "' 2>&1";
    Result r;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    std::size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0)
        r.out.append(buf.data(), n);
    const int status = ::pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

TEST(LayerGuard, PassesOnTheTree) {
    const Result r = Guard(KELBRIN_SOURCE_DIR);
    EXPECT_EQ(r.code, 0) << r.out;
}

TEST(LayerGuard, NamesEachIncludeThatReachesUp) {
    struct Case {
        const char* file;
        const char* text;
        bool fails;
    };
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
        fs::remove_all(tree);
        Write(tree / c.file, c.text);
        const Result r = Guard(tree);
        EXPECT_EQ(r.code, c.fails ? 1 : 0) << c.file << ": " << r.out;
        if (c.fails) {
            EXPECT_NE(r.out.find(std::string(c.file) + ":1 includes"), std::string::npos) << r.out;
        }
        fs::remove_all(tree);
    }
}

}  // namespace
