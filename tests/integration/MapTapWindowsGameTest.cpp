// The shipped game in process, map 0, played with the finger: the HUD's planning tools lay a
// route that the Velmo train builds, then taps on a station and on a passenger train open
// their windows, read from the UI listing as the test driver prints it.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/render/Camera.h"
#include "engine/render/WorldBend.h"
#include "game/CGameManager.h"
#include "game/CSceneManager.h"
#include "railway/rail/CRailManager.h"
#include "railway/stations/CStaition.h"
#include "railway/trains/CTrainBase.h"
#include "railway/trains/CTrainManager.h"
#include "screens/hud/CGIndNaviTypeA.h"
#include "support/ShippedGame.h"
#include "support/UiTree.h"
#include "world/camera/CCamera.h"
#include "world/map/CMapObjectManager.h"

namespace {

using K = engine::InputEvent::Kind;

class MapTapWindowsGameTest : public testsupport::ShippedGame {
  protected:
    void SetUp() override { Boot("map-taps"); }

    // A finger at a point of the screen, as ShippedGame's Tap does for the UI.
    static void TapAt(const engine::Vec2 p) {
        engine::InputQueue::Push({K::Down, p.x, p.y, 0});
        Frames(2);
        engine::InputQueue::Push({K::Up, p.x, p.y, 0});
        Frames(1);
    }
    // Where the player sees a point of the world (drawn bent in the service view).
    static engine::Vec2 ScreenOf(const engine::Vec3 world) {
        const engine::Vec3 p =
            engine::Camera::Main()->WorldToScreenPoint(engine::WorldBend::BendPoint(world));
        return {p.x, p.y};
    }
    // The view over the cell, where the player would have dragged it.
    static void Look(const int x, const int y) {
        const engine::Vec3 at = CRailManager::PointToWorld(x, y);
        CCamera* cam = CCamera::Instance();
        const bool bRun = cam->CamMode() == CCamera::eMODE::RUN;
        cam->SetPos({at.x, 16.0f, at.z - (bRun ? 14.0f : 0.0f)});
        Frames(1);
    }
};

TEST_F(MapTapWindowsGameTest, ARouteByTheToolsThenAStationAndATrainOpenTheirWindows) {
    Start(0, {});
    const auto inService = [] {
        const CSceneManager* scene = CSceneManager::Instance();
        return scene != nullptr && scene->Mode() == eMODE::SERVICE && scene->IsMain() &&
               scene->tstFLG(CSceneManager::FLAG::STARTED) && !CGameManager::TstPause();
    };
    ASSERT_TRUE(RunUntil(inService, 1200));
    CSceneManager* scene = CSceneManager::Instance();
    CRailManager* rail = CRailManager::Instance();
    CMapObjectManager* map = CMapObjectManager::Instance();
    // The route is longer than the starting material lays: filled up as a player buys it.
    scene->SetBuildMaterialImm(
        CSceneManager::PaymentParam().GetBuildMaterial(CPaymentParam::eTYPE::VELMO_BUILDMATERIAL_MAX));

    // Planning through the HUD's footer, with its rail tool.
    ASSERT_TRUE(TapWhenShown("Footer_Service/Button_VMode"));
    ASSERT_TRUE(RunUntil(
        [] {
            const CSceneManager* s = CSceneManager::Instance();
            return s->Mode() == eMODE::VELMO && s->IsMain() && !CGameManager::TstPause() &&
                   !CGIndNaviTypeA::Instance()->IsRunning();
        },
        300));
    ASSERT_TRUE(TapWhenShown("Footer_Velmo/Button_Rail"));
    RunUntil([] { return false; }, 20);  // the navigator's lines on the tool are read
    // North out of the start's line, up open land west of the blocks, to the goal's line.
    for (const auto& [x, y] :
         std::vector<std::pair<int, int>>{{28, 63}, {31, 60}, {31, 17}, {35, 13}, {35, 12}}) {
        const std::size_t before = rail->m_VelmoStepList.size();
        Look(x, y);
        TapAt(ScreenOf(CRailManager::PointToWorld(x, y)));
        RunUntil([] { return false; }, 4);
        EXPECT_GT(rail->m_VelmoStepList.size(), before) << "tap " << x << "," << y;
    }
    ASSERT_TRUE(TapWhenShown("Footer_Velmo/Button_OK"));
    CTrainBase* velmo = CTrainManager::Instance()->GetVelmo();
    ASSERT_NE(velmo, nullptr);
    // Once the service footer is in, the Velmo train sets off and works through the plan.
    ASSERT_TRUE(RunUntil([velmo] { return !velmo->IsEndVelmoStepExec(); }, 300));
    ASSERT_TRUE(RunUntil([velmo] { return velmo->IsEndVelmoStepExec(); }, 8000));
    EXPECT_GT(rail->GetRailNum(31, 40), 0) << "the route is laid";
    const CStaition* goal = map->FindStaition(CStaition::eTYPE::GOAL);
    ASSERT_NE(goal, nullptr);
    EXPECT_TRUE(goal->isOpen());
    ASSERT_TRUE(RunUntil(inService, 600));

    // A tap on the goal station opens its timetable window.
    Look(goal->m_X, goal->m_Y);
    TapAt(ScreenOf(CRailManager::PointToWorld(goal->m_X, goal->m_Y) + engine::Vec3{0, 0.5f, 0}));
    {
        const auto ui = OnScreen();
        EXPECT_NE(testsupport::FindByPath(ui, "StaitionTimetableDialog/Panel/TitleBar/Text_Title"), nullptr);
        EXPECT_TRUE(CGameManager::TstPause());
    }
    ASSERT_TRUE(TapWhenShown("StaitionTimetableDialog/Panel/Button_Return"));
    ASSERT_TRUE(RunPlain(inService, 120));

    // A tap on a passenger train opens its car-change window. They wait in their depot on the
    // map's last rows, which at the first zoom lie under the footer: the player pinches out and
    // moves the view aside until one is clear of the buttons.
    for (int i = 0; i < 10; ++i) {
        engine::InputQueue::Push({K::Wheel, 540, 900, -1});
        Frames(1);
    }
    Frames(10);
    const CTrainBase* train = nullptr;
    for (const CTrainBase* t : CTrainManager::Instance()->TrainList()) {
        if (t->TrainType() != CTrainManager::eTRAINTYPE::PASSENGER ||
            t->VehicleType() == CTrainBase::eVEHICLETYPE::TOW || train != nullptr)
            continue;
        for (const int dx : {4, -4, 6, -6}) {
            Look(t->X() + dx, t->Y());
            const engine::Vec2 p = ScreenOf(t->GetTransform().Position() + engine::Vec3{0, 0.3f, 0});
            if (p.y < 1900 && !CRailManager::IsPointerOverUIObject(p)) {
                train = t;
                break;
            }
        }
    }
    ASSERT_NE(train, nullptr) << "a passenger train in view";
    TapAt(ScreenOf(train->GetTransform().Position() + engine::Vec3{0, 0.3f, 0}));
    {
        const auto ui = OnScreen();
        EXPECT_NE(testsupport::FindByPath(ui, "TrainSwitchingVehicles/Panel/TitleBar/Text_Title"), nullptr);
    }
}

}  // namespace
