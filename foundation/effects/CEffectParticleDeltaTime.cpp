/*
 * Copies the scene manager's game speed to the particle system each frame, if both exist.
 */
#include "foundation/effects/CEffectParticleDeltaTime.h"

#include "game/CSceneManager.h"

void CEffectParticleDeltaTime::Update() {
    engine::ParticleSystem* ps = m_ParticleSystem.Get();
    const CSceneManager* scene = CSceneManager::Instance();
    if (ps != nullptr && scene != nullptr) ps->SetSimulationSpeed(scene->GetGameSpd());
}
