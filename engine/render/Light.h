#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <cstddef>
#include <cstdint>

namespace engine {

// The scene's directional light: it shines along its object's forward axis. The first active
// light found is the one the world shaders use.
class Light : public Component {
  public:
    Light();
    ~Light() override;

    Color GetColor() const { return m_Color; }
    void SetColor(Color c) { m_Color = c; }
    float Intensity() const { return m_Intensity; }
    void SetIntensity(float i) { m_Intensity = i; }

    // The light in use this frame, or null.
    static Light* Main();

  private:
    Color m_Color{1, 1, 1, 1};
    float m_Intensity = 1.0f;
    std::uint64_t m_Sequence;
    std::size_t m_Slot = static_cast<std::size_t>(-1);
};

}  // namespace engine
