// Combining the buildings of a 64 x 128 map: a full rebuild (after generation or loading)
// against the rebuild of one dirty block (after a building changes).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/Templates.h"
#include "engine/render/Material.h"
#include "world/map/CBlockCombine.h"

namespace {

constexpr int kW = 64;
constexpr int kH = 128;

// A map with a shipped building model on every cell but the roads.
CBlockCombine* BuildMap() {
    engine::Engine::Reset();
    engine::Object* root = engine::Object::Create("MapObjectManager");
    auto* combine = root->AddComponent<CBlockCombine>();
    combine->InitBlocks(kW / 8, kH / 8, 4, true, &root->GetTransform(), "");
    const char* slots[] = {"BuildingNoon", "BuildingNight", "WoodL", "WoodS"};
    for (int i = 0; i < 4; ++i)
        combine->SetMaterial(
            i, engine::Resources::Load<engine::Material>(std::string("materials/") + slots[i]), 1.0f);
    const char* models[] = {"House_0A", "House_1", "Shop_1", "Apartment_1", "Factory", "WoodL", "Field"};
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            if (x % 8 == 3 || y % 8 == 4) continue;
            const int block = (y / 8) * (kW / 8) + x / 8;
            engine::Object* o = engine::Templates::Instantiate(
                models[(x * 7 + y * 3) % 7], {x + 0.5f, 0, -(y + 0.5f)}, engine::Quat::Identity(),
                &combine->GetBlockCombin(block)->GetObject());
            combine->AddCombainNode(block, o, false);
        }
    return combine;
}

void BM_CombineWholeMap(benchmark::State& state) {
    CBlockCombine* combine = BuildMap();
    for (auto _ : state) {
        combine->Combain(-1, false);
        engine::Engine::Frame(1.0f / 30.0f);  // the replaced outputs go at the frame's end
    }
    engine::Engine::Reset();
}
BENCHMARK(BM_CombineWholeMap)->Unit(benchmark::kMillisecond);

void BM_CombineOneDirtyBlock(benchmark::State& state) {
    CBlockCombine* combine = BuildMap();
    combine->Combain(-1, false);
    for (auto _ : state) {
        combine->SetDrtyBuildingFlags(37, true);
        combine->Combain(-1, true);
        engine::Engine::Frame(1.0f / 30.0f);
    }
    engine::Engine::Reset();
}
BENCHMARK(BM_CombineOneDirtyBlock)->Unit(benchmark::kMillisecond);

}  // namespace
