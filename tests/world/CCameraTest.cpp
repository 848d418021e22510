// The map camera: bounds, the pan's dead zone and coasting, the spring, pinch zoom, view
// modes and their tweens, the blur, and the train view's fades and tunnel screen.
#include "world/camera/CCamera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Time.h"
#include "engine/input/InputEvent.h"
#include "engine/input/Touches.h"
#include "engine/platform/Screen.h"
#include "engine/render/BlurEffect.h"
#include "engine/render/Camera.h"
#include "engine/render/WorldBend.h"
#include "foundation/input/CInputManager.h"
#include "foundation/lib/libdef.h"
#include "engine/ui/Image.h"
#include "game/GameFixture.h"
#include "screens/overlays/CGIndTunnelScreen.h"
#include "screens/overlays/CGIndViewRevScreen.h"
#include "world/camera/CCurvedController.h"

namespace {

using engine::Vec3;
using eMODE = CCamera::eMODE;
using eSTATE = CCamera::eCAMERASTATE;

// The HUD's two riding-view overlays, as the HUD scene lays them out.
void BuildViewScreens() {
    engine::Object* rev = engine::Object::Create("ViewRevScreen");
    auto* revScreen = rev->AddComponent<CGIndViewRevScreen>();
    revScreen->m_Image =
        engine::Ref<engine::Image>(engine::Object::Create("Image", rev)->AddComponent<engine::Image>());
    engine::Object* tunnel = engine::Object::Create("TunnelScreen");
    auto* tunnelScreen = tunnel->AddComponent<CGIndTunnelScreen>();
    tunnelScreen->m_Image =
        engine::Ref<engine::Image>(engine::Object::Create("Image", tunnel)->AddComponent<engine::Image>());
    tunnelScreen->m_LoopEffect = engine::Ref<engine::Object>(engine::Object::Create("LoopEffect", tunnel));
    tunnelScreen->m_OutEffect = engine::Ref<engine::Object>(engine::Object::Create("OutEffect", tunnel));
}

// A camera whose followed train is a car the test places.
class TestCamera : public CCamera {
  public:
    bool m_HasCar = false;
    sViewCar m_Car;

  protected:
    bool FindViewCar(std::int32_t, sViewCar& car) const override {
        if (m_HasCar) car = m_Car;
        return m_HasCar;
    }
};

class CCameraTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::WorldBend::Reset();
        engine::Screen::SetSize(1080, 1920);  // one click-canvas unit per pixel
        engine::Quality::SetTargetFrameRate(30);
        engine::Scenes::Register("camera_test", [](engine::Scene&) {
            engine::Object::Create("InputManager")->AddComponent<CInputManager>();
            engine::Object* sm = engine::Object::Create("SceneManager");
            sm->AddComponent<CSceneManager>();
            engine::Object::Create("SceneDataK", sm)->AddComponent<CSceneData>();
            engine::Object::Create("MapObjectManager")->AddComponent<CMapObjectManager>();
            engine::Object::Create("RailManager")->AddComponent<CRailManager>();
            engine::Object::Create("Camera")->AddComponent<TestCamera>();
            engine::Object::Create("CurvedController")->AddComponent<CCurvedController>();
            BuildViewScreens();
        });
        engine::Scenes::LoadAsync("camera_test");
        Frames(3);
        scene = CSceneManager::Instance();
        cam = static_cast<TestCamera*>(CCamera::Instance());
        ASSERT_NE(cam, nullptr);
        scene->InitScene(32, 48);
        CMapObjectManager::Instance()->Setup(false);
        CRailManager::Instance()->Setup(false);
        // As the game set-up leaves it: RUN over the middle of the map, the player panning.
        scene->SetMode(CSceneManager::eMODE::SERVICE, CSceneManager::eSTEP::MAIN, false, false);
        cam->SetClampSize(32, 48);
        cam->Reset();
        cam->SetState(eSTATE::DRAG);
        cam->SetMode(eMODE::RUN, false);
        cam->SetPos({16, 16, -30});
    }
    void TearDown() override {
        engine::WorldBend::Reset();
        GameFixture::TearDown();
    }

    static void Push(engine::InputEvent::Kind kind, float x, float y) {
        engine::InputQueue::Push({kind, x, y, 0});
        engine::Engine::Frame(kFrame);
    }
    // A one-finger drag from (x, y) by (dx, dy) pixels in steps moves, then optionally a release.
    void Drag(float x, float y, float dx, float dy, int steps, bool release) {
        using K = engine::InputEvent::Kind;
        Push(K::Down, x, y);
        for (int i = 1; i <= steps; ++i)
            Push(K::Move, x + dx * i / steps, y + dy * i / steps);
        if (release) Push(K::Up, x + dx, y + dy);
    }
    Vec3 Ground() const { return cam->GetTransform().Position(); }
    // What the black overlay shows: nothing while it or its image is off.
    static float RevAlpha() {
        const CGIndViewRevScreen* rev = CGIndViewRevScreen::Instance();
        const engine::Image* image = rev->m_Image.Get();
        if (!rev->GetObject().ActiveSelf() || !image->GetObject().ActiveSelf()) return 0.0f;
        return image->GetColor().a;
    }
    float Fov() const { return cam->Camera()->FieldOfView(); }

    TestCamera* cam = nullptr;
};

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace

