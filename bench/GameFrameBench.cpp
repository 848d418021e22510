// A running game's frame on the largest map, as the player feels it: the engine's frame (the
// game's rules, the trains, the UI) and the drawing, with the null renderer (culling, sorting
// and accounting only) and with GL into an offscreen window of 1080 x 1920
// (SDL_VIDEODRIVER=offscreen; software GL where the machine has no GPU).
// Goals: null renderer, simulation plus culling under 0.1 ms; GL, median frame at most 16 ms.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "GameSession.h"
#include "engine/core/LeakGuard.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"

namespace {

using Clock = std::chrono::steady_clock;

// Game time after the start before measuring: the first trains are out and the clock runs.
constexpr int kWarmFrames = 600;

// Times each frame's engine step and its drawing apart, and reports their medians.
template <class Draw>
void Measure(benchmark::State& state, const Draw& draw) {
    std::vector<double> sim, drawn, total;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        engine::Engine::Frame(benchgame::kStep);
        const auto t1 = Clock::now();
        draw();
        sim.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        drawn.push_back(benchgame::MsSince(t1));
        total.push_back(benchgame::MsSince(t0));
    }
    const auto s = benchgame::Summarise(sim);
    const auto d = benchgame::Summarise(drawn);
    const auto t = benchgame::Summarise(total);
    state.counters["sim_ms"] = s.median;
    state.counters["draw_ms"] = d.median;
    state.counters["median_ms"] = t.median;
    state.counters["p99_ms"] = t.p99;
}

void BM_GameFrameNull(benchmark::State& state) {
    const auto dir = benchgame::ScratchDir("frame-null");
    auto renderer = engine::Renderer::CreateNull();
    const auto draw = [&] { renderer->Render(1080, 1920); };
    if (!benchgame::Boot(dir) || !benchgame::RunToMenu(draw) ||
        !benchgame::StartGame(benchgame::kLargestMap, draw)) {
        state.SkipWithError("the game did not start");
        benchgame::Shutdown();
        return;
    }
    for (int i = 0; i < kWarmFrames; ++i)
        benchgame::Frame(draw);
    Measure(state, draw);
    benchgame::Shutdown();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_GameFrameNull)->Unit(benchmark::kMillisecond)->Iterations(3000);

void BM_GameFrameGL(benchmark::State& state) {
    const auto dir = benchgame::ScratchDir("frame-gl");
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Renderer> renderer;
    void (*finish)() = nullptr;
    {
        engine::LeakGuard driver;
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        std::string error;
        window = engine::Window::CreateSdl("bench", 1080, 1920, 270, 480, error);
        if (window) {
            renderer = window->CreateRenderer();
            finish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
        }
    }
    if (!window || !renderer || !finish) {
        state.SkipWithError("no offscreen OpenGL 3.3 window");
        return;
    }
    int w = 0, h = 0;
    window->DrawableSize(w, h);
    const auto draw = [&] {
        window->Draw([&] {
            renderer->Render(w, h);
            finish();  // the frame's whole cost, the driver's included
        });
        window->Present();
    };
    if (!benchgame::Boot(dir, w, h) || !benchgame::RunToMenu() ||
        !benchgame::StartGame(benchgame::kLargestMap)) {
        state.SkipWithError("the game did not start");
    } else {
        for (int i = 0; i < kWarmFrames; ++i)
            benchgame::Frame();
        for (int i = 0; i < 10; ++i)
            benchgame::Frame(draw);  // uploads meshes and textures
        Measure(state, draw);
    }
    benchgame::Shutdown();
    engine::LeakGuard driver;
    window->Draw([&] { renderer.reset(); });
    window.reset();
    SDL_Quit();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_GameFrameGL)->Unit(benchmark::kMillisecond)->Iterations(120);

}  // namespace
