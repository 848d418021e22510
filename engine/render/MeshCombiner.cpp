/*
 * Gathers placed meshes into a batch and merges it into an output mesh when the next source would
 * fill it up. Vertices are counted in Add but copied in Flush, so a source must not grow in
 * between.
 */
#include "engine/render/MeshCombiner.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

bool MeshCombiner::Add(std::shared_ptr<const Mesh> mesh, const Mat4& transform) {
    if (!mesh) return false;
    const std::size_t n = mesh->VertexCount();
    if (n > kVertexLimit) {
        Log::Error("a mesh of " + std::to_string(n) + " vertices cannot be combined with 16-bit indices");
        return false;
    }
    // With 40000 vertices held, a source of 25534 still joins, while one of 25535 reaches the
    // limit and starts a new batch.
    if (!m_Batch.empty() && m_Count + n >= kVertexLimit) Flush();
    m_Batch.push_back({std::move(mesh), transform});
    m_Count += n;
    return true;
}

void MeshCombiner::Flush() {
    if (m_Batch.empty()) return;
    auto out = std::make_shared<Mesh>();
    out->CombineMeshes(m_Batch);
    m_Out.push_back(std::move(out));
    m_Batch.clear();
    m_Count = 0;
}

std::vector<std::shared_ptr<Mesh>> MeshCombiner::Finish() {
    Flush();
    return std::exchange(m_Out, {});
}

}  // namespace engine
