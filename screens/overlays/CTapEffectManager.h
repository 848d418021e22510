#pragma once
// A small particle burst at every new touch, drawn over the windows. The bursts come from
// a fixed pool; a touch while every burst still plays shows nothing.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "foundation/lib/CComponentPool.h"
#include "foundation/lib/Singleton.h"

class CTapEffectManager : public lib::Singleton<CTapEffectManager> {
  public:
    static constexpr std::int32_t TAP_NUM = 10;

    // Editor-set: the template of one burst. Touches become points of the manager's space
    // through the UI camera (CUICamera).
    std::string m_TapPrefab;
    std::unique_ptr<CComponentPool<engine::ParticleSystem>> m_TapPool;
    engine::Ref<engine::Canvas> m_Canvas;

    // Null until the manager has woken.
    CComponentPool<engine::ParticleSystem>* TapPool() { return m_TapPool.get(); }

    // Starts a free burst at (x, y) in the manager's space; nothing when all are playing.
    void TapEffect(float x, float y);
    // The UI camera's world point of a screen position, at the manager's depth.
    engine::Vec3 GetWorldPositionFromRectPosition(const engine::Vec3& position) const;

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};
