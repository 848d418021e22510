/*
 * Places a free pooled particle burst wherever a new touch lands. Update turns the touch position
 * into a world point through the UI camera and passes x and y to TapEffect. The pool is created in
 * Awake, and TapEffect does nothing until it exists.
 */
#include "screens/overlays/CTapEffectManager.h"

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "foundation/input/CInputManager.h"
#include "world/camera/CUICamera.h"

void CTapEffectManager::Awake() {
    SetupSingleton();
    m_TapPool =
        std::make_unique<CComponentPool<engine::ParticleSystem>>(m_TapPrefab, TAP_NUM, &GetObject(), false);
}

void CTapEffectManager::OnDestroy() {
    // Only the registered manager clears the singleton, so destroying a duplicate leaves the other
    // one registered.
    if (Instance() == this) ClearSingleton();
}

void CTapEffectManager::Update() {
    if (!CInputManager::IsPadTrigger(ePAD::TOUCH)) return;
    const CInputManager* input = CInputManager::Instance();
    const engine::Vec3 world = GetWorldPositionFromRectPosition(input->m_Pad.m_TouchPos);
    TapEffect(world.x, world.y);
}

void CTapEffectManager::TapEffect(const float x, const float y) {
    if (!m_TapPool) return;
    engine::ParticleSystem* burst = m_TapPool->GetEmpty();
    if (burst == nullptr) return;
    burst->GetTransform().SetLocalPosition(engine::Vec3{x, y, 0.0f});
}

engine::Vec3 CTapEffectManager::GetWorldPositionFromRectPosition(const engine::Vec3& position) const {
    const CUICamera* ui = CUICamera::Instance();
    const engine::Camera* camera = ui != nullptr ? ui->UICamera() : nullptr;
    const float depth = GetTransform().Position().z;
    // Without a UI camera the screen coordinates pass through unconverted; only the depth is
    // replaced.
    if (camera == nullptr) return engine::Vec3{position.x, position.y, depth};
    return camera->ScreenToWorldPoint(engine::Vec3{position.x, position.y, depth});
}
