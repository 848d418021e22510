// Touches on the map: the planning tools' presses, drags and edge scroll, and taps over the UI.
// The service taps, which open windows, are tried with the windows in the screens' tests.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/input/InputEvent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/WorldBend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiNode.h"
#include "foundation/input/CInputManager.h"
#include "game/CSceneData.h"
#include "railway/rail/CRailManager.h"
#include "railway/stations/CStaition.h"
#include "screens/hud/CGIndMouseClickCanvas.h"
#include "tests/game/GameFixture.h"
#include "world/camera/CCamera.h"
#include "world/camera/CCurvedColliderObject.h"
#include "world/map/CMapObjectManager.h"

namespace {

using K = engine::InputEvent::Kind;
using eVELMOMODE = CRailManager::eVELMOMODE;

// The tests never call a touch handler. They push raw events into engine::InputQueue, let frames
// run, and then read the drag and click state that CRailManager is left with. Planning has to come
// before the first press, because it chooses the tool and places the edit point the presses are
// measured against.
class CRailManagerTouchTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::WorldBend::Reset();
        engine::Screen::SetSize(1080, 1920);
        engine::Canvas::SetScreenSizeOverride(1080, 1920);
        // The lambda runs when the scene is loaded, not here, so the managers do not exist yet at
        // this point.
        engine::Scenes::Register("touch_test", [](engine::Scene&) {
            engine::Object::Create("InputManager")->AddComponent<CInputManager>();
            engine::Object* sm = engine::Object::Create("SceneManager");
            sm->AddComponent<CSceneManager>();
            engine::Object::Create("SceneDataK", sm)->AddComponent<CSceneData>();
            engine::Object::Create("MapObjectManager")->AddComponent<CMapObjectManager>();
            engine::Object::Create("RailManager")->AddComponent<CRailManager>();
            engine::Object::Create("Camera")->AddComponent<CCamera>();
            engine::Object* ground = engine::Object::Create("Ground");
            ground->SetLayer(8);  // the base-ground layer of the rail manager's mask
            // The box is centred half its height below zero, so its top face lies at y = 0. It
            // spans x from -16 to 48 and z from -72 to 24, half a map beyond the 32 x 48 cells on
            // each side.
            ground->GetTransform().SetPosition({16, -0.05f, -24});
            ground->AddComponent<engine::BoxCollider>()->SetSize({64, 0.1f, 96});
            engine::UiNode("ClickCanvas")
                .Canvas("UIOverlay", 0)
                .Scaler(1080, 1920, 0.5f)
                .Add(engine::UiNode("MouseClickCanvas").Stretch().With<CGIndMouseClickCanvas>())
                .Build();
        });
        // The load is asynchronous. The frames after it let the scene come up before the three
        // Instance() pointers are taken.
        engine::Scenes::LoadAsync("touch_test");
        Frames(3);
        scene = CSceneManager::Instance();
        rail = CRailManager::Instance();
        cam = CCamera::Instance();
        scene->InitScene(32, 48);
        CMapObjectManager::Instance()->Setup(false);
        rail->Setup(false);
        rail->GetObject().SetActive(true);
        cam->SetClampSize(32, 48);
        cam->Reset();
        cam->SetState(CCamera::eCAMERASTATE::DRAG);
        cam->SetMode(CCamera::eMODE::EDIT, false);
        // Map rows run toward negative z, so (16, -24) is the middle of the 32 x 48 map.
        cam->SetPos({16, 16, -24});
        Frames(2);
    }
    // The bend and the size override are static and would outlive the scene, so they are put back
    // before the next test.
    void TearDown() override {
        engine::WorldBend::Reset();
        engine::Canvas::SetScreenSizeOverride(0, 0);
        GameFixture::TearDown();
    }
    // The edit point is set to cell (16, 24), the cell under the camera's start position. A press
    // at Screen(16, 24) therefore hits it, and a press on another cell misses it.
    void Planning(const eVELMOMODE tool) {
        scene->SetMode(CSceneManager::eMODE::VELMO, CSceneManager::eSTEP::MAIN, false, false);
        rail->SetVelmoMode(tool);
        rail->m_EditPosX = 16;
        rail->m_EditPosY = 24;
    }
    // The screen point over the centre of cell (x, y).
    engine::Vec2 Screen(const int x, const int y) const {
        // The result depends on where the camera stands now, so a point must be asked for again
        // after the view has moved.
        const engine::Vec3 p = engine::Camera::Main()->WorldToScreenPoint(CRailManager::PointToWorld(x, y));
        return {p.x, p.y};
    }
    void Push(const K kind, const engine::Vec2 p) {
        // Each event gets a frame of its own, so a press and its release are not handled in the
        // same frame.
        engine::InputQueue::Push({kind, p.x, p.y, 0});
        Frames(1);
    }

    CSceneManager* scene = nullptr;
    CRailManager* rail = nullptr;
    CCamera* cam = nullptr;
};

