#pragma once
// The shipped game in process over a scratch data folder, booted to the title, with helpers
// that start a game on a map and play on, answering the questions and navigator lines on the way.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "game/CGameManager.h"
#include "game/CSceneManager.h"
#include "game/ContentLoader.h"
#include "railway/stations/CStaition.h"
#include "screens/dialogs/CGIndCommonDialog.h"
#include "screens/dialogs/CGIndManager.h"
#include "screens/hud/CGIndNaviTypeA.h"
#include "support/EngineFixture.h"
#include "world/map/CMapObjectManager.h"

namespace testsupport {

class BootedGameFixture : public EngineFixture {
  protected:
    using eSTATUS = CGameManager::eGAMESTATUS;
    using Station = std::tuple<int, int, int, int, int, int, bool>;  // kind, number, x, y, rx, ry, open

    // dataName names the test's scratch data folder.
    explicit BootedGameFixture(std::string dataName) : m_DataName(std::move(dataName)) {}

    void SetUp() override {
        EngineFixture::SetUp();
        m_Dir = UseScratchData(m_DataName);
        std::string error;
        ASSERT_TRUE(ContentLoader::LoadAllTables(error)) << error;
        engine::Scenes::LoadAsync("boot");
        ASSERT_TRUE(RunUntil([] { return CGameManager::GameStatus() == eSTATUS::MENU; }, 300));
    }

    template <class F>
    bool RunUntil(F done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            // Questions and the mission panel on the way are answered at once.
            if (CGIndCommonDialog* dialog = CGIndManager::CommonDialog())
                if (dialog->GetObject().ActiveInHierarchy()) dialog->Close();
            // The navigator's tutorial lines on the first map are read at once, too.
            if (CGIndNaviTypeA* navi = CGIndNaviTypeA::Instance(); navi != nullptr && navi->IsRunning())
                navi->Clear();
            engine::Engine::Frame(kFrame);
        }
        return done();
    }
    static bool Settled(eSTATUS status) {
        return CGameManager::GameStatus() == status &&
               CGameManager::Instance()->NextGameStatusValue() == eSTATUS::NONE;
    }
    // Starts a game on the map (from the payload, when one is given) and plays to its loading.
    void Start(int mapNo, std::vector<std::uint8_t> payload) {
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
    void ToMenu() {
        CGameManager::Instance()->SetGameStatus(eSTATUS::MENU, CGameManager::eOUTGAMEMENUOPENTYPE::NORMAL);
        ASSERT_TRUE(RunUntil([] { return Settled(eSTATUS::MENU); }, 300));
    }
    static bool InService() {
        const CSceneManager* scene = CSceneManager::Instance();
        return scene != nullptr && scene->Mode() == CSceneManager::eMODE::SERVICE;
    }
    static std::vector<Station> Stations() {
        std::vector<Station> out;
        for (const CStaition* st : CMapObjectManager::Instance()->GetStaitionList())
            out.emplace_back(static_cast<int>(st->m_Type), st->m_No, st->m_X, st->m_Y, st->m_Rx, st->m_Ry,
                             st->m_bOpen);
        return out;
    }

    std::filesystem::path m_Dir;

  private:
    std::string m_DataName;
};

}  // namespace testsupport
