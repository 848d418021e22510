// One frame of the fleet's simulation with all twelve trains on the largest map at the
// fastest speed: 64 slices of station passengers, heads, tow cars and the ATS test.
// Reports the median and 99th percentile of the frames as counters.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "game/CGameManager.h"
#include "game/CSceneManager.h"
#include "game/GameTables.h"
#include "railway/rail/CRailManager.h"
#include "railway/trains/CTrainBase.h"
#include "content/models/TrainModels.h"
#include "railway/trains/CTrainData.h"
#include "railway/trains/CTrainManager.h"
#include "world/map/CMapObjectManager.h"

namespace {

// The largest map: 10 x 14 blocks.
constexpr int kW = 80;
constexpr int kH = 112;
using TT = CTrainManager::eTRAINTYPE;

CTrainManager* BuildFleet() {
    engine::Engine::Reset();
    auto& city = GameTables::Mutable().m_CityLvupParam.m_Param;
    city.assign(CCalcParam::CITYLVUP_NUM, CCalcParamData{120.0f});
    engine::Object::Create("GameManager")->AddComponent<CGameManager>();
    CSceneManager* scene = engine::Object::Create("SceneManager")->AddComponent<CSceneManager>();
    scene->InitScene(kW, kH);
    auto* map = engine::Object::Create("MapObjectManager")->AddComponent<CMapObjectManager>();
    auto* rail = engine::Object::Create("RailManager")->AddComponent<CRailManager>();
    map->Setup(false);
    rail->Setup(false);
    engine::Object* o = engine::Object::Create("TrainManager");
    auto* data = engine::Object::Create(CTrainManager::TRAIN_DATA_NAME, o)->AddComponent<CTrainData>();
    TrainModels::FillTrainData(*data);
    auto* trains = o->AddComponent<CTrainManager>();
    trains->Setup();
    scene->SetGameSpdNo(4);

    // Twelve lines in six pairs, one pair to a block row: the two lines of a pair run two rows
    // apart, so that their trains come within the ATS pre-check's reach whenever they pass.
    const auto row = [](int line) { return 4 + 16 * (line / 2) + 2 * (line % 2); };
    for (int line = 0; line < 12; ++line) {
        const int y = row(line);
        for (int x = 2; x < kW - 2; ++x)
            rail->SetRail(x, y, x + 1, y, 0, false, true, true, false, true);
    }
    const auto run = [&](std::int32_t id, TT type, std::int32_t line, std::int32_t num) {
        const int y = row(line);
        const int x = 10 + 5 * (line % 2) + 3 * line;
        if (CTrainBase* head = trains->CreateTrain(id, type, x, y, x + 1, y, num, -1)) {
            head->Stop(false);
            if (type == TT::CARGO) head->SetBuildMaterial(1000);
        }
    };
    run(CTrainManager::SPECIALTRAIN_ID, TT::SPECIAL, 0, 3);
    run(CTrainManager::CARGOTRAIN_ID, TT::CARGO, 1, 1);
    for (int i = 0; i < CTrainManager::PASSENGER_NUM; ++i)
        run(CTrainManager::PASSENGER_ID_START + i, TT::PASSENGER, 2 + i, 3);
    trains->CreateTrain(CTrainManager::VELMO_ID, TT::VELMO, 4, 2, 4, 2, 1, -1);
    return trains;
}

void BM_TrainSimulationFrame(benchmark::State& state) {
    CTrainManager* trains = BuildFleet();
    std::vector<double> ms;
    ms.reserve(1 << 16);
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        trains->UpdateTrain(2.0f);  // one frame at 30 fps: 2 frame units x 32
        const auto t1 = std::chrono::steady_clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    if (!ms.empty()) {
        state.counters["median_ms"] = ms[ms.size() / 2];
        state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    }
    engine::Engine::Reset();
    GameTables::Mutable() = GameTables{};
}
BENCHMARK(BM_TrainSimulationFrame)->Unit(benchmark::kMillisecond)->Iterations(3000);

}  // namespace
