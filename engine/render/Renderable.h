#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Camera;
class MeshBoundsCorrector;
class Renderable;

// One mesh drawn with one material; what the back ends consume.
struct DrawItem {
    const Mesh* mesh = nullptr;
    Mat4 model;
    const Material* material = nullptr;
    const Renderable* source = nullptr;
    const Texture* mainTexture = nullptr;  // replaces the material's "_MainTex" when set
};

// Base of everything drawn in the world (mesh, line, sprite, tilemap and particle renderers):
// materials, sorting, bounds and the hook that turns it into draw items for a camera.
class Renderable : public Component {
  public:
    Renderable();
    ~Renderable() override;
    Renderable(const Renderable&) = delete;
    Renderable& operator=(const Renderable&) = delete;

    // The material shared with others (what combining compares by identity).
    const std::shared_ptr<Material>& SharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> m);
    const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return m_Materials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> m);
    // This renderer's own copy of its first material, made on first use.
    const std::shared_ptr<Material>& GetMaterial();

    int SortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order) { m_SortingOrder = order; }
    const std::string& SortingLayerName() const { return m_SortingLayer; }
    void SetSortingLayerName(std::string name) { m_SortingLayer = std::move(name); }
    bool CastShadows() const { return m_CastShadows; }
    void SetCastShadows(bool on) { m_CastShadows = on; }

    // World box before bending; empty renderers give a zero box and draw nothing.
    virtual Bounds WorldBounds() const = 0;
    // Appends what this renderer draws for the camera (after culling passed).
    virtual void CollectDraws(const Camera& camera, std::vector<DrawItem>& out) = 0;
    // World box used for culling: bent, and grown by a bounds corrector on the object.
    Bounds CullingBounds() const;

    std::uint64_t Sequence() const { return m_Sequence; }
    static const std::vector<Renderable*>& All();

  private:
    std::vector<std::shared_ptr<Material>> m_Materials;
    bool m_OwnInstance = false;
    int m_SortingOrder = 0;
    std::string m_SortingLayer = "Default";
    bool m_CastShadows = true;
    std::uint64_t m_Sequence;
    std::size_t m_Slot = static_cast<std::size_t>(-1);
    // The object's bounds corrector, looked up again only when its components change.
    mutable const MeshBoundsCorrector* m_Corrector = nullptr;
    mutable unsigned m_CorrectorVersion = ~0u;
};

}  // namespace engine
