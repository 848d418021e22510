/*
 * Maintains the derived data of a run-time mesh (bounds, normals, version) and merges placed
 * meshes into one. The arrays are public, so an edit goes unnoticed until MarkChanged refreshes
 * the box and raises the version. Clear and CombineMeshes end in that call themselves.
 */
#include "engine/render/Mesh.h"

#include <cmath>

namespace engine {

namespace {
std::uint64_t NextMeshId() {
    static std::uint64_t s_Next = 1;
    return s_Next++;
}
}  // namespace

Mesh::Mesh() : m_Id(NextMeshId()) {}

void Mesh::MarkChanged() {
    RecalculateBounds();
    ++m_Version;
}

void Mesh::RecalculateBounds() {
    if (positions.empty()) {
        m_Bounds = {};
        return;
    }
    Vec3 mn = positions[0], mx = positions[0];
    for (const Vec3& p : positions) {
        mn = {std::min(mn.x, p.x), std::min(mn.y, p.y), std::min(mn.z, p.z)};
        mx = {std::max(mx.x, p.x), std::max(mx.y, p.y), std::max(mx.z, p.z)};
    }
    m_Bounds = Bounds::FromMinMax(mn, mx);
}

// Sums the raw cross products of the triangles around a vertex, then normalizes. A cross product
// is twice as long as its triangle's area, so a triangle of area 2 pulls four times as hard as one
// of area 0.5. Bounds are left alone, as positions do not change.
void Mesh::RecalculateNormals() {
    normals.assign(positions.size(), Vec3{0, 0, 0});
    if (topology == Topology::Triangles) {
        // Written as i + 2 < size so that an empty list cannot underflow and a trailing partial
        // triangle is ignored: 7 indices give triangles at 0 and 3.
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            const std::uint16_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
            if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
            const Vec3 e1 = positions[b] - positions[a];
            const Vec3 e2 = positions[c] - positions[a];
            const Vec3 n = Cross(e1, e2);
            for (const std::uint16_t k : {a, b, c})
                normals[k] = normals[k] + n;
        }
    }
    // Vertices without a usable triangle, and those of a line mesh, get the up vector instead of a
    // division by zero.
    for (Vec3& n : normals)
        n = Length(n) > 1e-12f ? Normalize(n) : Vec3{0, 1, 0};
    ++m_Version;
}

void Mesh::Clear() {
    positions.clear();
    normals.clear();
    uvs.clear();
    colors.clear();
    indices.clear();
    MarkChanged();
}

bool Mesh::CombineMeshes(std::span<const CombineInstance> sources) {
    std::size_t total = 0;
    for (const CombineInstance& s : sources)
        if (s.mesh) total += s.mesh->VertexCount();
    // Runs after the count but before the copy, so a source must not be this mesh itself. It also
    // leaves the mesh empty when the total does not fit.
    Clear();
    if (total > kMaxVertices) return false;
    topology = Topology::Triangles;
    positions.reserve(total);
    normals.reserve(total);
    uvs.reserve(total);
    colors.reserve(total);
    for (const CombineInstance& s : sources) {
        if (!s.mesh) continue;
        const Mesh& m = *s.mesh;
        // Fits in 16 bits because the total was checked above; the highest index written is 65534.
        const auto base = static_cast<std::uint16_t>(positions.size());
        for (std::size_t i = 0; i < m.positions.size(); ++i) {
            positions.push_back(s.transform.MultiplyPoint(m.positions[i]));
            // Missing normals, uvs and colours are filled with defaults, so the arrays keep one
            // entry per position.
            const Vec3 n = i < m.normals.size() ? s.transform.MultiplyVector(m.normals[i]) : Vec3{0, 1, 0};
            normals.push_back(Length(n) > 1e-12f ? Normalize(n) : Vec3{0, 1, 0});
            uvs.push_back(i < m.uvs.size() ? m.uvs[i] : Vec2{0, 0});
            colors.push_back(i < m.colors.size() ? m.colors[i] : Color{1, 1, 1, 1});
        }
        // A triangle with an index out of its mesh is dropped whole, so the rest stay aligned.
        for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
            const std::uint16_t a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
            if (a >= m.positions.size() || b >= m.positions.size() || c >= m.positions.size()) continue;
            for (const std::uint16_t k : {a, b, c})
                indices.push_back(static_cast<std::uint16_t>(base + k));
        }
    }
    MarkChanged();
    return true;
}

}  // namespace engine
