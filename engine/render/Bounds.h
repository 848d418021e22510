#pragma once

#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Axis-aligned box as centre and half size, in whatever space its owner uses.
struct Bounds {
    Vec3 center{0, 0, 0};
    Vec3 extents{0, 0, 0};

    Vec3 Min() const { return {center.x - extents.x, center.y - extents.y, center.z - extents.z}; }
    Vec3 Max() const { return {center.x + extents.x, center.y + extents.y, center.z + extents.z}; }
    Vec3 Size() const { return {extents.x * 2, extents.y * 2, extents.z * 2}; }

    static Bounds FromMinMax(const Vec3& mn, const Vec3& mx) {
        return {{(mn.x + mx.x) * 0.5f, (mn.y + mx.y) * 0.5f, (mn.z + mx.z) * 0.5f},
                {(mx.x - mn.x) * 0.5f, (mx.y - mn.y) * 0.5f, (mx.z - mn.z) * 0.5f}};
    }

    void Encapsulate(const Vec3& p) {
        Vec3 mn = Min(), mx = Max();
        mn = {std::min(mn.x, p.x), std::min(mn.y, p.y), std::min(mn.z, p.z)};
        mx = {std::max(mx.x, p.x), std::max(mx.y, p.y), std::max(mx.z, p.z)};
        *this = FromMinMax(mn, mx);
    }

    bool Intersects(const Bounds& o) const {
        const Vec3 a0 = Min(), a1 = Max(), b0 = o.Min(), b1 = o.Max();
        return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
    }

    // The box that holds this one after the matrix moves it (rotation and scale included).
    Bounds Transformed(const Mat4& m) const {
        const Vec3 c = m.MultiplyPoint(center);
        Vec3 e{0, 0, 0};
        // Column-major: column j is the image of axis j.
        const float* a = m.m;
        e.x = std::abs(a[0]) * extents.x + std::abs(a[4]) * extents.y + std::abs(a[8]) * extents.z;
        e.y = std::abs(a[1]) * extents.x + std::abs(a[5]) * extents.y + std::abs(a[9]) * extents.z;
        e.z = std::abs(a[2]) * extents.x + std::abs(a[6]) * extents.y + std::abs(a[10]) * extents.z;
        return {c, e};
    }
};

}  // namespace engine
