/*
 * Follows effects from creation to removal: the manager makes instances from templates, keeps them
 * in its list, and drops them when they finish, time out, are cleared or lose the map object they
 * are linked to. The static calls work on the manager instance that the fixture sets up first.
 * Removal shows after a frame, so the tests hold weak references, step some frames and then ask
 * whether the effect is still alive. The trail test differs in that it drives its component by
 * hand, with no manager involved.
 */
#include "foundation/effects/CEffectManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/render/ParticleSystem.h"
#include "foundation/effects/CEffectInstance.h"
#include "foundation/effects/CEffectTargetMove.h"
#include "railway/stations/CStaition.h"
#include "world/map/CMapObjectManager.h"
#include "support/EngineFixture.h"

namespace {

using ID = CEffectManager::eEFTID;

class CEffectManagerTest : public testsupport::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        m_Manager = engine::Templates::Instantiate("EffectManager")->GetComponent<CEffectManager>();
        // A template with nothing but an empty object, for the case where an effect has nothing to
        // play.
        engine::Templates::Register("TestEffect_Bare",
                                    [](engine::Object* p) { return engine::Object::Create("Bare", p); });
    }

    // The reference reads null once its object is destroyed, so it can be tested at any time,
    // unlike a raw pointer.
    static bool Alive(const engine::Ref<CEffectInstance>& ref) { return ref.Get() != nullptr; }

    CEffectManager* m_Manager = nullptr;
};

}  // namespace

TEST_F(CEffectManagerTest, EveryIdHasATemplateAndCreatesARegisteredInstance) {
    ASSERT_NE(m_Manager, nullptr);
    for (int i = 0; i < static_cast<int>(CEffectManager::EFTID_NUM); ++i) {
        const auto id = static_cast<ID>(i);
        EXPECT_FALSE(CEffectManager::GetEffectPrefbName(id).empty()) << i;
        CEffectInstance* eft = CEffectManager::Create(id, {1, 0, -1}, engine::Quat::Identity());
        ASSERT_NE(eft, nullptr) << i;
        EXPECT_EQ(eft->m_Id, i);
        EXPECT_EQ(eft->GetObject().Parent(), &m_Manager->GetObject());
        EXPECT_FALSE(eft->m_ComponentList.empty());
    }
    // One entry per id proves that creating also registers, and that nothing was dropped before a
    // frame ran.
    EXPECT_EQ(m_Manager->m_EffectList.size(), CEffectManager::EFTID_NUM);
    EXPECT_TRUE(CEffectManager::GetEffectPrefbName(ID::NONE).empty());
    EXPECT_EQ(CEffectManager::Create(ID::NUM, {}, engine::Quat::Identity()), nullptr);

    // Emptying the name leaves a valid id with no template. Creation then has to return null, as
    // it does for an id out of range or a template name nobody registered.
    m_Manager->m_EffectPrefab[3].clear();
    EXPECT_EQ(CEffectManager::Create(ID::EFT_03, {}, engine::Quat::Identity()), nullptr);
    EXPECT_EQ(CEffectManager::Create(ID::EFT_03, "NoSuchEffect", {}, engine::Quat::Identity()), nullptr);
}

TEST_F(CEffectManagerTest, AnEffectWithNothingToPlayEndsOnItsFirstStep) {
    engine::Ref<CEffectInstance> eft(
        CEffectManager::Create(ID::EFT_03, "TestEffect_Bare", {}, engine::Quat::Identity()));
    ASSERT_TRUE(Alive(eft));
    // The bare object still gets one entry, already marked as ended, so the first step finds
    // everything finished and removes the effect.
    ASSERT_EQ(eft->m_ComponentList.size(), 1u);
    EXPECT_TRUE(eft->m_ComponentList[0].m_bEnd);
    Frames(1);
    EXPECT_FALSE(Alive(eft));
    EXPECT_TRUE(m_Manager->m_EffectList.empty());
}

