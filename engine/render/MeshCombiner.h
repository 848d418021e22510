#pragma once
// Merges many placed meshes into as few meshes as 16-bit indices allow: a source that would
// bring the current output to 65535 vertices or more starts the next output.
#include <memory>
#include <vector>

#include "engine/render/Mesh.h"

namespace engine {

class MeshCombiner {
  public:
    static constexpr std::size_t kVertexLimit = 65535;

    // False (and nothing added) for a source that alone is past the limit.
    bool Add(std::shared_ptr<const Mesh> mesh, const Mat4& transform);
    // The merged meshes so far (the open batch included); the combiner starts empty again.
    std::vector<std::shared_ptr<Mesh>> Finish();

  private:
    void Flush();

    std::vector<Mesh::CombineInstance> m_Batch;
    std::size_t m_Count = 0;
    std::vector<std::shared_ptr<Mesh>> m_Out;
};

}  // namespace engine
