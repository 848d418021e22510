// Peak memory of a game under GL (software GL where the machine has no GPU): a fresh child
// opens a 1080 x 1920 offscreen window, boots, starts a game on the largest map and plays it
// drawn for a while; its peak resident size is the figure. Goal: at most 200 MB.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>

#include "GameSession.h"
#include "engine/core/LeakGuard.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"

namespace {

// VmHWM of this process in MB; -1 when unreadable.
double PeakResidentMb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return -1;
}

double PlayDrawn(const std::filesystem::path& dir) {
    std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts from here, not the parent's
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Renderer> renderer;
    {
        engine::LeakGuard driver;
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        std::string error;
        window = engine::Window::CreateSdl("bench", 1080, 1920, 270, 480, error);
        if (!window) return -1;
        renderer = window->CreateRenderer();
    }
    int w = 0, h = 0;
    window->DrawableSize(w, h);
    const auto draw = [&] {
        window->Draw([&] { renderer->Render(w, h); });
        window->Present();
    };
    if (!benchgame::Boot(dir, w, h) || !benchgame::RunToMenu(draw) ||
        !benchgame::StartGame(benchgame::kLargestMap, draw))
        return -1;
    for (int i = 0; i < 300; ++i)
        benchgame::Frame(draw);
    return PeakResidentMb();
}

void BM_PeakMemoryGL(benchmark::State& state) {
    const auto dir = benchgame::ScratchDir("memory");
    for (auto _ : state) {
        const double mb = benchgame::InChild([&] { return PlayDrawn(dir); });
        if (mb < 0) {
            state.SkipWithError("no offscreen GL window, or the game did not start");
            break;
        }
        state.counters["peak_mb"] = mb;
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PeakMemoryGL)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
