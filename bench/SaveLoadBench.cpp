// The game save of a game on the largest map: building its payload, the save that the game
// writes when it goes to the background (the main thread's share, and until the files are
// on disk), and reading a save back after the game was left.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "GameSession.h"
#include "engine/core/Engine.h"
#include "engine/platform/BackgroundWriter.h"
#include "engine/platform/Files.h"
#include "engine/platform/Prefs.h"
#include "foundation/save/CSaveLoad.h"
#include "game/CGameManager.h"
#include "game/CSceneManager.h"

namespace {

using Clock = std::chrono::steady_clock;
using benchgame::Frame;

// Boots the real game into a temporary data folder and plays the largest map to SERVICE.
CSceneManager* StartLargestMap() {
    static bool s_Started = false;
    if (s_Started) return CSceneManager::Instance();
    s_Started = true;
    if (!benchgame::Boot(benchgame::ScratchDir("saveload")) || !benchgame::RunToMenu() ||
        !benchgame::StartGame(benchgame::kLargestMap, {}, 4242))
        return nullptr;
    for (int i = 0; i < 300; ++i)
        Frame();
    return CSceneManager::Instance();
}

// Until every file of the save is on disk (written at once where the writes are not
// in the background).
void WaitForTheFiles() {
    engine::BackgroundWriter::WaitIdle();
    while (!CSaveLoad::IsDoneAll())
        std::this_thread::yield();
}

// Both files were written and the key says the resume save may be offered.
bool IsResumeSaveOnDisk() {
    using eSAVEDATATYPE = CSaveLoad::eSAVEDATATYPE;
    const auto written = [](const eSAVEDATATYPE type) {
        return CSaveLoad::GetResult(static_cast<std::int32_t>(type)) == CSaveLoad::eRESULT::SUCCESS;
    };
    // The store learns the key only when the game comes back; the file has it already.
    std::vector<std::uint8_t> prefs;
    const std::string key = std::string(CGameManager::CONTINUE_DATA_KEY) + "=1\n";
    return written(eSAVEDATATYPE::SYSTEM) && written(eSAVEDATATYPE::CONTINUE) &&
           engine::Files::Read(engine::Prefs::FilePath(), prefs) &&
           std::string(prefs.begin(), prefs.end()).find(key) != std::string::npos;
}

void BM_GameSavePayload(benchmark::State& state) {
    CSceneManager* scene = StartLargestMap();
    if (scene == nullptr) {
        state.SkipWithError("the game did not start");
        return;
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::vector<std::uint8_t> payload = scene->SaveGameData();
        bytes = payload.size();
        benchmark::DoNotOptimize(payload.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

// Going to the background writes the system file and the resume save. "main" is what the
// frame pays; "total" is the wall time from the request until the system file, the resume save
// and the key that offers it are all on disk (flushed, renamed and their folders synced). A
// round whose files did not all land is an error, not a fast figure.
void BM_BackgroundSave(benchmark::State& state) {
    if (StartLargestMap() == nullptr) {
        state.SkipWithError("the game did not start");
        return;
    }
    double mainMs = 0;
    double totalMs = 0;
    double resumeMs = 0;
    std::int64_t n = 0;
    for (auto _ : state) {
        const Clock::time_point t0 = Clock::now();
        engine::Engine::SendApplicationPause(true);
        const Clock::time_point t1 = Clock::now();
        WaitForTheFiles();
        const Clock::time_point t2 = Clock::now();
        if (!IsResumeSaveOnDisk()) {
            state.SkipWithError("the resume save was not written");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        mainMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
        totalMs += std::chrono::duration<double, std::milli>(t2 - t0).count();
        ++n;
        // Coming back: "resume_ms" is what that frame pays. The key's write it hands over is
        // let land before the next round, as a player cannot leave again within milliseconds.
        const Clock::time_point t3 = Clock::now();
        engine::Engine::SendApplicationPause(false);
        resumeMs += std::chrono::duration<double, std::milli>(Clock::now() - t3).count();
        engine::BackgroundWriter::WaitIdle();
    }
    state.counters["main_ms"] = n > 0 ? mainMs / static_cast<double>(n) : 0.0;
    state.counters["total_ms"] = n > 0 ? totalMs / static_cast<double>(n) : 0.0;
    state.counters["resume_ms"] = n > 0 ? resumeMs / static_cast<double>(n) : 0.0;
}

void BM_GameLoad(benchmark::State& state) {
    CSceneManager* scene = StartLargestMap();
    if (scene == nullptr) {
        state.SkipWithError("the game did not start");
        return;
    }
    const std::vector<std::uint8_t> saved = scene->SaveGameData();
    for (auto _ : state) {
        // As when a slot is loaded during a game: the game is left first, then the save is read.
        state.PauseTiming();
        scene->ExitScene();
        Frame();  // the left game's objects are destroyed at the end of the frame
        state.ResumeTiming();
        const bool ok = scene->LoadData(saved);
        if (!ok) {
            state.SkipWithError("the save did not load");
            break;
        }
    }
}

BENCHMARK(BM_GameSavePayload)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BackgroundSave)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_GameLoad)->Unit(benchmark::kMillisecond);

}  // namespace
