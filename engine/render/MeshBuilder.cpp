/*
 * Appends flat-shaded shapes to a mesh owned by the caller. The shapes reduce to Face and Tri,
 * which add their own unshared vertices, so neighbouring faces keep separate normals and colours.
 * TurnedBox instead copies a box built in a temporary mesh. Calls can be chained and add to what
 * is already there; Done must follow the last one, because the shapes themselves do not refresh
 * the bounds or version.
 */
#include "engine/render/MeshBuilder.h"

#include <cmath>

namespace engine {
namespace {
// A shade of c with its alpha kept.
Color Shade(Color c, float f) {
    const Color s = c * f;
    return {s.r, s.g, s.b, c.a};
}
}  // namespace

// Corners go around the edge, and the quad is split along a-c: with 8 vertices already present the
// indices are 8, 9, 10 and 8, 10, 11. The normal is taken as given and must agree with the
// winding. The mesh needs room for four more vertices within 16-bit indices.
void MeshBuilder::Face(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n, Color color) {
    const auto base = static_cast<std::uint16_t>(m_Mesh.positions.size());
    m_Mesh.positions.insert(m_Mesh.positions.end(), {a, b, c, d});
    m_Mesh.normals.insert(m_Mesh.normals.end(), 4, n);
    m_Mesh.uvs.insert(m_Mesh.uvs.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    m_Mesh.colors.insert(m_Mesh.colors.end(), 4, color);
    for (const int i : {0, 1, 2, 0, 2, 3})
        m_Mesh.indices.push_back(static_cast<std::uint16_t>(base + i));
}

// The normal is the cross product of b - a and c - a, so swapping two corners flips the side the
// triangle faces.
MeshBuilder& MeshBuilder::Tri(Vec3 a, Vec3 b, Vec3 c, Color color) {
    const Vec3 n = Normalize(Cross(b - a, c - a));
    const auto base = static_cast<std::uint16_t>(m_Mesh.positions.size());
    m_Mesh.positions.insert(m_Mesh.positions.end(), {a, b, c});
    m_Mesh.normals.insert(m_Mesh.normals.end(), 3, n);
    m_Mesh.uvs.insert(m_Mesh.uvs.end(), {{0, 0}, {1, 0}, {0.5f, 1}});
    m_Mesh.colors.insert(m_Mesh.colors.end(), 3, color);
    for (int i = 0; i < 3; ++i)
        m_Mesh.indices.push_back(static_cast<std::uint16_t>(base + i));
    return *this;
}

// The normal comes from a, b and c alone, so d should lie in their plane.
MeshBuilder& MeshBuilder::Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color color) {
    Face(a, b, c, d, Normalize(Cross(b - a, c - a)), color);
    return *this;
}

MeshBuilder& MeshBuilder::Box(Vec3 c, Vec3 s, Color color) {
    const Vec3 h = s * 0.5f;
    const float x0 = c.x - h.x, x1 = c.x + h.x, y0 = c.y - h.y, y1 = c.y + h.y, z0 = c.z - h.z,
                z1 = c.z + h.z;
    // The corner order of these faces is chosen so that the cross product used by Quad would give
    // the same normals as those written out here.
    Face({x0, y1, z0}, {x0, y1, z1}, {x1, y1, z1}, {x1, y1, z0}, {0, 1, 0}, color);   // top
    Face({x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}, {0, -1, 0}, color);  // bottom
    Face({x0, y0, z0}, {x0, y1, z0}, {x1, y1, z0}, {x1, y0, z0}, {0, 0, -1}, color);  // front (-z)
    Face({x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}, {x0, y0, z1}, {0, 0, 1}, color);   // back (+z)
    Face({x0, y0, z1}, {x0, y1, z1}, {x0, y1, z0}, {x0, y0, z0}, {-1, 0, 0}, color);  // left
    Face({x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}, {1, 0, 0}, color);   // right
    return *this;
}

MeshBuilder& MeshBuilder::TurnedBox(Vec3 center, Vec3 size, float yawDeg, Color color) {
    Mesh box;
    // Building about the origin first lets the rotation turn the box around its own centre; the
    // move to center comes afterwards. Normals are rotated but not moved.
    MeshBuilder(box).Box({0, 0, 0}, size, color);
    const Quat q = Quat::Euler(0, yawDeg, 0);
    const auto base = static_cast<std::uint16_t>(m_Mesh.positions.size());
    for (std::size_t i = 0; i < box.positions.size(); ++i) {
        m_Mesh.positions.push_back(q * box.positions[i] + center);
        m_Mesh.normals.push_back(q * box.normals[i]);
        m_Mesh.uvs.push_back(box.uvs[i]);
        m_Mesh.colors.push_back(box.colors[i]);
    }
    for (const std::uint16_t i : box.indices)
        m_Mesh.indices.push_back(static_cast<std::uint16_t>(base + i));
    return *this;
}

// Five quads, 20 vertices in all. With x = 1 and sx = 2 the box spans x from 0 to 2, while sy is
// measured upward from y0, not around it.
MeshBuilder& MeshBuilder::StandingBox(float x, float y0, float z, float sx, float sy, float sz, Color c) {
    const float x0 = x - sx / 2, x1 = x + sx / 2, y1 = y0 + sy, z0 = z - sz / 2, z1 = z + sz / 2;
    Quad({x0, y1, z0}, {x0, y1, z1}, {x1, y1, z1}, {x1, y1, z0}, c);  // top
    const Color side = Shade(c, 0.92f);
    Quad({x0, y0, z0}, {x0, y1, z0}, {x1, y1, z0}, {x1, y0, z0}, side);
    Quad({x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}, {x0, y0, z1}, side);
    Quad({x0, y0, z1}, {x0, y1, z1}, {x0, y1, z0}, {x0, y0, z0}, side);
    Quad({x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}, side);
    return *this;
}

// The ridge runs at depth z from x0 to x1. For sz = 4 and h = 1 the first slope faces along (0, 2,
// -1), up and outward. The two triangles close the ends; the underside stays open.
MeshBuilder& MeshBuilder::Gable(float x, float y0, float z, float sx, float sz, float h, Color c) {
    const float x0 = x - sx / 2, x1 = x + sx / 2, z0 = z - sz / 2, z1 = z + sz / 2, y1 = y0 + h;
    Quad({x0, y0, z0}, {x0, y1, z}, {x1, y1, z}, {x1, y0, z0}, c);
    Quad({x1, y0, z1}, {x1, y1, z}, {x0, y1, z}, {x0, y0, z1}, c);
    const Color end = Shade(c, 0.85f);
    Tri({x0, y0, z1}, {x0, y1, z}, {x0, y0, z0}, end);
    Tri({x1, y0, z0}, {x1, y1, z}, {x1, y0, z1}, end);
    return *this;
}

// Four triangles meet at the top and there is no base. The two sides facing along x are darker, so
// neighbouring sides differ in shade.
MeshBuilder& MeshBuilder::Pyramid(float x, float y0, float z, float sx, float sz, float h, Color c) {
    const float x0 = x - sx / 2, x1 = x + sx / 2, z0 = z - sz / 2, z1 = z + sz / 2;
    const Vec3 top{x, y0 + h, z};
    Tri({x0, y0, z0}, top, {x1, y0, z0}, c);
    Tri({x1, y0, z0}, top, {x1, y0, z1}, c * 0.9f);
    Tri({x1, y0, z1}, top, {x0, y0, z1}, c);
    Tri({x0, y0, z1}, top, {x0, y0, z0}, c * 0.9f);
    return *this;
}

// Each face winds from p0 to p1 around the ring, so its normal points out of the shape.
MeshBuilder& MeshBuilder::Cone(float x, float y0, float z, float r, float h, Color c, int n) {
    const Vec3 top{x, y0 + h, z};
    for (int i = 0; i < n; ++i) {
        // The product is already a float when divided by n, so no integer division occurs. For n =
        // 8 the last side runs from 315 to 360 degrees and closes the ring.
        const float a0 = 2 * kPi * i / n, a1 = 2 * kPi * (i + 1) / n;
        const Vec3 p0{x + r * std::cos(a0), y0, z + r * std::sin(a0)};
        const Vec3 p1{x + r * std::cos(a1), y0, z + r * std::sin(a1)};
        // Sides alternate in shade; with an odd n the first and last side, which touch, are both
        // full colour.
        Tri(p0, top, p1, (i % 2) != 0 ? c * 0.9f : c);
    }
    return *this;
}

// A step adds one side quad and one slice of the top, so n = 8 gives 56 vertices and 24 triangles.
// The bottom is left open.
MeshBuilder& MeshBuilder::Cylinder(float x, float y0, float z, float r, float h, Color c, int n) {
    const float y1 = y0 + h;
    for (int i = 0; i < n; ++i) {
        const float a0 = 2 * kPi * i / n, a1 = 2 * kPi * (i + 1) / n;
        const Vec3 p0{x + r * std::cos(a0), y0, z + r * std::sin(a0)};
        const Vec3 p1{x + r * std::cos(a1), y0, z + r * std::sin(a1)};
        Quad(p0, {p0.x, y1, p0.z}, {p1.x, y1, p1.z}, p1, c * 0.92f);
        // The slice goes from p1 back to p0, opposite to the ring's direction, so that it faces
        // up.
        Tri({x, y1, z}, {p1.x, y1, p1.z}, {p0.x, y1, p0.z}, c);
    }
    return *this;
}

// The normal is fixed to up, but the winding agrees with it only if x1 - x0 and z1 - z0 have the
// same sign, as from (0, 0) to (2, 3).
MeshBuilder& MeshBuilder::GroundQuad(float x0, float z0, float x1, float z1, float y, Color color) {
    Face({x0, y, z0}, {x0, y, z1}, {x1, y, z1}, {x1, y, z0}, {0, 1, 0}, color);
    return *this;
}

// Calls Done itself, so the returned mesh already has its bounds.
std::shared_ptr<Mesh> MeshBuilder::MakeBox(Vec3 center, Vec3 size, Color color) {
    auto m = std::make_shared<Mesh>();
    MeshBuilder(*m).Box(center, size, color).Done();
    return m;
}

}  // namespace engine
