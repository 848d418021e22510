#pragma once
// Runs a particle system at the game's speed, so effects hurry along at x2 and x3.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"

class CEffectParticleDeltaTime : public engine::Component {
  public:
    engine::Ref<engine::ParticleSystem> m_ParticleSystem;

  protected:
    void Update() override;
};
