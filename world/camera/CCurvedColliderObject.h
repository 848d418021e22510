#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class SphereCollider;
}

// Tap colliders of a station or rail switch, kept where the bent world draws them so
// that a tap hits what the player sees.
class CCurvedColliderObject : public engine::Component {
  public:
    enum class eTYPE : std::int32_t { RAILSWITCH = 0, STAITION = 1 };

    // The layer the rail manager's tap test selects (mask 2048).
    static constexpr int LAYER = 11;

    // colliderNum spheres of the radius: on the cell, on the neighbour at rot degrees,
    // and (every further one) on the opposite neighbour; each 0.5 above the ground.
    void Setup(eTYPE type, int x, int y, int colliderNum, float rot, float radius);
    // Moves the object and its colliders to the bent places of their flat points.
    void UpdatePosition();
    bool IsType(eTYPE type) const { return m_Type == type; }

    eTYPE Type() const { return m_Type; }
    int X() const { return m_X; }
    int Y() const { return m_Y; }
    const engine::Vec3& Pos() const { return m_Pos; }
    const std::vector<engine::Vec3>& Offsets() const { return m_Offsets; }
    std::vector<engine::SphereCollider*> Colliders() const;

  protected:
    void Awake() override;
    void LateUpdate() override { UpdatePosition(); }

  private:
    eTYPE m_Type = eTYPE::RAILSWITCH;
    int m_X = 0;
    int m_Y = 0;
    engine::Vec3 m_Pos{};
    std::vector<engine::Ref<engine::SphereCollider>> m_Colliders;
    std::vector<engine::Vec3> m_Offsets;
};
