#pragma once
// A box of a given size about its centre, turned and scaled with its object.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
  public:
    Vec3 Size() const { return m_Size; }
    void SetSize(Vec3 s) {
        m_Size = s;
        ShapeChanged();
    }

    // The oriented box in world space: centre, half sizes along its axes, and rotation.
    Vec3 WorldHalfExtents() const;
    Quat WorldRotation() const;
    const BoxCollider* AsBox() const override { return this; }

  protected:
    Bounds ComputeWorldBounds() const override;

  private:
    Vec3 m_Size{1, 1, 1};
};

}  // namespace engine
