#pragma once
// The real game booted inside a test or fuzz program, to hand it saves as the menus would: a
// fresh engine over a data folder, the shipped tables, frames up to the menu; and a game run
// on to its service screen with every question answered on the way.
#include <filesystem>
#include <string>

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

namespace testsupport {

inline void GameFrame() {
    engine::Engine::Frame(1.0f / 30.0f);
}

// Boots over dataRoot (saves in dataRoot/data) and steps until the out-game menu runs; the
// error, or empty.
inline std::string BootToMenu(const std::filesystem::path& dataRoot) {
    engine::Engine::Reset();
    engine::Paths::SetRoot(dataRoot);
    engine::Prefs::Reload();
    engine::Screen::SetSize(1080, 1920);
    std::string error;
    if (!ContentLoader::LoadAllTables(error)) return error.empty() ? "the tables did not load" : error;
    engine::Scenes::LoadAsync("boot");
    for (int i = 0; i < 300 && CGameManager::GameStatus() != CGameManager::eGAMESTATUS::MENU; ++i)
        GameFrame();
    return CGameManager::GameStatus() == CGameManager::eGAMESTATUS::MENU ? "" : "the menu never came";
}

// The default folders and a fresh engine, for a fixture's TearDown.
inline void ShutDownGame() {
    engine::Engine::Reset();
    engine::Paths::SetRoot({});
    engine::Prefs::Reload();
}

// Answers the common dialog (questions, the mission panel) and reads the navigator's lines
// (the first game's tutorial) at once, as a player in a hurry would.
inline void AnswerWhatShows() {
    if (CGIndCommonDialog* dialog = CGIndManager::CommonDialog(); dialog != nullptr && dialog->IsRuning())
        dialog->Close();
    if (CGIndNaviTypeA* navi = CGIndNaviTypeA::Instance(); navi != nullptr && navi->IsRunning())
        navi->Clear();
}

// Runs until the scene manager is at SERVICE, answering every question on the way.
inline bool RunToService() {
    for (int i = 0; i < 1200; ++i) {
        const CSceneManager* scene = CSceneManager::Instance();
        if (scene != nullptr && scene->Mode() == CSceneManager::eMODE::SERVICE &&
            scene->SubStep() == CSceneManager::eSTEP::MAIN)
            return true;
        AnswerWhatShows();
        GameFrame();
    }
    return false;
}

}  // namespace testsupport
