// A whole game save's payload, as a slot or the resume save is read into a running map:
// every section reader in turn, over the shipped tables.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>

#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"
#include "game/CSceneManager.h"
#include "game/ContentLoader.h"
#include "support/GameSceneObjects.h"

namespace {

CSceneManager* BuildScene() {
    engine::Engine::Reset();
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kelbrin-fuzz-" + std::to_string(getpid()));
    engine::Paths::SetRoot(dir);
    engine::Prefs::Reload();
    std::string error;
    if (!ContentLoader::LoadAllTables(error)) std::abort();
    engine::Scenes::Register("fuzz_game", [](engine::Scene&) { testsupport::CreateGameSceneObjects(false); });
    engine::Scenes::LoadAsync("fuzz_game");
    for (int i = 0; i < 3; ++i)
        engine::Engine::Frame(1.0f / 30.0f);
    CSceneManager* scene = CSceneManager::Instance();
    if (scene == nullptr) std::abort();
    scene->InitScene(32, 48);
    return scene;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static CSceneManager* const scene = BuildScene();
    if (scene->LoadData(std::span(data, size))) engine::Engine::Frame(1.0f / 30.0f);
    return 0;
}
