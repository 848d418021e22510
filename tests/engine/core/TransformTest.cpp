#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

using namespace engine;

namespace {

// The world matrix and rotation made afresh from the locals up the chain, the way a transform
// makes them, so a kept value must match it bit for bit.
Mat4 FreshWorld(const Transform& t) {
    const Mat4 local = Mat4::TRS(t.LocalPosition(), t.LocalRotation(), t.LocalScale());
    const Transform* p = t.Parent();
    return p ? FreshWorld(*p) * local : local;
}

Quat FreshRotation(const Transform& t) {
    const Transform* p = t.Parent();
    return p ? FreshRotation(*p) * t.LocalRotation() : t.LocalRotation();
}

bool SameBits(const Mat4& a, const Mat4& b) {
    return std::memcmp(a.m, b.m, sizeof a.m) == 0;
}

bool SameBits(const Quat& a, const Quat& b) {
    const float x[4] = {a.x, a.y, a.z, a.w};
    const float y[4] = {b.x, b.y, b.z, b.w};
    return std::memcmp(x, y, sizeof x) == 0;
}

class TransformTest : public ::testing::Test {
  protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }
};

// Moves keep world rotations and the local rotation part; turns, scales and new parents must
// still reach every transform below, read or not since the last change.
TEST_F(TransformTest, KeptMatricesAndRotationsFollowEveryChangeAlongTheChain) {
    Object* root = Object::Create("Root");
    Object* mid = Object::Create("Mid", root);
    Object* leaf = Object::Create("Leaf", mid);
    Object* other = Object::Create("Other");
    other->GetTransform().SetRotation(Quat::Euler(0, 90, 0));
    Transform& r = root->GetTransform();
    Transform& m = mid->GetTransform();
    Transform& l = leaf->GetTransform();
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    const std::vector<Step> steps = {
        {"leaf placed",
         [&] {
             l.SetLocalPosition({0, 0, 2});
         }},
        {"root turned", [&] { r.SetLocalRotation(Quat::Euler(0, 30, 0)); }},
        {"mid moved",
         [&] {
             m.SetLocalPosition({1, 0, 0});
         }},
        {"root turned after the move below it", [&] { r.SetLocalRotation(Quat::Euler(10, 60, 0)); }},
        {"leaf moved",
         [&] {
             l.SetPosition({3, 1, -2});
         }},
        {"mid turned after the leaf moved", [&] { m.SetLocalRotation(Quat::Euler(0, 0, 45)); }},
        {"root moved",
         [&] {
             r.SetPosition({-4, 2, 1});
         }},
        {"leaf turned after its position",
         [&] {
             l.SetLocalPosition({0.5f, 0, 0});
             l.SetRotation(Quat::Euler(0, -75, 0));
         }},
        {"mid scaled",
         [&] {
             m.SetLocalScale({2, 1, 0.5f});
         }},
        {"leaf moved again",
         [&] {
             l.SetLocalPosition({0, 3, 0});
         }},
        {"mid given a new parent", [&] { mid->SetParent(other, true); }},
        {"new parent turned", [&] { other->GetTransform().SetLocalRotation(Quat::Euler(0, 15, 5)); }},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        steps[i].change();
        // The lower two are read every other step only, so that some changes land on kept
        // values and some on values already stale.
        std::vector<const Transform*> read{&r};
        if (i % 2 == 0) read = {&l, &m, &r};
        for (const Transform* t : read) {
            EXPECT_TRUE(SameBits(t->LocalToWorld(), FreshWorld(*t))) << steps[i].what;
            EXPECT_TRUE(SameBits(t->Rotation(), FreshRotation(*t))) << steps[i].what;
        }
    }
    EXPECT_TRUE(SameBits(l.LocalToWorld(), FreshWorld(l)));
    EXPECT_TRUE(SameBits(l.Rotation(), FreshRotation(l)));
}

}  // namespace
