#pragma once
// Small helpers for meshes made in code: flat-shaded boxes and quads with a vertex colour.
#include <memory>

#include "engine/render/Mesh.h"

namespace engine {

class MeshBuilder {
  public:
    explicit MeshBuilder(Mesh& mesh) : m_Mesh(mesh) {}

    // An axis-aligned box (24 vertices, 12 triangles) about centre.
    MeshBuilder& Box(Vec3 center, Vec3 size, Color color);
    // A quad on the ground plane (y fixed), facing up.
    MeshBuilder& GroundQuad(float x0, float z0, float x1, float z1, float y, Color color);
    // Finishes editing (bounds and version).
    void Done() { m_Mesh.MarkChanged(); }

    static std::shared_ptr<Mesh> MakeBox(Vec3 center, Vec3 size, Color color);

  private:
    void Face(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n, Color color);
    Mesh& m_Mesh;
};

}  // namespace engine
