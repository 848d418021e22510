#pragma once

#include "engine/render/Renderable.h"

namespace engine {

class MeshFilter;

// Draws its object's MeshFilter mesh with its first material, placed by the object's transform.
class MeshRenderer : public Renderable {
  public:
    Bounds WorldBounds() const override;
    void CollectDraws(const Camera& camera, std::vector<DrawItem>& out) override;

  private:
    MeshFilter* Filter() const;

    // The filter, found again only when the object's components change.
    mutable MeshFilter* m_Filter = nullptr;
    mutable unsigned m_FilterVersion = ~0u;
    // World bounds of the last placement and mesh box: most of the map never moves.
    mutable Bounds m_WorldBounds;
    mutable Bounds m_MeshBounds;
    mutable const Mesh* m_BoundsMesh = nullptr;
    mutable std::uint64_t m_BoundsVersion = ~0ull;
};

}  // namespace engine
