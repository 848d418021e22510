#pragma once
// A grid of sprite tiles on its object's ground plane: cell (x, y) covers local
// x in [x, x + 1] and z in [y, y + 1]. Each cell has a tile and a colour.
#include <map>
#include <memory>
#include <utility>

#include "engine/render/Renderable.h"
#include "engine/render/Sprite.h"

namespace engine {

struct Tile {
    std::shared_ptr<Sprite> sprite;
    Color color{1, 1, 1, 1};
};

class Tilemap : public Renderable {
  public:
    Tilemap();

    // A null tile removes the cell.
    void SetTile(int x, int y, std::shared_ptr<Tile> tile);
    std::shared_ptr<Tile> GetTile(int x, int y) const;
    bool HasTile(int x, int y) const;
    // The cell's colour multiplies its tile's; it resets to white when the tile changes.
    void SetColor(int x, int y, Color c);
    Color GetColor(int x, int y) const;
    void ClearAllTiles();
    std::size_t TileCount() const { return m_Cells.size(); }

    Bounds WorldBounds() const override;
    void CollectDraws(const Camera& camera, std::vector<DrawItem>& out) override;

    static const std::shared_ptr<Material>& DefaultMaterial();

  private:
    struct Cell {
        std::shared_ptr<Tile> tile;
        Color color{1, 1, 1, 1};
    };
    struct Batch {
        const Texture* texture;
        Mesh mesh;
    };
    void Rebuild();

    std::map<std::pair<int, int>, Cell> m_Cells;
    std::vector<std::unique_ptr<Batch>> m_Batches;
    bool m_Dirty = true;
    Bounds m_LocalBounds;
};

}  // namespace engine