TEST_F(CCameraTest, BoundsFollowTheMapAndPlacementsArePulledIntoThem) {
    struct {
        int w, h;
        float minX, minY, maxX, maxY;
    } const cases[] = {{32, 48, -1, -54, 33, 6}, {8, 8, -1, -14, 9, 6}, {0, 0, -1, -6, 1, 6}};
    for (const auto& c : cases) {
        cam->SetClampSize(c.w, c.h);
        EXPECT_FLOAT_EQ(cam->Min.x, c.minX);
        EXPECT_FLOAT_EQ(cam->Min.y, c.minY);
        EXPECT_FLOAT_EQ(cam->Max.x, c.maxX);
        EXPECT_FLOAT_EQ(cam->Max.y, c.maxY);
    }
    cam->SetClampSize(32, 48);

    // Inside: placed exactly; the ground point is the camera's x and z.
    cam->SetPos({16, 16, -30});
    ExpectNear(Ground(), {16, 16, -30});
    EXPECT_FLOAT_EQ(cam->Position.x, 16);
    EXPECT_FLOAT_EQ(cam->Position.y, -30);

    // Past the left edge: pulled back until the view's left edge meets the bound.
    cam->SetPos({-20, 16, -30});
    engine::Vec3 p0 = cam->Camera()->ViewportToWorldPoint({0, 0, 16});
    EXPECT_NEAR(p0.x, cam->Min.x, 1e-3f);
    EXPECT_FLOAT_EQ(cam->Position.x, Ground().x);
    // Past the top edge by AddPos: the far side of the view meets the top bound.
    cam->SetPos({16, 16, -30});
    cam->AddPos({0, 0, 100});
    const engine::Vec3 p1 = cam->Camera()->ViewportToWorldPoint({1, 1, 16});
    EXPECT_NEAR(p1.z, cam->Max.y, 1e-3f);
    EXPECT_FLOAT_EQ(cam->Position.y, Ground().z);

    // Clamp mode keeps the ground point itself inside, whatever the view shows.
    cam->SetPos({16, 16, -30});
    cam->Mode = CCamera::ElasticMode::Clamp;
    Drag(540, 960, -3000, -3000, 6, true);
    Frames(30);
    EXPECT_LE(cam->Position.x, cam->Max.x);
    EXPECT_GE(cam->Position.y, cam->Min.y);
    EXPECT_FLOAT_EQ(cam->Position.x, cam->Max.x);
}

TEST_F(CCameraTest, TheDeadZoneSwallowsSmallMovesAndTheFirstStep) {
    // 24 units or less and released: nothing moves, nothing coasts.
    const Vec3 start = Ground();
    Drag(540, 960, 20, 0, 2, true);
    Frames(10);
    ExpectNear(Ground(), start);
    EXPECT_FALSE(cam->IsScroll(false));

    // RUN: a 124-unit move pans 1.25 times as far, less the 24 of the dead zone, against the finger.
    Drag(540, 960, 124, 0, 1, false);
    EXPECT_NEAR(Ground().x, start.x - (124 * 1.25f - 24) * cam->m_DragScale, 1e-4f);
    // A further move right after counts in full; the finger going up pans toward -z.
    Push(engine::InputEvent::Kind::Move, 664, 900);
    EXPECT_NEAR(Ground().z, start.z - 60 * 1.25f * cam->m_DragScale, 1e-4f);
    Push(engine::InputEvent::Kind::Up, 664, 900);
    cam->ResetDrag();

    // EDIT pans 1/1.25 as far; a view of 100 degrees pans 100/60 as far as one of 60.
    struct {
        eMODE mode;
        float fov, factor;
    } const cases[] = {
        {eMODE::EDIT, 60, 1.0f}, {eMODE::RUN, 100, 1.25f * 100 / 60}, {eMODE::EDIT, 100, 100.f / 60}};
    for (const auto& c : cases) {
        cam->SetMode(c.mode, false);
        cam->SetPos({16, 16, -30});
        cam->Camera()->SetFieldOfView(c.fov);
        const float x0 = Ground().x;
        Drag(540, 960, 30, 0, 1, false);  // past the dead zone
        const float x1 = Ground().x;
        Push(engine::InputEvent::Kind::Move, 610, 960);
        EXPECT_NEAR(Ground().x, x1 - 40 * c.factor * cam->m_DragScale, 1e-4f);
        EXPECT_LT(x1, x0);
        Push(engine::InputEvent::Kind::Up, 610, 960);
        cam->ResetDrag();
    }
}

