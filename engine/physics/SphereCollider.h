#pragma once
// A sphere about its centre; its object's largest scale axis scales the radius.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
  public:
    float Radius() const { return m_Radius; }
    void SetRadius(float r) {
        m_Radius = r;
        ShapeChanged();
    }

    float WorldRadius() const;
    const SphereCollider* AsSphere() const override { return this; }

  protected:
    Bounds ComputeWorldBounds() const override;

  private:
    float m_Radius = 0.5f;
};

}  // namespace engine
