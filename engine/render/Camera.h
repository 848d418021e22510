#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Ray.h"
#include "engine/render/Bounds.h"

#include <cstdint>
#include <vector>

namespace engine {

// A perspective or orthographic camera looking along its object's forward axis.
// Screen points are pixels with the origin at the top left (as touches and the UI use);
// viewport points are 0..1 with (0, 0) at the bottom left of the camera's viewport rectangle.
// A point's z in either is its distance in front of the camera along the forward axis.
class Camera : public Component {
  public:
    enum class ClearFlags : std::int32_t { Color, Depth, Nothing };

    Camera();
    ~Camera() override;

    float FieldOfView() const { return m_FieldOfView; }  // vertical, degrees
    void SetFieldOfView(float deg) { m_FieldOfView = deg; }
    float NearClip() const { return m_Near; }
    float FarClip() const { return m_Far; }
    void SetClipPlanes(float nearClip, float farClip);
    bool Orthographic() const { return m_Orthographic; }
    void SetOrthographic(bool on) { m_Orthographic = on; }
    float OrthographicSize() const { return m_OrthoSize; }  // half the view height, world units
    void SetOrthographicSize(float size) { m_OrthoSize = size; }
    // Normalised rectangle of the screen this camera draws into; y from the bottom.
    Rect Viewport() const { return m_Viewport; }
    void SetViewport(Rect r) { m_Viewport = r; }
    std::uint32_t CullingMask() const { return m_CullingMask; }  // bit n draws layer n
    void SetCullingMask(std::uint32_t mask) { m_CullingMask = mask; }
    ClearFlags GetClearFlags() const { return m_ClearFlags; }
    void SetClearFlags(ClearFlags f) { m_ClearFlags = f; }
    Color BackgroundColor() const { return m_Background; }
    void SetBackgroundColor(Color c) { m_Background = c; }
    float Depth() const { return m_Depth; }  // cameras draw in rising depth
    void SetDepth(float d);
    // Draws after the screen-space UI instead of under it (effects that must show over windows).
    bool DrawsOverUi() const { return m_DrawsOverUi; }
    void SetDrawsOverUi(bool on) { m_DrawsOverUi = on; }

    // Size of the target in pixels: the screen's, unless set (tests, offscreen targets).
    int TargetWidth() const;
    int TargetHeight() const;
    void SetTargetSize(int width, int height);
    float Aspect() const;

    Mat4 ViewMatrix() const;        // world to camera space (x right, y up, z forward)
    Mat4 ProjectionMatrix() const;  // camera space to GL clip space
    Mat4 ViewProjection() const { return ProjectionMatrix() * ViewMatrix(); }

    Vec3 WorldToViewportPoint(const Vec3& world) const;
    Vec3 ViewportToWorldPoint(const Vec3& viewport) const;
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    Vec3 ScreenToViewportPoint(const Vec3& screen) const;
    Vec3 ViewportToScreenPoint(const Vec3& viewport) const;
    Ray ScreenPointToRay(const Vec2& screen) const;
    Ray ViewportPointToRay(const Vec2& viewport) const;

    // Whether a world box (already bent) is at least partly inside the view volume.
    bool InFrustum(const Bounds& world) const;
    // The same test against a view-projection made once for many boxes.
    static bool InFrustum(const Mat4& viewProjection, const Bounds& world);
    bool SeesLayer(int layer) const;

    std::uint64_t Sequence() const { return m_Sequence; }

    // The active camera tagged "MainCamera", else the first active camera; null when none.
    static Camera* Main();
    // Every active and enabled camera in drawing order (depth, then creation).
    static std::vector<Camera*> AllInDrawOrder();

  private:
    float m_FieldOfView = 60;
    float m_Near = 0.3f;
    float m_Far = 1000;
    bool m_Orthographic = false;
    float m_OrthoSize = 5;
    Rect m_Viewport{0, 0, 1, 1};
    std::uint32_t m_CullingMask = 0xffffffffu;
    ClearFlags m_ClearFlags = ClearFlags::Color;
    Color m_Background{0.19f, 0.3f, 0.47f, 1};
    float m_Depth = 0;
    bool m_DrawsOverUi = false;
    int m_TargetW = 0;
    int m_TargetH = 0;
    std::uint64_t m_Sequence;
    std::size_t m_Slot = static_cast<std::size_t>(-1);
};

}  // namespace engine
