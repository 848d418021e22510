/*
 * Keeps every camera in a registry, orders the active ones for drawing and converts points between
 * world, viewport and screen space. World points go through the view and projection matrices; the
 * way back is worked out directly from the field of view or orthographic size, with no matrix
 * inverse. The screen conversions chain the viewport ones, so the flip of y happens only there.
 * The drawing order is cached, and any change that affects it must move one of two counters.
 */
#include "engine/render/Camera.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Registry.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Built on first use, so a camera constructed during static initialisation still finds it.
Registry<Camera>& Cameras() {
    static Registry<Camera> s_Registry;
    return s_Registry;
}

constexpr float kDegToRad = kDeg2Rad;

// Counts what the drawing order depends on besides activity: cameras made or gone, depths set.
std::uint64_t s_CameraChanges = 0;

// The drawing order kept until a camera comes, goes, switches or changes depth: the popups and
// world labels ask for the main camera many times a frame.
const std::vector<Camera*>& DrawOrder() {
    static std::vector<Camera*> s_Order;
    // s_CameraChanges starts at 0, so the all-ones start value forces a build on the first call.
    static std::uint64_t s_Live = ~std::uint64_t{0}, s_Changes = ~std::uint64_t{0};
    if (s_Live == Component::ActivationVersion() && s_Changes == s_CameraChanges) return s_Order;
    s_Order.clear();
    for (Camera* c : Cameras().Items())
        if (c->IsActiveAndEnabled()) s_Order.push_back(c);
    // The sequence breaks ties, so the result is fixed although std::sort is not stable: depths 0,
    // -1, 0 made in that order draw as second, first, third.
    std::sort(s_Order.begin(), s_Order.end(), [](const Camera* a, const Camera* b) {
        return a->Depth() != b->Depth() ? a->Depth() < b->Depth() : a->Sequence() < b->Sequence();
    });
    s_Live = Component::ActivationVersion();
    s_Changes = s_CameraChanges;
    return s_Order;
}

// Matrix times column vector; the element in row r and column c is a[c * 4 + r].
Vec4 Mul(const Mat4& m, const Vec4& v) {
    const float* a = m.m;
    return {a[0] * v.x + a[4] * v.y + a[8] * v.z + a[12] * v.w,
            a[1] * v.x + a[5] * v.y + a[9] * v.z + a[13] * v.w,
            a[2] * v.x + a[6] * v.y + a[10] * v.z + a[14] * v.w,
            a[3] * v.x + a[7] * v.y + a[11] * v.z + a[15] * v.w};
}
}  // namespace

Camera::Camera() : m_Sequence(Registry<Camera>::NextSequence()) {
    Cameras().Add(this, m_Slot);
    ++s_CameraChanges;
}

Camera::~Camera() {
    Cameras().Remove(m_Slot);
    // The cached order holds raw pointers. This makes the next DrawOrder rebuild before it can
    // hand out the destroyed camera.
    ++s_CameraChanges;
}

void Camera::SetDepth(float d) {
    m_Depth = d;
    ++s_CameraChanges;
}

void Camera::SetClipPlanes(float nearClip, float farClip) {
    // Stored unchecked; the projection divides by far minus near, so the two must differ.
    m_Near = nearClip;
    m_Far = farClip;
}

int Camera::TargetWidth() const {
    // Zero or less means the screen's size, decided for each side separately.
    return m_TargetW > 0 ? m_TargetW : std::max(1, Screen::Width());
}
int Camera::TargetHeight() const {
    return m_TargetH > 0 ? m_TargetH : std::max(1, Screen::Height());
}

void Camera::SetTargetSize(int width, int height) {
    m_TargetW = width;
    m_TargetH = height;
}

// Uses the camera's share of the target: half the width of 1080 x 1920 gives 540 / 1920 = 0.28125.
// An empty viewport or target gives 1, which keeps the projection's division finite.
float Camera::Aspect() const {
    const float w = m_Viewport.w * static_cast<float>(TargetWidth());
    const float h = m_Viewport.h * static_cast<float>(TargetHeight());
    return h > 0 && w > 0 ? w / h : 1.0f;
}

Mat4 Camera::ViewMatrix() const {
    const Transform& t = const_cast<Camera*>(this)->GetTransform();
    const Vec3 r = t.Right(), u = t.Up(), f = t.Forward(), p = t.Position();
    Mat4 v = Mat4::Identity();
    // Rows are the camera's axes, so camera space is (right, up, forward).
    v.m[0] = r.x, v.m[4] = r.y, v.m[8] = r.z, v.m[12] = -Dot(r, p);
    v.m[1] = u.x, v.m[5] = u.y, v.m[9] = u.z, v.m[13] = -Dot(u, p);
    v.m[2] = f.x, v.m[6] = f.y, v.m[10] = f.z, v.m[14] = -Dot(f, p);
    return v;
}