TEST_F(CEffectManagerTest, ClearKeepsOnlyWhatItIsAskedToKeep) {
    engine::Ref<CEffectInstance> rail(CEffectManager::Create(ID::RAILSET, {}, engine::Quat::Identity()));
    // This flag matters just to the Clear(true) call below; the ranged clear spares this effect
    // because its id lies outside the range.
    rail->m_bDontClear = true;
    std::vector<engine::Ref<CEffectInstance>> people;
    for (const ID id : {ID::DOTHUMAN_CITY, ID::DOTHUMAN_STATION_SML, ID::DOTHUMAN_STATION_BIG})
        people.emplace_back(CEffectManager::Create(id, {}, engine::Quat::Identity()));
    engine::Ref<CEffectInstance> season(
        CEffectManager::Create(ID::SEASON_WINTER, {}, engine::Quat::Identity()));

    // Removes the effects whose ids fall within the given bounds, which takes the three people and
    // leaves the other two.
    CEffectManager::Clear(ID::DOTHUMAN_ID_START, ID::DOTHUMAN_ID_END);
    Frames(1);
    for (const auto& p : people)
        EXPECT_FALSE(Alive(p));
    EXPECT_TRUE(Alive(rail));
    EXPECT_TRUE(Alive(season));
    EXPECT_EQ(m_Manager->m_EffectList.size(), 2u);

    // True spares effects marked with m_bDontClear; false, further down, removes those as well.
    CEffectManager::Clear(true);
    Frames(1);
    EXPECT_TRUE(Alive(rail));
    EXPECT_FALSE(Alive(season));

    CEffectManager::Clear(false);
    Frames(1);
    EXPECT_FALSE(Alive(rail));
    EXPECT_TRUE(m_Manager->m_EffectList.empty());
}

TEST_F(CEffectManagerTest, LoopOffTimerStopsLoopingThenTheEffectDiesOut) {
    engine::Ref<CEffectInstance> eft(CEffectManager::Create(ID::RAILSET, {}, engine::Quat::Identity()));
    eft->SetTime(2.0f, CEffectInstance::eTIMEENDTYPE::LOOP_OFF);
    auto* ps = eft->GetObject().GetComponent<engine::ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    // Frames last a thirtieth of a second: 59 make 1.967 s and two more make 2.033 s. Stepping
    // past the limit by a frame keeps float rounding at exactly 60 from mattering.
    Frames(59);  // just under 2 s
    EXPECT_TRUE(Alive(eft));
    EXPECT_TRUE(ps->GetSettings().looping);
    Frames(2);
    ASSERT_TRUE(Alive(eft));
    EXPECT_FALSE(ps->GetSettings().looping);
    // The timer is back at -1, its idle value, so it does not end the effect; the particles dying
    // out does.
    EXPECT_EQ(eft->m_Time, -1.0f);
    Frames(90);  // the last cycle ends and its particles fade
    EXPECT_FALSE(Alive(eft));
}

TEST_F(CEffectManagerTest, PlainTimerEndsTheEffectEvenWhileItLoops) {
    engine::Ref<CEffectInstance> eft(CEffectManager::Create(ID::SEASON_SPRING, {}, engine::Quat::Identity()));
    eft->SetTime(0.5f, CEffectInstance::eTIMEENDTYPE::NONE);
    // Half a second is 15 frames; 14 fall short of it and 16 pass it, leaving a frame of slack on
    // both sides.
    Frames(14);
    EXPECT_TRUE(Alive(eft));
    Frames(2);
    EXPECT_FALSE(Alive(eft));
}

