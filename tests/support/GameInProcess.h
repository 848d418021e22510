#pragma once
// The shipped game run inside the test process from its boot scene, in a fresh data folder:
// frames by hand, games started and left, the shared questions and navigator lines answered.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"
#include "game/CGameManager.h"
#include "game/CSceneManager.h"
#include "game/ContentLoader.h"
#include "screens/dialogs/CGIndCommonDialog.h"
#include "screens/dialogs/CGIndManager.h"
#include "screens/hud/CGIndNaviTypeA.h"
#include "support/TempPath.h"

namespace testsupport {

class GameInProcess : public ::testing::Test {
  protected:
    using eSTATUS = CGameManager::eGAMESTATUS;

    explicit GameInProcess(std::string dirName) : m_DirName(std::move(dirName)) {}

    void SetUp() override {
        m_Dir = TempPath(m_DirName);
        std::filesystem::remove_all(m_Dir);
        engine::Paths::SetRoot(m_Dir);
        engine::Prefs::Reload();
        engine::Engine::Reset();
        std::string error;
        ASSERT_TRUE(ContentLoader::LoadAllTables(error)) << error;
        engine::Scenes::LoadAsync("boot");
        ASSERT_TRUE(RunUntil([] { return CGameManager::GameStatus() == eSTATUS::MENU; }, 300));
    }
    void TearDown() override {
        engine::Engine::Reset();
        engine::Paths::SetRoot({});
        engine::Prefs::Reload();
    }

    static void Frame() { engine::Engine::Frame(1.0f / 30.0f); }
    // Frames until done; with bReadOn, questions and the mission panel on the way are answered
    // at once, and so are the tutorial's navigator lines.
    template <class F>
    static bool RunUntil(F done, const int limit, const bool bReadOn = true) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            if (bReadOn) {
                if (CGIndCommonDialog* dialog = CGIndManager::CommonDialog())
                    if (dialog->GetObject().ActiveInHierarchy()) dialog->Close();
                if (CGIndNaviTypeA* navi = CGIndNaviTypeA::Instance(); navi != nullptr && navi->IsRunning())
                    navi->Clear();
            }
            Frame();
        }
        return done();
    }
    static bool Settled(const eSTATUS status) {
        return CGameManager::GameStatus() == status &&
               CGameManager::Instance()->NextGameStatusValue() == eSTATUS::NONE;
    }
    // Starts a game on the map (from the payload, when one is given) and plays to LOAD.
    static void Start(const int mapNo, std::vector<std::uint8_t> payload) {
        ASSERT_TRUE(RunUntil([] { return Settled(eSTATUS::MENU); }, 300));
        CGameManager* game = CGameManager::Instance();
        game->SetMapNo(mapNo);
        game->SetRndSeed(4242 + mapNo);
        game->SetLoadDataBuff(std::move(payload));
        game->SetGameStatus(eSTATUS::GAME, CGameManager::eOUTGAMEMENUOPENTYPE::NORMAL);
        ASSERT_TRUE(
            RunUntil([] { return CSceneManager::Instance()->Mode() == CSceneManager::eMODE::LOAD; }, 300));
    }
    // Leaves the game for the menu.
    static void ToMenu() {
        CGameManager::Instance()->SetGameStatus(eSTATUS::MENU, CGameManager::eOUTGAMEMENUOPENTYPE::NORMAL);
        ASSERT_TRUE(RunUntil([] { return Settled(eSTATUS::MENU); }, 300));
    }
    static bool InService() {
        const CSceneManager* scene = CSceneManager::Instance();
        return scene != nullptr && scene->Mode() == CSceneManager::eMODE::SERVICE;
    }

    std::filesystem::path m_Dir;

  private:
    std::string m_DirName;
};

}  // namespace testsupport
