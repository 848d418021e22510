#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class AnimationClip;

// Plays authored clips by name on its object's tree, one at a time, on scaled time. A clip's state
// can be read and its time set, so a caller can drive a clip's position directly.
class ClipPlayer : public Component {
  public:
    enum class WrapMode : std::int32_t { Once, Loop, ClampForever };

    class ClipState {
      public:
        const std::string& Name() const { return m_Name; }
        float Time() const { return m_Time; }
        void SetTime(float t) { m_Time = t; }
        float Length() const;
        float NormalizedTime() const;
        void SetNormalizedTime(float n);
        float Speed() const { return m_Speed; }
        void SetSpeed(float s) { m_Speed = s; }
        bool Enabled() const { return m_Enabled; }
        WrapMode GetWrapMode() const { return m_WrapMode; }
        void SetWrapMode(WrapMode w) { m_WrapMode = w; }
        const std::shared_ptr<const AnimationClip>& Clip() const { return m_Clip; }

      private:
        friend class ClipPlayer;
        std::string m_Name;
        std::shared_ptr<const AnimationClip> m_Clip;
        float m_Time = 0;
        float m_Speed = 1;
        bool m_Enabled = false;
        WrapMode m_WrapMode = WrapMode::Once;
    };

    // Adds a clip under its own name, or under name when given.
    void AddClip(std::shared_ptr<const AnimationClip> clip, std::string name = {});
    // Starts the named clip from time 0 and stops the others; false for an unknown name.
    bool Play(std::string_view name);
    void Stop();
    bool IsPlaying() const;
    bool IsPlaying(std::string_view name) const;
    // Null for an unknown name.
    ClipState* GetState(std::string_view name);
    int ClipCount() const { return static_cast<int>(m_States.size()); }
    // Applies the playing clips at their current times now.
    void Sample();

  protected:
    void LateUpdate() override;

  private:
    std::vector<std::unique_ptr<ClipState>> m_States;
};

}  // namespace engine
