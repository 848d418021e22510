// The shipped game in process: a new game on each map stands its start and goal stations on
// the map from the first frame of play, and the resume save written on going to the
// background brings the same stations back.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"
#include "foundation/save/CSaveLoad.h"
#include "game/CGameManager.h"
#include "game/CSceneManager.h"
#include "game/ContentLoader.h"
#include "railway/stations/CStaition.h"
#include "screens/dialogs/CGIndCommonDialog.h"
#include "screens/dialogs/CGIndManager.h"
#include "screens/hud/CGIndNaviTypeA.h"
#include "support/ShippedGame.h"
#include "world/map/CMapObjectManager.h"

namespace {

using eTYPE = CStaition::eTYPE;

class StaitionGameTest : public testsupport::ShippedGame {
  protected:
    void SetUp() override { Boot("stations"); }
};

TEST_F(StaitionGameTest, EveryMapStartsWithItsStationsAndTheResumeSaveBringsThemBack) {
    for (int mapNo = 0; mapNo < 3; ++mapNo) {
        SCOPED_TRACE("map " + std::to_string(mapNo));
        Start(mapNo, {});
        // The stations are there once the map is set up, before play starts.
        ASSERT_TRUE(RunUntil(
            [] { return CSceneManager::Instance()->Mode() == CSceneManager::eMODE::GAMESTART; }, 600));
        CMapObjectManager* map = CMapObjectManager::Instance();
        const CStaition* start = map->FindStaition(eTYPE::START);
        const CStaition* goal = map->FindStaition(eTYPE::GOAL);
        ASSERT_NE(start, nullptr);
        ASSERT_NE(goal, nullptr);
        EXPECT_EQ(start->m_No, CStaition::STARTSTAITION_NO);
        EXPECT_EQ(goal->m_No, CStaition::GOALSTAITION_NO);
        EXPECT_TRUE(start->isOpen()) << "the start stands on a through line";
        EXPECT_FALSE(goal->isOpen()) << "the goal opens when the player's rails reach it";
        EXPECT_GT(start->BuildMaterial(), 0) << "the start holds the map's material";
        for (const auto& c : start->FootprintCells())
            EXPECT_EQ(map->GetMapObjectIdx(c[0], c[1]),
                      static_cast<int>(CMapObjectManager::eOBJIDX::STAITION));
        EXPECT_NE(map->GetMapObject(start->m_X + 3, start->m_Y)->m_StaitionMapObjectIdx, -1)
            << "the catchment is claimed at generation";

        ASSERT_TRUE(RunUntil(InService, 900));
        const std::vector<Station> before = Stations();
        engine::Engine::SendApplicationPause(true);
        engine::Engine::SendApplicationPause(false);
        const std::int32_t id = CSaveLoad::LoadReq(CSaveLoad::eSAVEDATATYPE::CONTINUE);
        ASSERT_EQ(CSaveLoad::GetResult(id), CSaveLoad::eRESULT::SUCCESS);
        const CSaveLoad::LoadBuffer saved = CSaveLoad::GetLoadBuffer(id);
        ASSERT_NE(saved, nullptr);

        ToMenu();
        Start(mapNo, *saved);
        ASSERT_TRUE(RunUntil(InService, 900)) << "the resume save loads";
        EXPECT_EQ(Stations(), before);
        ToMenu();
    }
}

}  // namespace
