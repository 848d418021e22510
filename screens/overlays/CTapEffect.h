#pragma once
// One particle burst of the tap effects: it gives itself back to the pool once its
// particles are gone.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"

class CTapEffect : public engine::Component {
  public:
    // Editor-set: the burst's particle system.
    engine::Ref<engine::ParticleSystem> m_ParticleSystem;

  protected:
    void Update() override;
};
