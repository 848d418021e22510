#pragma once
// A mesh made at run time on its own object: fill the arrays after Alloc, then SetMeshData.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Mesh.h"

namespace engine {
class Material;
class MeshFilter;
class MeshRenderer;
class Texture;
}  // namespace engine

class CMesh : public engine::Component {
  public:
    // Replaces the mesh with an empty one of primNum lines or triangles and the index list
    // for them. A count that cannot fit 16-bit indices allocates nothing.
    void Alloc(engine::Mesh::Topology topology, std::int32_t primNum, std::shared_ptr<engine::Material> mat);
    // Copies the arrays into the mesh and hands the renderer the material.
    void SetMeshData();
    // Drops the current mesh at once.
    void Dispose();
    void SetTexture(std::shared_ptr<engine::Texture> tex);
    void SetRenderQueue(std::int32_t queue);
    // Makes every vertex transparent from the next SetMeshData on.
    void Clear();

    const std::shared_ptr<engine::Mesh>& GetMesh() const { return m_Mesh; }
    engine::MeshRenderer* MeshRender() const { return m_MeshRender.Get(); }
    engine::MeshFilter* MeshFilter() const { return m_MeshFilter.Get(); }

    std::vector<std::int32_t> m_Triangles;
    std::vector<engine::Vec3> m_Vertices;
    std::vector<engine::Vec2> m_UV;
    std::vector<engine::Color> m_Colors;
    std::int32_t m_VtxNum = 0;
    engine::Mesh::Topology m_Topology = engine::Mesh::Topology::Triangles;

  protected:
    void Awake() override;
    void OnDestroy() override { Dispose(); }

  private:
    void TakeParts();

    engine::Ref<engine::MeshRenderer> m_MeshRender;
    engine::Ref<engine::MeshFilter> m_MeshFilter;
    std::shared_ptr<engine::Mesh> m_Mesh;
    std::shared_ptr<engine::Material> m_Material;
};
