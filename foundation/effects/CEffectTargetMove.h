#pragma once
// Flies an effect from where it was made up and onto a train, then rides with the train for a
// while: rising, homing, riding, gone.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class CEffectTargetMove : public engine::Component {
  public:
    // Frame units left once the train is reached.
    float m_LifeTime = 0.0f;
    std::int32_t m_TrainId = 0;
    // World units per frame unit.
    float m_Spd = 0.0f;
    float m_Acc = 0.0f;
    bool m_bTrainMove = false;  // homing
    bool m_bEnd = false;        // riding with the train

    void Setup(std::int32_t trainId, float lifeTime);
    // One step of d frame units toward the train at trainPos; a null train destroys the effect.
    void Step(float d, const engine::Vec3* trainPos);

  protected:
    void Update() override;
};
