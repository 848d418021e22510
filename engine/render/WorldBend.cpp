/*
 * Holds the program's one bend and computes its vertical shift for points and boxes. The amounts
 * and the pivot live in one shared state, and s_Version rises when their bits change, so boxes
 * computed earlier can be checked by comparing versions. Refresh copies the followed object's
 * position into the pivot; BendPoint and BendBounds use that stored value and do not refresh it
 * themselves.
 */
#include "engine/render/WorldBend.h"

#include "engine/core/Bits.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace engine {

namespace {
struct BendState {
    float bendX = 0;
    float bendZ = 0;
    Vec3 pivot{0, 0, 0};
    Ref<Object> pivotObject{nullptr};
};

// Rises across resets too, so that a box kept under one bend never matches another.
std::uint64_t s_Version = 1;

BendState& State() {
    static BendState s_State;
    return s_State;
}

// Range of d^2 for d in [lo, hi].
void SquareRange(float lo, float hi, float& outMin, float& outMax) {
    const float a = lo * lo, b = hi * hi;
    outMax = std::max(a, b);
    // A range across zero has its smallest square at zero, not at an end: [-2, 3] gives 0..9,
    // while [-3, -2] gives 4..9.
    outMin = (lo <= 0 && hi >= 0) ? 0.0f : std::min(a, b);
}

void SetPivotValue(BendState& s, const Vec3& p) {
    // Storing the same pivot again, as happens when the followed object stands still, leaves the
    // version alone and kept boxes valid.
    if (!SameBits(s.pivot, p)) ++s_Version;
    s.pivot = p;
}
}  // namespace

void WorldBend::SetAmounts(float bendX, float bendZ) {
    BendState& s = State();
    if (!SameBits(s.bendX, bendX) || !SameBits(s.bendZ, bendZ)) ++s_Version;
    s.bendX = bendX;
    s.bendZ = bendZ;
}

float WorldBend::BendX() {
    return State().bendX;
}
float WorldBend::BendZ() {
    return State().bendZ;
}

void WorldBend::SetPivotObject(Object* pivot) {
    State().pivotObject = Ref<Object>(pivot);
    Refresh();
}

void WorldBend::SetPivot(const Vec3& pivot) {
    // While an object is followed, the next Refresh overwrites this point.
    SetPivotValue(State(), pivot);
}
Vec3 WorldBend::Pivot() {
    return State().pivot;
}

void WorldBend::Refresh() {
    BendState& s = State();
    if (Object* o = s.pivotObject.Get()) SetPivotValue(s, o->GetTransform().Position());
}

std::uint64_t WorldBend::Version() {
    return s_Version;
}

bool WorldBend::IsFlat() {
    return State().bendX == 0 && State().bendZ == 0;
}

Vec3 WorldBend::BendPoint(const Vec3& p) {
    const BendState& s = State();
    const float dx = p.x - s.pivot.x, dz = p.z - s.pivot.z;
    // With bendX -10 and bendZ 0, a point 20 units from the pivot along x moves by -10 * 400 *
    // 0.001 = -4 in y.
    return {p.x, p.y + (s.bendX * dx * dx + s.bendZ * dz * dz) * kStrength, p.z};
}

Bounds WorldBend::BendBounds(const Bounds& b) {
    if (IsFlat()) return b;
    const BendState& s = State();
    const Vec3 mn = b.Min(), mx = b.Max();
    float x0, x1, z0, z1;
    SquareRange(mn.x - s.pivot.x, mx.x - s.pivot.x, x0, x1);
    SquareRange(mn.z - s.pivot.z, mx.z - s.pivot.z, z0, z1);
    // The drop is linear in each square, so its extremes sit at the ends of their ranges.
    const float ax = s.bendX * kStrength, az = s.bendZ * kStrength;
    // A negative amount makes the larger square the lower end, hence min and max over both. For ax
    // = -0.01, az = 0 and x offsets -10..20, the squares span 0..400, so the bottom drops by 4 and
    // the top stays.
    const float dyA = std::min(ax * x0, ax * x1) + std::min(az * z0, az * z1);
    const float dyB = std::max(ax * x0, ax * x1) + std::max(az * z0, az * z1);
    return Bounds::FromMinMax({mn.x, mn.y + dyA, mn.z}, {mx.x, mx.y + dyB, mx.z});
}

void WorldBend::Reset() {
    // Also forgets the followed object, so a later Refresh does not move the pivot from the
    // origin.
    State() = BendState{};
    ++s_Version;
}

}  // namespace engine
