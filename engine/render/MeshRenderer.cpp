#include "engine/render/MeshRenderer.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"

namespace engine {

MeshFilter* MeshRenderer::Filter() const {
    return const_cast<MeshRenderer*>(this)->GetObject().GetComponent<MeshFilter>();
}

Bounds MeshRenderer::WorldBounds() const {
    const MeshFilter* f = Filter();
    if (!f || !f->SharedMesh() || f->SharedMesh()->VertexCount() == 0) return {};
    const Mat4 m = const_cast<MeshRenderer*>(this)->GetTransform().LocalToWorld();
    return f->SharedMesh()->GetBounds().Transformed(m);
}

void MeshRenderer::CollectDraws(const Camera&, std::vector<DrawItem>& out) {
    const MeshFilter* f = Filter();
    if (!f || !f->SharedMesh() || f->SharedMesh()->indices.empty() || !SharedMaterial()) return;
    out.push_back({f->SharedMesh().get(), GetTransform().LocalToWorld(), SharedMaterial().get(), this});
}

}  // namespace engine
