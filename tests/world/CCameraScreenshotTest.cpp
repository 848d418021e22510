// The map camera through the real GL back end offscreen: the bent RUN view over a checkered
// ground follows a drag, and the EDIT view looks straight down on the flat map.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/core/LeakGuard.h"
#include "engine/input/InputEvent.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldBend.h"
#include "foundation/input/CInputManager.h"
#include "game/GameFixture.h"
#include "support/TempPath.h"
#include "world/camera/CCamera.h"
#include "world/camera/CCurvedController.h"

namespace {

using engine::Color;
using engine::Vec3;
constexpr int kW = 270, kH = 480;
constexpr int kMapW = 32, kMapH = 48;
const Color kMarker{1, 0, 0, 1};

class CCameraScreenshotTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::LeakGuard guard;
        if (SDL_Init(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no video: " << SDL_GetError();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        m_Window = SDL_CreateWindow("camera", 0, 0, kW, kH, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!m_Window) GTEST_SKIP() << "no window: " << SDL_GetError();
        m_Context = SDL_GL_CreateContext(m_Window);
        if (!m_Context) GTEST_SKIP() << "no GL 3.3 context: " << SDL_GetError();
        m_Renderer = std::make_unique<engine::GlRenderer>();
        ASSERT_TRUE(m_Renderer->Ready());
        engine::WorldBend::Reset();
        engine::Screen::SetSize(kW, kH);
        engine::Quality::SetTargetFrameRate(30);
        engine::Scenes::Register("camera_shot", [](engine::Scene&) {
            engine::Object::Create("InputManager")->AddComponent<CInputManager>();
            engine::Object* sm = engine::Object::Create("SceneManager");
            sm->AddComponent<CSceneManager>();
            engine::Object::Create("SceneDataK", sm)->AddComponent<CSceneData>();
            engine::Object* camObject = engine::Object::Create("Camera");
            camObject->AddComponent<engine::Camera>()->SetBackgroundColor({0, 0, 0, 1});
            camObject->AddComponent<CCamera>();
            engine::WorldBend::SetPivotObject(camObject);
            engine::Object::Create("CurvedController")->AddComponent<CCurvedController>();
            // A checkered ground of the map's cells and a red cell at (16, 30).
            auto mesh = std::make_shared<engine::Mesh>();
            engine::MeshBuilder builder(*mesh);
            for (int y = 0; y < kMapH; ++y)
                for (int x = 0; x < kMapW; ++x) {
                    const bool marker = x == 16 && y == 30;
                    const float g = (x + y) % 2 == 0 ? 0.35f : 0.55f;
                    builder.GroundQuad(static_cast<float>(x), -(y + 1.0f), x + 1.0f, static_cast<float>(-y),
                                       0, marker ? kMarker : Color{0.2f, g, 0.2f, 1});
                }
            builder.Done();
            engine::Object* ground = engine::Object::Create("Ground");
            ground->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
            ground->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(
                engine::Material::Create("Unlit"));
        });
        engine::Scenes::LoadAsync("camera_shot");
        Frames(3);
        scene = CSceneManager::Instance();
        m_Cam = CCamera::Instance();
        ASSERT_NE(m_Cam, nullptr);
        scene->SetMode(CSceneManager::eMODE::SERVICE, CSceneManager::eSTEP::MAIN, false, false);
        m_Cam->SetClampSize(kMapW, kMapH);
        m_Cam->Reset();
        m_Cam->SetState(CCamera::eCAMERASTATE::DRAG);
        m_Cam->SetMode(CCamera::eMODE::RUN, false);
        m_Cam->SetPos({16.5f, 16, -30.5f - 14});
    }
    void TearDown() override {
        {
            engine::LeakGuard guard;
            engine::Engine::Reset();
            engine::WorldBend::Reset();
            m_Renderer.reset();
            if (m_Context) SDL_GL_DeleteContext(m_Context);
            if (m_Window) SDL_DestroyWindow(m_Window);
            SDL_Quit();
        }
        GameFixture::TearDown();
    }

    // Draws a frame, saves it under name for a look and returns the screen row of the marker.
    float Shoot(const char* name) {
        engine::LeakGuard guard;
        m_Renderer->Render(kW, kH);
        // Kept only when asked for, to look at by eye.
        if (std::getenv("KELBRIN_KEEP_SHOTS") != nullptr)
            m_Renderer->SaveScreenshot(testsupport::TempPath(name).string());
        std::vector<std::uint8_t> px;
        int w = 0, h = 0;
        EXPECT_TRUE(m_Renderer->ReadPixels(px, w, h));
        // ReadPixels is top row first; the lowest and highest red rows.
        float sum = 0;
        int n = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const std::uint8_t* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
                if (p[0] > 200 && p[1] < 60 && p[2] < 60) {
                    sum += static_cast<float>(y);
                    ++n;
                }
            }
        EXPECT_GT(n, 0) << name << ": the marker cell is not on screen";
        return n > 0 ? sum / n : -1.0f;
    }

    SDL_Window* m_Window = nullptr;
    SDL_GLContext m_Context = nullptr;
    std::unique_ptr<engine::GlRenderer> m_Renderer;
    CCamera* m_Cam = nullptr;
};

}  // namespace

TEST_F(CCameraScreenshotTest, TheRunViewFollowsADragAndTheEditViewIsTopDown) {
    // The marker cell is where the bent world draws it, in front of the RUN camera.
    const float before = Shoot("camera_run_before.png");
    const Vec3 bent = m_Cam->Camera()->WorldToScreenPoint(engine::WorldBend::BendPoint({16.5f, 0, -30.5f}));
    EXPECT_NEAR(before, bent.y, 4.0f);

    // The finger goes up 120 pixels: the map goes up with it.
    using K = engine::InputEvent::Kind;
    engine::InputQueue::Push({K::Down, 135, 300, 0});
    Frames(1);
    for (int i = 1; i <= 6; ++i) {
        engine::InputQueue::Push({K::Move, 135, 300.0f - 20 * i, 0});
        Frames(1);
    }
    const float after = Shoot("camera_run_after.png");
    EXPECT_LT(after, before - 20);
    engine::InputQueue::Push({K::Up, 135, 180, 0});
    Frames(1);

    // EDIT: straight down over the same ground, flat; the marker under the screen's middle.
    m_Cam->SetMode(CCamera::eMODE::EDIT, false);
    m_Cam->SetPos({16.5f, 16, -30.5f});
    EXPECT_TRUE(engine::WorldBend::IsFlat());
    const float edit = Shoot("camera_edit.png");
    EXPECT_NEAR(edit, kH / 2.0f, 6.0f);
}
