/*
 * Answers casts and overlap queries by testing the registered colliders, and turns trigger
 * overlaps into enter and exit calls. Single-hit and buffer casts go through their All form, which
 * packs the shape into a Cast for RunCast; that filters colliders, lets CastAgainst pick the shape
 * test, and sorts the hits. Overlap queries test shapes at rest. UpdateTriggers compares this
 * frame's touching pairs with those in one static TriggerState, which Forget and ResetTriggers
 * also edit. RunCast makes the direction unit length, so t in the cast tests is a distance.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>

#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"

namespace engine {
namespace {

constexpr float kEps = 1e-6f;

// A box turned in space. The axes must be unit length and at right angles: then dot products with
// them undo the turn, and distances are the same in local and world space.
struct Obb {
    Vec3 c;
    Vec3 h;
    Vec3 axis[3];
    Vec3 ToLocal(const Vec3& p) const {
        const Vec3 d = p - c;
        return {Dot(d, axis[0]), Dot(d, axis[1]), Dot(d, axis[2])};
    }
    Vec3 DirToLocal(const Vec3& d) const { return {Dot(d, axis[0]), Dot(d, axis[1]), Dot(d, axis[2])}; }
    Vec3 ToWorld(const Vec3& l) const { return c + axis[0] * l.x + axis[1] * l.y + axis[2] * l.z; }
    Vec3 DirToWorld(const Vec3& l) const { return axis[0] * l.x + axis[1] * l.y + axis[2] * l.z; }
    // A point inside the box comes back as it is. With h (1, 1, 1) at the origin, (3, 0.5, 0)
    // gives (1, 0.5, 0).
    Vec3 ClosestPoint(const Vec3& p) const {
        const Vec3 l = ToLocal(p);
        return ToWorld({Clamp(l.x, -h.x, h.x), Clamp(l.y, -h.y, h.y), Clamp(l.z, -h.z, h.z)});
    }
};

// Half sizes are made non-negative here, since Clamp and the face tests need -h to be no more than
// h.
Obb MakeObb(const Vec3& c, const Vec3& h, const Quat& q) {
    return {c,
            {std::abs(h.x), std::abs(h.y), std::abs(h.z)},
            {q * Vec3{1, 0, 0}, q * Vec3{0, 1, 0}, q * Vec3{0, 0, 1}}};
}

Obb MakeObb(const BoxCollider& b) {
    return MakeObb(b.WorldCenter(), b.WorldHalfExtents(), b.WorldRotation());
}

float Get(const Vec3& v, int i) {
    return i == 0 ? v.x : (i == 1 ? v.y : v.z);
}

struct Hit {
    float t;
    Vec3 point;
    Vec3 normal;
};

// Ray against a sphere; a start inside counts as a hit at 0.
std::optional<Hit> RaySphere(const Vec3& o, const Vec3& d, const Vec3& c, float r) {
    const Vec3 m = o - c;
    // The squared distance to the centre less r squared, so zero or less means the start is in or
    // on the sphere.
    const float cc = Dot(m, m) - r * r;
    if (cc <= 0) return Hit{0, o, -d};
    const float b = Dot(m, d);
    if (b > 0) return std::nullopt;
    const float disc = b * b - cc;
    if (disc < 0) return std::nullopt;
    // The smaller root is where the ray goes in. From (0, 0, -5) along +z at a unit sphere on the
    // origin: cc 24, b -5, disc 1, so t is 4 and the normal (0, 0, -1).
    const float t = -b - std::sqrt(disc);
    const Vec3 p = o + d * t;
    return Hit{std::max(0.0f, t), p, Normalize(p - c)};
}

// Ray against an axis-aligned box about the origin (local space of a box).
std::optional<Hit> RayAabb(const Vec3& o, const Vec3& d, const Vec3& h) {
    // The ray is in the box while between all three pairs of faces, so tmin takes the latest entry
    // and tmax the earliest exit. Starting tmin at 0 drops boxes behind the start. From (-5, 0, 0)
    // along +x with h (1, 1, 1), x gives 4 to 6: a hit at 4 with normal (-1, 0, 0).
    float tmin = 0, tmax = std::numeric_limits<float>::infinity();
    int axis = -1;
    float sign = 0;
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        const float oi = Get(o, i), di = Get(d, i), hi = Get(h, i);
        if (oi < -hi || oi > hi) inside = false;
        // Running along this pair of faces, the ray is between them for its whole length or not at
        // all.
        if (std::abs(di) < kEps) {
            if (oi < -hi || oi > hi) return std::nullopt;
            continue;
        }
        float t1 = (-hi - oi) / di, t2 = (hi - oi) / di;
        float s = -1;
        if (t1 > t2) {
            std::swap(t1, t2);
            s = 1;
        }
        if (t1 > tmin) {
            tmin = t1;
            axis = i;
            sign = s;
        }
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return std::nullopt;
    }
    if (inside) return Hit{0, o, -d};
    Vec3 n{};
    if (axis == 0) n.x = sign;
    if (axis == 1) n.y = sign;
    if (axis == 2) n.z = sign;
    return Hit{tmin, o + d * tmin, n};
}

// Ray against a capsule (segment a-b, radius r).
std::optional<Hit> RayCapsule(const Vec3& o, const Vec3& d, const Vec3& a, const Vec3& b, float r) {
    std::optional<Hit> best;
    auto keep = [&best](const std::optional<Hit>& h) {
        if (h && (!best || h->t < best->t)) best = h;
    };
    keep(RaySphere(o, d, a, r));
    keep(RaySphere(o, d, b, r));
    const Vec3 ab = b - a;
    const float len = Length(ab);
    if (len > kEps) {
        const Vec3 n = ab / len;
        const Vec3 ao = o - a;
        // A and B are the ray's direction and start with the part along the segment taken out,
        // which leaves a circle problem: the length of B + t * A must equal r.
        const Vec3 A = d - n * Dot(d, n), B = ao - n * Dot(ao, n);
        const float qa = Dot(A, A), qb = 2 * Dot(A, B), qc = Dot(B, B) - r * r;
        // A ray along the segment has no sideways part and can only come in through an end ball.
        if (qa > kEps) {
            const float disc = qb * qb - 4 * qa * qc;
            if (disc >= 0) {
                const float t = (-qb - std::sqrt(disc)) / (2 * qa);
                const float s = Dot(ao + d * t, n);
                // s is how far along the segment the side is met; outside 0 to len the cylinder
                // has ended and the end balls decide.
                if (t >= 0 && s >= 0 && s <= len) {
                    const Vec3 p = o + d * t;
                    keep(Hit{t, p, Normalize(p - (a + n * s))});
                }
            }
        }
    }
    return best;
}

// A sphere of radius r moving from o along d against a box: the ray against the box grown
// by r, with rounded edges and corners.
std::optional<Hit> SphereCastObb(const Vec3& ow, const Vec3& dw, float r, const Obb& box) {
    const Vec3 o = box.ToLocal(ow), d = box.DirToLocal(dw);
    const Vec3 h = box.h;
    // Starting overlap.
    const Vec3 cp{Clamp(o.x, -h.x, h.x), Clamp(o.y, -h.y, h.y), Clamp(o.z, -h.z, h.z)};
    // A touch counts as an overlap. Past this test the start is more than r from the box, which
    // the steps below rely on.
    if (Dot(o - cp, o - cp) <= r * r) return Hit{0, ow, -dw};
    // The grown box has square edges, so a miss here is a sure miss, while a hit near an edge
    // still needs the rounded shape.
    const auto grown = RayAabb(o, d, {h.x + r, h.y + r, h.z + r});
    if (!grown) return std::nullopt;
    const Vec3 p = o + d * grown->t;
    int outside = 0;
    int sgn[3] = {0, 0, 0};
    // Counts the axes on which the entry point lies beyond the real box: one or none is over a
    // flat face, two is beside an edge, three is off a corner.
    for (int i = 0; i < 3; ++i) {
        const float pi = Get(p, i), hi = Get(h, i);
        if (pi < -hi) sgn[i] = -1;
        if (pi > hi) sgn[i] = 1;
        outside += sgn[i] != 0;
    }
    std::optional<Hit> local;
    // Over a face the grown box and the rounded one agree, so its hit stands.
    if (outside <= 1) {
        local = grown;
    } else {
        // Edge or corner region: the nearest of the capsules along the box edges there.
        for (int free = 0; free < 3; ++free) {
            // The capsule runs along the free axis and sits on the sgn side of the other two.
            // Beside an edge only one choice of free is usable; off a corner all three are, and
            // the nearest hit counts.
            bool usable = true;
            Vec3 a{}, b{};
            for (int i = 0; i < 3; ++i) {
                const float hi = Get(h, i);
                if (i == free) {
                    (i == 0 ? a.x : i == 1 ? a.y : a.z) = -hi;
                    (i == 0 ? b.x : i == 1 ? b.y : b.z) = hi;
                } else {
                    if (sgn[i] == 0) usable = false;
                    const float v = static_cast<float>(sgn[i]) * hi;
                    (i == 0 ? a.x : i == 1 ? a.y : a.z) = v;
                    (i == 0 ? b.x : i == 1 ? b.y : b.z) = v;
                }
            }
            if (!usable) continue;
            const auto c = RayCapsule(o, d, a, b, r);
            if (c && (!local || c->t < local->t)) local = c;
        }
    }
    if (!local) return std::nullopt;
    const Vec3 centre = o + d * local->t;
    // The centre stops r from the box, so the nearest box point is the contact and the line
    // between them gives the normal.
    const Vec3 onBox{Clamp(centre.x, -h.x, h.x), Clamp(centre.y, -h.y, h.y), Clamp(centre.z, -h.z, h.z)};
    const Vec3 n = Normalize(centre - onBox);
    return Hit{local->t, box.ToWorld(onBox), box.DirToWorld(n)};
}

// Box a moving along d against box b, by separating axes over time.
std::optional<Hit> BoxCastObb(const Obb& a, const Vec3& d, const Obb& b, float maxT) {
    // Two boxes are apart exactly when their shadows are apart on one of up to 15 axes: three face
    // directions each and nine edge crosses.
    Vec3 axes[15];
    int n = 0;
    for (int i = 0; i < 3; ++i)
        axes[n++] = a.axis[i];
    for (int i = 0; i < 3; ++i)
        axes[n++] = b.axis[i];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const Vec3 c = Cross(a.axis[i], b.axis[j]);
            // Parallel edges give a cross product near zero, which can't be normalised and adds
            // nothing to the face axes.
            if (Length(c) > 1e-4f) axes[n++] = Normalize(c);
        }
    float enter = -std::numeric_limits<float>::infinity(), exit = std::numeric_limits<float>::infinity();
    Vec3 normal = -d;
    for (int k = 0; k < n; ++k) {
        const Vec3 L = axes[k];
        // ra and rb are half the length of each box's shadow on L, so the shadows meet while the
        // centres are within ra + rb along it.
        const float ra = a.h.x * std::abs(Dot(a.axis[0], L)) + a.h.y * std::abs(Dot(a.axis[1], L)) +
                         a.h.z * std::abs(Dot(a.axis[2], L));
        const float rb = b.h.x * std::abs(Dot(b.axis[0], L)) + b.h.y * std::abs(Dot(b.axis[1], L)) +
                         b.h.z * std::abs(Dot(b.axis[2], L));
        const float gap = Dot(b.c - a.c, L);  // b relative to a along L
        const float v = Dot(d, L);
        const float rr = ra + rb;
        // No motion along L: shadows apart now stay apart. ObbOverlap, with its zero direction,
        // comes here on every axis.
        if (std::abs(v) < kEps) {
            if (std::abs(gap) > rr) return std::nullopt;
            continue;
        }
        float t1 = (gap - rr) / v, t2 = (gap + rr) / v;
        if (t1 > t2) std::swap(t1, t2);
        // The last axis to close was keeping the boxes apart, so it gives the normal, turned
        // against the motion. With half sizes 1, b 5 away along x and d +x: gap 5, rr 2, so
        // contact lasts from t 3 to 7 and the normal is (-1, 0, 0).
        if (t1 > enter) {
            enter = t1;
            normal = v > 0 ? -L : L;
        }
        exit = std::min(exit, t2);
        if (enter > exit || exit < 0 || enter > maxT) return std::nullopt;
    }
    if (enter <= 0) return Hit{0, a.c, -d};
    const Vec3 ac = a.c + d * enter;
    return Hit{enter, b.ClosestPoint(ac), normal};
}

// With no motion the sweep becomes a plain separating axis test: a hit at 0 unless some axis shows
// a gap. Boxes that just touch overlap.
bool ObbOverlap(const Obb& a, const Obb& b) {
    return BoxCastObb(a, {0, 0, 0}, b, 0).has_value();
}

bool Passes(const Collider& c, std::uint32_t mask, Physics::Triggers triggers) {
    if (!c.IsActiveAndEnabled()) return false;
    const int layer = c.GetObject().Layer();
    // The range check comes before the shift, as shifting by a negative count or by 32 and more is
    // undefined. Mask 5 lets layers 0 and 2 through.
    if (layer < 0 || layer > 31 || ((mask >> layer) & 1u) == 0) return false;
    return !(triggers == Physics::Triggers::Ignore && c.IsTrigger());
}

enum class Shape { Ray, Sphere, Box };

struct Cast {
    Shape shape;
    Vec3 origin;
    Vec3 dir;
    float radius = 0;
    Obb box{};
};

std::optional<Hit> CastAgainst(const Cast& cast, const Collider& c, float maxT) {
    std::optional<Hit> h;
    if (const auto* s = c.AsSphere()) {
        const Vec3 sc = s->WorldCenter();
        const float sr = s->WorldRadius();
        switch (cast.shape) {
            case Shape::Ray:
                h = RaySphere(cast.origin, cast.dir, sc, sr);
                break;
            case Shape::Sphere:
                // A ball meeting a ball is a ray meeting one with both radii added. That hit lies
                // on the grown ball, so the point is moved back to the collider's own surface.
                h = RaySphere(cast.origin, cast.dir, sc, sr + cast.radius);
                if (h && h->t > 0) h->point = sc + h->normal * sr;
                break;
            case Shape::Box: {
                // The box meeting the sphere is the sphere meeting the box going the other way.
                Obb start = cast.box;
                h = SphereCastObb(sc, -cast.dir, sr, start);
                // t is the same either way round, but point and normal belong to the reversed
                // setting. They are made again with the box moved to contact; the normal points
                // from the sphere to the box.
                if (h && h->t > 0) {
                    Obb moved = start;
                    moved.c = start.c + cast.dir * h->t;
                    const Vec3 p = moved.ClosestPoint(sc);
                    h->point = p;
                    h->normal = Normalize(p - sc);
                }
                break;
            }
        }
    } else if (const auto* b = c.AsBox()) {
        const Obb box = MakeObb(*b);
        switch (cast.shape) {
            case Shape::Ray: {
                // Turning the ray into the box's space keeps its length, so t needs no conversion;
                // only point and normal are turned back.
                const auto l = RayAabb(box.ToLocal(cast.origin), box.DirToLocal(cast.dir), box.h);
                if (l)
                    h = Hit{l->t, l->t > 0 ? box.ToWorld(l->point) : cast.origin,
                            l->t > 0 ? box.DirToWorld(l->normal) : -cast.dir};
                break;
            }
            case Shape::Sphere:
                h = SphereCastObb(cast.origin, cast.dir, cast.radius, box);
                break;
            case Shape::Box:
                h = BoxCastObb(cast.box, cast.dir, box, maxT);
                break;
        }
    }
    // Only the box against box test looks at maxT itself, so the other results are cut here.
    if (h && h->t > maxT) return std::nullopt;
    return h;
}

std::vector<RaycastHit> RunCast(Cast cast, float maxDistance, std::uint32_t mask,
                                Physics::Triggers triggers) {
    std::vector<RaycastHit> hits;
    const float len = Length(cast.dir);
    if (len < kEps) {
        // No direction: only what already overlaps the shape.
        cast.dir = {0, 0, 1};
        maxDistance = 0;
    } else {
        cast.dir = cast.dir / len;
    }
    // Written this way round so a NaN distance is turned away along with a negative one.
    if (!(maxDistance >= 0)) return hits;
    // A bounded cast only meets colliders whose boxes touch the box its shape sweeps (a cast of
    // "any length" is not narrowed: its far end would not be a number).
    const bool bounded = maxDistance < 1e6f;
    Bounds sweep;
    if (bounded) {
        Vec3 half{cast.radius, cast.radius, cast.radius};
        if (cast.shape == Shape::Ray) half = {0, 0, 0};
        if (cast.shape == Shape::Box) {
            const Obb& b = cast.box;
            const auto reach = [&](float Vec3::*axis) {
                return std::abs(b.axis[0].*axis) * b.h.x + std::abs(b.axis[1].*axis) * b.h.y +
                       std::abs(b.axis[2].*axis) * b.h.z;
            };
            half = {reach(&Vec3::x), reach(&Vec3::y), reach(&Vec3::z)};
        }
        const Vec3 a = cast.shape == Shape::Box ? cast.box.c : cast.origin;
        const Vec3 e = a + cast.dir * maxDistance;
        // The margin grows with the distance, as float rounding does, to keep grazing hits: a cast
        // of 100 gets about 0.1.
        const float pad = 1e-3f * (1.0f + maxDistance);
        sweep = Bounds::FromMinMax({std::min(a.x, e.x) - half.x - pad, std::min(a.y, e.y) - half.y - pad,
                                    std::min(a.z, e.z) - half.z - pad},
                                   {std::max(a.x, e.x) + half.x + pad, std::max(a.y, e.y) + half.y + pad,
                                    std::max(a.z, e.z) + half.z + pad});
    }
    std::vector<std::pair<std::uint64_t, RaycastHit>> found;
    for (Collider* c : Collider::All()) {
        if (!Passes(*c, mask, triggers)) continue;
        if (bounded && !sweep.Intersects(c->WorldBounds())) continue;
        if (const auto h = CastAgainst(cast, *c, maxDistance))
            found.push_back({c->Sequence(), RaycastHit{c, h->point, h->normal, h->t}});
    }
    // std::sort may reorder equals, so the sequence number settles equal distances.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return a.second.distance != b.second.distance ? a.second.distance < b.second.distance
                                                      : a.first < b.first;
    });
    hits.reserve(found.size());
    for (auto& f : found)
        hits.push_back(f.second);
    return hits;
}

// The hits come in sorted, so a buffer of 3 given 5 hits receives the 3 nearest. Entries past the
// returned count are left as they were.
int CopyOut(const std::vector<RaycastHit>& hits, std::span<RaycastHit> out) {
    const size_t n = std::min(hits.size(), out.size());
    std::copy_n(hits.begin(), n, out.begin());
    return static_cast<int>(n);
}

bool OverlapsSphere(const Collider& c, const Vec3& center, float radius) {
    if (const auto* s = c.AsSphere()) {
        const float r = s->WorldRadius() + radius;
        const Vec3 d = s->WorldCenter() - center;
        // Squares are compared to save a root, and touching counts: radii 1 and 2 with centres 3
        // apart give 9 <= 9.
        return Dot(d, d) <= r * r;
    }
    if (const auto* b = c.AsBox()) {
        const Obb box = MakeObb(*b);
        const Vec3 p = box.ClosestPoint(center);
        return Dot(p - center, p - center) <= radius * radius;
    }
    return false;
}

bool OverlapsBox(const Collider& c, const Obb& box) {
    if (const auto* s = c.AsSphere()) {
        const Vec3 sc = s->WorldCenter();
        const Vec3 p = box.ClosestPoint(sc);
        const float r = s->WorldRadius();
        return Dot(p - sc, p - sc) <= r * r;
    }
    if (const auto* b = c.AsBox()) return ObbOverlap(box, MakeObb(*b));
    return false;
}

// a and b overlap; their world boxes (made once a frame by the caller) already meet.
bool ShapesTouch(const Collider& a, const Collider& b) {
    if (const auto* s = a.AsSphere()) return OverlapsSphere(b, s->WorldCenter(), s->WorldRadius());
    if (const auto* x = a.AsBox()) return OverlapsBox(b, MakeObb(*x));
    return false;
}

// What touched at the last update. A pair holds two sequence numbers, lower first, so it has one
// key whichever side was the trigger; live turns the numbers back into colliders for the exit
// calls.
struct TriggerState {
    std::set<std::pair<std::uint64_t, std::uint64_t>> pairs;
    std::map<std::uint64_t, Collider*> live;  // colliders named by the pairs
};

TriggerState& TriggerPairs() {
    static TriggerState state;
    return state;
}

}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, std::uint32_t layerMask,
                      Triggers triggers) {
    const auto hits = RaycastAll(ray, maxDistance, layerMask, triggers);
    if (hits.empty()) return false;
    // The list is sorted, so its front is the nearest. On a miss, hit is left unchanged.
    hit = hits.front();
    return true;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, std::uint32_t layerMask,
                                            Triggers triggers) {
    return RunCast({Shape::Ray, ray.origin, ray.direction}, maxDistance, layerMask, triggers);
}

int Physics::RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance,
                             std::uint32_t layerMask, Triggers triggers) {
    return CopyOut(RaycastAll(ray, maxDistance, layerMask, triggers), results);
}

bool Physics::SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                         float maxDistance, std::uint32_t layerMask, Triggers triggers) {
    const auto hits = SphereCastAll(origin, radius, direction, maxDistance, layerMask, triggers);
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

std::vector<RaycastHit> Physics::SphereCastAll(const Vec3& origin, float radius, const Vec3& direction,
                                               float maxDistance, std::uint32_t layerMask,
                                               Triggers triggers) {
    Cast c{Shape::Sphere, origin, direction};
    // The sign is dropped, as a negative radius would shrink the sums of radii in the shape tests.
    c.radius = std::abs(radius);
    return RunCast(c, maxDistance, layerMask, triggers);
}

int Physics::SphereCastNonAlloc(const Vec3& origin, float radius, const Vec3& direction,
                                std::span<RaycastHit> results, float maxDistance, std::uint32_t layerMask,
                                Triggers triggers) {
    return CopyOut(SphereCastAll(origin, radius, direction, maxDistance, layerMask, triggers), results);
}

bool Physics::BoxCast(const Vec3& center, const Vec3& halfExtents, const Vec3& direction, RaycastHit& hit,
                      const Quat& orientation, float maxDistance, std::uint32_t layerMask,
                      Triggers triggers) {
    const auto hits =
        BoxCastAll(center, halfExtents, direction, orientation, maxDistance, layerMask, triggers);
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

std::vector<RaycastHit> Physics::BoxCastAll(const Vec3& center, const Vec3& halfExtents,
                                            const Vec3& direction, const Quat& orientation, float maxDistance,
                                            std::uint32_t layerMask, Triggers triggers) {
    Cast c{Shape::Box, center, direction};
    // The sweep and the box tests read the centre from box.c, not from origin.
    c.box = MakeObb(center, halfExtents, orientation);
    return RunCast(c, maxDistance, layerMask, triggers);
}

int Physics::BoxCastNonAlloc(const Vec3& center, const Vec3& halfExtents, const Vec3& direction,
                             std::span<RaycastHit> results, const Quat& orientation, float maxDistance,
                             std::uint32_t layerMask, Triggers triggers) {
    return CopyOut(BoxCastAll(center, halfExtents, direction, orientation, maxDistance, layerMask, triggers),
                   results);
}

std::vector<Collider*> Physics::OverlapSphere(const Vec3& center, float radius, std::uint32_t layerMask,
                                              Triggers triggers) {
    std::vector<Collider*> out;
    for (Collider* c : Collider::All())
        if (Passes(*c, layerMask, triggers) && OverlapsSphere(*c, center, std::abs(radius))) out.push_back(c);
    // Sorted by creation, so the result doesn't depend on the registry's own order.
    std::sort(out.begin(), out.end(),
              [](const Collider* a, const Collider* b) { return a->Sequence() < b->Sequence(); });
    return out;
}

std::vector<Collider*> Physics::OverlapBox(const Vec3& center, const Vec3& halfExtents,
                                           const Quat& orientation, std::uint32_t layerMask,
                                           Triggers triggers) {
    const Obb box = MakeObb(center, halfExtents, orientation);
    std::vector<Collider*> out;
    for (Collider* c : Collider::All())
        if (Passes(*c, layerMask, triggers) && OverlapsBox(*c, box)) out.push_back(c);
    std::sort(out.begin(), out.end(),
              [](const Collider* a, const Collider* b) { return a->Sequence() < b->Sequence(); });
    return out;
}

bool Physics::CheckSphere(const Vec3& center, float radius, std::uint32_t layerMask, Triggers triggers) {
    return !OverlapSphere(center, radius, layerMask, triggers).empty();
}

void Physics::UpdateTriggers() {
    TriggerState& st = TriggerPairs();
    // Each collider's world box once a frame, not once for every trigger it is tested against.
    struct Active {
        Collider* collider;
        Bounds bounds;
    };
    std::vector<Active> active;
    for (Collider* c : Collider::All())
        if (c->IsActiveAndEnabled()) active.push_back({c, c->WorldBounds()});
    std::sort(active.begin(), active.end(), [](const Active& a, const Active& b) {
        return a.collider->Sequence() < b.collider->Sequence();
    });
    std::set<std::pair<std::uint64_t, std::uint64_t>> now;
    std::map<std::uint64_t, Collider*> live;
    std::vector<std::pair<Collider*, Collider*>> entered;
    for (const Active& ta : active) {
        Collider* t = ta.collider;
        if (!t->IsTrigger()) continue;
        for (const Active& oa : active) {
            Collider* o = oa.collider;
            // Two triggers would come up twice, once from each side; the pair is taken when the
            // older one is t. A plain collider is never t, so its pairs come up once.
            if (o == t || (o->IsTrigger() && o->Sequence() < t->Sequence())) continue;
            if (!ta.bounds.Intersects(oa.bounds) || !ShapesTouch(*t, *o)) continue;
            const std::uint64_t sa = t->Sequence(), sb = o->Sequence();
            const std::pair<std::uint64_t, std::uint64_t> key{std::min(sa, sb), std::max(sa, sb)};
            if (!now.insert(key).second) continue;
            live[t->Sequence()] = t;
            live[o->Sequence()] = o;
            // Not in the last update's set, so the overlap is new. A pair in both sets sends
            // nothing.
            if (!st.pairs.count(key)) entered.push_back({t, o});
        }
    }
    std::vector<std::pair<Collider*, Collider*>> exited;
    // Pairs of the last update that are missing now have ended. A pair with a disabled side is
    // dropped too, so if it is enabled again while touching, enter is sent again with no exit
    // between.
    for (const auto& key : st.pairs) {
        if (now.count(key)) continue;
        Collider* a = st.live.count(key.first) ? st.live[key.first] : nullptr;
        Collider* b = st.live.count(key.second) ? st.live[key.second] : nullptr;
        // A side that was disabled leaves quietly, as it no longer takes part.
        if (a && b && a->IsActiveAndEnabled() && b->IsActiveAndEnabled()) exited.push_back({a, b});
    }
    // The new state is in place before handlers run, so what they change through ResetTriggers or
    // Forget isn't overwritten afterwards.
    st.pairs = std::move(now);
    st.live = std::move(live);
    // Handlers run on copies, since they may add or remove handlers.
    auto send = [](Collider* self, Collider* other, bool enter) {
        const auto handlers = enter ? self->onTriggerEnter : self->onTriggerExit;
        for (const auto& h : handlers)
            if (h) h(*other);
    };
    for (auto [a, b] : entered) {
        send(a, b, true);
        send(b, a, true);
    }
    for (auto [a, b] : exited) {
        send(a, b, false);
        send(b, a, false);
    }
}

void Physics::ResetTriggers() {
    // No exit is sent, and overlaps that still stand are reported as new by the next update.
    TriggerPairs() = TriggerState{};
}

// Reads only the sequence number, as ~Collider calls it when the derived shape is already gone.
void Physics::Forget(const Collider* collider) {
    TriggerState& st = TriggerPairs();
    const std::uint64_t s = collider->Sequence();
    st.live.erase(s);
    // The set is ordered by the lower number, but the collider may be either one, so every pair is
    // checked. erase returns the next iterator, which keeps the walk valid.
    for (auto it = st.pairs.begin(); it != st.pairs.end();)
        it = (it->first == s || it->second == s) ? st.pairs.erase(it) : std::next(it);
}

}  // namespace engine
