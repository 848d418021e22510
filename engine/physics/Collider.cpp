/*
 * Keeps one list of all living colliders and works out where their shapes lie in the world. The
 * constructor enters a collider and the destructor takes it out. World sizes are computed on
 * request; only the world box is kept, and WorldBounds decides when ComputeWorldBounds must run
 * again.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Registry.h"

namespace engine {
namespace {
Registry<Collider>& Colliders() {
    static Registry<Collider> registry;
    return registry;
}
}  // namespace

Collider::Collider() : m_Sequence(Registry<Collider>::NextSequence()) {
    // A function static is initialised once, so the first collider hooks the trigger update to the
    // frame start and later ones add nothing.
    static const bool hooked = [] {
        Engine::AddFrameStartHook(&Physics::UpdateTriggers);
        return true;
    }();
    (void)hooked;
    Colliders().Add(this, m_Slot);
}

Collider::~Collider() {
    // The pairs go first, so no trigger state points at this collider once it is gone.
    Physics::Forget(this);
    Colliders().Remove(m_Slot);
}

Vec3 Collider::WorldCenter() const {
    return GetTransform().TransformPoint(m_Center);
}

Bounds Collider::WorldBounds() const {
    // Casts of one moment ask again and again while nothing moves: then not even the
    // parent chain needs reading.
    const std::uint64_t latest = Transform::LatestStamp();
    if (m_BoundsKept && m_BoundsLatest == latest) return m_Bounds;
    const std::uint64_t version = GetTransform().Version();
    if (!m_BoundsKept || m_BoundsVersion != version) {
        m_Bounds = ComputeWorldBounds();
        m_BoundsVersion = version;
        m_BoundsKept = true;
    }
    m_BoundsLatest = latest;
    return m_Bounds;
}

const std::vector<Collider*>& Collider::All() {
    return Colliders().Items();
}

Vec3 BoxCollider::WorldHalfExtents() const {
    const Vec3 s = GetTransform().LossyScale();
    return {std::abs(m_Size.x * s.x) * 0.5f, std::abs(m_Size.y * s.y) * 0.5f,
            std::abs(m_Size.z * s.z) * 0.5f};
}

Quat BoxCollider::WorldRotation() const {
    return GetTransform().Rotation();
}

Bounds BoxCollider::ComputeWorldBounds() const {
    const Vec3 h = WorldHalfExtents();
    const Quat q = WorldRotation();
    const Vec3 ax = q * Vec3{1, 0, 0}, ay = q * Vec3{0, 1, 0}, az = q * Vec3{0, 0, 1};
    // Each world axis adds up the reach of all three box axes: a unit cube turned 45 degrees about
    // z reaches 0.354 + 0.354, about 0.707, along x.
    const Vec3 e{std::abs(ax.x) * h.x + std::abs(ay.x) * h.y + std::abs(az.x) * h.z,
                 std::abs(ax.y) * h.x + std::abs(ay.y) * h.y + std::abs(az.y) * h.z,
                 std::abs(ax.z) * h.x + std::abs(ay.z) * h.y + std::abs(az.z) * h.z};
    return {WorldCenter(), e};
}

float SphereCollider::WorldRadius() const {
    const Vec3 s = GetTransform().LossyScale();
    // The largest scale wins, so the shape stays a sphere: radius 0.5 under scale (1, -3, 2) gives
    // 1.5.
    return std::abs(m_Radius) * std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
}

Bounds SphereCollider::ComputeWorldBounds() const {
    const float r = WorldRadius();
    return {WorldCenter(), {r, r, r}};
}

Object* RaycastHit::GetObject() const {
    return collider ? &collider->GetObject() : nullptr;
}

}  // namespace engine
