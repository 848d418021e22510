#include "screens/overlays/CTapEffect.h"

#include "engine/core/Object.h"

void CTapEffect::Update() {
    // Deactivating is how a pool element becomes free again.
    const engine::ParticleSystem* particles = m_ParticleSystem.Get();
    if (particles == nullptr || !particles->IsAlive()) GetObject().SetActive(false);
}
