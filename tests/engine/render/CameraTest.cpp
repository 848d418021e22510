/*
 * Checks how a camera maps between world, screen and viewport points, and how the engine picks the
 * main camera and the drawing order. The fixture's camera stands at height 16 and looks down at 45
 * degrees on a 540 by 960 screen, so the expected pixels can be worked out by hand. The selection
 * tests add further cameras and ask again after each change of tag, depth or state.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/platform/Screen.h"

using namespace engine;

namespace {

class CameraTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Clears objects of earlier tests, whose cameras would otherwise show up in Main and
        // AllInDrawOrder.
        Engine::Reset();
        Screen::SetSize(540, 960);
        Object* o = Object::Create("cam");
        cam = o->AddComponent<Camera>();
        o->GetTransform().SetPosition({12, 16, -30});
        o->GetTransform().SetRotation(Quat::Euler(45, 0, 0));
    }
    void TearDown() override { Engine::Reset(); }
    Camera* cam = nullptr;
};

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(CameraTest, ScreenAndWorldPointsRoundTripForBothProjections) {
    for (bool ortho : {false, true}) {
        cam->SetOrthographic(ortho);
        cam->SetOrthographicSize(8);
        for (const Vec3 w : {Vec3{12, 0, -14}, Vec3{5, 2, -10}, Vec3{20, 0, 3}}) {
            // The z of a screen or viewport point carries its depth from the camera; the way back
            // needs it to pick one point on the line of sight.
            const Vec3 s = cam->WorldToScreenPoint(w);
            ExpectNear(cam->ScreenToWorldPoint(s), w);
            const Vec3 v = cam->WorldToViewportPoint(w);
            ExpectNear(cam->ViewportToWorldPoint(v), w);
        }
    }
}

TEST_F(CameraTest, ScreenIsTopLeftPixelsAndViewportBottomLeft) {
    // The ground point straight ahead is at the centre of the screen.
    const Vec3 centre = cam->WorldToScreenPoint({12, 0, -14});
    EXPECT_NEAR(centre.x, 270, 0.01f);
    EXPECT_NEAR(centre.y, 480, 0.01f);
    EXPECT_NEAR(centre.z, std::sqrt(2.0f) * 16, 1e-3f);
    // Right in the world is right on the screen; farther up the ground is higher on the screen.
    EXPECT_GT(cam->WorldToScreenPoint({14, 0, -14}).x, 270);
    // Screen y grows downwards, so higher up means less than 480, while in the viewport it means
    // more than 0.5.
    EXPECT_LT(cam->WorldToScreenPoint({12, 0, -8}).y, 480);
    EXPECT_GT(cam->WorldToViewportPoint({12, 0, -8}).y, 0.5f);
    // Viewport corners at the camera's height, as the camera's bounds clamp takes them.
    const Vec3 p0 = cam->ViewportToWorldPoint({0, 0, 16});
    const Vec3 p1 = cam->ViewportToWorldPoint({1, 1, 16});
    EXPECT_LT(p0.x, 12);
    EXPECT_GT(p1.x, 12);
    EXPECT_LT(p0.z, p1.z);
    // A touch at the centre casts a ray through the ground point.
    const Ray r = cam->ScreenPointToRay({270, 480});
    // Solves origin.y + t * direction.y = 0 for the ground; the ray points down, so the divisor is
    // not zero.
    const float t = -r.origin.y / r.direction.y;
    ExpectNear(r.GetPoint(t), {12, 0, -14});
}

TEST_F(CameraTest, ViewportRectangleMovesThePixels) {
    cam->SetViewport({0.5f, 0, 0.5f, 0.5f});  // bottom right quarter
    // x is (0.5 + 0.5 * 0.5) * 540 = 405. y is 0.25 * 960 = 240 from the bottom, which is 720 from
    // the top.
    const Vec3 s = cam->ViewportToScreenPoint({0.5f, 0.5f, 1});
    EXPECT_FLOAT_EQ(s.x, 405);
    EXPECT_FLOAT_EQ(s.y, 720);
    const Vec3 v = cam->ScreenToViewportPoint(s);
    EXPECT_FLOAT_EQ(v.x, 0.5f);
    EXPECT_FLOAT_EQ(v.y, 0.5f);
}

TEST_F(CameraTest, MainPrefersTheTaggedCamera) {
    Object* other = Object::Create("other");
    auto* tagged = other->AddComponent<Camera>();
    // With no tagged camera, Main falls back to an untagged one; an inactive tagged camera counts
    // as absent too.
    EXPECT_EQ(Camera::Main(), cam);
    other->SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), tagged);
    other->SetActive(false);
    EXPECT_EQ(Camera::Main(), cam);
}

// The order is asked for between the changes, so a list kept from an earlier call and not renewed
// would fail here.
TEST_F(CameraTest, DrawOrderFollowsDepthsAndCamerasComingAndGoing) {
    Object* other = Object::Create("other");
    auto* second = other->AddComponent<Camera>();
    using Order = std::vector<Camera*>;
    EXPECT_EQ(Camera::AllInDrawOrder(), (Order{cam, second})) << "same depth: made first, drawn first";
    second->SetDepth(-1);
    EXPECT_EQ(Camera::AllInDrawOrder(), (Order{second, cam}));
    other->SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), second);
    second->SetEnabled(false);
    EXPECT_EQ(Camera::AllInDrawOrder(), (Order{cam}));
    EXPECT_EQ(Camera::Main(), cam);
    second->SetEnabled(true);
    EXPECT_EQ(Camera::Main(), second);
    Object::Destroy(other);
    // The frame lets the destruction take effect before the cameras are listed again.
    Engine::Frame(0.1f);
    EXPECT_EQ(Camera::AllInDrawOrder(), (Order{cam}));
    EXPECT_EQ(Camera::Main(), cam);
    Object* late = Object::Create("late");
    auto* third = late->AddComponent<Camera>();
    third->SetDepth(5);
    EXPECT_EQ(Camera::AllInDrawOrder(), (Order{cam, third}));
}

}  // namespace
