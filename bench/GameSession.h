#pragma once
// The real game driven in process for the benchmarks: the boot as the program does it, a new
// game on a map reached through the game manager, frames stepped as the frame loop steps them,
// and a forked child for what must start from a program that has done nothing yet (launch,
// peak memory).
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Screen.h"
#include "game/CGameManager.h"
#include "game/CSceneManager.h"
#include "game/ContentLoader.h"
#include "screens/dialogs/CGIndCommonDialog.h"
#include "screens/dialogs/CGIndManager.h"
#include "screens/hud/CGIndNaviTypeA.h"

namespace benchgame {

constexpr float kStep = 1.0f / 30.0f;
// The largest map of the shipped map table (10 x 14 blocks).
constexpr int kLargestMap = 2;

inline std::filesystem::path ScratchDir(const std::string& name) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("kelbrin-bench-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(dir);
    return dir;
}

// The start of the program after its options: tables, the null sound device, the screen and
// the boot scene, as the frame loop does them.
inline bool Boot(const std::filesystem::path& dir, int width = 1080, int height = 1920) {
    engine::Engine::Reset();
    engine::Paths::SetRoot(dir);
    engine::Prefs::Reload();
    std::string error;
    if (!ContentLoader::LoadAllTables(error)) {
        std::fprintf(stderr, "bench: %s\n", error.c_str());
        return false;
    }
    engine::Audio::Init(engine::Audio::eBackend::Null);
    engine::Screen::SetSize(width, height);
    engine::Scenes::LoadAsync("boot");
    return true;
}

// One frame of the loop; draw renders it (null: none).
inline void Frame(const std::function<void()>& draw = {}) {
    engine::Engine::Frame(kStep);
    if (draw) draw();
}

inline bool RunToMenu(const std::function<void()>& draw = {}) {
    for (int i = 0; i < 600; ++i) {
        if (CGameManager::GameStatus() == CGameManager::eGAMESTATUS::MENU) return true;
        Frame(draw);
    }
    return false;
}

// A new game on the map, run until the player can build, answering every question and reading
// the first game's guide lines on the way.
inline bool StartGame(int mapNo, const std::function<void()>& draw = {}, int seed = 1234) {
    CGameManager* game = CGameManager::Instance();
    if (!game) return false;
    game->SetMapNo(mapNo);
    game->SetRndSeed(seed);
    game->SetLoadDataBuff({});
    game->SetGameStatus(CGameManager::eGAMESTATUS::GAME, CGameManager::eOUTGAMEMENUOPENTYPE::NORMAL);
    for (int i = 0; i < 2400; ++i) {
        const CSceneManager* scene = CSceneManager::Instance();
        if (scene && scene->Mode() == CSceneManager::eMODE::SERVICE &&
            scene->SubStep() == CSceneManager::eSTEP::MAIN)
            return true;
        if (CGIndCommonDialog* dialog = CGIndManager::CommonDialog(); dialog && dialog->IsRuning())
            dialog->Close();
        if (CGIndNaviTypeA* navi = CGIndNaviTypeA::Instance(); navi && navi->IsRunning()) navi->Clear();
        Frame(draw);
    }
    return false;
}

inline void Shutdown() {
    engine::Engine::Reset();
    engine::Audio::Shutdown();
    engine::Paths::SetRoot({});
}

struct Percentiles {
    double median = 0;
    double p99 = 0;
};

inline Percentiles Summarise(std::vector<double> ms) {
    Percentiles p;
    if (ms.empty()) return p;
    std::sort(ms.begin(), ms.end());
    p.median = ms[ms.size() / 2];
    p.p99 = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    return p;
}

inline double MsSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// Runs work in a forked child, which starts with none of this process's caches, and returns
// the number it measured; a negative number when the child failed.
inline double InChild(const std::function<double()>& work) {
    int fds[2];
    if (::pipe(fds) != 0) return -1;
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        ::close(fds[0]);
        const double v = work();
        const ssize_t written = ::write(fds[1], &v, sizeof v);
        ::close(fds[1]);
        std::fflush(nullptr);
        ::_exit(written == sizeof v ? 0 : 1);
    }
    ::close(fds[1]);
    double v = -1;
    if (::read(fds[0], &v, sizeof v) != sizeof v) v = -1;
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? v : -1;
}

}  // namespace benchgame
