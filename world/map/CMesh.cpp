/*
 * Builds a mesh from plain arrays that the caller fills. Alloc makes a fresh mesh, sizes the
 * arrays and writes the index list; the caller then sets positions, UVs and colours, and
 * SetMeshData copies them into the mesh that the filter already holds. Edits to the arrays stay
 * out of the mesh until that copy. Dispose takes the mesh away again, after which Alloc must come
 * first.
 */
#include "world/map/CMesh.h"

#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

void CMesh::Awake() {
    TakeParts();
}

// The filter and renderer are the object's own; an object built without them gets them here.
void CMesh::TakeParts() {
    // Runs from Awake and again from Alloc, so an Alloc that comes before Awake still has its
    // parts. A part already held is kept.
    if (m_MeshFilter.Get() == nullptr) {
        engine::MeshFilter* filter = GetObject().GetComponent<engine::MeshFilter>();
        if (filter == nullptr) filter = GetObject().AddComponent<engine::MeshFilter>();
        m_MeshFilter = engine::Ref<engine::MeshFilter>(filter);
    }
    if (m_MeshRender.Get() == nullptr) {
        engine::MeshRenderer* render = GetObject().GetComponent<engine::MeshRenderer>();
        if (render == nullptr) render = GetObject().AddComponent<engine::MeshRenderer>();
        m_MeshRender = engine::Ref<engine::MeshRenderer>(render);
    }
}

void CMesh::Alloc(const engine::Mesh::Topology topology, std::int32_t primNum,
                  std::shared_ptr<engine::Material> mat) {
    Dispose();
    TakeParts();
    m_Mesh = std::make_shared<engine::Mesh>();
    m_Material = std::move(mat);
    m_Topology = topology;
    m_Triangles.clear();
    // Two vertices per line, or per triangle of a quad; the indices must stay 16-bit.
    if (primNum < 0 || static_cast<std::size_t>(primNum) * 2 > engine::Mesh::kMaxVertices) primNum = 0;
    // A refused count is 0 by now, so the arrays and the index list come out empty, and the
    // doubling cannot overflow.
    m_VtxNum = primNum * 2;
    if (topology == engine::Mesh::Topology::Lines) {
        m_Triangles.reserve(static_cast<std::size_t>(m_VtxNum));
        for (std::int32_t i = 0; i < m_VtxNum; ++i)
            m_Triangles.push_back(i);
    } else {
        m_Triangles.reserve(static_cast<std::size_t>(primNum) * 3);
        for (std::int32_t t = 0; t < primNum; ++t) {
            // Triangles come in pairs that share four vertices: t of 2 and 3 both give a = 4,
            // hence 4, 5, 6 and 5, 6, 7. primNum must be even for the last pair to have its four
            // vertices.
            const std::int32_t a = (t / 2) * 4;
            if (t % 2 == 0) {
                m_Triangles.insert(m_Triangles.end(), {a, a + 1, a + 2});
            } else {
                // Corners 1 and 2 form the shared diagonal, so a quad's vertices must be filled in
                // zigzag order, not round its edge.
                m_Triangles.insert(m_Triangles.end(), {a + 1, a + 2, a + 3});
            }
        }
    }
    m_Vertices.assign(static_cast<std::size_t>(m_VtxNum), engine::Vec3{});
    m_UV.assign(static_cast<std::size_t>(m_VtxNum), engine::Vec2{});
    // Colours start with alpha 0, so the caller has to set them as well as the positions.
    m_Colors.assign(static_cast<std::size_t>(m_VtxNum), engine::Color{0, 0, 0, 0});
    // The filter gets the mesh while it is still empty; SetMeshData later fills this same object,
    // so it need not be set again.
    if (engine::MeshFilter* filter = m_MeshFilter.Get()) filter->SetSharedMesh(m_Mesh);
}

void CMesh::SetMeshData() {
    if (!m_Mesh) return;
    m_Mesh->positions = m_Vertices;
    m_Mesh->uvs = m_UV;
    m_Mesh->colors = m_Colors;
    m_Mesh->topology = m_Topology;
    m_Mesh->indices.clear();
    m_Mesh->indices.reserve(m_Triangles.size());
    for (const std::int32_t i : m_Triangles)
        m_Mesh->indices.push_back(static_cast<std::uint16_t>(i));
    // The arrays may have been resized by hand since Alloc; a vertex count that does not match
    // would have the renderer read past them.
    const std::size_t n = m_Mesh->positions.size();
    if (m_Mesh->uvs.size() != n) m_Mesh->uvs.clear();
    if (m_Mesh->colors.size() != n) m_Mesh->colors.clear();
    std::erase_if(m_Mesh->indices, [n](std::uint16_t i) { return i >= n; });
    // The material is handed over here and not in Alloc, so the renderer keeps its former one
    // until the first SetMeshData.
    if (engine::MeshRenderer* render = m_MeshRender.Get()) render->SetSharedMaterial(m_Material);
    m_Mesh->MarkChanged();
}

void CMesh::Dispose() {
    // The arrays and the material stay; without a mesh SetMeshData returns at once.
    if (engine::MeshFilter* filter = m_MeshFilter.Get()) filter->SetSharedMesh(nullptr);
    m_Mesh.reset();
}

void CMesh::SetTexture(std::shared_ptr<engine::Texture> tex) {
    // The material is shared, so the change reaches its other users too. Before an Alloc with a
    // material this does nothing.
    if (m_Material) m_Material->SetMainTexture(std::move(tex));
}

void CMesh::SetRenderQueue(const std::int32_t queue) {
    if (m_Material) m_Material->SetRenderQueue(queue);
}

void CMesh::Clear() {
    for (engine::Color& c : m_Colors)
        c.a = 0;
}
