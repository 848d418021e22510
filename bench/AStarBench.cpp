// The planner's route search over the rail network of the largest map, at the piece cap,
// toward a goal the rails never reach: a point off the rails (a tap on open land), and a
// lone piece no run leads to (every reachable point is searched). The game's search with
// its heap-ordered open list against the plain list it replaced.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "LinearAStar.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "game/CCalcParam.h"
#include "game/CGameManager.h"
#include "game/CSceneManager.h"
#include "game/ContentLoader.h"
#include "railway/rail/CRailManager.h"
#include "world/map/CMapObjectManager.h"
#include "world/map/CMapSettingParam.h"

namespace {

// A lattice of straight runs every 20 cells, with the corner cut by diagonals, up to the cap.
CRailManager* BuildNetwork() {
    std::string error;
    ContentLoader::LoadAllTables(error);
    std::int32_t w = 8;
    std::int32_t h = 8;
    for (const auto& row : CMapSettingParam::Get().m_Param) {
        if (row.m_BlockW * row.m_BlockH > (w / 8) * (h / 8)) {
            w = row.m_BlockW * 8;
            h = row.m_BlockH * 8;
        }
    }
    const std::int32_t cap = CSceneManager::CityLvupParam().GetInt(CCalcParam::eCITYLVUP::RAILSET_MAX);
    engine::Engine::Reset();
    engine::Object::Create("GameManager")->AddComponent<CGameManager>();
    auto* scene = engine::Object::Create("SceneManager")->AddComponent<CSceneManager>();
    scene->InitScene(w, h);
    auto* map = engine::Object::Create("MapObjectManager")->AddComponent<CMapObjectManager>();
    auto* rail = engine::Object::Create("RailManager")->AddComponent<CRailManager>();
    map->Setup(false);
    rail->Setup(false);
    std::int32_t pieces = 0;
    const auto lay = [&](std::int32_t x, std::int32_t y, std::int32_t nx, std::int32_t ny) {
        if (pieces >= cap || !rail->IsRange(x, y) || !rail->IsRange(nx, ny)) return;
        if (rail->_SetRail(x, y, nx, ny, 0, false, false, false, false, false) != nullptr) ++pieces;
    };
    for (std::int32_t y = 4; y < h; y += 20)
        for (std::int32_t x = 4; x + 1 < w - 4; ++x)
            lay(x, y, x + 1, y);
    for (std::int32_t x = 4; x < w; x += 20)
        for (std::int32_t y = 4; y + 1 < h - 4; ++y)
            lay(x, y, x, y + 1);
    return rail;
}

// (1, 1) lies off every run: a tap on open land.
std::int32_t OffTheRails(const CRailManager& rail) {
    return rail.POINT2ARRAYIDX(1, 1);
}

// A lone piece at (0, 0)-(1, 0), reached by nothing: every reachable point is searched.
std::int32_t Disconnected(CRailManager& rail) {
    if (rail.GetRailNode(0, 0, 1, 0) == nullptr)
        rail._SetRail(0, 0, 1, 0, 0, false, false, false, false, false);
    return rail.POINT2ARRAYIDX(1, 0);
}

template <class Search>
void RunCase(benchmark::State& state, CRailManager& rail, const std::int32_t goal, Search search) {
    const std::int32_t start = rail.POINT2ARRAYIDX(4, 4);
    for (auto _ : state)
        benchmark::DoNotOptimize(search(start, goal));
    state.counters["pieces"] = static_cast<double>(rail.m_RailNodeList.size());
    state.counters["points"] = static_cast<double>(rail.Width() * rail.Height());
    engine::Engine::Reset();
}

void BM_AStarOffTheRailsHeap(benchmark::State& state) {
    CRailManager* rail = BuildNetwork();
    RunCase(state, *rail, OffTheRails(*rail), [rail](std::int32_t a, std::int32_t b) {
        return rail->CalcAStar(CRailManager::eASTARTYPE::MOVE, a, b);
    });
}
BENCHMARK(BM_AStarOffTheRailsHeap)->Unit(benchmark::kMicrosecond);

void BM_AStarOffTheRailsLinearList(benchmark::State& state) {
    CRailManager* rail = BuildNetwork();
    bench::LinearAStar linear(*rail);
    RunCase(state, *rail, OffTheRails(*rail),
            [&linear](std::int32_t a, std::int32_t b) { return linear.Find(a, b); });
}
BENCHMARK(BM_AStarOffTheRailsLinearList)->Unit(benchmark::kMicrosecond);

void BM_AStarDisconnectedHeap(benchmark::State& state) {
    CRailManager* rail = BuildNetwork();
    const std::int32_t goal = Disconnected(*rail);
    RunCase(state, *rail, goal, [rail](std::int32_t a, std::int32_t b) {
        return rail->CalcAStar(CRailManager::eASTARTYPE::MOVE, a, b);
    });
}
BENCHMARK(BM_AStarDisconnectedHeap)->Unit(benchmark::kMicrosecond);

void BM_AStarDisconnectedLinearList(benchmark::State& state) {
    CRailManager* rail = BuildNetwork();
    const std::int32_t goal = Disconnected(*rail);
    bench::LinearAStar linear(*rail);
    RunCase(state, *rail, goal, [&linear](std::int32_t a, std::int32_t b) { return linear.Find(a, b); });
}
BENCHMARK(BM_AStarDisconnectedLinearList)->Unit(benchmark::kMicrosecond);

}  // namespace
