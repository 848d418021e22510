#pragma once

#include "engine/core/Math.h"
#include "engine/render/Bounds.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace engine {

// Geometry built at run time: positions, normals, uvs, colours and 16-bit indices.
class Mesh {
  public:
    enum class Topology : std::int32_t { Triangles, Lines };

    // Most vertices a mesh may hold so that every index fits in 16 bits.
    static constexpr std::size_t kMaxVertices = 65535;

    Mesh();

    std::vector<Vec3> positions;
    std::vector<Vec3> normals;  // empty or one per position
    std::vector<Vec2> uvs;      // empty or one per position
    std::vector<Color> colors;  // empty (white) or one per position
    std::vector<std::uint16_t> indices;
    Topology topology = Topology::Triangles;

    std::size_t VertexCount() const { return positions.size(); }
    std::size_t TriangleCount() const { return topology == Topology::Triangles ? indices.size() / 3 : 0; }

    // Call after editing the arrays: recomputes the bounds and tells the GPU copy to refresh.
    void MarkChanged();
    void RecalculateBounds();
    void RecalculateNormals();
    void Clear();

    const Bounds& GetBounds() const { return m_Bounds; }
    std::uint64_t Id() const { return m_Id; }
    std::uint64_t Version() const { return m_Version; }

    // One source of a combine: a mesh placed by a matrix.
    struct CombineInstance {
        std::shared_ptr<const Mesh> mesh;
        Mat4 transform;
    };
    // Merges triangle meshes into one, in world space by their matrices. The caller keeps the
    // total under kMaxVertices; false (and an empty mesh) when it does not fit.
    bool CombineMeshes(std::span<const CombineInstance> sources);

  private:
    Bounds m_Bounds;
    std::uint64_t m_Id;
    std::uint64_t m_Version = 1;
};

}  // namespace engine
