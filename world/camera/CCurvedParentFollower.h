#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// Keeps a child (a car's stop trigger) at the bent place of a point fixed to its parent.
class CCurvedParentFollower : public engine::Component {
  public:
    // The point in the parent's space, turned with the parent but not scaled.
    void SetOffset(const engine::Vec3& offset) { m_Offset = offset; }
    // Places the object now.
    void Follow();

  protected:
    void LateUpdate() override { Follow(); }

  private:
    engine::Vec3 m_Offset{};
};
