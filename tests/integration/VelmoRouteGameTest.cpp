// The shipped game in process, map 0: a route planned from the Velmo train through empty
// land to the goal's rail point, through the rail manager's planning calls and the finger
// line, confirmed and laid by the Velmo train in game time.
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
#include "railway/rail/CRailManager.h"
#include "railway/stations/CStaition.h"
#include "railway/trains/CTrainBase.h"
#include "railway/trains/CTrainManager.h"
#include "screens/dialogs/CGIndCommonDialog.h"
#include "screens/dialogs/CGIndManager.h"
#include "screens/hud/CGIndNaviTypeA.h"
#include "support/ShippedGame.h"
#include "world/map/CMapObjectManager.h"

namespace {

using eTYPE = CStaition::eTYPE;

class VelmoRouteGameTest : public testsupport::ShippedGame {
  protected:
    void SetUp() override { Boot("velmo-route"); }
};

TEST_F(VelmoRouteGameTest, ARoutePlannedToTheGoalIsLaidByTheVelmoTrain) {
    Start(0, {});
    ASSERT_TRUE(RunUntil(InService, 900));
    CMapObjectManager* map = CMapObjectManager::Instance();
    CRailManager* rail = CRailManager::Instance();
    CSceneManager* scene = CSceneManager::Instance();
    CTrainBase* velmo = CTrainManager::Instance()->GetVelmo();
    if (velmo == nullptr) {
        // Until the map scripts place it, the Velmo train stands where they will: on the
        // start station's rail point.
        const CStaition* start = map->FindStaition(CStaition::eTYPE::START);
        ASSERT_NE(start, nullptr);
        velmo = CTrainManager::Instance()->CreateTrain(11, CTrainManager::eTRAINTYPE::VELMO, start->m_Rx,
                                                       start->m_Ry, start->m_Rx, start->m_Ry, 1, -1);
    }
    ASSERT_NE(velmo, nullptr);
    const CStaition* goal = map->FindStaition(CStaition::eTYPE::GOAL);
    ASSERT_NE(goal, nullptr);
    ASSERT_FALSE(goal->isOpen());

    // The route is longer than the starting material lays: fill up as the player would
    // buy material before a long route.
    scene->SetBuildMaterialImm(
        CSceneManager::PaymentParam().GetBuildMaterial(CPaymentParam::eTYPE::VELMO_BUILDMATERIAL_MAX));

    // North out of the start's line, up open land west of the blocks, to the goal's line.
    rail->StartVelmoMode();
    const std::vector<std::pair<int, int>> taps = {{28, 63}, {31, 60}, {31, 17}, {35, 13}, {35, 12}};
    for (const auto& [x, y] : taps) {
        ASSERT_TRUE(rail->MakeApproximationLine(CMapObjectManagerDefs::eIsObjectType::PURCHASE, x, y, true,
                                                false, true))
            << "tap " << x << "," << y << " refused with " << static_cast<int>(rail->RailSetErrorResult());
        rail->SetEndPointFlag();
    }
    int move = 0, other = 0, railCost = 0, st = 0;
    EXPECT_GT(rail->CalcVStepCost(move, other, railCost, st), 0);
    int creates = 0;
    int paid = 0;
    int material = 0;
    for (const auto& s : rail->m_VelmoStepList) {
        if (s->m_Mode != CRailManager::eVELMOMODE::CREATE) continue;
        ++creates;
        paid += s->m_BuildMaterial != 0 ? 1 : 0;
        material += s->m_BuildMaterial;
    }
    const auto pieces = rail->m_RailNodeList.size();
    const std::size_t steps = rail->m_VelmoStepList.size();
    rail->EndVelmoMode();
    rail->WriteLandmarkVStep();
    EXPECT_EQ(rail->m_RailNodeList.size(), pieces - static_cast<std::size_t>(creates));
    const int materialBefore = scene->BuildMaterial();
    const int setRailBefore = scene->GetDayCost(CSceneManager::eCOSTTYPE::SETRAIL);
    velmo->StartVelmoStepExec();
    ASSERT_FALSE(velmo->IsEndVelmoStepExec());

    ASSERT_TRUE(
        RunUntil([velmo] { return velmo->IsEndVelmoStepExec(); }, static_cast<int>(steps) * 40 + 300));
    EXPECT_EQ(rail->m_RailNodeList.size(), pieces);
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{28, 63}, {31, 40}, {33, 15}, {35, 12}})
        EXPECT_GT(rail->GetRailNum(x, y), 0) << x << "," << y;
    EXPECT_EQ(velmo->X(), 35);
    EXPECT_EQ(velmo->Y(), 12);
    EXPECT_EQ(scene->BuildMaterial(), materialBefore + material);
    EXPECT_EQ(scene->GetDayCost(CSceneManager::eCOSTTYPE::SETRAIL), setRailBefore + paid);
    EXPECT_TRUE(goal->isOpen()) << "the goal opens once the rails reach it";
    // The special train waits for the goal: once the goal is open it runs, or counts down its
    // day's wait before the first run.
    int specials = 0;  // cars of the special train
    for (const CTrainBase* t : CTrainManager::Instance()->TrainList()) {
        if (t->TrainType() != CTrainManager::eTRAINTYPE::SPECIAL) continue;
        ++specials;
        EXPECT_EQ(t->WatchRailStopIdx(), -1) << "the special train still watches a stop";
        EXPECT_TRUE(!t->Stop() || t->StoppingType() == CTrainBase::eSTOPPINGTYPE::STARTTIMER)
            << "the special train still waits";
    }
    EXPECT_GE(specials, 1) << "the map has its special train";
}

}  // namespace
