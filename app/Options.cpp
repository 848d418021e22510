/*
 * Reads the command line into Options and holds the help text. ParseOptions walks the arguments
 * once from left to right; each option that takes values first checks that enough arguments
 * remain, then converts and range-checks them. The first fault stops the walk with a message and
 * false. A last check compares options with each other, which has to wait until all are read.
 */
#include "app/Options.h"

#include <charconv>
#include <string_view>

namespace app {
namespace {
// Accepts only a whole word that fits T, so the type sets the range: for a 32-bit unsigned seed,
// both "-1" and "4294967296" are refused, as is "5x".
template <class T>
bool ParseNumber(std::string_view s, T& out) {
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}
}  // namespace

std::string HelpText() {
    return "Usage: kelbrin-rail [options]\n"
           "  --help                  show this help and exit\n"
           "  --version               show the version and exit\n"
           "  --headless              no window and no sound; a fixed 1/30 s a frame, as fast as possible\n"
           "  --frames N              quit after N frames, as if the window were closed\n"
           "  --data-dir DIR          keep saves, cache and preferences under DIR\n"
           "  --seed N                seed the random source so a scripted run repeats\n"
           "  --size WxH              screen size in pixels, at least 270x480 (1080x1920 when headless)\n"
           "  --input FILE            play the scripted input in FILE\n"
           "  --screenshot FRAME PATH write frame FRAME as a PNG picture to PATH\n"
           "  --ui-tree FRAME         print the active UI of frame FRAME as JSON lines\n"
           "  --scene NAME            start in the named scene instead of the game\n";
}

// When an option is repeated the last value wins, except screenshots and UI trees, which add up.
// On failure, out may already hold the options read before the fault.
bool ParseOptions(int argc, const char* const* argv, Options& out, std::string& error) {
    auto need = [&](int& i, int count, std::string_view opt) {
        // With argc 3 and the option at index 2, one value would sit at index 3, so it is refused.
        // The next argument is taken as the value even if it starts with dashes.
        if (i + count >= argc) {
            error =
                std::string(opt) + " needs " + (count == 1 ? "a value" : std::to_string(count) + " values");
            return false;
        }
        return true;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a bad option later in the line is still reported as
            // an error.
            out.help = true;
        } else if (a == "--version") {
            out.version = true;
        } else if (a == "--headless") {
            out.headless = true;
        } else if (a == "--frames") {
            if (!need(i, 1, a)) return false;
            std::int64_t n = 0;
            // The index moves onto the value here, so argv[i] in the message names the value and
            // not the option.
            if (!ParseNumber(argv[++i], n) || n < 0) {
                error = "--frames needs a whole number of frames, not '" + std::string(argv[i]) + "'";
                return false;
            }
            out.frames = n;
        } else if (a == "--data-dir") {
            if (!need(i, 1, a)) return false;
            out.dataDir = argv[++i];
            if (out.dataDir.empty()) {
                error = "--data-dir needs a folder";
                return false;
            }
        } else if (a == "--seed") {
            if (!need(i, 1, a)) return false;
            std::uint32_t s = 0;
            if (!ParseNumber(argv[++i], s)) {
                error = "--seed needs a number from 0 to 4294967295, not '" + std::string(argv[i]) + "'";
                return false;
            }
            out.seed = s;
        } else if (a == "--size") {
            if (!need(i, 1, a)) return false;
            const std::string_view v = argv[++i];
            const size_t x = v.find('x');
            int w = 0;
            int h = 0;
            // Splits at the first 'x': "540x960" gives 540 and 960, while "540x960x2" fails
            // because "960x2" is not a whole number. Width and height are stored only once both
            // pass.
            if (x == std::string_view::npos || !ParseNumber(v.substr(0, x), w) ||
                !ParseNumber(v.substr(x + 1), h) || w < kMinWidth || h < kMinHeight || w > kMaxSide ||
                h > kMaxSide) {
                error = "--size needs WIDTHxHEIGHT in pixels (at least " + std::to_string(kMinWidth) + "x" +
                        std::to_string(kMinHeight) + ", at most " + std::to_string(kMaxSide) + "), not '" +
                        std::string(v) + "'";
                return false;
            }
            out.width = w;
            out.height = h;
        } else if (a == "--input") {
            if (!need(i, 1, a)) return false;
            out.inputFile = argv[++i];
        } else if (a == "--screenshot") {
            if (!need(i, 2, a)) return false;
            std::int64_t f = 0;
            if (!ParseNumber(argv[i + 1], f) || f < 0) {
                error = "--screenshot needs a frame number, not '" + std::string(argv[i + 1]) + "'";
                return false;
            }
            out.screenshots.emplace_back(f, argv[i + 2]);
            // Both values were read by offset, so the index skips them here and the loop's own
            // step reaches the next option.
            i += 2;
        } else if (a == "--ui-tree") {
            if (!need(i, 1, a)) return false;
            std::int64_t f = 0;
            if (!ParseNumber(argv[++i], f) || f < 0) {
                error = "--ui-tree needs a frame number, not '" + std::string(argv[i]) + "'";
                return false;
            }
            out.uiTrees.push_back(f);
        } else if (a == "--scene") {
            if (!need(i, 1, a)) return false;
            out.scene = argv[++i];
        } else {
            error = "unknown option '" + std::string(a) + "' (see --help)";
            return false;
        }
    }
    // A picture of a frame the run never reaches would be missing without a word.
    for (const auto& [f, path] : out.screenshots)
        if (out.frames && f >= *out.frames) {
            error = "--screenshot frame " + std::to_string(f) + " is never drawn with --frames " +
                    std::to_string(*out.frames) + " (frames are numbered from 0)";
            return false;
        }
    return true;
}

}  // namespace app
