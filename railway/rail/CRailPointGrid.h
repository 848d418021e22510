#pragma once
// The rail-point overlay: a plan layer marking the points whose rail-land count the
// plan has changed, and a static layer of the environment cells and the ends of the
// bridge and tunnel sites. Grid point (x, y) is tile cell (x, -y) of maps at (0, 0, -1).
#include <cstdint>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "foundation/lib/Singleton.h"

namespace engine {
class Tilemap;
struct Tile;
}  // namespace engine

class CRailPointGrid : public lib::Singleton<CRailPointGrid> {
  public:
    static constexpr engine::Color RAILREFCOLOR{0.2f, 0.2f, 1.0f, 0.5f};
    static constexpr engine::Color RAILCOLOR{1.0f, 1.0f, 0.0f, 1.0f};
    static constexpr engine::Color FIELDCOLOR{0.2f, 0.2f, 1.0f, 0.5f};

    // Shows or hides the plan layer; showing starts it empty.
    void SetActiveRailPoint(bool active);
    // Marks (bSet) or unmarks a point in the plan layer.
    void SetVStepRailRefPoint(std::int32_t x, std::int32_t y, bool bSet);
    // Paints the static layer from the map: environment cells, then the ends of the sites.
    void SetupRailPoint();
    // Removes every tile of both layers and hides the plan layer.
    void Clear();

    // The plan layer marks the point.
    bool IsRailRefPoint(std::int32_t x, std::int32_t y) const;
    engine::Tilemap* Tilemap() const { return m_Tilemap.Get(); }
    engine::Tilemap* TilemapEnv() const { return m_TilemapEnv.Get(); }

    // Set by the scene; a plain white tile when left empty.
    std::shared_ptr<engine::Tile> m_TileBase;
    std::shared_ptr<engine::Tile> m_TileRail;

  protected:
    void Awake() override;
    void Start() override;

  private:
    engine::Tilemap* TakeLayer(engine::Ref<engine::Tilemap>& layer, const char* name, float height);

    engine::Ref<engine::Tilemap> m_Tilemap;
    engine::Ref<engine::Tilemap> m_TilemapEnv;
};