Mat4 Camera::ProjectionMatrix() const {
    Mat4 p = Mat4::Identity();
    const float n = m_Near, f = m_Far, a = Aspect();
    if (m_Orthographic) {
        // With size 5 and aspect 0.5625, x = 2.8125 and y = 5 land on the clip edge 1. Depth maps
        // near to -1 and far to 1.
        const float s = m_OrthoSize > 1e-6f ? m_OrthoSize : 1e-6f;
        p.m[0] = 1.0f / (s * a);
        p.m[5] = 1.0f / s;
        p.m[10] = 2.0f / (f - n);
        p.m[14] = -(f + n) / (f - n);
        return p;
    }
    // Forward is +z in camera space, so w takes +z (a left-handed projection).
    const float c = 1.0f / std::tan(m_FieldOfView * 0.5f * kDegToRad);
    p.m[0] = c / a;
    p.m[5] = c;
    // At z = near these two terms give -near, and at z = far they give far; divided by w = z that
    // is -1 and 1.
    p.m[10] = (f + n) / (f - n);
    p.m[11] = 1.0f;
    p.m[14] = -2.0f * f * n / (f - n);
    p.m[15] = 0.0f;
    return p;
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
    const Vec4 view = Mul(ViewMatrix(), {world.x, world.y, world.z, 1});
    const Vec4 clip = Mul(ProjectionMatrix(), view);
    // Keeps a point in the camera's plane from dividing by zero. Behind a perspective camera w is
    // negative and x and y come out mirrored, so callers must check that the returned z is
    // positive.
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    return {(clip.x / w + 1) * 0.5f, (clip.y / w + 1) * 0.5f, view.z};
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& vp) const {
    const float nx = vp.x * 2 - 1, ny = vp.y * 2 - 1, z = vp.z;
    Vec3 local;
    if (m_Orthographic) {
        local = {nx * m_OrthoSize * Aspect(), ny * m_OrthoSize, z};
    } else {
        const float t = std::tan(m_FieldOfView * 0.5f * kDegToRad);
        // The view widens with distance: at 60 degrees and z = 10 the top edge is 0.577 * 10 =
        // 5.77 up. At z = 0 every viewport point falls on the camera itself.
        local = {nx * t * Aspect() * z, ny * t * z, z};
    }
    const Transform& tr = const_cast<Camera*>(this)->GetTransform();
    return tr.Position() + tr.Right() * local.x + tr.Up() * local.y + tr.Forward() * local.z;
}

Vec3 Camera::ViewportToScreenPoint(const Vec3& vp) const {
    const float w = static_cast<float>(TargetWidth()), h = static_cast<float>(TargetHeight());
    const float sx = (m_Viewport.x + vp.x * m_Viewport.w) * w;
    const float syUp = (m_Viewport.y + vp.y * m_Viewport.h) * h;
    // Viewport y counts up and screen y down: 0.25 of a full 1920 pixel target is 480 up, so 1440
    // from the top.
    return {sx, h - syUp, vp.z};
}

Vec3 Camera::ScreenToViewportPoint(const Vec3& s) const {
    const float w = static_cast<float>(TargetWidth()), h = static_cast<float>(TargetHeight());
    // Guards the division below against a viewport of no width or height.
    const float vw = m_Viewport.w > 1e-12f ? m_Viewport.w : 1e-12f;
    const float vh = m_Viewport.h > 1e-12f ? m_Viewport.h : 1e-12f;
    return {(s.x / w - m_Viewport.x) / vw, ((h - s.y) / h - m_Viewport.y) / vh, s.z};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

// Starts on the near plane and aims through the same viewport point one unit deeper. This serves
// both projections: perspective rays fan out, orthographic ones run parallel to forward.
Ray Camera::ViewportPointToRay(const Vec2& vp) const {
    const Vec3 a = ViewportToWorldPoint({vp.x, vp.y, m_Near});
    const Vec3 b = ViewportToWorldPoint({vp.x, vp.y, m_Near + 1.0f});
    return {a, Normalize(b - a)};
}

Ray Camera::ScreenPointToRay(const Vec2& screen) const {
    const Vec3 vp = ScreenToViewportPoint({screen.x, screen.y, 0});
    return ViewportPointToRay({vp.x, vp.y});
}

bool Camera::InFrustum(const Bounds& b) const {
    return InFrustum(ViewProjection(), b);
}

// The test is conservative: a box near a corner of the view volume may be outside and still return
// true, because no single plane has all its corners beyond it. It never rejects a box that is
// partly inside.
bool Camera::InFrustum(const Mat4& vp, const Bounds& b) {
    const Vec3 mn = b.Min(), mx = b.Max();
    // Outside when all eight corners lie beyond one clip plane.
    int outside[6] = {0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick the corner: 5 is max x, min y, max z. Comparing with w instead of
        // dividing by it keeps corners behind the camera on the correct side.
        const Vec4 c = Mul(vp, {(i & 1) ? mx.x : mn.x, (i & 2) ? mx.y : mn.y, (i & 4) ? mx.z : mn.z, 1});
        outside[0] += c.x < -c.w;
        outside[1] += c.x > c.w;
        outside[2] += c.y < -c.w;
        outside[3] += c.y > c.w;
        outside[4] += c.z < -c.w;
        outside[5] += c.z > c.w;
    }
    for (const int o : outside)
        if (o == 8) return false;
    return true;
}

bool Camera::SeesLayer(int layer) const {
    // The range check comes first because shifting a 32-bit mask by a negative amount or by 32 or
    // more is undefined.
    return layer >= 0 && layer < 32 && ((m_CullingMask >> layer) & 1u) != 0;
}

Camera* Camera::Main() {
    Camera* first = nullptr;
    for (Camera* c : DrawOrder()) {
        // With several tagged cameras the one drawn first wins, that is the lowest depth and then
        // the oldest.
        if (c->GetObject().Tag() == "MainCamera") return c;
        if (!first) first = c;
    }
    return first;
}

std::vector<Camera*> Camera::AllInDrawOrder() {
    // Returned as a copy, so a later rebuild leaves the caller's list alone; its pointers are
    // still valid only while the cameras live.
    return DrawOrder();
}

}  // namespace engine
