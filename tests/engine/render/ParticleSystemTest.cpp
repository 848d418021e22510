/*
 * Steps the engine in 0.1 s frames with short emission and lifetimes, and checks when a particle
 * system stops playing and when its last particles are gone. Time scale is static state, so a test
 * that changes it sets it back to 1 before the closing Engine::Reset.
 */
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

TEST(ParticleSystemTest, RunsOnGameTimeEndsWhenNotLoopingAndRestartsOnActivation) {
    Engine::Reset();
    Object* o = Object::Create("fx");
    auto* ps = o->AddComponent<ParticleSystem>();
    auto& s = ps->GetSettings();
    s.looping = false;
    s.duration = 0.5f;
    s.rateOverTime = 20;
    s.startLifetime = 0.5f;
    Engine::Frame(0.1f);
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_GT(ps->ParticleCount(), 0u);
    // Paused game time freezes it.
    Time::SetTimeScale(0);
    // Read after time has stopped but before the next frame, so any emission or expiry during the
    // 30 frames would show as a difference.
    const std::size_t frozen = ps->ParticleCount();
    for (int i = 0; i < 30; ++i)
        Engine::Frame(0.1f);
    EXPECT_EQ(ps->ParticleCount(), frozen);
    EXPECT_TRUE(ps->IsPlaying());
    Time::SetTimeScale(1);
    // These 1.2 s exceed the 0.5 s of emission plus the 0.5 s the last particle lives.
    for (int i = 0; i < 12; ++i)
        Engine::Frame(0.1f);
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_FALSE(ps->IsAlive());
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_TRUE(ps->IsPlaying());
    ps->Stop(true);
    EXPECT_FALSE(ps->IsAlive());
    Engine::Reset();
}

TEST(ParticleSystemTest, UnscaledTimeRunsOnWhileTheGameIsPaused) {
    Engine::Reset();
    auto* ps = Object::Create("fx")->AddComponent<ParticleSystem>();
    auto& s = ps->GetSettings();
    s.looping = false;
    s.duration = 0.3f;
    s.startLifetime = 0.3f;
    s.useUnscaledTime = true;
    Time::SetTimeScale(0);
    // 1 s of frames outlasts 0.3 s of emission plus a 0.3 s lifetime.
    for (int i = 0; i < 10; ++i)
        Engine::Frame(0.1f);
    EXPECT_FALSE(ps->IsAlive());
    Time::SetTimeScale(1);
    Engine::Reset();
}

}  // namespace
