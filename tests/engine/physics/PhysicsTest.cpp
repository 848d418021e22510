/*
 * Places sphere and box colliders by hand and compares ray casts, swept shapes, overlap queries
 * and trigger callbacks with distances worked out on paper. Sphere and Box build one named object
 * each, and Names turns a hit list into those names in the order found, so comparing lists checks
 * the order too. Queries run straight after setup, without a frame; trigger callbacks are sent
 * from Engine::Frame. The fixture resets the engine and the trigger state before each test.
 */
#include "engine/physics/Physics.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

class PhysicsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Engine::Reset();
        Physics::ResetTriggers();
    }
    void TearDown() override { Engine::Reset(); }

    Object* Sphere(const std::string& name, Vec3 pos, float r, int layer = 0, bool trigger = false) {
        Object* o = Object::Create(name);
        o->SetLayer(layer);
        o->GetTransform().SetPosition(pos);
        auto* c = o->AddComponent<SphereCollider>();
        c->SetRadius(r);
        c->SetIsTrigger(trigger);
        return o;
    }
    // Takes full edge lengths, while the box casts and box overlaps below take half extents: a box
    // of size 2 at z = 7 has its near face at z = 6.
    Object* Box(const std::string& name, Vec3 pos, Vec3 size, int layer = 0, Quat rot = Quat::Identity()) {
        Object* o = Object::Create(name);
        o->SetLayer(layer);
        o->GetTransform().SetPosition(pos);
        o->GetTransform().SetRotation(rot);
        o->AddComponent<BoxCollider>()->SetSize(size);
        return o;
    }
    static std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
        std::vector<std::string> out;
        for (const auto& h : hits)
            out.push_back(h.GetObject()->Name());
        return out;
    }
};

TEST_F(PhysicsTest, RayHitsComeInDistanceOrderWithinRangeAndMask) {
    // Created out of distance order, so the expected order can only come from sorting. The near
    // surfaces lie at 4 - 1 = 3, 7 - 1 = 6 and 10 - 1 = 9; "aside" is 5 off the ray and must not
    // appear.
    Sphere("far", {0, 0, 10}, 1, 3);
    Sphere("near", {0, 0, 4}, 1, 3);
    Box("box", {0, 0, 7}, {2, 2, 2}, 5);
    Sphere("aside", {5, 0, 5}, 1, 3);
    const Ray ray{{0, 0, 0}, {0, 0, 1}};
    // A mask has one bit per layer: 1 << 3 takes the spheres, 1 << 5 the box, and 1 << 4 matches
    // nothing. A range of 5.5 ends short of the box at 6, and 2.9 falls just short of the first
    // sphere.
    struct Case {
        float maxDistance;
        std::uint32_t mask;
        std::vector<std::string> expected;
        std::vector<float> distances;
    } cases[] = {
        {100, Physics::kAllLayers, {"near", "box", "far"}, {3, 6, 9}},
        {100, 1u << 3, {"near", "far"}, {3, 9}},
        {100, 1u << 5, {"box"}, {6}},
        {5.5f, Physics::kAllLayers, {"near"}, {3}},
        {2.9f, Physics::kAllLayers, {}, {}},
        {100, 1u << 4, {}, {}},
    };
    for (const Case& c : cases) {
        const auto hits = Physics::RaycastAll(ray, c.maxDistance, c.mask);
        EXPECT_EQ(Names(hits), c.expected) << "max " << c.maxDistance << " mask " << c.mask;
        for (size_t i = 0; i < hits.size() && i < c.distances.size(); ++i)
            EXPECT_NEAR(hits[i].distance, c.distances[i], 1e-4f);
    }
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.GetObject()->Name(), "near");
    EXPECT_NEAR(hit.point.z, 3, 1e-4f);
    // The normal points out of the surface, back towards the ray's start.
    EXPECT_NEAR(hit.normal.z, -1, 1e-4f);
    // The buffer form keeps the nearest hits only.
    RaycastHit buf[2];
    ASSERT_EQ(Physics::RaycastNonAlloc(ray, buf, 100), 2);
    EXPECT_EQ(buf[1].GetObject()->Name(), "box");
}

