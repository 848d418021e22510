/*
 * Turns the mesh of a sibling MeshFilter into world bounds and a draw item. Both paths go through
 * the cached Filter lookup.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"

namespace engine {

// The initial version of ~0u makes the first call search; a null result is cached too, until the
// components change.
MeshFilter* MeshRenderer::Filter() const {
    const Object& o = GetObject();
    if (m_FilterVersion != o.ComponentsVersion()) {
        m_Filter = o.GetComponent<MeshFilter>();
        m_FilterVersion = o.ComponentsVersion();
    }
    return m_Filter;
}

Bounds MeshRenderer::WorldBounds() const {
    const MeshFilter* f = Filter();
    if (!f || !f->SharedMesh() || f->SharedMesh()->VertexCount() == 0) return {};
    const Mesh* mesh = f->SharedMesh().get();
    const Transform& t = GetTransform();
    const Bounds& local = mesh->GetBounds();
    // The local box is compared by value, so a mesh edited in place is noticed once its bounds are
    // recalculated, even though its pointer stays the same.
    const bool same = m_BoundsMesh == mesh && m_BoundsVersion == t.Version() &&
                      m_MeshBounds.center == local.center && m_MeshBounds.extents == local.extents;
    if (!same) {
        m_WorldBounds = local.Transformed(t.LocalToWorld());
        m_MeshBounds = local;
        m_BoundsMesh = mesh;
        m_BoundsVersion = t.Version();
    }
    return m_WorldBounds;
}

void MeshRenderer::CollectDraws(const Camera&, std::vector<DrawItem>& out) {
    const MeshFilter* f = Filter();
    if (!f || !f->SharedMesh() || f->SharedMesh()->indices.empty() || !SharedMaterial()) return;
    // The item holds raw pointers, so the mesh and material must outlive the draw list.
    out.push_back({f->SharedMesh().get(), GetTransform().LocalToWorld(), SharedMaterial().get(), this});
}

}  // namespace engine
