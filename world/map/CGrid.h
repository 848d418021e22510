#pragma once
// The grid of cell borders drawn over the map while the Velmo route is planned.
#include <cstdint>
#include <memory>

#include "engine/core/Ref.h"
#include "foundation/lib/Singleton.h"

namespace engine {
class Material;
}  // namespace engine
class CMesh;

class CGrid : public lib::Singleton<CGrid> {
  public:
    static constexpr float GRID_LINE_SIZE = 0.001f;

    // Builds the lines for a map of w x h cells, replacing any earlier ones.
    void Setup(std::int32_t w, std::int32_t h);
    // Shows or hides the overlay.
    void SetEnable(bool bEnable);

    CMesh* Mesh() const { return m_Mesh.Get(); }

    // The line material; the scene may set its own before the first Setup.
    std::shared_ptr<engine::Material> m_Material;

  protected:
    void Awake() override;
    void Start() override;

  private:
    CMesh* TakeMesh();

    engine::Ref<CMesh> m_Mesh;
    bool m_bEnableSet = false;  // shown or hidden by a caller before the first frame
};