TEST_F(PhysicsTest, CastsReportStartingOverlapsAtZero) {
    // Radius 2 about the origin encloses the start of each cast, which must count as a hit at 0
    // and not be skipped.
    Sphere("around", {0, 0, 0}, 2);
    Box("touching", {0, 0, 1.5f}, {1, 1, 1});
    Sphere("ahead", {0, 0, 6}, 0.5f);
    struct Case {
        const char* what;
        std::vector<RaycastHit> hits;
    } cases[] = {
        {"ray", Physics::RaycastAll({{0, 0, 0}, {0, 0, 1}}, 10)},
        {"sphere", Physics::SphereCastAll({0, 0, 0}, 0.6f, {0, 0, 1}, 10)},
        {"box", Physics::BoxCastAll({0, 0, 0}, {0.6f, 0.6f, 0.6f}, {0, 0, 1}, Quat::Identity(), 10)},
    };
    for (const Case& c : cases) {
        ASSERT_FALSE(c.hits.empty()) << c.what;
        EXPECT_EQ(c.hits[0].GetObject()->Name(), "around") << c.what;
        EXPECT_EQ(c.hits[0].distance, 0) << c.what;
        EXPECT_EQ(Names(c.hits).back(), "ahead") << c.what;
    }
    // The box starts 1 ahead: the ray meets it there, the swept shapes 0.6 sooner.
    EXPECT_NEAR(cases[0].hits[1].distance, 1.0f, 1e-4f);
    EXPECT_NEAR(cases[1].hits[1].distance, 0.4f, 1e-4f);
    EXPECT_NEAR(cases[2].hits[1].distance, 0.4f, 1e-4f);
    // The ball's near point is at 5.5, and the swept shape reaches 0.6 ahead of its centre, which
    // leaves 4.9.
    EXPECT_NEAR(cases[1].hits[2].distance, 6 - 0.5f - 0.6f, 1e-4f);
    EXPECT_NEAR(cases[2].hits[2].distance, 6 - 0.5f - 0.6f, 1e-4f);
    // Distance 0 finds only what already overlaps (a car's overlap test).
    EXPECT_EQ(Names(Physics::BoxCastAll({0, 0, 4}, {0.5f, 0.5f, 0.5f}, {0, 0, 1}, Quat::Identity(), 0)),
              std::vector<std::string>{});
    // This box spans z 1.7 to 2.7, and both "around" and "touching" reach z = 2. The one before
    // spans 3.5 to 4.5, between them and "ahead", which begins at 5.5. Both hits are at distance
    // 0, so they come in creation order.
    EXPECT_EQ(Names(Physics::BoxCastAll({0, 0, 2.2f}, {0.5f, 0.5f, 0.5f}, {0, 0, 1}, Quat::Identity(), 0)),
              (std::vector<std::string>{"around", "touching"}));
}

TEST_F(PhysicsTest, SweptShapesMeetEdgesCornersAndTurnedBoxes) {
    // A box turned 45 degrees about y shows an edge to a cast along +z.
    Box("diamond", {0, 0, 10}, {2, 2, 2}, 0, Quat::Euler(0, 45, 0));
    // Half of the 2 by 2 square's diagonal is sqrt(2), about 1.414, so the edge stands at z =
    // 8.586; a swept shape reaching 0.5 ahead stops at 8.086.
    const float edge = 10 - std::sqrt(2.0f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({{0, 0, 0}, {0, 0, 1}}, hit));
    EXPECT_NEAR(hit.distance, edge, 1e-3f);
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, edge - 0.5f, 1e-3f);
    ASSERT_TRUE(Physics::BoxCast({0, 0, 0}, {0.5f, 0.5f, 0.5f}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, edge - 0.5f, 1e-3f);
    // Passing just beside the corner of an upright box misses; just inside its reach hits.
    Engine::Reset();
    Box("block", {0, 0, 10}, {2, 2, 2});
    const float r = 0.5f;
    // Gives 1.4, which is 0.4 past the block's side on both axes. That is less than the radius on
    // either axis, but the distance to the corner is 0.4 * sqrt(2) = 0.566, more than 0.5. A test
    // against a plainly enlarged box would wrongly report a hit.
    const float miss = 1 + r * 0.8f;  // past the rounded corner's reach on the diagonal
    EXPECT_FALSE(Physics::SphereCast({miss, miss, 0}, r, {0, 0, 1}, hit));
    ASSERT_TRUE(Physics::SphereCast({1.2f, 0, 0}, r, {0, 0, 1}, hit));
    // The centre passes 0.2 beside the block, so the ball meets the edge of the near face at z = 9
    // when it is sqrt(0.25 - 0.04) = 0.458 short of it, at about 8.542.
    EXPECT_NEAR(hit.distance, 9 - std::sqrt(r * r - 0.2f * 0.2f), 1e-3f);
}