TEST_F(CCameraTest, ReleaseCoastsFromAQuarterLessAndSlowPansStopDead) {
    Drag(540, 960, 400, 0, 4, false);
    const float last = 100 * 1.25f * cam->m_DragScale;  // each frame's step
    EXPECT_NEAR(cam->m_LastPower.x, -last, 1e-4f);
    const float x0 = Ground().x;
    Push(engine::InputEvent::Kind::Up, 940, 960);
    EXPECT_TRUE(cam->IsScroll(false));
    // The release frame applies 0.75 of the last step, then decays per 1/60 s.
    const float k = cam->ElasticPower;
    EXPECT_NEAR(Ground().x, x0 - last * 0.75f * (1 + k), 1e-4f);
    Frames(200);
    EXPECT_FALSE(cam->IsScroll(false));
    EXPECT_FALSE(cam->IsScroll(true));
    const float rest = Ground().x;
    Frames(5);
    EXPECT_FLOAT_EQ(Ground().x, rest);

    // A last step of 0.1 or less leaves no coasting.
    cam->SetPos({16, 16, -30});
    Drag(540, 960, 30, 0, 1, false);                 // past the dead zone
    Push(engine::InputEvent::Kind::Move, 575, 960);  // 0.06 world units
    const float held = Ground().x;
    Push(engine::InputEvent::Kind::Up, 575, 960);
    Frames(3);
    EXPECT_FLOAT_EQ(Ground().x, held);
}

TEST_F(CCameraTest, TheSpringSlowsOverTheEdgeAndPullsBackAfterRelease) {
    cam->Mode = CCamera::ElasticMode::Spring;
    cam->SetPos({-100, 16, -30});  // at the left bound
    const float bound = Ground().x;
    // Dragging right pans left, past the bound: a quarter of the step while held.
    Drag(540, 960, 30, 0, 1, false);
    const float x1 = Ground().x;
    EXPECT_LT(x1, bound);
    Push(engine::InputEvent::Kind::Move, 570 + 80, 960);
    EXPECT_NEAR(Ground().x, x1 - 80 * 1.25f * cam->m_DragScale * 0.25f, 1e-4f);
    Push(engine::InputEvent::Kind::Move, 650 + 800, 960);
    const float out = Ground().x;
    EXPECT_LT(out, bound - 0.5f);
    Push(engine::InputEvent::Kind::Up, 1450, 960);
    std::vector<float> xs;
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        xs.push_back(Ground().x);
    }
    EXPECT_NEAR(xs.back(), bound, 1e-4f);
    EXPECT_FALSE(cam->IsScroll(false));
    for (std::size_t i = 1; i < xs.size(); ++i)
        EXPECT_LE(xs[i], bound + 1e-4f);

    // A touch during the spring-back snaps the view into the bounds.
    cam->SetState(eSTATE::DRAG);
    cam->Position.x = bound - 3;
    Push(engine::InputEvent::Kind::Down, 540, 960);
    EXPECT_NEAR(cam->Position.x, bound, 1e-4f);
    Push(engine::InputEvent::Kind::Up, 540, 960);
}