TEST_F(CRailManagerTouchTest, APressOnTheEditPointDragsAndElsewhereTaps) {
    for (const eVELMOMODE tool : {eVELMOMODE::CREATE, eVELMOMODE::ERASE}) {
        Planning(tool);
        Push(K::Down, Screen(16, 24));
        EXPECT_TRUE(rail->isDrag()) << static_cast<int>(tool);
        EXPECT_EQ(rail->ClickX(), 16);
        Push(K::Up, Screen(16, 24));
        EXPECT_FALSE(rail->isDrag());

        // Cell (20, 26) lies four columns and two rows off the edit point, so the same kind of
        // press now counts as a tap.
        Push(K::Down, Screen(20, 26));
        EXPECT_FALSE(rail->isDrag());
        EXPECT_EQ(rail->ClickX(), 20);
        EXPECT_EQ(rail->ClickY(), 26);
        Frames(3);  // a tap acts only once the finger is lifted
        EXPECT_TRUE(rail->m_bClick);
        Push(K::Up, Screen(20, 26));
        EXPECT_FALSE(rail->m_bClick);
    }
}

TEST_F(CRailManagerTouchTest, ATouchOverTheUiStartsNothing) {
    Planning(eVELMOMODE::CREATE);
    // The canvas has order 5 and the click canvas order 0, so the stretched block lies in front
    // over the whole screen.
    engine::UiNode("Hud")
        .Canvas("UIOverlay", 5)
        .Add(engine::UiNode("Block").Stretch().Image(engine::Color::White()))
        .Build();
    Frames(1);
    Push(K::Down, Screen(16, 24));
    EXPECT_FALSE(rail->isDrag());
    EXPECT_FALSE(rail->m_bClick);
    EXPECT_FALSE(CRailManager::IsClick(CRailManager::eCLICKTYPE::NORMAL));
    Push(K::Up, Screen(16, 24));
}

TEST_F(CRailManagerTouchTest, ADragNearTheEdgeScrollsTheView) {
    // Distances are taken from the centre (540, 960). At 400 across the point is still inside the
    // 420 band, 470 is outside it, and 700 up is outside the 640 band.
    struct Case {
        engine::Vec2 screen;
        bool scrolls;
    };
    // 1080 x 1920 is one canvas unit per pixel: the band is 420 and 640 units about the centre.
    const Case cases[] = {
        {{540, 960}, false}, {{540 + 400, 960}, false}, {{540 + 470, 960}, true}, {{540, 960 - 700}, true}};
    for (const Case& c : cases) {
        Planning(eVELMOMODE::CREATE);
        // An earlier case may have scrolled the view, so each one starts from the same position
        // and settles before Screen() is asked for the press point.
        cam->SetPos({16, 16, -24});
        Frames(2);
        Push(K::Down, Screen(16, 24));
        ASSERT_TRUE(rail->isDrag());
        // The position is read after the press, so only what the moves do is measured.
        const engine::Vec3 before = cam->GetTransform().Position();
        for (int i = 0; i < 4; ++i)
            Push(K::Move, c.screen);
        const engine::Vec3 after = cam->GetTransform().Position();
        // Only ground movement counts. The threshold keeps float noise from passing for a scroll.
        const bool moved = std::abs(after.x - before.x) + std::abs(after.z - before.z) > 1e-3f;
        EXPECT_EQ(moved, c.scrolls) << c.screen.x << "," << c.screen.y;
        Push(K::Up, c.screen);
        Frames(2);
    }
}

}  // namespace
