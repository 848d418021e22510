#pragma once
// Command-line options of the executable, including the test driver's.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

// The smallest screen the layouts are made for (the window's minimum size), and the largest side.
constexpr int kMinWidth = 270;
constexpr int kMinHeight = 480;
constexpr int kMaxSide = 16384;

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    std::optional<std::int64_t> frames;
    std::string dataDir;
    std::optional<std::uint32_t> seed;
    int width = 0;  // 0: the default for the back end
    int height = 0;
    std::string inputFile;
    std::vector<std::pair<std::int64_t, std::string>> screenshots;
    std::vector<std::int64_t> uiTrees;
    std::string scene = "boot";

    // A run that must repeat: a fixed 1/30 s step whatever the back end.
    bool FixedStep() const { return headless || frames.has_value() || !inputFile.empty(); }
};

// Parses argv; on failure returns false with a one-line message.
bool ParseOptions(int argc, const char* const* argv, Options& out, std::string& error);
std::string HelpText();

}  // namespace app