TEST_F(PhysicsTest, TriggersAndInactiveCollidersByOption) {
    Sphere("trigger", {0, 0, 3}, 1, 0, true);
    Object* hidden = Sphere("hidden", {0, 0, 6}, 1);
    Sphere("solid", {0, 0, 9}, 1);
    hidden->SetActive(false);
    const Ray ray{{0, 0, 0}, {0, 0, 1}};
    EXPECT_EQ(Names(Physics::RaycastAll(ray)), (std::vector<std::string>{"trigger", "solid"}));
    EXPECT_EQ(Names(Physics::RaycastAll(ray, 100, Physics::kAllLayers, Physics::Triggers::Ignore)),
              std::vector<std::string>{"solid"});
    // The point is 0.5 from both the trigger, which ends at z = 4, and the hidden sphere, which
    // begins at z = 5. Radius 0.6 reaches both, so a count of 1 shows that the inactive one is
    // left out.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 4.5f}, 0.6f).size(), 1u);
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 6}, 0.5f).empty());
    // The half extent of 3.5 spans z 2.5 to 9.5, which takes in the trigger and the solid sphere
    // with the hidden one between them.
    EXPECT_EQ(Physics::OverlapBox({0, 0, 6}, {0.5f, 0.5f, 3.5f}).size(), 2u);
}

TEST_F(PhysicsTest, EqualDistancesKeepCreationOrder) {
    // The boxes differ in height by 0.01 steps, but all their near faces are at z = 4, so the ray
    // meets them at equal distance and sorting must not shuffle them.
    for (int i = 0; i < 5; ++i)
        Box("b" + std::to_string(i), {0, static_cast<float>(i) * 0.01f, 5}, {2, 2, 2});
    const auto a = Names(Physics::RaycastAll({{0, 0, 0}, {0, 0, 1}}));
    EXPECT_EQ(a, (std::vector<std::string>{"b0", "b1", "b2", "b3", "b4"}));
}

TEST_F(PhysicsTest, TriggerEnterAndExitFollowTheFrames) {
    Object* zone = Sphere("zone", {0, 0, 0}, 1, 0, true);
    Object* car = Box("car", {5, 0, 0}, {1, 1, 1});
    std::vector<std::string> log;
    auto* trigger = zone->GetComponent<SphereCollider>();
    // The callbacks hold the log by reference, so it has to outlive the frames that may call them.
    trigger->onTriggerEnter.push_back(
        [&log](Collider& other) { log.push_back("enter " + other.GetObject().Name()); });
    trigger->onTriggerExit.push_back(
        [&log](Collider& other) { log.push_back("exit " + other.GetObject().Name()); });
    // Shows that the solid collider of a pair is told as well, though the zone alone is a trigger.
    car->GetComponent<BoxCollider>()->onTriggerEnter.push_back(
        [&log](Collider& other) { log.push_back("car met " + other.GetObject().Name()); });
    Engine::Frame(1 / 30.0f);
    EXPECT_TRUE(log.empty());
    // The car is 1 wide, so its near side is at x = 0.7, inside the zone's radius of 1. At x = 3
    // it begins at 2.5, well outside.
    car->GetTransform().SetPosition({1.2f, 0, 0});
    Engine::Frame(1 / 30.0f);
    Engine::Frame(1 / 30.0f);  // staying inside sends nothing more
    EXPECT_EQ(log, (std::vector<std::string>{"enter car", "car met zone"}));
    car->GetTransform().SetPosition({3, 0, 0});
    Engine::Frame(1 / 30.0f);
    EXPECT_EQ(log.back(), "exit car");
    // A collider destroyed inside the trigger leaves without a callback and without a fault.
    car->GetTransform().SetPosition({0, 0, 0});
    // Logs a second entry into the zone, ending in "car met zone". That must still be the last
    // line after the car is destroyed, so no exit was sent.
    Engine::Frame(1 / 30.0f);
    Object::Destroy(car);
    Engine::Frame(1 / 30.0f);
    Engine::Frame(1 / 30.0f);
    EXPECT_EQ(log.back(), "car met zone");
}

