// World bending: the mode tween of the bend amounts, and the colliders and followers that
// stand where the bent world is drawn.
#include "world/camera/CCurvedController.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/WorldBend.h"
#include "world/camera/CCurvedColliderObject.h"
#include "world/camera/CCurvedParentFollower.h"
#include "world/camera/CCurvedPosFollower.h"
#include "support/EngineFixture.h"

namespace {

using engine::Vec3;
using engine::WorldBend;
using eMODE = CCurvedController::eMODE;
constexpr float kFrame = 1.0f / 30.0f;  // two frame units

void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class CCurvedControllerTest : public testsupport::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        WorldBend::Reset();
        m_Controller = engine::Object::Create("CurvedController")->AddComponent<CCurvedController>();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        WorldBend::Reset();
    }
    CCurvedController* m_Controller = nullptr;
};

}  // namespace

TEST_F(CCurvedControllerTest, ModeChangesSetOrTweenTheAmounts) {
    m_Controller->SetMode(eMODE::CURVE, false);
    EXPECT_FLOAT_EQ(WorldBend::BendX(), -4.0f);
    EXPECT_FLOAT_EQ(WorldBend::BendZ(), -4.0f);
    EXPECT_FALSE(m_Controller->IsAnim());

    // The same mode again does nothing, not even with animation.
    WorldBend::SetAmounts(-1, -1);
    m_Controller->SetMode(eMODE::CURVE, true);
    EXPECT_FLOAT_EQ(WorldBend::BendX(), -1.0f);
    EXPECT_FALSE(m_Controller->IsAnim());

    // CURVE to NORMAL over 16 frame units, decelerating: big steps first.
    m_Controller->SetMode(eMODE::NORMAL, true);
    EXPECT_TRUE(m_Controller->IsAnim());
    std::vector<float> xs;
    for (int i = 0; i < 8; ++i) {
        engine::Engine::Frame(kFrame);
        xs.push_back(WorldBend::BendX());
        EXPECT_FLOAT_EQ(WorldBend::BendX(), WorldBend::BendZ());
    }
    EXPECT_FLOAT_EQ(xs.back(), 0.0f);
    EXPECT_FALSE(m_Controller->IsAnim());
    EXPECT_GT(xs[0] - (-4.0f), xs[1] - xs[0]);
    for (std::size_t i = 1; i < xs.size(); ++i)
        EXPECT_GE(xs[i], xs[i - 1]);

    // Reset forgets the mode only; CURVE then applies again.
    m_Controller->Reset();
    EXPECT_EQ(m_Controller->Mode(), eMODE::NONE);
    EXPECT_FLOAT_EQ(WorldBend::BendX(), 0.0f);
    m_Controller->SetMode(eMODE::CURVE, false);
    EXPECT_FLOAT_EQ(WorldBend::BendZ(), -4.0f);

    // NONE flattens like NORMAL; SetDefaultParam writes the bent amounts but keeps the mode.
    m_Controller->SetMode(eMODE::NONE, false);
    EXPECT_FLOAT_EQ(WorldBend::BendX(), 0.0f);
    CCurvedController::SetDefaultParam();
    EXPECT_FLOAT_EQ(WorldBend::BendX(), -4.0f);
    EXPECT_EQ(m_Controller->Mode(), eMODE::NONE);
}

TEST_F(CCurvedControllerTest, AStationsCollidersStandOnItsCellsAtTheirBentPlaces) {
    engine::Object* station = engine::Object::Create("Station");
    engine::Object* child = engine::Object::Create("CurvedCollider", station);
    auto* colliders = child->AddComponent<CCurvedColliderObject>();
    colliders->Setup(CCurvedColliderObject::eTYPE::STAITION, 5, 7, 3, 0.0f, 0.7f);
    EXPECT_EQ(child->Layer(), 11);
    EXPECT_TRUE(colliders->IsType(CCurvedColliderObject::eTYPE::STAITION));
    ASSERT_EQ(colliders->Colliders().size(), 3u);

    // Flat: on the cell, one step toward -z and one toward +z, 0.5 up.
    const Vec3 flat[3] = {{5.5f, 0.5f, -7.5f}, {5.5f, 0.5f, -8.5f}, {5.5f, 0.5f, -6.5f}};
    for (int i = 0; i < 3; ++i)
        ExpectNear(colliders->Colliders()[static_cast<std::size_t>(i)]->WorldCenter(), flat[i]);
    EXPECT_FLOAT_EQ(colliders->Colliders()[0]->Radius(), 0.7f);

    // Bent, and with the owner turned: each sits at the CPU bend of its flat point.
    WorldBend::SetPivot({0, 0, 4});
    m_Controller->SetMode(eMODE::CURVE, false);
    station->GetTransform().SetRotation(engine::Quat::Euler(0, 90, 0));
    engine::Engine::Frame(kFrame);
    for (int i = 0; i < 3; ++i) {
        const Vec3 got = colliders->Colliders()[static_cast<std::size_t>(i)]->WorldCenter();
        ExpectNear(got, WorldBend::BendPoint(flat[i]));
        EXPECT_LT(got.y, 0.5f);
    }
    ExpectNear(child->GetTransform().Position(), WorldBend::BendPoint({5.5f, 0, -7.5f}));

    // A switch facing east puts its second collider one cell east.
    auto* sw = engine::Object::Create("Switch")->AddComponent<CCurvedColliderObject>();
    WorldBend::Reset();
    sw->Setup(CCurvedColliderObject::eTYPE::RAILSWITCH, 2, 2, 2, 90.0f, 0.5f);
    ExpectNear(sw->Colliders()[1]->WorldCenter(), {3.5f, 0.5f, -2.5f});
}

TEST_F(CCurvedControllerTest, FollowersMatchTheCpuBendOfTheirPoints) {
    WorldBend::SetPivot({2, 0, 1});
    m_Controller->SetMode(eMODE::CURVE, false);

    engine::Object* car = engine::Object::Create("Car");
    car->GetTransform().SetPosition({10, 0, -20});
    car->GetTransform().SetRotation(engine::Quat::Euler(0, 90, 0));
    engine::Object* trigger = engine::Object::Create("StopTrigger", car);
    auto* follower = trigger->AddComponent<CCurvedParentFollower>();
    follower->SetOffset({0, 0.5f, -0.4f});

    engine::Object* pinned = engine::Object::Create("Pinned");
    pinned->GetTransform().SetPosition({-6, 1, -12});
    pinned->AddComponent<CCurvedPosFollower>();

    for (int frame = 0; frame < 3; ++frame) {
        car->GetTransform().SetPosition({10.0f + frame, 0, -20.0f - 2 * frame});
        engine::Engine::Frame(kFrame);
        // The offset turns with the car: -0.4 along its forward (east) is 0.4 west.
        ExpectNear(trigger->GetTransform().Position(),
                   WorldBend::BendPoint({10.0f + frame - 0.4f, 0.5f, -20.0f - 2 * frame}));
        ExpectNear(pinned->GetTransform().Position(), WorldBend::BendPoint({-6, 1, -12}));
    }
    EXPECT_LT(pinned->GetTransform().Position().y, 1.0f);
}
