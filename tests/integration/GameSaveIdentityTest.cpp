// A game of the real content, saved, loaded and saved again at once, gives the same bytes:
// every section the game writes reads back to what it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "game/CGameManager.h"
#include "game/CSceneManager.h"
#include "railway/rail/CRailManager.h"
#include "railway/trains/CTrainManager.h"
#include "support/GameBoot.h"
#include "support/TempPath.h"
#include "world/map/CMapObjectManager.h"

namespace {

using eMODE = CSceneManager::eMODE;

class GameSaveIdentity : public ::testing::Test {
  protected:
    void SetUp() override { Boot(); }
    void Boot() {
        m_Dir = testsupport::TempPath("identity");
        std::filesystem::remove_all(m_Dir);
        ASSERT_EQ(testsupport::BootToMenu(m_Dir), "");
    }
    void TearDown() override { testsupport::ShutDownGame(); }
    static void Frame() { testsupport::GameFrame(); }
    static bool RunToService() { return testsupport::RunToService(); }

    // The offsets where two saves differ, for the failure message.
    static std::string Differences(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
        std::ostringstream out;
        out << "sizes " << a.size() << " and " << b.size() << "; differing bytes at";
        int shown = 0;
        for (std::size_t i = 0; i < std::min(a.size(), b.size()) && shown < 40; ++i)
            if (a[i] != b[i]) {
                out << " " << i << " (" << int(a[i]) << " -> " << int(b[i]) << ")";
                ++shown;
            }
        return out.str();
    }

    std::filesystem::path m_Dir;
};

TEST_F(GameSaveIdentity, LoadThenSaveGivesTheSameBytes) {
    for (const std::int32_t seed : {1234, -77, 5, 99, 31337, 2024}) {
        SCOPED_TRACE(seed);
        if (seed != 1234) Boot();
        CGameManager* game = CGameManager::Instance();
        game->SetMapNo(0);
        game->SetRndSeed(seed);
        game->SetLoadDataBuff({});
        game->SetGameStatus(CGameManager::eGAMESTATUS::GAME, CGameManager::eOUTGAMEMENUOPENTYPE::NORMAL);
        ASSERT_TRUE(RunToService());
        CSceneManager* scene = CSceneManager::Instance();
        // Every kind of section holds something: cells and roads, terrain, rails and stops.
        ASSERT_FALSE(CMapObjectManager::Instance()->TerrainList().empty());
        ASSERT_FALSE(CRailManager::Instance()->m_RailNodeList.empty());
        ASSERT_FALSE(CRailManager::Instance()->m_RailStopList.empty());
        for (int i = 0; i < 90; ++i)
            Frame();  // a little play: the clock, the book and the navigator move
        const std::vector<std::uint8_t> saved = scene->SaveGameData();

        scene->ExitScene();
        game->SetLoadData(saved);
        scene->InitGame(game->RndSeed(), game->MapNo(), game->LoadDataBuff());
        for (int i = 0; i < 600 && scene->Mode() != eMODE::SERVICE; ++i)
            Frame();
        ASSERT_EQ(scene->Mode(), eMODE::SERVICE);
        const std::vector<std::uint8_t> again = scene->SaveGameData();
        EXPECT_TRUE(again == saved) << Differences(saved, again);
    }
}

}  // namespace
