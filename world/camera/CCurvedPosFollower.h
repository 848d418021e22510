#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// Pins an object to the bent image of the world position it was created at.
class CCurvedPosFollower : public engine::Component {
  public:
    const engine::Vec3& Pos() const { return m_Pos; }
    // Places the object now.
    void Follow();

  protected:
    void Awake() override;
    void LateUpdate() override { Follow(); }

  private:
    engine::Vec3 m_Pos{};
};
