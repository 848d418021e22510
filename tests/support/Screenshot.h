#pragma once
// Takes a picture of the real program offscreen and hands back its pixels.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/PngCodec.h"
#include "support/RunGame.h"
#include "support/TempPath.h"

namespace testsupport {

struct Picture {
    bool ok = false;
    int w = 0;
    int h = 0;
    std::vector<std::uint8_t> px;  // RGBA rows from the top
    std::string log;               // what the program printed, for failure messages
    const std::uint8_t* At(int x, int y) const { return &px[(static_cast<std::size_t>(y) * w + x) * 4]; }
};

// Runs the program with args (a scene, a script...) for frames frames and keeps frame shot.
inline Picture TakeScreenshot(const std::string& args, int frames, int shot) {
    const std::string path = TempPath("shot.png").string();
    std::remove(path.c_str());
    const RunResult run =
        RunGame(args + " --data-dir " + TempPath("data").string() + " --frames " + std::to_string(frames) +
                    " --screenshot " + std::to_string(shot) + " " + path,
                true, "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy");
    Picture p;
    p.log = run.out;
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    p.ok = run.code == 0 && engine::PngCodec::Decode(bytes, p.w, p.h, p.px);
    std::remove(path.c_str());
    return p;
}

}  // namespace testsupport
