/*
 * Checks that a touch plays one particle burst under the finger and that bursts come from a pool
 * of fixed size. The fixture loads a scene and keeps the tap manager found in it. Touches are
 * queued and take effect when a frame is run, while direct TapEffect calls skip the input path. An
 * active pool object counts as a playing burst, so the tests tap, run frames and then compare the
 * active objects with the pool as a whole.
 */
#include "screens/overlays/CTapEffectManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/RenderFrame.h"
#include "foundation/input/CInputManager.h"
#include "support/ScreensFixture.h"
#include "world/camera/CUICamera.h"

namespace {

using engine::Vec2;
using engine::Vec3;

class TapEffectTest : public screenstest::ScreensFixture {
  protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        // The pad the bursts listen to lives in the boot scene in the game.
        engine::Object::Create("InputManager")->AddComponent<CInputManager>();
        LoadScene("indicator_ruxo");
        // Looked up after the scene load, since the manager comes with the scene. A failed
        // assertion here keeps the test body from running with a null manager.
        manager = CTapEffectManager::Instance();
        ASSERT_NE(manager, nullptr);
        ASSERT_NE(manager->TapPool(), nullptr);
    }

    // Bursts come back in pool order, not in the order they were started, so two results can be
    // compared by index while the same ones play.
    std::vector<engine::ParticleSystem*> Playing() const {
        std::vector<engine::ParticleSystem*> out;
        for (const auto& ref : manager->TapPool()->ObjectPools()) {
            if (ref && ref->GetObject().ActiveSelf()) out.push_back(ref.Get());
        }
        return out;
    }
    // Pool size, child count and parents together show that no burst was added, lost or moved
    // elsewhere.
    void ExpectPoolWhole() const {
        EXPECT_EQ(manager->TapPool()->ObjectPools().size(),
                  static_cast<std::size_t>(CTapEffectManager::TAP_NUM));
        EXPECT_EQ(manager->GetObject().Children().size(),
                  static_cast<std::size_t>(CTapEffectManager::TAP_NUM));
        for (const auto& ref : manager->TapPool()->ObjectPools()) {
            ASSERT_TRUE(ref);
            EXPECT_EQ(ref->GetObject().Parent(), &manager->GetObject());
        }
    }
    static void Down(Vec2 p) { engine::InputQueue::Push({engine::InputEvent::Kind::Down, p.x, p.y, 0}); }
    static void Up(Vec2 p) { engine::InputQueue::Push({engine::InputEvent::Kind::Up, p.x, p.y, 0}); }

    CTapEffectManager* manager = nullptr;
};

TEST_F(TapEffectTest, ATouchStartsOneBurstWhereTheFingerIs) {
    ExpectPoolWhole();
    EXPECT_TRUE(Playing().empty());

    const Vec2 touch{270, 1500};
    Down(touch);
    Frame();
    std::vector<engine::ParticleSystem*> playing = Playing();
    ASSERT_EQ(playing.size(), 1u);
    engine::ParticleSystem* burst = playing[0];
    EXPECT_TRUE(burst->IsAlive());

    // The burst sits on the touch as the UI camera sees it, and that camera draws it.
    ASSERT_NE(CUICamera::Instance(), nullptr);
    const engine::Camera* camera = CUICamera::Instance()->UICamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->DrawsOverUi());
    const Vec3 onScreen = camera->WorldToScreenPoint(burst->GetTransform().Position());
    EXPECT_NEAR(onScreen.x, touch.x, 0.5f);
    EXPECT_NEAR(onScreen.y, touch.y, 0.5f);
    const Vec3 local = burst->GetTransform().LocalPosition();
    const Vec3 world = manager->GetWorldPositionFromRectPosition(Vec3{touch.x, touch.y, 0});
    EXPECT_FLOAT_EQ(local.x, world.x);
    EXPECT_FLOAT_EQ(local.y, world.y);
    EXPECT_FLOAT_EQ(local.z, 0.0f);
    // One more frame lets the started burst emit before its particles are counted.
    Frame();
    EXPECT_GT(burst->ParticleCount(), 0u);
    const engine::CameraView view = engine::RenderFrame::BuildCamera(*const_cast<engine::Camera*>(camera));
    EXPECT_TRUE(view.pass.Sees(&burst->GetObject()));

    // Holding the finger down starts nothing more; only a new touch does.
    Frame(3);
    EXPECT_EQ(Playing().size(), 1u);
    Up(touch);
    Frame();
    Down(Vec2{800, 300});
    Frame();
    // The first burst is still playing when the second touch lands, so both are counted.
    EXPECT_EQ(Playing().size(), 2u);
    Up(Vec2{800, 300});

    // Once its sparks are gone a burst is free again.
    Frame(30);
    EXPECT_TRUE(Playing().empty());
    ExpectPoolWhole();
}

TEST_F(TapEffectTest, TheEleventhTapWhileTenPlayShowsNothingAndThePoolNeverGrows) {
    // The bursts sit at x = 0, 0.5 and so on up to 4.5, so one that was taken over by the extra
    // tap at -3 would be noticed.
    for (int i = 0; i < CTapEffectManager::TAP_NUM; ++i)
        manager->TapEffect(static_cast<float>(i) * 0.5f, 1.0f);
    EXPECT_EQ(Playing().size(), static_cast<std::size_t>(CTapEffectManager::TAP_NUM));
    // With all ten in use the pool is not "empty", and it is once they have all come back: IsEmpty
    // here means that nothing is playing, not that nothing is free.
    EXPECT_FALSE(manager->TapPool()->IsEmpty());

    std::vector<Vec3> before;
    for (const engine::ParticleSystem* p : Playing())
        before.push_back(p->GetTransform().LocalPosition());
    manager->TapEffect(-3.0f, -3.0f);
    ExpectPoolWhole();
    std::vector<engine::ParticleSystem*> playing = Playing();
    ASSERT_EQ(playing.size(), before.size());
    for (std::size_t i = 0; i < playing.size(); ++i) {
        // The eleventh tap did not take over a playing burst.
        EXPECT_FLOAT_EQ(playing[i]->GetTransform().LocalPosition().x, before[i].x);
    }

    // All ten come back, and serve again.
    Frame(30);
    EXPECT_TRUE(Playing().empty());
    EXPECT_TRUE(manager->TapPool()->IsEmpty());
    manager->TapEffect(1.0f, 2.0f);
    ASSERT_EQ(Playing().size(), 1u);
    ExpectPoolWhole();
}

}  // namespace
