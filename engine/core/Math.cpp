/*
 * Implements the rotation and matrix arithmetic behind the engine's transforms and projections.
 * Quaternions are built from angles, axes or directions, then turned into matrices that combine by
 * multiplication, the right-hand factor acting first. Degenerate input such as a zero axis or a
 * singular matrix yields an identity instead of a division by zero. The rotation formulas expect
 * unit quaternions and do not check for them.
 */
#include "engine/core/Math.h"

#include <cstring>

namespace engine {

namespace {

// Four floats worked on at once. Each lane is plain float arithmetic, so a column worked this
// way holds exactly what four separate sums in the same order would.
using Lanes = float __attribute__((vector_size(16)));

// Copying by memcpy puts no alignment demand on the matrix storage. Column 2, for example, starts
// at m[8].
Lanes Column(const float* m, const int c) {
    Lanes v;
    std::memcpy(&v, m + c * 4, sizeof v);
    return v;
}

}  // namespace

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
    const Quat qx = AngleAxis(xDeg, {1, 0, 0});
    const Quat qy = AngleAxis(yDeg, {0, 1, 0});
    const Quat qz = AngleAxis(zDeg, {0, 0, 1});
    return qy * qx * qz;
}

// A quaternion stores half the angle: 90 degrees about y gives (0, 0.7071, 0, 0.7071). A zero axis
// has no direction to turn about, so it gives identity.
Quat Quat::AngleAxis(float deg, Vec3 axis) {
    const Vec3 n = Normalize(axis);
    if (n == Vec3{}) return Identity();
    const float h = deg * kDeg2Rad * 0.5f;
    const float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

// Builds right, up and forward axes at right angles to one another, then converts them to a
// quaternion. The given up is only a hint; the true up is recomputed from the other two.
Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = Normalize(forward);
    if (f == Vec3{}) return Identity();
    Vec3 r = Normalize(Cross(up, f));
    // When up is parallel to forward their cross product vanishes, so +z stands in for up. Looking
    // along (0, 1, 0) then gives r = (-1, 0, 0). If forward lies along z as well, the next line
    // settles on +x.
    if (r == Vec3{}) r = Normalize(Cross(Vec3{0, 0, 1}, f));
    if (r == Vec3{}) r = {1, 0, 0};
    const Vec3 u = Cross(f, r);
    // Rotation matrix with columns r, u, f, turned into a quaternion.
    const float m00 = r.x, m01 = u.x, m02 = f.x;
    const float m10 = r.y, m11 = u.y, m12 = f.y;
    const float m20 = r.z, m21 = u.z, m22 = f.z;
    // Each branch divides by four times one quaternion component, and the tests choose one that is
    // not close to zero. A half turn about y has diagonal -1, 1, -1 and trace -1, so it reaches
    // the m11 branch with s = 4 and gives (0, 1, 0, 0).
    const float trace = m00 + m11 + m22;
    Quat q;
    if (trace > 0) {
        const float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return Normalize(q);
}

// Expands q * v * inverse(q) into two cross products, which is cheaper than two quaternion
// products but holds only for a unit quaternion.
Vec3 Quat::operator*(Vec3 v) const {
    const Vec3 u{x, y, z};
    const Vec3 t = Cross(u, v) * 2.0f;
    return v + t * w + Cross(u, t);
}

static float WrapDegrees(float d) {
    // fmod keeps the sign of its input, so -90 stays -90 here and becomes 270 below.
    d = std::fmod(d, 360.0f);
    if (d < 0) d += 360.0f;
    // Rounding noise just under zero would otherwise read as almost a full turn: -0.0001 becomes
    // 359.9999 and then 0.
    if (d >= 359.9995f) d = 0;
    return d;
}

Vec3 Quat::EulerAngles() const {
    // Inverse of Euler(): q = qy * qx * qz.
    const float sinX = 2.0f * (w * x - y * z);
    float ex;
    float ey;
    float ez;
    // Within about 0.8 degrees of straight up or down, y and z turn about nearly the same axis and
    // cannot be told apart. The whole turn goes to y, z is set to 0 and x snaps to 90 or 270. This
    // branch also keeps a sine rounded past 1 away from asin.
    if (std::fabs(sinX) >= 0.9999f) {
        ex = std::copysign(kPi / 2, sinX);
        ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
        ez = 0;
    } else {
        ex = std::asin(sinX);
        ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
        ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
    }
    return {WrapDegrees(ex * kRad2Deg), WrapDegrees(ey * kRad2Deg), WrapDegrees(ez * kRad2Deg)};
}

// A quaternion too short to hold a direction becomes identity, so callers get a usable rotation.
Quat Normalize(Quat q) {
    const float l = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (l < 1e-12f) return Quat::Identity();
    return {q.x / l, q.y / l, q.z / l, q.w / l};
}

Quat Slerp(Quat a, Quat b, float t) {
    float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same rotation, so negating b when the dot product is negative makes the
    // blend take the shorter way round.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // For nearly equal rotations sin(th) approaches zero and the weights below lose precision, so
    // a normalised linear blend replaces them.
    if (d > 0.9995f) {
        return Normalize(Quat{Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t), Lerp(a.w, b.w, t)});
    }
    const float th = std::acos(Clamp(d, -1.0f, 1.0f));
    const float s = std::sin(th);
    // Halfway from identity to 90 degrees about y, th is 45 degrees and both weights are 0.5412,
    // giving y = 0.3827 and w = 0.9239, a turn of 45 degrees.
    const float wa = std::sin((1 - t) * th) / s;
    const float wb = std::sin(t * th) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

Mat4 Mat4::Translate(Vec3 t) {
    Mat4 r;
    r(0, 3) = t.x;
    r(1, 3) = t.y;
    r(2, 3) = t.z;
    return r;
}

Mat4 Mat4::Scale(Vec3 s) {
    Mat4 r;
    r(0, 0) = s.x;
    r(1, 1) = s.y;
    r(2, 2) = s.z;
    return r;
}

// Only the upper 3x3 is written; the last row and column keep their identity values, so the result
// combines directly with translations.
Mat4 Mat4::Rotate(Quat q) {
    Mat4 r;
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    r(0, 0) = 1 - 2 * (yy + zz);
    r(0, 1) = 2 * (xy - wz);
    r(0, 2) = 2 * (xz + wy);
    r(1, 0) = 2 * (xy + wz);
    r(1, 1) = 1 - 2 * (xx + zz);
    r(1, 2) = 2 * (yz - wx);
    r(2, 0) = 2 * (xz - wy);
    r(2, 1) = 2 * (yz + wx);
    r(2, 2) = 1 - 2 * (xx + yy);
    return r;
}

// Equals Translate(t) * Rotate(q) * Scale(s) without the two matrix products: scaling first
// amounts to multiplying each rotation column by its own factor.
Mat4 Mat4::TRS(Vec3 t, Quat q, Vec3 s) {
    Mat4 r = Rotate(q);
    for (int row = 0; row < 3; ++row) {
        r(row, 0) *= s.x;
        r(row, 1) *= s.y;
        r(row, 2) *= s.z;
    }
    r(0, 3) = t.x;
    r(1, 3) = t.y;
    r(2, 3) = t.z;
    return r;
}

// Clip w receives the view-space z, and after the divide depth runs from -1 at nearZ to 1 at farZ.
// With near 1 and far 3 the z row is 2z - 3, so z = 1 gives -1 / 1 and z = 3 gives 3 / 3. The two
// planes must differ and aspect must not be zero.
Mat4 Mat4::Perspective(float fovYDeg, float aspect, float nearZ, float farZ) {
    Mat4 r;
    const float f = 1.0f / std::tan(fovYDeg * kDeg2Rad * 0.5f);
    r(0, 0) = f / aspect;
    r(1, 1) = f;
    r(2, 2) = (farZ + nearZ) / (farZ - nearZ);
    r(2, 3) = -2.0f * farZ * nearZ / (farZ - nearZ);
    r(3, 2) = 1.0f;
    r(3, 3) = 0.0f;
    return r;
}

// Maps each range linearly onto -1 to 1; with left 0 and right 800, x = 400 lands on 0. Passing
// bottom greater than top flips y. Opposite bounds must differ.
Mat4 Mat4::Ortho(float left, float right, float bottom, float top, float nearZ, float farZ) {
    Mat4 r;
    r(0, 0) = 2.0f / (right - left);
    r(1, 1) = 2.0f / (top - bottom);
    r(2, 2) = 2.0f / (farZ - nearZ);
    r(0, 3) = -(right + left) / (right - left);
    r(1, 3) = -(top + bottom) / (top - bottom);
    r(2, 3) = -(farZ + nearZ) / (farZ - nearZ);
    return r;
}

Mat4 Mat4::LookAt(Vec3 eye, Vec3 target, Vec3 up) {
    const Quat q = Quat::LookRotation(target - eye, up);
    // The eye's placement maps view space to world space, so its inverse is the view matrix. An
    // eye placed exactly on its target looks along +z, because LookRotation then returns identity.
    return (Translate(eye) * Rotate(q)).Inverse();
}

Mat4 Mat4::operator*(const Mat4& o) const {
    // Element (row, c) is 0 + a(row, 0) o(0, c) + ... + a(row, 3) o(3, c), summed from k = 0 up;
    // the rows of a column are summed side by side.
    const Lanes a[4] = {Column(m, 0), Column(m, 1), Column(m, 2), Column(m, 3)};
    Mat4 r;
    for (int c = 0; c < 4; ++c) {
        Lanes s = {0, 0, 0, 0};
        for (int k = 0; k < 4; ++k)
            s += a[k] * o(k, c);
        std::memcpy(r.m + c * 4, &s, sizeof s);
    }
    return r;
}

Vec4 Mat4::operator*(Vec4 v) const {
    // Each row is m(row, 0) x + m(row, 1) y + m(row, 2) z + m(row, 3) w, summed left to right.
    Lanes s = Column(m, 0) * v.x;
    s += Column(m, 1) * v.y;
    s += Column(m, 2) * v.z;
    s += Column(m, 3) * v.w;
    return {s[0], s[1], s[2], s[3]};
}

Vec3 Mat4::MultiplyPoint(Vec3 p) const {
    const Vec4 r = (*this) * Vec4{p.x, p.y, p.z, 1.0f};
    // Keeps the divisor away from zero for points on the eye plane of a perspective matrix.
    // Negative w is kept, so points behind the eye come out mirrored.
    const float w = std::fabs(r.w) > 1e-20f ? r.w : 1e-20f;
    return {r.x / w, r.y / w, r.z / w};
}

// Skips the divide, so it suits matrices whose last row is 0, 0, 0, 1, such as those from TRS.
Vec3 Mat4::MultiplyPoint3x4(Vec3 p) const {
    const Vec4 r = (*this) * Vec4{p.x, p.y, p.z, 1.0f};
    return {r.x, r.y, r.z};
}

Vec3 Mat4::MultiplyVector(Vec3 v) const {
    // A w of 0 cancels the translation column; rotation and scale still apply, so the length may
    // change.
    const Vec4 r = (*this) * Vec4{v.x, v.y, v.z, 0.0f};
    return {r.x, r.y, r.z};
}

Mat4 Mat4::Transposed() const {
    Mat4 r;
    for (int row = 0; row < 4; ++row)
        for (int c = 0; c < 4; ++c)
            r(row, c) = (*this)(c, row);
    return r;
}

// Computes the adjugate by cofactors and divides it by the determinant, which handles any
// invertible matrix, projections included.
Mat4 Mat4::Inverse() const {
    const float* a = m;
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // The first row of the adjugate times the first column of the matrix gives the determinant,
    // reusing cofactors already computed.
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Mat4 r;
    // A singular matrix, such as one with a zero scale on some axis, returns identity, and the
    // caller gets no other sign of it.
    if (std::fabs(det) < 1e-30f) return r;
    det = 1.0f / det;
    for (int i = 0; i < 16; ++i)
        r.m[i] = inv[i] * det;
    return r;
}

}  // namespace engine
