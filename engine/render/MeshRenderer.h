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
};

}  // namespace engine
