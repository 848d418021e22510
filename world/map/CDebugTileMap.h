#pragma once
// Developer aid: a tile overlay showing a figure of every map cell (rail-land counts, object
// types or owning stations). Nothing in the game calls it.
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "foundation/lib/Singleton.h"

namespace engine {
class Tilemap;
struct Tile;
}  // namespace engine

class CDebugTileMap : public lib::Singleton<CDebugTileMap> {
  public:
    // Removes every tile and hides the overlay.
    void Clear();
    // Digit of each cell's rail-land count: 9 for tunnel land, 0 for 10 to 99.
    void SetupRailLandRef();
    // Tile of each cell's object type.
    void SetupObject();
    // Mark of each cell's owning station: the fixed-station tile or the station number + 1.
    void SetupStaitionMapObjectIdx();

    engine::Tilemap* Tilemap() const { return m_Tilemap.Get(); }

    // Set by the scene; an index without a tile leaves its cells empty.
    std::vector<std::shared_ptr<engine::Tile>> m_TileNums;  // digits 0 to 9
    std::vector<std::shared_ptr<engine::Tile>> m_TileObjs;  // by object type; 7 a fixed station

  protected:
    void Awake() override;
    void Start() override;

  private:
    engine::Tilemap* TakeTilemap();
    void Show(bool bShow);
    static std::shared_ptr<engine::Tile> At(const std::vector<std::shared_ptr<engine::Tile>>& tiles, int i);

    engine::Ref<engine::Tilemap> m_Tilemap;
};
