/*
 * Paints figures of the map cells onto a tilemap that is found or created on first use. The three
 * setup methods read the cells from CMapObjectManager, write tiles picked through At and then show
 * the overlay; they do nothing while there is no map manager. Start hides the overlay, and Clear
 * empties and hides it.
 */
#include "world/map/CDebugTileMap.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/render/Tilemap.h"
#include "railway/stations/CStaition.h"
#include "world/map/CMapObjectManager.h"

void CDebugTileMap::Awake() {
    SetupSingleton();
    TakeTilemap();
}

void CDebugTileMap::Start() {
    Show(false);
}

// The overlay lives on a child so that hiding it leaves this manager running. Tile (i, -j)
// of a map at (0, 0, -1) covers cell (i, j).
engine::Tilemap* CDebugTileMap::TakeTilemap() {
    // A lost tilemap is searched for or created anew on the next call.
    if (m_Tilemap.Get() == nullptr) {
        engine::Tilemap* map = GetObject().GetComponentInChildren<engine::Tilemap>(true);
        if (map == nullptr)
            map = engine::Object::Create("DebugTilemap", &GetObject())->AddComponent<engine::Tilemap>();
        map->GetObject().GetTransform().SetPosition({0, 0, -1});
        m_Tilemap = engine::Ref<engine::Tilemap>(map);
    }
    return m_Tilemap.Get();
}

void CDebugTileMap::Show(const bool bShow) {
    if (engine::Tilemap* map = TakeTilemap()) map->GetObject().SetActive(bShow);
}

std::shared_ptr<engine::Tile> CDebugTileMap::At(const std::vector<std::shared_ptr<engine::Tile>>& tiles,
                                                const int i) {
    // Bounds are tested here so that callers can pass raw values, such as an object type without a
    // tile.
    if (i < 0 || static_cast<std::size_t>(i) >= tiles.size()) return nullptr;
    return tiles[static_cast<std::size_t>(i)];
}

void CDebugTileMap::Clear() {
    if (engine::Tilemap* map = TakeTilemap()) map->ClearAllTiles();
    Show(false);
}

void CDebugTileMap::SetupRailLandRef() {
    engine::Tilemap* map = TakeTilemap();
    const CMapObjectManager* objects = CMapObjectManager::Instance();
    if (map == nullptr || objects == nullptr) return;
    for (int j = 0; j < objects->GridHeight(); ++j)
        for (int i = 0; i < objects->GridWidth(); ++i) {
            const int c = objects->GetMapObjectRailLandRef(i, j);
            // Counts 0 to 9 show as themselves, so 4 gives 4; 12 or -1 gives 0, and a count at or
            // above the tunnel mark gives 9.
            const int digit = c >= CMapObjectManager::TUNNEL_LAND_REF ? 9 : (c >= 0 && c <= 9 ? c : 0);
            map->SetTile(i, -j, At(m_TileNums, digit));
        }
    Show(true);
}

void CDebugTileMap::SetupObject() {
    engine::Tilemap* map = TakeTilemap();
    const CMapObjectManager* objects = CMapObjectManager::Instance();
    if (map == nullptr || objects == nullptr) return;
    for (int j = 0; j < objects->GridHeight(); ++j)
        for (int i = 0; i < objects->GridWidth(); ++i)
            map->SetTile(i, -j, At(m_TileObjs, static_cast<int>(objects->GetMapObjectType(i, j))));
    Show(true);
}

void CDebugTileMap::SetupStaitionMapObjectIdx() {
    engine::Tilemap* map = TakeTilemap();
    CMapObjectManager* objects = CMapObjectManager::Instance();
    if (map == nullptr || objects == nullptr) return;
    const int w = objects->GridWidth();
    for (int j = 0; j < objects->GridHeight(); ++j)
        for (int i = 0; i < w; ++i) {
            const CMapObjectManager::CMapObject* cell = objects->GetMapObject(i, j);
            // Cells without a station are skipped and keep the tile they had.
            if (cell == nullptr || cell->m_StaitionMapObjectIdx == -1) continue;
            const std::int32_t idx = cell->m_StaitionMapObjectIdx;
            // The index is x + y * w: with w 20, 45 stands for cell (5, 2).
            const CStaition* found = objects->FindStaitionFromStaitionPos(idx % w, idx / w);
            if (found == nullptr) continue;
            // Station 0 shows as 1, and numbers from 8 up share the 9.
            map->SetTile(i, -j,
                         found->isFixStaition() ? At(m_TileObjs, 7)
                                                : At(m_TileNums, std::clamp(found->m_No + 1, 1, 9)));
        }
    Show(true);
}