TEST_F(CEffectManagerTest, LinkedEffectsGoWithTheirStationOrBuilding) {
    engine::Object* mapObject = engine::Object::Create("MapObjectManager");
    CMapObjectManager* map = mapObject->AddComponent<CMapObjectManager>();
    mapObject->SetActive(false);  // only its lists are read here
    auto* station = engine::Object::Create("Station")->AddComponent<CStaition>();
    station->m_X = 4;
    station->m_Y = 7;
    // The link looks for a station with matching coordinates in this list, so the station has to
    // be in it before the first frame runs.
    map->m_StaitionList.push_back(station);

    engine::Ref<CEffectInstance> atStation(
        CEffectManager::Create(ID::DOTHUMAN_STATION_SML, {}, engine::Quat::Identity()));
    atStation->SetMapObjectLink(CEffectInstance::eMAPOBJLINK::STAITION, 4, 7);
    engine::Ref<CEffectInstance> atCell(
        CEffectManager::Create(ID::DOTHUMAN_CITY, {}, engine::Quat::Identity()));
    atCell->SetMapObjectLink(CEffectInstance::eMAPOBJLINK::OBJ, 2, 2);  // no building there
    Frames(3);
    EXPECT_TRUE(Alive(atStation));
    EXPECT_FALSE(Alive(atCell));

    // The station object still exists here. Leaving the list is enough to end the effect.
    map->m_StaitionList.clear();
    Frames(1);
    EXPECT_FALSE(Alive(atStation));
}

TEST_F(CEffectManagerTest, TrailRisesHomesRidesAndGoes) {
    engine::Object* o = engine::Object::Create("Trail");
    auto* move = o->AddComponent<CEffectTargetMove>();
    move->Setup(3, 32.0f);
    // The rise starts at 1.25 units per step and loses 0.08 for each frame unit, which sets the
    // step count checked below.
    EXPECT_FLOAT_EQ(move->m_Spd, 1.25f);
    EXPECT_FLOAT_EQ(move->m_Acc, 0.08f);
    const engine::Vec3 train{10, 0, 0};

    move->Step(1.0f, &train);
    // Up by the speed, then a fixed quarter unit toward the train.
    const float len = std::hypot(10.0f, 1.25f);
    // The climb is applied first, so the pull toward the train is measured from (0, 1.25). Its
    // length is about 10.08, which gives y of about 1.219 and x of about 0.248.
    EXPECT_NEAR(o->GetTransform().Position().y, 1.25f - 0.25f * 1.25f / len, 1e-5f);
    EXPECT_NEAR(o->GetTransform().Position().x, 0.25f * 10.0f / len, 1e-5f);
    // Starts at 1 for the step already made. The limits in both loops turn a trail that never
    // arrives into a failed check instead of a hang.
    int rise = 1;
    while (!move->m_bTrainMove && rise < 100) {
        move->Step(1.0f, &train);
        ++rise;
    }
    EXPECT_EQ(rise, 16);  // 1.25 / 0.08 = 15.625 frame units
    int homing = 0;
    while (!move->m_bEnd && homing < 1000) {
        move->Step(1.0f, &train);
        ++homing;
    }
    ASSERT_TRUE(move->m_bEnd);
    // Homing speeds up, but no further than this cap.
    EXPECT_LE(move->m_Spd, 2.6f);
    const engine::Vec3 p = o->GetTransform().Position();
    // On arrival the trail sits exactly on the train, with no overshoot left over.
    EXPECT_FLOAT_EQ(p.x, 10.0f);
    EXPECT_FLOAT_EQ(p.y, 0.0f);

    const engine::Vec3 moved{12, 0, 1};
    // After arriving it follows the train's new position for 32 frame units: 31 leave it alive and
    // one more destroys it.
    move->Step(31.0f, &moved);
    EXPECT_FLOAT_EQ(o->GetTransform().Position().z, 1.0f);
    EXPECT_FALSE(o->IsDestroyed());
    move->Step(1.0f, &moved);
    EXPECT_TRUE(o->IsDestroyed());

    engine::Object* lost = engine::Object::Create("Lost");
    // With no train to follow, the first step destroys the trail, even if Setup was never called.
    lost->AddComponent<CEffectTargetMove>()->Step(1.0f, nullptr);
    EXPECT_TRUE(lost->IsDestroyed());
}
