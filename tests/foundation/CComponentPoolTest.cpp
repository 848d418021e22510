/*
 * Exercises a pool that creates its elements up front from a named template and lends them out by
 * switching their objects on and off. GetEmpty() activates and returns the first free element, or
 * null when none is left, and Back() frees one for reuse. IsEmpty() is true while a free element
 * remains, not when the pool has run out.
 */
#include "foundation/lib/CComponentPool.h"

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "support/EngineFixture.h"

namespace {

class CMarker : public engine::Component {};

class CComponentPoolTest : public testsupport::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The pool finds its template by name, so registration has to come before a pool is built.
        engine::Templates::Register("PoolMarker", [](engine::Object* parent) {
            engine::Object* object = engine::Object::Create("PoolMarker", parent);
            object->AddComponent<CMarker>();
            return object;
        });
        m_Parent = engine::Object::Create("Pools");
    }

    engine::Object* m_Parent = nullptr;
};

}  // namespace

TEST_F(CComponentPoolTest, HandsOutFreeElementsAndTakesThemBack) {
    CComponentPool<CMarker> pool("PoolMarker", 3, m_Parent, false);
    ASSERT_EQ(pool.ObjectPools().size(), 3u);
    for (const auto& ref : pool.ObjectPools()) {
        ASSERT_NE(ref.Get(), nullptr);
        EXPECT_FALSE(ref->GetObject().ActiveSelf());
        EXPECT_EQ(ref->GetObject().Parent(), m_Parent);
    }

    EXPECT_TRUE(pool.IsEmpty());
    CMarker* a = pool.GetEmpty();
    CMarker* b = pool.GetEmpty();
    CMarker* c = pool.GetEmpty();
    EXPECT_EQ(a, pool.ObjectPools()[0].Get());
    EXPECT_EQ(c, pool.ObjectPools()[2].Get());
    EXPECT_TRUE(a->GetObject().ActiveSelf());
    EXPECT_FALSE(pool.IsEmpty());
    EXPECT_EQ(pool.GetEmpty(), nullptr);

    pool.Back(b);
    // Returning null is allowed and changes nothing.
    pool.Back(nullptr);
    EXPECT_TRUE(pool.IsEmpty());
    EXPECT_EQ(pool.GetEmpty(), b);

    // Clear() switches the elements off but keeps them in the list.
    pool.Clear();
    for (const auto& ref : pool.ObjectPools()) {
        EXPECT_FALSE(ref->GetObject().ActiveSelf());
    }
}

TEST_F(CComponentPoolTest, DestroyedElementsAreNeverHandedOut) {
    CComponentPool<CMarker> pool("PoolMarker", 2, m_Parent, true);
    engine::Object::Destroy(&pool.ObjectPools()[0]->GetObject());
    // The frame lets the destruction take effect before the pool is asked; the first slot must
    // then be skipped.
    engine::Engine::Frame(1.0f / 30.0f);
    EXPECT_EQ(pool.GetEmpty(), pool.ObjectPools()[1].Get());
    EXPECT_FALSE(pool.IsEmpty());
    EXPECT_EQ(pool.GetEmpty(), nullptr);
}
