#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class AnimatorController;

// Runs an AnimatorController on its object: every frame each layer takes a pending trigger's
// transition (or an exit transition once its state has played to the exit time), advances its state
// on scaled or unscaled time and samples the state's clip on the object's tree. Activation restarts
// every layer in its default state.
class Animator : public Component {
  public:
    enum class UpdateMode : std::int32_t { Normal, UnscaledTime };

    struct StateInfo {
        std::string name;
        int shortNameHash = 0;
        float normalizedTime = 0;  // 1 at the end of the first play; keeps growing
        float length = 0;
        bool loop = false;
        bool IsName(std::string_view n) const { return name == n; }
    };

    static int StringToHash(std::string_view name);

    void SetController(std::shared_ptr<const AnimatorController> c);
    const std::shared_ptr<const AnimatorController>& Controller() const { return m_Controller; }
    UpdateMode GetUpdateMode() const { return m_UpdateMode; }
    void SetUpdateMode(UpdateMode m) { m_UpdateMode = m; }
    float Speed() const { return m_Speed; }
    void SetSpeed(float s) { m_Speed = s; }

    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void ResetTrigger(int id);
    bool IsTriggerSet(int id) const;
    // Jumps to a state by name at a normalized time.
    void Play(std::string_view state, int layer = 0, float normalizedTime = 0);

    int LayerCount() const { return static_cast<int>(m_Layers.size()); }
    StateInfo GetCurrentAnimatorStateInfo(int layer) const;

    // One step of dt seconds (the engine calls it with the frame's scaled or unscaled delta).
    void Advance(float dt);

  protected:
    void OnEnable() override;
    void Update() override;

  private:
    struct LayerState {
        int state = 0;
        float time = 0;
    };
    void Restart();
    void Enter(int layer, int state);
    void SampleLayer(int layer);

    std::shared_ptr<const AnimatorController> m_Controller;
    UpdateMode m_UpdateMode = UpdateMode::Normal;
    float m_Speed = 1;
    std::vector<LayerState> m_Layers;
    std::vector<int> m_Triggers;
};

}  // namespace engine
