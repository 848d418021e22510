// The UI camera: what it binds, and the shipped screen layer drawing with it.
#include "world/camera/CUICamera.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/GameFixture.h"
#include "screens/menus/CMenu.h"
#include "screens/overlays/CTapEffectManager.h"
#include "screens/windows/CGIndLandmarkDialog.h"

namespace {

using RenderMode = engine::Canvas::RenderMode;

class CUICameraTest : public GameFixture {};

// Runs the same canvas through DrawCanvas before and after a UI camera exists, which shows that
// the call can be repeated and takes whatever camera is bound at that moment.
TEST_F(CUICameraTest, ACanvasDrawsWithTheBoundCameraOrStaysAnOverlayWithout) {
    engine::Object* canvasObject = engine::Object::Create("Canvas");
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    CUICamera::DrawCanvas(*canvas);
    EXPECT_EQ(canvas->GetRenderMode(), RenderMode::ScreenSpaceOverlay);
    EXPECT_EQ(canvas->WorldCamera(), nullptr);

    engine::Object* cameraObject = engine::Object::Create("UICamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    cameraObject->AddComponent<CUICamera>();
    // No frame has run yet: the instance and its camera are available as soon as the component is
    // added. The Camera is put on the object first, and CUICamera answers with that one.
    ASSERT_EQ(CUICamera::Instance()->UICamera(), camera);
    CUICamera::DrawCanvas(*canvas);
    EXPECT_EQ(canvas->GetRenderMode(), RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(canvas->WorldCamera(), camera);

    // Gone with its object: the next screen layer binds its own.
    engine::Object::Destroy(cameraObject);
    // The instance is checked after a frame has run, once the destroyed object is gone. A pointer
    // left behind here would hand later canvases a dead camera.
    Frames(1);
    EXPECT_EQ(CUICamera::Instance(), nullptr);
}

TEST_F(CUICameraTest, TheMenuTheLandmarkWindowAndTheTapBurstsShareTheScreenLayersCamera) {
    Build(true);
    Frames(10);
    // The canvases below belong to the menu, so the test stops here if ten frames were not enough
    // to reach it.
    ASSERT_EQ(CGameManager::GameStatus(), CGameManager::eGAMESTATUS::MENU);
    const CUICamera* ui = CUICamera::Instance();
    ASSERT_NE(ui, nullptr);
    engine::Camera* camera = ui->UICamera();
    ASSERT_NE(camera, nullptr);
    // A flat camera over the windows, so the bursts show over them.
    EXPECT_TRUE(camera->Orthographic());
    EXPECT_TRUE(camera->DrawsOverUi());

    const CMenu* menu = CMenu::Instance();
    ASSERT_NE(menu, nullptr);
    for (const auto& ref : {menu->m_MenuCanvas, menu->m_LogoCanvas, menu->m_TitleCanvas}) {
        ASSERT_NE(ref.Get(), nullptr);
        EXPECT_EQ(ref->GetRenderMode(), RenderMode::ScreenSpaceCamera) << ref->GetObject().Name();
        EXPECT_EQ(ref->WorldCamera(), camera) << ref->GetObject().Name();
        EXPECT_EQ(ref->SortingLayerName(), "UI");
    }
    const CGIndLandmarkDialog* landmark = CGIndLandmarkDialog::Instance();
    ASSERT_NE(landmark, nullptr);
    ASSERT_NE(landmark->m_Canvas.Get(), nullptr);
    EXPECT_EQ(landmark->m_Canvas->WorldCamera(), camera);
    // The landmark window shares the menu's camera but sits on a different sorting layer, so the
    // layer name and not the camera tells the two apart.
    EXPECT_EQ(landmark->m_Canvas->SortingLayerName(), "UIOverlay");

    // A touch's burst lands where the UI camera sees the touch.
    const CTapEffectManager* taps = CTapEffectManager::Instance();
    ASSERT_NE(taps, nullptr);
    // A round trip: the screen point is turned into a world position, put at the depth of the
    // effect manager, and projected back through the UI camera. It has to return to (300, 700)
    // within half a pixel.
    const engine::Vec3 world = taps->GetWorldPositionFromRectPosition({300, 700, 0});
    const engine::Vec3 seen =
        camera->WorldToScreenPoint({world.x, world.y, taps->GetTransform().Position().z});
    EXPECT_NEAR(seen.x, 300, 0.5f);
    EXPECT_NEAR(seen.y, 700, 0.5f);
}

}  // namespace