TEST_F(CCameraTest, PinchZoomsOnlyWithTwoFingersWithinItsRange) {
    using engine::Touch;
    using engine::TouchPhase;
    auto pinch = [](float prevHalf, float half) {
        const float d = half - prevHalf;
        return std::vector<Touch>{{1, {500 - half, 900}, {-d, 0}, TouchPhase::Moved},
                                  {2, {500 + half, 900}, {d, 0}, TouchPhase::Moved}};
    };
    // Fingers 100 pixels further apart: 10 degrees narrower.
    engine::Touches::SetNextFrameForTest(pinch(100, 150));
    Frames(1);
    EXPECT_NEAR(Fov(), 50, 1e-3f);
    EXPECT_TRUE(cam->isUpdatePinch());
    Frames(1);
    EXPECT_FALSE(cam->isUpdatePinch());
    engine::Touches::SetNextFrameForTest(pinch(150, 50));  // 200 pixels closer: wider, capped
    Frames(1);
    EXPECT_NEAR(Fov(), 70, 1e-3f);
    engine::Touches::SetNextFrameForTest(pinch(500, 0));
    Frames(1);
    EXPECT_NEAR(Fov(), 100, 1e-3f);

    // Three fingers do nothing; neither does a pinch outside the player's state.
    std::vector<Touch> three = pinch(0, 300);
    three.push_back({3, {10, 10}, {0, 0}, TouchPhase::Moved});
    engine::Touches::SetNextFrameForTest(three);
    Frames(1);
    EXPECT_NEAR(Fov(), 100, 1e-3f);
    cam->SetState(eSTATE::FIX);
    engine::Touches::SetNextFrameForTest(pinch(0, 300));
    Frames(1);
    EXPECT_NEAR(Fov(), 100, 1e-3f);

    // The wheel is a pinch: a step away from the user zooms in.
    cam->SetState(eSTATE::DRAG);
    engine::InputQueue::Push({engine::InputEvent::Kind::Wheel, 540, 960, 1});
    Frames(1);
    EXPECT_LT(Fov(), 100);
}

TEST_F(CCameraTest, ModeChangesTiltShiftAndBendTogether) {
    // Right after a reset RUN applies at once, in place, bent.
    cam->Reset();
    cam->SetPos({16, 16, -30});
    cam->SetMode(eMODE::RUN, false);
    EXPECT_NEAR(cam->GetTransform().EulerAngles().x, 45, 1e-3f);
    ExpectNear(Ground(), {16, 16, -30});
    EXPECT_FLOAT_EQ(engine::WorldBend::BendX(), -4);
    EXPECT_FALSE(cam->IsCameraAnim());

    // The same mode again changes nothing, not even the bend.
    engine::WorldBend::SetAmounts(-1, -1);
    cam->SetMode(eMODE::RUN, true);
    EXPECT_FALSE(cam->IsPosAnim());
    EXPECT_FLOAT_EQ(engine::WorldBend::BendX(), -1);
    engine::WorldBend::SetAmounts(-4, -4);

    // RUN to EDIT: tilt to 90, 14 toward +z and flat, decelerating over 16 frame units.
    cam->SetMode(eMODE::EDIT, true);
    EXPECT_TRUE(cam->IsPosAnim());
    std::vector<float> zs;
    for (int i = 0; i < 8; ++i) {
        Frames(1);
        zs.push_back(Ground().z);
    }
    EXPECT_FALSE(cam->IsCameraAnim());
    EXPECT_NEAR(zs.back(), -16, 1e-3f);
    EXPECT_GT(zs[0] - (-30), zs[1] - zs[0]);
    EXPECT_NEAR(cam->GetTransform().EulerAngles().x, 90, 0.05f);
    EXPECT_FLOAT_EQ(engine::WorldBend::BendX(), 0);
    EXPECT_EQ(cam->CamMode(), eMODE::EDIT);

    // Scripted tweens: over a point as the mode stands over it, and the field of view.
    cam->SetMode(eMODE::RUN, false);
    cam->SetState(eSTATE::FIX);
    cam->SetPosAnim({10, 0, -20}, 30);
    cam->SetFovAnim(40, 30);
    EXPECT_TRUE(cam->IsCameraAnim());
    Frames(14);
    EXPECT_TRUE(cam->IsFovAnim());
    Frames(1);
    EXPECT_FALSE(cam->IsCameraAnim());
    ExpectNear(Ground(), {10, 16, -34});
    EXPECT_NEAR(Fov(), 40, 1e-3f);
    cam->SetDefaultFov();
    EXPECT_FLOAT_EQ(Fov(), 60);
}

