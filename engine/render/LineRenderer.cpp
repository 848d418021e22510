/*
 * Turns a list of points into a flat ribbon mesh that faces the viewer or the object's forward
 * axis. The setters only store values; CollectDraws has Build make the mesh anew for the camera at
 * hand, then hands out a draw that points at it. WorldPoints brings the points into world space
 * for both the mesh and the bounds. The draw item refers to the component's own mesh and material,
 * so the component must outlive its use.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

#include <cmath>

namespace engine {

namespace {

Color LerpColor(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Returns the fallback for vectors too short to divide by, which is how repeated points and lines
// running straight along the view still get a usable direction.
Vec3 SafeNormalize(const Vec3& v, const Vec3& fallback) {
    const float l = Length(v);
    return l > 1e-8f ? v * (1.0f / l) : fallback;
}
}  // namespace

LineRenderer::LineRenderer() {
    SetSharedMaterial(DefaultMaterial());
}

const std::shared_ptr<Material>& LineRenderer::DefaultMaterial() {
    static const std::shared_ptr<Material> s_Material = Material::Create("Line");
    return s_Material;
}

void LineRenderer::SetPositions(std::vector<Vec3> points) {
    m_Points = std::move(points);
}

// An index past the end is ignored; the list grows only through SetPositions or SetPositionCount.
void LineRenderer::SetPosition(std::size_t index, const Vec3& p) {
    if (index < m_Points.size()) m_Points[index] = p;
}

// Added points start at the origin, and shrinking drops points from the end.
void LineRenderer::SetPositionCount(std::size_t n) {
    m_Points.resize(n, Vec3{0, 0, 0});
}
void LineRenderer::SetUseWorldSpace(bool on) {
    m_WorldSpace = on;
}
void LineRenderer::SetWidthMultiplier(float w) {
    m_WidthMultiplier = w;
}

void LineRenderer::SetWidth(float start, float end) {
    m_StartWidth = start;
    m_EndWidth = end;
}

void LineRenderer::SetColors(Color start, Color end) {
    m_StartColor = start;
    m_EndColor = end;
}

void LineRenderer::SetAlignment(Alignment a) {
    m_Alignment = a;
}
void LineRenderer::SetTextureMode(TextureMode m) {
    m_TextureMode = m;
}
void LineRenderer::SetCapVertices(int n) {
    m_CapVertices = n < 0 ? 0 : (n > 32 ? 32 : n);
}
void LineRenderer::SetLoop(bool on) {
    m_Loop = on;
}

std::vector<Vec3> LineRenderer::WorldPoints() const {
    if (m_WorldSpace) return m_Points;
    const Mat4 m = const_cast<LineRenderer*>(this)->GetTransform().LocalToWorld();
    std::vector<Vec3> out;
    out.reserve(m_Points.size());
    for (const Vec3& p : m_Points)
        out.push_back(m.MultiplyPoint(p));
    return out;
}

Bounds LineRenderer::WorldBounds() const {
    const std::vector<Vec3> pts = WorldPoints();
    // A single point makes no segment and Build draws nothing for it, so the bounds stay empty
    // too.
    if (pts.size() < 2) return {};
    Bounds b{pts[0], {0, 0, 0}};
    for (const Vec3& p : pts)
        b.Encapsulate(p);
    const float w = std::max(m_StartWidth, m_EndWidth) * m_WidthMultiplier * 0.5f;
    b.extents = b.extents + Vec3{w, w, w};
    return b;
}

// Refills m_Mesh with two vertices per point, one on each side of the line, then the caps.
// Clearing first means that the early return leaves an empty mesh, which CollectDraws takes as
// nothing to draw.
void LineRenderer::Build(const Vec3& viewDirection) {
    Mesh& m = m_Mesh;
    m.positions.clear();
    m.uvs.clear();
    m.colors.clear();
    m.normals.clear();
    m.indices.clear();
    std::vector<Vec3> pts = WorldPoints();
    // A loop is closed by repeating the first point, so four points give five and four segments.
    // Two points would only retrace the same segment, so they stay open.
    if (m_Loop && pts.size() > 2) pts.push_back(pts.front());
    if (pts.size() < 2 || 2 * pts.size() + 2 * (m_CapVertices + 1) > Mesh::kMaxVertices) {
        m.MarkChanged();
        return;
    }
    const Vec3 facing = m_Alignment == Alignment::TransformZ
                            ? SafeNormalize(GetTransform().Forward(), {0, 0, 1})
                            : SafeNormalize(viewDirection, {0, 0, 1});
    std::vector<float> dist(pts.size(), 0.0f);
    for (std::size_t i = 1; i < pts.size(); ++i)
        dist[i] = dist[i - 1] + Length(pts[i] - pts[i - 1]);
    // Points that all coincide have no length; dividing by 1 instead puts them all at t = 0, with
    // the start width and colour.
    const float total = dist.back() > 1e-8f ? dist.back() : 1.0f;

    auto widthAt = [&](float t) {
        return (m_StartWidth + (m_EndWidth - m_StartWidth) * t) * m_WidthMultiplier;
    };
    // Tiled u grows with world length, so the texture repeats once per unit; otherwise u runs from
    // 0 to 1 over the whole line.
    auto uAt = [&](std::size_t i) { return m_TextureMode == TextureMode::Tile ? dist[i] : dist[i] / total; };
    const std::size_t n = pts.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vec3 prev = i > 0 ? pts[i] - pts[i - 1] : pts[1] - pts[0];
        const Vec3 next = i + 1 < n ? pts[i + 1] - pts[i] : pts[n - 1] - pts[n - 2];
        const Vec3 d0 = SafeNormalize(prev, {1, 0, 0}), d1 = SafeNormalize(next, d0);
        // The joint takes the average direction of its two segments. In an exact reversal they
        // cancel out, and the outgoing direction is used.
        const Vec3 tangent = SafeNormalize(d0 + d1, d1);
        Vec3 side = SafeNormalize(Cross(tangent, facing), {0, 1, 0});
        // Mitre the joint so that both segments keep their width, within a limit at sharp turns.
        const Vec3 segSide = SafeNormalize(Cross(d1, facing), side);
        const float c = std::abs(Dot(side, segSide));
        const float t = dist[i] / total;
        // Dividing by the cosine between joint and segment sides widens the joint: a right angle
        // gives about 0.707, so 1.41 times the half width. The floor of 0.5 limits this to twice,
        // reached at a turn of 120 degrees.
        const float half = widthAt(t) * 0.5f / (c > 0.5f ? c : 0.5f);
        const Color col = LerpColor(m_StartColor, m_EndColor, t);
        m.positions.push_back(pts[i] + side * half);
        m.positions.push_back(pts[i] - side * half);
        m.uvs.push_back({uAt(i), 1});
        m.uvs.push_back({uAt(i), 0});
        m.colors.push_back(col);
        m.colors.push_back(col);
        if (i + 1 < n) {
            const auto b = static_cast<std::uint16_t>(2 * i);
            // Two triangles join this point's pair of vertices to the next pair: point 1 gives 2,
            // 3, 4 and 3, 5, 4. The last point has no next pair and adds none.
            m.indices.insert(m.indices.end(),
                             {b, static_cast<std::uint16_t>(b + 1), static_cast<std::uint16_t>(b + 2),
                              static_cast<std::uint16_t>(b + 1), static_cast<std::uint16_t>(b + 3),
                              static_cast<std::uint16_t>(b + 2)});
        }
    }
    // Round caps: a fan of half circles at both ends.
    if (m_CapVertices > 0 && !m_Loop) {
        for (int end = 0; end < 2; ++end) {
            const std::size_t i = end == 0 ? 0 : n - 1;
            const Vec3 dir = SafeNormalize(end == 0 ? pts[0] - pts[1] : pts[n - 1] - pts[n - 2], {1, 0, 0});
            const Vec3 side = SafeNormalize(Cross(dir, facing), {0, 1, 0});
            const float half = widthAt(end == 0 ? 0.0f : 1.0f) * 0.5f;
            const Color col = end == 0 ? m_StartColor : m_EndColor;
            const auto centre = static_cast<std::uint16_t>(m.positions.size());
            m.positions.push_back(pts[i]);
            m.uvs.push_back({uAt(i), 0.5f});
            m.colors.push_back(col);
            // Three cap vertices make four steps of 45 degrees, so five rim points and four
            // triangles. The sine is never negative here, so the rim bulges outwards from the end.
            const int k = m_CapVertices + 1;
            for (int j = 0; j <= k; ++j) {
                const float a = kPi * static_cast<float>(j) / static_cast<float>(k);
                const float s = end == 0 ? 1.0f : -1.0f;
                m.positions.push_back(pts[i] + side * (s * std::cos(a) * half) + dir * (std::sin(a) * half));
                m.uvs.push_back({uAt(i), 0.5f});
                m.colors.push_back(col);
                // Rim point j sits at centre + 1 + j, so each triangle joins the centre to the
                // previous and the current rim point; the first has no previous one.
                if (j > 0)
                    m.indices.insert(m.indices.end(), {centre, static_cast<std::uint16_t>(centre + j),
                                                       static_cast<std::uint16_t>(centre + j + 1)});
            }
        }
    }
    // All vertices share one normal, pointing against the facing direction and so back towards the
    // viewer.
    m.normals.assign(m.positions.size(), facing * -1.0f);
    m.MarkChanged();
}

void LineRenderer::CollectDraws(const Camera& camera, std::vector<DrawItem>& out) {
    if (!SharedMaterial()) return;
    Build(const_cast<Camera&>(camera).GetTransform().Forward());
    if (m_Mesh.indices.empty()) return;
    // The points are already in world space, so the model matrix is the identity.
    out.push_back({&m_Mesh, Mat4::Identity(), SharedMaterial().get(), this});
}

}  // namespace engine
