// Taps on the map reach the real windows. In service: a station its timetable, a switch its
// settings, a passenger train its car change (or the warning while a change is pending) and a
// landmark's logo its window; a cargo station, a paused game and a tap that slid off its train
// open nothing. In planning, the station tool's taps open the station window.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/WorldBend.h"
#include "foundation/input/CInputManager.h"
#include "foundation/sprites/CPopupSprite.h"
#include "screens/dialogs/CGIndCommonDialog.h"
#include "screens/dialogs/CGIndManager.h"
#include "foundation/sprites/CGIndStaitionLandSpriteSet.h"
#include "screens/windows/CGIndLandmarkDialog.h"
#include "screens/windows/CGIndStaitionBuildDialog.h"
#include "screens/windows/CGIndStaitionTimetableDialog.h"
#include "screens/windows/CGIndSwitchDialog.h"
#include "screens/windows/CGIndTrainSwitchingVehicles.h"
#include "support/ServiceWindowFixture.h"
#include "world/camera/CCamera.h"
#include "world/camera/CCurvedColliderObject.h"

namespace {

using K = engine::InputEvent::Kind;
using CT = CCurvedColliderObject::eTYPE;

// The landmark row the popup stands for (the shipped table's first landmark).
constexpr int LANDMARK_ROW = 17;

enum class eWin { NONE, TIMETABLE, SWITCH, CAR_CHANGE, WARNING, LANDMARK };

class CRailManagerTouchWindowsTest : public ServiceWindowFixture {
  protected:
    void SetUp() override {
        ServiceWindowFixture::SetUp();
        engine::WorldBend::Reset();
        if (CInputManager::Instance() == nullptr)
            engine::Object::Create("InputManager")->AddComponent<CInputManager>();
        engine::Object* ground = engine::Object::Create("Ground");
        ground->SetLayer(8);  // the base-ground layer
        ground->GetTransform().SetPosition({8, -0.05f, -8});
        ground->AddComponent<engine::BoxCollider>()->SetSize({16, 0.1f, 16});
        m_Cam = engine::Object::Create("Camera")->AddComponent<CCamera>();
        Frames(1);
        m_Cam->SetClampSize(16, 16);
        m_Cam->Reset();
        // The service view, tilted and bent. Fixed, so that a finger sliding off its train is
        // not taken for a pan (which resets the tap on its own).
        m_Cam->SetState(CCamera::eCAMERASTATE::FIX);
        m_Cam->SetMode(CCamera::eMODE::RUN, false);
        m_Cam->SetPos({8, 16, -22});
        m_Scene->SetMode(CSceneManager::eMODE::SERVICE, CSceneManager::eSTEP::MAIN, false, false);
        m_Rail->GetObject().SetActive(true);
        Frames(2);
    }
    void TearDown() override {
        engine::WorldBend::Reset();
        ServiceWindowFixture::TearDown();
    }
    // Where the player sees a point of the flat world, drawn bent.
    static engine::Vec2 ScreenOf(const engine::Vec3 world) {
        const engine::Vec3 p =
            engine::Camera::Main()->WorldToScreenPoint(engine::WorldBend::BendPoint(world));
        EXPECT_TRUE(p.x > 0 && p.x < 1080 && p.y > 0 && p.y < 1920) << p.x << "," << p.y;
        return {p.x, p.y};
    }
    static engine::Vec3 Raised(const engine::Vec3 p) { return p + engine::Vec3{0, 0.5f, 0}; }
    static void Press(const K kind, const engine::Vec2 p) {
        engine::InputQueue::Push({kind, p.x, p.y, 0});
        Frames(1);
    }
    static eWin Opened() {
        const auto open = [](const auto* w) { return w != nullptr && w->IsRuning(); };
        if (open(CGIndStaitionTimetableDialog::Instance())) return eWin::TIMETABLE;
        if (open(CGIndSwitchDialog::Instance())) return eWin::SWITCH;
        if (open(CGIndTrainSwitchingVehicles::Instance())) return eWin::CAR_CHANGE;
        if (open(CGIndLandmarkDialog::Instance())) return eWin::LANDMARK;
        const CGIndCommonDialog* dialog = CGIndManager::CommonDialog();
        if (dialog != nullptr && dialog->GetObject().ActiveInHierarchy()) return eWin::WARNING;
        return eWin::NONE;
    }
    // Every window away and the game running again, as after the player closed them.
    static void CloseAll() {
        for (engine::Object* o :
             {&CGIndStaitionTimetableDialog::Instance()->GetObject(),
              &CGIndSwitchDialog::Instance()->GetObject(),
              &CGIndTrainSwitchingVehicles::Instance()->GetObject(),
              &CGIndLandmarkDialog::Instance()->GetObject(), &CGIndManager::CommonDialog()->GetObject()})
            o->SetActive(false);
        CGameManager::SetPause(false, false);
        Frames(1);
    }
    CCamera* m_Cam = nullptr;
};

TEST_F(CRailManagerTouchWindowsTest, TapsOpenTheWindowOfWhatIsUnderTheFinger) {
    CStaition* small = Station(CStaition::eTYPE::SML, 0, 3, 8, 3, 10);
    CStaition* cargo = Station(CStaition::eTYPE::CARGO, 1, 9, 8, 9, 10);
    auto* smallCollider = engine::Object::Create("StationCollider")->AddComponent<CCurvedColliderObject>();
    smallCollider->Setup(CT::STAITION, small->m_X, small->m_Y, 1, 0, 0.6f);
    auto* cargoCollider = engine::Object::Create("CargoCollider")->AddComponent<CCurvedColliderObject>();
    cargoCollider->Setup(CT::STAITION, cargo->m_X, cargo->m_Y, 1, 0, 0.6f);
    auto* switchCollider = engine::Object::Create("SwitchCollider")->AddComponent<CCurvedColliderObject>();
    switchCollider->Setup(CT::RAILSWITCH, 6, 5, 1, 0, 0.6f);
    CTrainBase* train = Running(TT::PASSENGER, 2, 1, 12, 3, 13, 3);
    ASSERT_NE(train, nullptr);
    engine::Object* landmark = engine::Object::Create("Landmark");
    landmark->GetTransform().SetPosition(CRailManager::PointToWorld(4, 13));
    CPopupSprite* popup = CGIndLandmarkDialog::Instance()->CreateLandMarkPopup(0, LANDMARK_ROW, {0, 2, 0}, {},
                                                                               &landmark->GetTransform());
    ASSERT_NE(popup, nullptr);
    m_Scene->SetGameSpd(0.0f);  // the train stands still under the finger
    Frames(2);

    const engine::Vec2 atSmall = ScreenOf(Raised(CRailManager::PointToWorld(small->m_X, small->m_Y)));
    const engine::Vec2 atCargo = ScreenOf(Raised(CRailManager::PointToWorld(cargo->m_X, cargo->m_Y)));
    const engine::Vec2 atSwitch = ScreenOf(Raised(CRailManager::PointToWorld(6, 5)));
    const engine::Vec2 atLandmark = ScreenOf(popup->GetTransform().Position());
    struct Case {
        const char* what;
        bool trainPosAtPress;  // press on the train (else at `press`)
        engine::Vec2 press;
        bool trainPosAtRelease;
        engine::Vec2 release;
        bool pendingChange;
        bool paused;
        eWin opened;
    };
    const Case cases[] = {
        {"small station", false, atSmall, false, atSmall, false, false, eWin::TIMETABLE},
        {"cargo station", false, atCargo, false, atCargo, false, false, eWin::NONE},
        {"switch", false, atSwitch, false, atSwitch, false, false, eWin::SWITCH},
        {"passenger train", true, {}, true, {}, false, false, eWin::CAR_CHANGE},
        {"train with a change pending", true, {}, true, {}, true, false, eWin::WARNING},
        {"pressed on the train, released on a station", true, {}, false, atSmall, false, false, eWin::NONE},
        {"landmark logo", false, atLandmark, false, atLandmark, false, false, eWin::LANDMARK},
        {"station while paused", false, atSmall, false, atSmall, false, true, eWin::NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        train->isChangeTowNumRev(c.pendingChange);
        if (c.paused) CGameManager::SetPause(true, false);
        const engine::Vec2 atTrain = ScreenOf(Raised(train->GetTransform().Position()));
        Press(K::Down, c.trainPosAtPress ? atTrain : c.press);
        const engine::Vec2 release = c.trainPosAtRelease ? atTrain : c.release;
        Press(K::Move, release);
        Press(K::Up, release);
        Frames(1);
        EXPECT_EQ(Opened(), c.opened);
        if (c.opened != eWin::NONE) {
            EXPECT_TRUE(CGameManager::TstPause()) << "a window from the map holds the game";
        }
        switch (c.opened) {
            case eWin::TIMETABLE:
                EXPECT_EQ(CGIndStaitionTimetableDialog::Instance()->m_TrainSelectBase->Staition(), small);
                break;
            case eWin::SWITCH:
                EXPECT_EQ(CGIndSwitchDialog::Instance()->m_EditX, 6);
                EXPECT_EQ(CGIndSwitchDialog::Instance()->m_EditY, 5);
                break;
            case eWin::CAR_CHANGE:
                EXPECT_EQ(CGIndTrainSwitchingVehicles::Instance()->m_Train.Get(), train);
                break;
            case eWin::LANDMARK:
                EXPECT_EQ(CGIndLandmarkDialog::Instance()->m_ObjIdx, LANDMARK_ROW);
                break;
            default:
                break;
        }
        CloseAll();
    }
}

TEST_F(CRailManagerTouchWindowsTest, TheStationToolOpensTheStationWindowForASiteOrBesideTheRails) {
    m_Cam->SetMode(CCamera::eMODE::EDIT, false);
    m_Cam->SetPos({8, 16, -8});
    StartAt(2, 8);
    m_Scene->SetMode(CSceneManager::eMODE::VELMO, CSceneManager::eSTEP::MAIN, false, false);
    m_Rail->SetVelmoMode(MODE::STAITION);
    Frames(1);
    CGIndStaitionBuildDialog* dialog = CGIndStaitionBuildDialog::Instance();
    const auto tap = [](const engine::Vec3 at) {
        const engine::Vec2 p = ScreenOf(at);
        Press(K::Down, p);
        Press(K::Up, p);
        Frames(1);
    };
    const auto opened = [dialog] {
        return std::make_tuple(dialog->IsRuning(), dialog->m_Rx, dialog->m_Ry, dialog->m_Sx, dialog->m_Sy);
    };

    // Beside the line far from the Velmo train: the rail point is the neighbour on the line,
    // reached by a move over the rails.
    tap(CRailManager::PointToWorld(6, 9));
    EXPECT_EQ(opened(), std::make_tuple(true, 6, 8, 6, 9));
    ASSERT_FALSE(Steps().empty());
    EXPECT_EQ(std::get<0>(Steps().back()), MODE::MOVE);
    dialog->GetObject().SetActive(false);

    // A free site's marker by the Velmo train gives its own cells.
    m_Map->UpdateStaitionLandIndicator(true);
    Frames(1);
    const CGIndStaitionLandSpriteSet* site = nullptr;
    for (const auto* s : engine::Scenes::FindObjectsOfType<CGIndStaitionLandSpriteSet>())
        if (s->IsEmptyLand()) site = s;
    ASSERT_NE(site, nullptr);
    tap(site->GetTransform().Position());
    EXPECT_EQ(opened(), std::make_tuple(true, site->Rx(), site->Ry(), site->Sx(), site->Sy()));
}

}  // namespace
