#pragma once
// The overlay shown while the ridden train is in a tunnel; near the exit it plays its exit
// effect and hides after a short while of game time.
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "foundation/lib/Singleton.h"

namespace engine {
class Image;
class Object;
}  // namespace engine

class CGIndTunnelScreen : public lib::Singleton<CGIndTunnelScreen> {
  public:
    static constexpr float OUT_TIME = 0.8f;

    // Editor-set.
    engine::Ref<engine::Object> m_LoopEffect;
    engine::Ref<engine::Object> m_OutEffect;
    engine::Ref<engine::Image> m_Image;
    bool m_bOut = false;
    float m_Timer = 0.0f;

    void Open();
    void Clear();
    // The last tunnel cell is ahead: the exit effect, then hidden after OUT_TIME.
    void OutEffect();
    // After a turn at a stop inside the tunnel: the in-tunnel look again.
    void ResetEffect();

  protected:
    void Awake() override { SetupSingleton(); }
    void Start() override;

  private:
    engine::Task OutEffectCoroutine();
};
