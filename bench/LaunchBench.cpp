// Launch to the title, in process: the tables, the boot scene with its managers and sounds,
// the menu scene with its windows, up to the first drawn frame that holds the title and the
// menu's buttons. Each launch runs in a fresh child, so no picture or sound made by an
// earlier one is reused. The cache folder is kept between launches, as a player's is.
// Goal: at most 100 ms.
#include <benchmark/benchmark.h>

#include <memory>

#include "GameSession.h"
#include "engine/render/Renderer.h"

namespace {

bool TitleShown() {
    const engine::Scene* menu = engine::Scenes::Get("menu_ruxo");
    const engine::Object* title = menu && menu->IsLoaded() ? menu->FindRoot("TitleCanvas") : nullptr;
    return title && title->ActiveInHierarchy();
}

double Launch(const std::filesystem::path& dir) {
    const auto t0 = std::chrono::steady_clock::now();
    auto renderer = engine::Renderer::CreateNull();
    if (!benchgame::Boot(dir)) return -1;
    for (int frame = 0; frame < 300; ++frame) {
        engine::Engine::Frame(benchgame::kStep);
        renderer->Render(1080, 1920);
        if (TitleShown()) return benchgame::MsSince(t0);
    }
    return -1;
}

void BM_LaunchToTitle(benchmark::State& state) {
    const auto dir = benchgame::ScratchDir("launch");
    std::vector<double> ms;
    for (auto _ : state) {
        const double t = benchgame::InChild([&] { return Launch(dir); });
        if (t < 0) {
            state.SkipWithError("the title was not reached");
            break;
        }
        ms.push_back(t);
        state.SetIterationTime(t / 1000.0);
    }
    const auto p = benchgame::Summarise(ms);
    if (!ms.empty()) {
        state.counters["first_ms"] = ms.front();
        state.counters["median_ms"] = p.median;
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LaunchToTitle)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(12);

}  // namespace
