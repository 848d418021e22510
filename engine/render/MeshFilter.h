#pragma once

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

#include <memory>

namespace engine {

// Holds the mesh that the mesh renderer on the same object draws.
class MeshFilter final : public Component {
  public:
    const std::shared_ptr<Mesh>& SharedMesh() const { return m_Mesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { m_Mesh = std::move(mesh); }

  private:
    std::shared_ptr<Mesh> m_Mesh;
};

}  // namespace engine
