/*
 * Moves an effect through three phases held in two flags: rising until its speed is used up,
 * homing with growing speed, then riding at the train's position until m_LifeTime runs out. Update
 * looks the train up by id each frame and passes its position to Step, or null when the train is
 * gone. Setup must run first, as it supplies the speeds.
 */
#include "foundation/effects/CEffectTargetMove.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "foundation/lib/libdef.h"
#include "railway/trains/CTrainBase.h"
#include "railway/trains/CTrainManager.h"

namespace {

constexpr float SPD_MAX = 2.6f;
// The pull toward the train while rising, per frame and not scaled by the frame's length.
constexpr float RISE_PULL = 0.25f;

engine::Vec3 Normalized(const engine::Vec3& v) {
    const float len = engine::Length(v);
    // A zero vector stays zero instead of dividing by zero, which happens when the effect sits
    // exactly on its target.
    return len > 0.0f ? v * (1.0f / len) : engine::Vec3{};
}

}  // namespace

void CEffectTargetMove::Setup(const std::int32_t trainId, const float lifeTime) {
    m_LifeTime = lifeTime;
    m_TrainId = trainId;
    m_Spd = 1.25f;
    m_Acc = 0.08f;
    m_bTrainMove = false;
    m_bEnd = false;
}

void CEffectTargetMove::Step(const float d, const engine::Vec3* trainPos) {
    if (trainPos == nullptr) {
        engine::Object::Destroy(&GetObject());
        return;
    }
    engine::Transform& t = GetTransform();
    const engine::Vec3 target = *trainPos;
    // m_LifeTime counts down only in this phase, so the length of the flight does not shorten the
    // ride.
    if (m_bEnd) {
        t.SetPosition(target);
        m_LifeTime -= d;
        if (m_LifeTime <= 0.0f) engine::Object::Destroy(&GetObject());
        return;
    }
    engine::Vec3 pos = t.Position();
    if (!m_bTrainMove) {
        pos.y += d * m_Spd;
        pos += Normalized(target - pos) * RISE_PULL;
        t.SetPosition(pos);
        m_Spd -= d * m_Acc;
        // Starting at 1.25 and losing 0.08 per frame unit, the speed drops below zero after 16
        // steps of 1, and homing then builds up from there.
        if (m_Spd <= 0.0f) m_bTrainMove = true;
        return;
    }
    m_Spd = std::min(m_Spd + d * m_Acc, SPD_MAX);
    const engine::Vec3 before = target - pos;
    pos += Normalized(before) * (d * m_Spd);
    // The offsets before and after the move point opposite ways once the train is passed: 1 unit
    // ahead with a step of 1.5 gives 1 and -0.5, a negative product. Landing exactly gives 0 and
    // homing continues.
    if (engine::Dot(before, target - pos) < 0.0f) {
        // Passed the train: from here on it rides along.
        pos = target;
        m_bEnd = true;
    }
    t.SetPosition(pos);
}

void CEffectTargetMove::Update() {
    // A train gone from the fleet takes its trail with it.
    const CTrainManager* trains = CTrainManager::Instance();
    const CTrainBase* train = trains != nullptr ? trains->GetTrain(m_TrainId) : nullptr;
    if (train == nullptr || train->IsDestroying()) {
        Step(lib::libdef::GetDeltaTimeCount(), nullptr);
        return;
    }
    const engine::Vec3 pos = train->GetTransform().Position();
    Step(lib::libdef::GetDeltaTimeCount(), &pos);
}
