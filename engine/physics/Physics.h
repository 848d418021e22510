#pragma once
// World queries against the active colliders: ray, sphere and box casts and overlap tests,
// filtered by layer mask. Hits come back in distance order (ties in collider creation
// order), so the same scene always gives the same hits. A collider that already overlaps the
// cast's shape at its start is hit at distance 0. Triggers are hit unless told otherwise.
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

class Physics {
  public:
    enum class Triggers : std::int32_t { Collide, Ignore };
    static constexpr std::uint32_t kAllLayers = 0xffffffffu;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // Nearest hit only.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        std::uint32_t layerMask = kAllLayers, Triggers triggers = Triggers::Collide);
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                              std::uint32_t layerMask = kAllLayers,
                                              Triggers triggers = Triggers::Collide);
    // Fills the buffer with the nearest hits; returns how many (never more than its size).
    static int RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance = kInfinity,
                               std::uint32_t layerMask = kAllLayers, Triggers triggers = Triggers::Collide);

    static bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                           float maxDistance = kInfinity, std::uint32_t layerMask = kAllLayers,
                           Triggers triggers = Triggers::Collide);
    static std::vector<RaycastHit> SphereCastAll(const Vec3& origin, float radius, const Vec3& direction,
                                                 float maxDistance = kInfinity,
                                                 std::uint32_t layerMask = kAllLayers,
                                                 Triggers triggers = Triggers::Collide);
    static int SphereCastNonAlloc(const Vec3& origin, float radius, const Vec3& direction,
                                  std::span<RaycastHit> results, float maxDistance = kInfinity,
                                  std::uint32_t layerMask = kAllLayers,
                                  Triggers triggers = Triggers::Collide);

    // A box of half sizes halfExtents turned by orientation, swept along direction.
    static bool BoxCast(const Vec3& center, const Vec3& halfExtents, const Vec3& direction, RaycastHit& hit,
                        const Quat& orientation = Quat::Identity(), float maxDistance = kInfinity,
                        std::uint32_t layerMask = kAllLayers, Triggers triggers = Triggers::Collide);
    static std::vector<RaycastHit> BoxCastAll(const Vec3& center, const Vec3& halfExtents,
                                              const Vec3& direction,
                                              const Quat& orientation = Quat::Identity(),
                                              float maxDistance = kInfinity,
                                              std::uint32_t layerMask = kAllLayers,
                                              Triggers triggers = Triggers::Collide);
    static int BoxCastNonAlloc(const Vec3& center, const Vec3& halfExtents, const Vec3& direction,
                               std::span<RaycastHit> results, const Quat& orientation = Quat::Identity(),
                               float maxDistance = kInfinity, std::uint32_t layerMask = kAllLayers,
                               Triggers triggers = Triggers::Collide);

    // Colliders touching the shape, in creation order.
    static std::vector<Collider*> OverlapSphere(const Vec3& center, float radius,
                                                std::uint32_t layerMask = kAllLayers,
                                                Triggers triggers = Triggers::Collide);
    static std::vector<Collider*> OverlapBox(const Vec3& center, const Vec3& halfExtents,
                                             const Quat& orientation = Quat::Identity(),
                                             std::uint32_t layerMask = kAllLayers,
                                             Triggers triggers = Triggers::Collide);
    static bool CheckSphere(const Vec3& center, float radius, std::uint32_t layerMask = kAllLayers,
                            Triggers triggers = Triggers::Collide);

    // Compares every trigger's overlaps with the last call and sends enter and exit.
    // The engine runs it at the start of every frame.
    static void UpdateTriggers();
    // Forgets the trigger pairs (engine reset).
    static void ResetTriggers();
    // Drops the pairs of a collider going away, without callbacks.
    static void Forget(const Collider* collider);
};

}  // namespace engine