// A collider keeps its world box between casts; every change that moves or resizes the shape
// must show in the next cast, whichever object of the chain it was made on (a box kept stale
// would turn the cast away before the shape itself is tested).
TEST_F(PhysicsTest, KeptWorldBoxesFollowEveryMoveAndShapeChange) {
    Object* parent = Object::Create("Parent");
    Object* boxObj = Object::Create("Box", parent);
    Object* ballObj = Object::Create("Ball", parent);
    auto* box = boxObj->AddComponent<BoxCollider>();
    auto* ball = ballObj->AddComponent<SphereCollider>();
    ballObj->GetTransform().SetLocalPosition({0, 0, 3});
    ball->SetRadius(0.5f);
    const Vec3 alongX{1, 0, 0};
    const Vec3 alongZ{0, 0, 1};
    const Vec3 up{0, 1, 0};
    const std::vector<std::string> none;
    const std::vector<std::string> boxOnly{"Box"};
    const std::vector<std::string> ballOnly{"Ball"};
    // A step makes its change, then casts one ray from a place where the outcome depends on that
    // change.
    struct Step {
        const char* what;
        std::function<void()> change;
        Vec3 from;
        Vec3 dir;
        std::vector<std::string> expected;
    };
    // The steps add up. The yaw of -90 carries the ball from local z = 3 to world x = -3 and lays
    // the box's z axis along world x. When the parent's height scale becomes 3, the ball's radius
    // follows it: 2 * 3 = 6 reaches the last ray, 4 away in z, where 0.5 * 3 = 1.5 would not.
    const std::vector<Step> steps = {
        {"box at the origin", [] {}, {-20, 0, 0}, alongX, boxOnly},
        {"parent moved up",
         [&] {
             parent->GetTransform().SetPosition({0, 5, 0});
         },
         {-20, 5, 0},
         alongX,
         boxOnly},
        {"the ball went with it", [] {}, {-20, 5, 3}, alongX, ballOnly},
        {"parent turned: the ball swings to -x",
         [&] { parent->GetTransform().SetRotation(Quat::Euler(0, -90, 0)); },
         {-3, 5, -20},
         alongZ,
         ballOnly},
        {"box grown along its own z, now world x",
         [&] {
             // Length 30 about the parent reaches x = 15 on either side, so the ray at x = 10 now
             // meets the box.
             box->SetSize({1, 1, 30});
         },
         {10, 5, -20},
         alongZ,
         boxOnly},
        {"box centre moved up",
         [&] {
             // The parent's height 5 plus the centre's 2 gives 7. With an edge of 1 the box spans
             // 6.5 to 7.5, so the next ray, at height 5, passes below it.
             box->SetCenter({0, 2, 0});
         },
         {10, 7, -20},
         alongZ,
         boxOnly},
        {"the old height is empty", [] {}, {10, 5, -20}, alongZ, none},
        {"parent scaled up",
         [&] {
             // The scale also stretches the centre's offset: 5 + 2 * 3 = 11.
             parent->GetTransform().SetLocalScale({1, 3, 1});
         },
         {10, 11, -20},
         alongZ,
         boxOnly},
        {"ball radius grown", [&] { ball->SetRadius(2.0f); }, {-3, -20, 4}, up, ballOnly},
    };
    for (const Step& s : steps) {
        s.change();
        // Casting after each change fills the kept box again, so the next change has to outdate a
        // box that was just in use.
        EXPECT_EQ(Names(Physics::RaycastAll({s.from, s.dir}, 40.0f)), s.expected) << s.what;
    }
}

}  // namespace
