#pragma once

#include "engine/core/Math.h"
#include "engine/render/Bounds.h"

#include <cstdint>

namespace engine {

class Object;

// Global world bending, applied by every world shader in its vertex stage: each point sinks by
// (bendX * dx^2 + bendZ * dz^2) * kStrength, where (dx, dz) is its offset from the bend point.
// Negative amounts bend the map away from the viewer like the surface of a small ball.
class WorldBend {
  public:
    static constexpr float kStrength = 0.001f;

    static void SetAmounts(float bendX, float bendZ);
    static float BendX();
    static float BendZ();

    // The bend point follows this object's position (usually the main camera); null stops
    // following and keeps the last point.
    static void SetPivotObject(Object* pivot);
    static void SetPivot(const Vec3& pivot);
    static Vec3 Pivot();

    // Reads the pivot object's position now. The renderer does this before every frame; call it
    // after moving the pivot when bent positions must follow in the same frame.
    static void Refresh();

    // A world point moved exactly as the shaders move it.
    static Vec3 BendPoint(const Vec3& world);
    // A box that holds every point of the given world box once bent.
    static Bounds BendBounds(const Bounds& world);
    static bool IsFlat();
    // Moves whenever the amounts or the bend point change, so that bent boxes can be kept.
    static std::uint64_t Version();

    // Back to flat with the pivot at the origin (tests, engine reset).
    static void Reset();
};

}  // namespace engine
