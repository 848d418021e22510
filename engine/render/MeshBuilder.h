#pragma once
// Small helpers for meshes made in code: flat-shaded low-poly shapes with a vertex colour,
// each face with its own normal so the light reads the shapes. Faces wind counter-clockwise
// seen from outside.
#include <memory>

#include "engine/render/Mesh.h"

namespace engine {

class MeshBuilder {
  public:
    explicit MeshBuilder(Mesh& mesh) : m_Mesh(mesh) {}

    // An axis-aligned box (24 vertices, 12 triangles) about centre.
    MeshBuilder& Box(Vec3 center, Vec3 size, Color color);
    // A box of size about centre, turned by yawDeg about the up axis.
    MeshBuilder& TurnedBox(Vec3 center, Vec3 size, float yawDeg, Color color);
    // A box standing on y0 (centre x, z), sized sx, sy, sz, without a bottom; its sides a
    // shade darker than its top, so it reads from above.
    MeshBuilder& StandingBox(float x, float y0, float z, float sx, float sy, float sz, Color color);
    // A gable roof on a sx x sz rectangle at height y0, ridge along x, h high.
    MeshBuilder& Gable(float x, float y0, float z, float sx, float sz, float h, Color color);
    // A four-sided pyramid on a sx x sz rectangle.
    MeshBuilder& Pyramid(float x, float y0, float z, float sx, float sz, float h, Color color);
    // An n-sided cone and an n-sided cylinder (with its top) standing on y0.
    MeshBuilder& Cone(float x, float y0, float z, float r, float h, Color color, int n = 8);
    MeshBuilder& Cylinder(float x, float y0, float z, float r, float h, Color color, int n = 8);
    // A quad on the ground plane (y fixed), facing up.
    MeshBuilder& GroundQuad(float x0, float z0, float x1, float z1, float y, Color color);
    // One flat triangle or quad, its normal taken from the winding.
    MeshBuilder& Tri(Vec3 a, Vec3 b, Vec3 c, Color color);
    MeshBuilder& Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color color);
    // Finishes editing (bounds and version).
    void Done() { m_Mesh.MarkChanged(); }

    static std::shared_ptr<Mesh> MakeBox(Vec3 center, Vec3 size, Color color);

  private:
    void Face(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n, Color color);
    Mesh& m_Mesh;
};

}  // namespace engine
