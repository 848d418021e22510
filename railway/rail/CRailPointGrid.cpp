/*
 * Paints marks over the map in two tilemap layers, which are looked up or created under this
 * object. Awake supplies the tiles and layers, and Start then empties both, so SetupRailPoint has
 * to run after Start for its marks to stay. The plan marks have no list of their own: the tiles
 * are the record that IsRailRefPoint reads back, and clearing the layer forgets them. Painting
 * methods do nothing while their layer is null.
 */
#include "railway/rail/CRailPointGrid.h"

#include "engine/core/Object.h"
#include "engine/render/Tilemap.h"
#include "world/map/CMapObjectManager.h"
#include "world/terrain/CTerrainObject.h"

void CRailPointGrid::Awake() {
    SetupSingleton();
    // The tiles must exist before any marking, because setting a null tile is how a mark is
    // erased.
    if (!m_TileBase) m_TileBase = std::make_shared<engine::Tile>();
    if (!m_TileRail) m_TileRail = std::make_shared<engine::Tile>();
    // A hair above the ground so the marks never fight with it; the plan layer on top.
    TakeLayer(m_TilemapEnv, "RailPointEnv", 0.012f);
    TakeLayer(m_Tilemap, "RailPointPlan", 0.02f);
}

void CRailPointGrid::Start() {
    Clear();
}

engine::Tilemap* CRailPointGrid::TakeLayer(engine::Ref<engine::Tilemap>& layer, const char* name,
                                           const float height) {
    // A layer that is already set keeps its position; otherwise a child of that name is reused
    // before a new one is created.
    if (layer.Get() == nullptr) {
        engine::Object* object = GetObject().Find(name);
        if (object == nullptr) object = engine::Object::Create(name, &GetObject());
        engine::Tilemap* map = object->GetComponent<engine::Tilemap>();
        if (map == nullptr) map = object->AddComponent<engine::Tilemap>();
        object->GetTransform().SetPosition({0.0f, height, -1.0f});
        layer = map;
    }
    return layer.Get();
}

void CRailPointGrid::Clear() {
    if (engine::Tilemap* map = m_Tilemap.Get()) map->ClearAllTiles();
    if (engine::Tilemap* map = m_TilemapEnv.Get()) map->ClearAllTiles();
    SetActiveRailPoint(false);
}

void CRailPointGrid::SetActiveRailPoint(const bool active) {
    engine::Tilemap* map = m_Tilemap.Get();
    if (map == nullptr) return;
    // Showing the layer again while it is visible also drops its marks. Hiding keeps the tiles, so
    // IsRailRefPoint still finds them.
    if (active) map->ClearAllTiles();
    map->GetObject().SetActive(active);
}

// A mark is not a counter: marking a point twice still takes one unmark to clear.
void CRailPointGrid::SetVStepRailRefPoint(const std::int32_t x, const std::int32_t y, const bool bSet) {
    engine::Tilemap* map = m_Tilemap.Get();
    if (map == nullptr) return;
    if (bSet) {
        map->SetTile(x, -y, m_TileBase);
        map->SetColor(x, -y, RAILREFCOLOR);
    } else {
        map->SetTile(x, -y, nullptr);
    }
}

bool CRailPointGrid::IsRailRefPoint(const std::int32_t x, const std::int32_t y) const {
    const engine::Tilemap* map = m_Tilemap.Get();
    return map != nullptr && map->HasTile(x, -y);
}

void CRailPointGrid::SetupRailPoint() {
    engine::Tilemap* env = m_TilemapEnv.Get();
    const CMapObjectManager* objects = CMapObjectManager::Instance();
    if (env == nullptr || objects == nullptr) return;
    // Nothing is cleared first, so tiles from an earlier run stay unless painted over.
    for (std::int32_t x = 0; x < objects->GridWidth(); ++x) {
        for (std::int32_t y = 0; y < objects->GridHeight(); ++y) {
            if (objects->GetMapObjectType(x, y) != CMapObjectManagerDefs::eOBJTYPE::ENV) continue;
            env->SetTile(x, -y, m_TileBase);
            env->SetColor(x, -y, FIELDCOLOR);
        }
    }
    // Painted second, so a site end lying on an environment cell shows the rail tile and colour.
    for (const CTerrainObject* terrain : objects->TerrainList()) {
        if (terrain == nullptr || terrain->HiddenLandmarkType() != CTerrainObject::eHIDDENLANDMARKTYPE::NONE)
            continue;
        for (std::size_t i = 0; i < terrain->m_SpPointList.size(); ++i) {
            for (const std::int32_t end : {0, 1}) {
                const CTerrainObject::sGrid p = terrain->GetSpPoint(i, end);
                env->SetTile(p.x, -p.y, m_TileRail);
                env->SetColor(p.x, -p.y, RAILCOLOR);
            }
        }
    }
}
