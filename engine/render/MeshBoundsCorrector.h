#pragma once

#include "engine/core/Component.h"

namespace engine {

// Grows the culling box of the renderers on its object by a factor, so that geometry the
// world bend moves far from its flat place is not culled while still on screen.
class MeshBoundsCorrector final : public Component {
  public:
    float BoundsScale() const { return m_BoundsScale; }
    void SetBoundsScale(float s) { m_BoundsScale = s; }

  private:
    float m_BoundsScale = 1.0f;
};

}  // namespace engine
