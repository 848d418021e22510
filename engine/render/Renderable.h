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
    void SetSortingLayerName(std::string name) {
        m_SortingLayer = std::move(name);
        m_LayerOrderVersion = 0;
    }
    // The sorting layer's place in the project's list, looked up again only when either changes.
    int SortingLayerOrder() const;
    bool CastShadows() const { return m_CastShadows; }
    void SetCastShadows(bool on) { m_CastShadows = on; }

    // World box before bending; empty renderers give a zero box and draw nothing.
    virtual Bounds WorldBounds() const = 0;
    // Appends what this renderer draws for the camera (after culling passed).
    virtual void CollectDraws(const Camera& camera, std::vector<DrawItem>& out) = 0;
    // World box used for culling: bent, and grown by a bounds corrector on the object.
    Bounds CullingBounds() const;
    // Moves whenever CullingBounds gives a different box than the call before it.
    std::uint64_t CullingStamp() const { return m_Cull.stamp; }

    // The last frustum test of this renderer: which view it was made for (a number no other
    // view placement shares), against which culling box, and its answer.
    struct FrustumMemo {
        std::uint64_t view = 0;
        std::uint64_t stamp = 0;
        bool inside = false;
    };
    FrustumMemo& Frustum() const { return m_Frustum; }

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
    // The last culling box and what it was made from: most of the map stands still under a
    // bend that stands still.
    struct CullMemo {
        Bounds world;
        Bounds culled;
        std::uint64_t bend = 0;
        float scale = 1.0f;
        bool bends = false;
        std::uint64_t stamp = 0;
    };
    mutable CullMemo m_Cull;
    mutable FrustumMemo m_Frustum;
    mutable int m_LayerOrder = 0;
    mutable std::uint64_t m_LayerOrderVersion = 0;
};

}  // namespace engine