TEST_F(CCameraTest, ResetAndTheBlurThatRunsThroughPause) {
    cam->Camera()->SetFieldOfView(80);
    cam->Reset();
    EXPECT_FLOAT_EQ(Fov(), 60);
    ExpectNear(Ground(), {0, 16, 0});
    EXPECT_EQ(cam->CamMode(), eMODE::NONE);
    EXPECT_EQ(cam->CamState(), eSTATE::NONE);
    EXPECT_EQ(CCurvedController::Instance()->Mode(), CCurvedController::eMODE::NONE);
    EXPECT_FLOAT_EQ(engine::WorldBend::BendX(), -4);  // the bend stays until the next mode

    engine::BlurEffect* blur = cam->GetObject().GetComponent<engine::BlurEffect>();
    ASSERT_NE(blur, nullptr);
    EXPECT_FALSE(blur->Enabled());
    engine::Time::SetTimeScale(0);
    cam->SetBlurAnim(20);
    EXPECT_TRUE(blur->Enabled());
    EXPECT_FLOAT_EQ(blur->Alpha(), 0);
    Frames(5);
    EXPECT_NEAR(blur->Alpha(), 0.5f, 1e-3f);
    Frames(5);
    EXPECT_FLOAT_EQ(blur->Alpha(), 1);
    engine::Time::SetTimeScale(1);
    cam->Reset();
    EXPECT_FALSE(blur->Enabled());
}

TEST_F(CCameraTest, TheTrainViewFadesAtStopsAndReturnsHome) {
    CRailManager* rail = CRailManager::Instance();
    auto stop = std::make_unique<CRailManager::CRailStop>();
    stop->m_Type = CRailManager::eRAILSTOPTYPE::NORMAL;
    stop->m_Idx = rail->POINT2ARRAYIDX(6, 5);
    rail->m_RailStopList.push_back(std::move(stop));

    const Vec3 home = Ground();
    cam->m_HasCar = true;
    cam->m_Car = {5, 5, 6, 5, 0.25f, {5.75f, 0, -5.5f}, engine::Quat::Euler(0, 90, 0), {1, 1, 1}};
    cam->SetViewTrain(3);
    cam->SetState(eSTATE::VIEW);
    EXPECT_TRUE(CGIndViewRevScreen::Instance()->GetObject().ActiveSelf());
    // The stop is ahead: the fade starts part-way, at the car's progress in frame units (the
    // first view step then adds the last frame's time).
    EXPECT_EQ(cam->m_ViewType, CCamera::eVIEWTYPE::FADEOUT);
    const float frame = lib::libdef::GetDeltaTimeCount();
    EXPECT_NEAR(cam->m_ViewFadeTimer, 0.25f / 0.0166666f + frame, 1e-3f);
    EXPECT_NEAR(RevAlpha(), cam->m_ViewFadeTimer / 30, 1e-4f);
    // Behind, left of and above the car, turned with it.
    const Vec3 want = Vec3{5.75f, 0, -5.5f} + engine::Quat::Euler(0, 90, 0) * cam->m_ViewOffset;
    ExpectNear(Ground(), want);

    // Game speed 0: the fade stands still; at x1 it goes black and stays black at the stop.
    scene->SetGamePause(true);
    const float t0 = cam->m_ViewFadeTimer;
    Frames(3);
    EXPECT_FLOAT_EQ(cam->m_ViewFadeTimer, t0);
    scene->SetGamePause(false);
    Frames(15);
    EXPECT_FLOAT_EQ(RevAlpha(), 1);
    EXPECT_EQ(cam->m_ViewType, CCamera::eVIEWTYPE::FADEOUT);
    // Turned away from the stop: clears over 30 frame units.
    cam->m_Car.X = 6;
    cam->m_Car.Nx = 5;
    Frames(1);
    EXPECT_EQ(cam->m_ViewType, CCamera::eVIEWTYPE::FADEIN);
    Frames(15);
    EXPECT_EQ(cam->m_ViewType, CCamera::eVIEWTYPE::NORMAL);
    EXPECT_FLOAT_EQ(RevAlpha(), 0);
    // Clear is no faint black: the image is off.
    EXPECT_FALSE(CGIndViewRevScreen::Instance()->m_Image->GetObject().ActiveSelf());

    // Leaving the view: exactly where the player was, tilted for RUN; no train does nothing.
    cam->SetState(eSTATE::DRAG);
    ExpectNear(Ground(), home);
    EXPECT_NEAR(cam->GetTransform().EulerAngles().x, 45, 1e-3f);
    EXPECT_NEAR(cam->GetTransform().EulerAngles().y, 0, 1e-3f);
    cam->m_HasCar = false;
    cam->SetState(eSTATE::VIEW);
    Frames(2);
    ExpectNear(Ground(), home);
    EXPECT_EQ(cam->m_ViewType, CCamera::eVIEWTYPE::NORMAL);
}

TEST_F(CCameraTest, TheTunnelScreenOpensPlaysItsExitOnceAndClearsOnOpenLand) {
    // Tunnel land from (5, 5) to (7, 5); a buffer stop just outside, at (8, 5).
    for (int x = 5; x <= 7; ++x)
        CMapObjectManager::Instance()->AddMapObjectRailLandRef(x, 5, CMapObjectManager::TUNNEL_LAND_REF);
    CRailManager* rail = CRailManager::Instance();
    auto stop = std::make_unique<CRailManager::CRailStop>();
    stop->m_Type = CRailManager::eRAILSTOPTYPE::NORMAL;
    stop->m_Idx = rail->POINT2ARRAYIDX(8, 5);
    rail->m_RailStopList.push_back(std::move(stop));

    CGIndTunnelScreen* tunnel = CGIndTunnelScreen::Instance();
    cam->m_HasCar = true;
    cam->m_Car = {3, 5, 4, 5, 0.5f, {4, 0, -5.5f}, engine::Quat::Euler(0, 90, 0), {1, 1, 1}};
    cam->SetViewTrain(3);
    cam->SetState(eSTATE::VIEW);
    EXPECT_FALSE(tunnel->GetObject().ActiveSelf());

    struct {
        const char* where;
        int x, nx;
        bool flag, screen, image, out;
    } const steps[] = {
        {"running into the tunnel", 4, 5, true, true, true, false},
        {"inside", 5, 6, true, true, true, false},
        {"last tunnel cell: the exit shows", 7, 8, true, true, true, true},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.where);
        cam->m_Car.X = s.x;
        cam->m_Car.Nx = s.nx;
        Frames(1);
        EXPECT_EQ(cam->m_bViewTunnel, s.flag);
        EXPECT_EQ(tunnel->GetObject().ActiveSelf(), s.screen);
        EXPECT_EQ(tunnel->m_Image->GetObject().ActiveSelf(), s.image);
        EXPECT_EQ(tunnel->m_OutEffect->ActiveSelf(), s.out);
    }

    // Once per tunnel: later frames on the last cell do not restart the exit's timer, and at
    // game speed 0 it stands still.
    Frames(3);
    const float left = tunnel->m_Timer;
    EXPECT_LT(left, CGIndTunnelScreen::OUT_TIME - 3 * kFrame + 1e-4f);
    scene->SetGamePause(true);
    Frames(5);
    EXPECT_FLOAT_EQ(tunnel->m_Timer, left);
    scene->SetGamePause(false);
    // 0.8 s of game time after the exit showed, the tunnel look goes; the screen stays open.
    Frames(24);
    EXPECT_FALSE(tunnel->m_Image->GetObject().ActiveSelf());
    EXPECT_FALSE(tunnel->m_LoopEffect->ActiveSelf());
    EXPECT_TRUE(tunnel->GetObject().ActiveSelf());

    // The train turns at the stop and runs back in: the black fade ends with the in-tunnel
    // look back, ready for the way out.
    Frames(20);
    EXPECT_FLOAT_EQ(RevAlpha(), 1);
    cam->m_Car.X = 8;
    cam->m_Car.Nx = 7;
    Frames(1);
    EXPECT_EQ(cam->m_ViewType, CCamera::eVIEWTYPE::FADEIN);
    EXPECT_TRUE(tunnel->m_Image->GetObject().ActiveSelf());
    EXPECT_TRUE(tunnel->m_LoopEffect->ActiveSelf());
    EXPECT_FALSE(tunnel->m_OutEffect->ActiveSelf());
    EXPECT_FALSE(tunnel->m_bOut);

    // Out at the other end (5 to 4) the exit shows again, and open land clears the screen.
    cam->m_Car.X = 5;
    cam->m_Car.Nx = 4;
    Frames(1);
    EXPECT_TRUE(tunnel->m_OutEffect->ActiveSelf());
    cam->m_Car.X = 4;
    cam->m_Car.Nx = 3;
    Frames(1);
    EXPECT_FALSE(cam->m_bViewTunnel);
    EXPECT_FALSE(tunnel->GetObject().ActiveSelf());
    EXPECT_FALSE(tunnel->m_Image->GetObject().ActiveSelf());
}
