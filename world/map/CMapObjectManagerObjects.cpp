// The cells' visible objects: writing and emptying cells, buying out, the road layers,
// rising buildings, the night tint and season textures, and the staged creation of every
// object under the loading screen.
#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/Tilemap.h"
#include "foundation/lib/libdef.h"
#include "game/CGameManager.h"
#include "game/CMission.h"
#include "game/CSceneManager.h"
#include "game/CSystemData.h"
#include "screens/overlays/CNowLoading.h"
#include "world/map/CBlockCombine.h"
#include "world/map/CMapObjectManager.h"

using eOBJTYPE = CMapObjectManagerDefs::eOBJTYPE;
using eOBJIDX = CMapObjectManagerDefs::eOBJIDX;

namespace {

constexpr std::int32_t Row(eOBJIDX idx) {
    return static_cast<std::int32_t>(idx);
}

// Woods and the empty ground row take no roads around them.
bool TakesNoRoad(std::int32_t row) {
    return row == Row(eOBJIDX::ENV0) || row == Row(eOBJIDX::WOOD_S) || row == Row(eOBJIDX::WOOD_L);
}

// The test is one inclusive range, so the enum must keep HOUSE_0 to HOUSE_2 consecutive with no
// other kind of row between them.
bool IsHouseRow(std::int32_t row) {
    return row >= Row(eOBJIDX::HOUSE_0) && row <= Row(eOBJIDX::HOUSE_2);
}

// Gives the centre of a cell in world space, with cell rows running towards negative z: cell (3,
// 2) lies at x 3.5, z -2.5. UpdateAnimMapObject starts from the same point, so a change here moves
// standing and rising objects together.
engine::Vec3 CellPlace(std::int32_t x, std::int32_t y) {
    return {static_cast<float>(x) + 0.5f, CMapObjectManager::ROAD_YOFFSET, -static_cast<float>(y) - 0.5f};
}

// A tile of the content, else a plain one of that colour so the layer still works in tests.
std::shared_ptr<engine::Tile> LoadTile(const std::string& name, engine::Color fallback) {
    if (auto tile = engine::Resources::Load<engine::Tile>(name)) return tile;
    auto tile = std::make_shared<engine::Tile>();
    tile->sprite = engine::Sprite::Create(engine::Texture::White(), 1.0f, {0, 0});
    tile->color = fallback;
    return tile;
}

}  // namespace

// ---- the cell's object ----

void CMapObjectManager::CMapObject::SetupGameObject(std::int32_t p, bool bNotCombine) {
    CMapObjectManager* manager = CMapObjectManager::Instance();
    if (manager == nullptr) return;
    // The old object goes before anything else is checked, so an early return further down leaves
    // the cell with no object instead of the former one.
    DestroyGameObject();
    const std::vector<std::string>& names = m_Param.m_PrefabNameArray;
    if (!names.empty()) {
        // -1 asks for a random template of the row; other values are taken as stored, which is how
        // staged loading brings back the same building.
        if (p == -1) p = CSceneManager::RndRange(0, static_cast<std::int32_t>(names.size()));
        // A stored template number the row does not have shows nothing rather than reading past it.
        if (p < 0 || p >= static_cast<std::int32_t>(names.size())) return;
        const std::string* prefab = manager->GetObjectPrefab(names[static_cast<std::size_t>(p)]);
        CBlockCombine* combine = manager->ObjectBlockCombine();
        const std::int32_t block = manager->BlockIdxOf(m_X, m_Y);
        if (prefab == nullptr || combine == nullptr) return;
        CBlockCombineMesh* blockMesh = combine->GetBlockCombin(block);
        // The object hangs under the mesh of its block, or under the manager itself when the block
        // has none.
        engine::Object* parent = blockMesh != nullptr ? &blockMesh->GetObject() : &manager->GetObject();
        engine::Object* o =
            engine::Templates::Instantiate(*prefab, CellPlace(m_X, m_Y), engine::Quat::Identity(), parent);
        if (o == nullptr) return;
        engine::Transform& t = o->GetTransform();
        // The offsets are in ten-thousandths of a cell, so 2500 shifts the house by 0.25. The y
        // offset is added to world z.
        if (m_ObjIdx == Row(eOBJIDX::HOUSE_0))
            t.SetPosition(t.Position() + engine::Vec3{m_OffsetPosX / 10000.0f, 0, m_OffsetPosY / 10000.0f});
        // m_BaseRot counts quarter turns: 3 gives a yaw of 270 degrees. Rows that are not houses
        // keep the rotation they were created with.
        if (IsHouseRow(m_ObjIdx))
            t.SetRotation(engine::Quat::Euler(0, 90.0f * static_cast<float>(m_BaseRot), 0));
        // The number is kept because the save stores it in place of the object, and
        // SetupLoadObject passes it back in.
        m_PrefabNo = static_cast<std::int16_t>(p);
        m_GameObject = o;
        combine->AddCombainNode(block, o, bNotCombine);
    }
    manager->SetDrtyBuildingFlags(m_X, m_Y);
    // A rising building is queued and then sunk by its own height, which matches the start point
    // UpdateAnimMapObject works out, so there is no jump on the first step. If no object was made,
    // the queue entry is simply dropped at the next update.
    if (bNotCombine) {
        manager->AddAnimMapObjectList(m_X, m_Y, m_Param.m_Height);
        if (engine::Object* o = m_GameObject.Get()) {
            engine::Transform& t = o->GetTransform();
            t.SetPosition(t.Position() - engine::Vec3{0, m_Param.m_Height, 0});
        }
    }
}

// Returns true only when there was an object to remove; ClearData uses that to decide whether the
// block needs marking as changed.
bool CMapObjectManager::CMapObject::DestroyGameObject() {
    engine::Object* o = m_GameObject.Get();
    m_GameObject = nullptr;
    if (o == nullptr) return false;
    // The node is taken out of its block while the pointer is still good. The block is found from
    // m_X and m_Y, so these must be the same as when the object was added.
    if (CMapObjectManager* manager = CMapObjectManager::Instance())
        if (CBlockCombine* combine = manager->ObjectBlockCombine())
            combine->RemoveCombainNode(manager->BlockIdxOf(m_X, m_Y), o);
    engine::Object::Destroy(o);
    return true;
}

// ---- writing and emptying cells ----

CMapObjectManager::CMapObject* CMapObjectManager::SetData(std::int32_t x, std::int32_t y, std::int32_t objIdx,
                                                          bool bCreateObject, bool bSetRoad, bool bRandom,
                                                          bool bInit, bool bNotCombine) {
    const CObjectParam& table = ObjectParam();
    // A row number outside the table returns null and leaves the cell as it was.
    if (objIdx < 0 || objIdx >= static_cast<std::int32_t>(table.m_Param.size())) return nullptr;
    return SetData(x, y, table.m_Param[static_cast<std::size_t>(objIdx)], bCreateObject, bSetRoad, bRandom,
                   bInit, bNotCombine);
}

CMapObjectManager::CMapObject* CMapObjectManager::SetData(std::int32_t x, std::int32_t y,
                                                          const CObjectParamData& row, bool bCreateObject,
                                                          bool bSetRoad, bool /*bRandom*/, bool bInit,
                                                          bool bNotCombine) {
    CMapObject* cell = GetMapObject(x, y);
    if (cell == nullptr) return nullptr;
    // The row and its index are written before SetupGameObject runs, since it reads the templates,
    // the height and the house test from them.
    cell->m_Param = row;
    cell->m_ObjIdx = static_cast<std::int16_t>(row.m_Idx);
    cell->m_PassengerNum = 0;
    cell->m_bCreateObject = bCreateObject;
    // With bInit the cell is only flagged through m_bCreateObject, and SetupLoadObject builds the
    // object later, spread over several calls.
    if (bCreateObject && !bInit) cell->SetupGameObject(-1, bNotCombine);
    if (!TakesNoRoad(row.m_Idx) && bSetRoad) {
        static constexpr std::int32_t kAround[9][2] = {{0, 0},   {1, 0},  {-1, 0}, {0, 1}, {0, -1},
                                                       {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
        // The cell and its eight neighbours get road, so an object at x 0 also paints column -1;
        // the save keeps a one-cell border for this. The ENV check applies only outside the
        // initial setup.
        for (const auto& d : kAround)
            SetRoad(x + d[0], y + d[1], !bInit);
    }
    return cell;
}

void CMapObjectManager::ClearData(std::int32_t x, std::int32_t y) {
    if (m_ObjectArray.empty()) return;
    CMapObject* cell = GetMapObject(x, y);
    if (cell == nullptr) return;
    cell->m_Param = CObjectParamData{};
    cell->m_ObjIdx = static_cast<std::int16_t>(eOBJIDX::NONE);
    cell->m_PassengerNum = 0;
    cell->m_bCargoBase = false;
    cell->m_bCreateObject = false;
    // This and the writes above come before the road pass, because the 3 by 3 area examined for
    // each neighbour includes this cell.
    if (cell->DestroyGameObject()) SetDrtyBuildingFlags(x, y);
    ClearRoad(x, y);
    static constexpr std::int32_t kAround[8][2] = {{1, 0},   {-1, 0}, {0, 1},  {0, -1},
                                                   {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    // A neighbour keeps its road while some object still touches it. After clearing (5, 5), the
    // road at (6, 5) stays if an object stands at (7, 6). The cleared cell's own road goes without
    // that test.
    for (const auto& d : kAround)
        if (IsClearRoad(x + d[0], y + d[1])) ClearRoad(x + d[0], y + d[1]);
}

void CMapObjectManager::ObjectPurchase(std::int32_t x, std::int32_t y) {
    // The price is read first because ClearData wipes the cell it is asked about. With a price of
    // zero or less nothing is charged or counted, but the cell is still emptied.
    const std::int32_t price = GetMapObjectPurchaseMoney(x, y);
    if (price > 0) {
        if (CSceneManager* scene = CSceneManager::Instance())
            scene->AddDayCost(CSceneManager::eCOSTTYPE::PURCHASE, price);
        if (CMission* mission = CSceneManager::Mission())
            mission->AddStatistics(CMissionParam::eTYPE::PURCHASE_TOTAL, 1.0f);
        if (CSystemData* system = CGameManager::SystemData())
            system->AddPlayerScore(CSystemData::ePLAYERSCORE::CITYPURCHASE, 1);
    }
    ClearData(x, y);
}

// ---- roads ----

void CMapObjectManager::MakeRoadLayers() {
    engine::Object* road = engine::Object::Create("road", &GetObject());
    // Just above the base ground, so the roads are not lost in it.
    road->GetTransform().SetLocalPosition({0, 0.01f, 0});
    m_RoadParent = road;
    // The sorting orders 0, 1 and 2 put the house and object tiles over the plain road, which
    // PaintRoad lays under both.
    const auto layer = [road](const char* name, int order) {
        auto* tilemap = engine::Object::Create(name, road)->AddComponent<engine::Tilemap>();
        tilemap->SetSortingOrder(order);
        return tilemap;
    };
    m_RoadTilemap = layer("RoadTilemap", 0);
    m_RoadTilemap_House = layer("RoadTilemap_House", 1);
    m_RoadTilemap_Object = layer("RoadTilemap_Object", 2);
    m_TerrainTile = LoadTile("tiles/Road", {0.56f, 0.56f, 0.58f, 1});
    m_TerrainTile_House = LoadTile("tiles/RoadHouse", {0.72f, 0.7f, 0.62f, 1});
    m_TerrainTile_Object = LoadTile("tiles/RoadObject", {0.66f, 0.66f, 0.68f, 1});
}

bool CMapObjectManager::IsNotRoadMap(std::int32_t x, std::int32_t y, bool bEnvCheck) const {
    // The grid test comes first so that the type is asked only for cells on the map; border cells
    // go on to the rail and span checks.
    if (bEnvCheck && InGrid(x, y) && GetMapObjectType(x, y) == eOBJTYPE::ENV) return true;
    if (GetMapObjectRailLandRef(x, y) != 0) return true;
    // Bridge and tunnel ends take no roads.
    return FindSpPoint(x, y).m_Type != CTerrainObject::eSPPOINTTYPE::NONE;
}

// The checks are kept apart from PaintRoad so that loading can lay a saved road back on a cell
// that would be refused here.
void CMapObjectManager::SetRoad(std::int32_t x, std::int32_t y, bool bEnvCheck) {
    if (IsNotRoadMap(x, y, bEnvCheck)) return;
    PaintRoad(x, y);
}

void CMapObjectManager::PaintRoad(std::int32_t x, std::int32_t y) {
    engine::Tilemap* road = m_RoadTilemap.Get();
    engine::Tilemap* house = m_RoadTilemap_House.Get();
    engine::Tilemap* object = m_RoadTilemap_Object.Get();
    // Either all three layers are there or nothing is painted, so a cell does not end up with only
    // part of its tiles.
    if (road == nullptr || house == nullptr || object == nullptr) return;
    const std::int32_t row = GetMapObjectIdx(x, y);
    // Border cells, empty cells and rows that take no road themselves show the plain road with no
    // overlay.
    const bool plain = !InGrid(x, y) || row < 0 || TakesNoRoad(row);
    // Tile rows run against cell rows, so y is negated in every layer call: cell (3, 2) is tile
    // (3, -2).
    road->SetTile(x, -y, m_TerrainTile);
    if (plain) {
        house->SetTile(x, -y, nullptr);
        object->SetTile(x, -y, nullptr);
    } else if (IsHouseRow(row)) {
        // At most one overlay is set and the other is emptied, since the cell may have held a
        // different kind of object when it was last painted.
        house->SetTile(x, -y, m_TerrainTile_House);
        object->SetTile(x, -y, nullptr);
    } else {
        house->SetTile(x, -y, nullptr);
        object->SetTile(x, -y, m_TerrainTile_Object);
    }
}

void CMapObjectManager::ClearRoad(std::int32_t x, std::int32_t y) {
    for (const auto& layer : {m_RoadTilemap, m_RoadTilemap_House, m_RoadTilemap_Object})
        if (engine::Tilemap* t = layer.Get()) t->SetTile(x, -y, nullptr);
}

// True only when the whole 3 by 3 area, the cell itself included, holds no object.
bool CMapObjectManager::IsClearRoad(std::int32_t x, std::int32_t y) const {
    for (std::int32_t dy = -1; dy <= 1; ++dy)
        for (std::int32_t dx = -1; dx <= 1; ++dx)
            if (IsObject(x + dx, y + dy, eIsObjectType::ALL)) return false;
    return true;
}

// The base layer alone answers this, as PaintRoad fills it for every kind of road. The save stores
// just this bit, and loading works out the overlays again from the cell's row.
bool CMapObjectManager::IsRoad(std::int32_t x, std::int32_t y) const {
    const engine::Tilemap* t = m_RoadTilemap.Get();
    return t != nullptr && t->HasTile(x, -y);
}

bool CMapObjectManager::IsHouseRoad(std::int32_t x, std::int32_t y) const {
    const engine::Tilemap* t = m_RoadTilemap_House.Get();
    return t != nullptr && t->HasTile(x, -y);
}

bool CMapObjectManager::IsObjectRoad(std::int32_t x, std::int32_t y) const {
    const engine::Tilemap* t = m_RoadTilemap_Object.Get();
    return t != nullptr && t->HasTile(x, -y);
}

// The result points into m_ObjectPrefabArray and is good only until that array changes. For an
// unknown name it is null, and SetupGameObject then builds nothing.
const std::string* CMapObjectManager::GetObjectPrefab(std::string_view name) const {
    for (const std::string& prefab : m_ObjectPrefabArray)
        if (prefab == name) return &prefab;
    return nullptr;
}

// ---- rising buildings ----

void CMapObjectManager::AddAnimMapObjectList(std::int32_t x, std::int32_t y, float height) {
    // The cell is kept as a flat index, not a pointer: on a map 50 wide, cell (3, 2) is 103. The
    // index can be checked against m_ObjectArray later, even if the array has been refilled.
    m_AnimMapObjectList.push_back({x + y * m_Width, height, 0.0f});
}

void CMapObjectManager::UpdateAnimMapObject() {
    bool bEnded = false;
    // The list is walked from the back because entries are erased on the way; an erase then shifts
    // only entries that have already been handled.
    for (std::size_t n = m_AnimMapObjectList.size(); n-- > 0;) {
        CAnimMapObject& anim = m_AnimMapObjectList[n];
        CMapObject* cell = anim.m_Idx >= 0 && anim.m_Idx < static_cast<std::int32_t>(m_ObjectArray.size())
                               ? &m_ObjectArray[static_cast<std::size_t>(anim.m_Idx)]
                               : nullptr;
        engine::Object* o = cell != nullptr ? cell->m_GameObject.Get() : nullptr;
        // The object can be gone before it has finished rising, for example when ClearData emptied
        // the cell, so the entry is dropped.
        if (o == nullptr) {
            m_AnimMapObjectList.erase(m_AnimMapObjectList.begin() + static_cast<std::ptrdiff_t>(n));
            bEnded = true;
            continue;
        }
        // Time is capped at 1, so a long frame cannot carry the building past its end point.
        anim.m_Time = std::min(1.0f, anim.m_Time + engine::Time::DeltaTime());
        // The position is worked out afresh from the cell at each step, not added to the last one,
        // so no error builds up. A building of height 2 starts 2 units below its final place.
        const engine::Vec3 end = CellPlace(cell->m_X, cell->m_Y);
        const engine::Vec3 start = end + engine::Vec3{0, -anim.m_Height, 0};
        engine::Vec3 pos = lib::libdef::InterBrk(start, end, anim.m_Time, 1.0f);
        // The house jitter stays while it rises.
        if (cell->m_ObjIdx == Row(eOBJIDX::HOUSE_0))
            pos = pos + engine::Vec3{cell->m_OffsetPosX / 10000.0f, 0, cell->m_OffsetPosY / 10000.0f};
        o->GetTransform().SetPosition(pos);
        if (anim.m_Time >= 1.0f) {
            // Once at rest the building may join its block's combined mesh, and the block is
            // marked so that the update after the loop takes it in.
            cell->SetNotCombineFlag(false);
            SetDrtyBuildingFlags(cell->m_X, cell->m_Y);
            m_AnimMapObjectList.erase(m_AnimMapObjectList.begin() + static_cast<std::ptrdiff_t>(n));
            bEnded = true;
        }
    }
    // Combining runs once after the loop, however many buildings finished or were dropped in this
    // update.
    if (bEnded) UpdateObjectBlockCombine();
}

// ---- materials ----

void CMapObjectManager::SetupSeasonObject() {
    const CSceneManager* scene = CSceneManager::Instance();
    SetupSeasonObject(scene != nullptr ? scene->GetSeason() : 0);
}

void CMapObjectManager::SetupSeasonObject(std::int32_t /*season*/) {
    // Every season shows the same textures: element 1 of each array.
    const auto set = [](const std::shared_ptr<engine::Material>& m,
                        const std::vector<std::shared_ptr<engine::Texture>>& textures) {
        // An array with fewer than two textures leaves its material unchanged.
        if (m && textures.size() > 1) m->SetMainTexture(textures[1]);
    };
    set(m_WoodSMaterial, m_WoodSTextureArray);
    set(m_WoodLMaterial, m_WoodLTextureArray);
    set(m_ParkMaterial, m_ParkTextureArray);
    set(m_BaseGroundMaterial, m_BaseGroundTextureArray);
    set(m_MountainMaterial, m_MountainTextureArray);
}

void CMapObjectManager::UpdateBuildingNightMaterialColor() {
    const CSceneManager* scene = CSceneManager::Instance();
    // The colour stays white and only the alpha follows the scene's light.
    if (m_BuildingNightMaterial && scene != nullptr)
        m_BuildingNightMaterial->SetColor("_TintColor", {1, 1, 1, scene->LightAlpha()});
}

// ---- staged loading ----

std::int32_t CMapObjectManager::CalcLoadObjectNum() const {
    // Counts the cells flagged for an object, not the objects standing. Building does not clear
    // the flag, so the total is the same before and after staging and serves as both the bar's
    // maximum and its final value.
    return static_cast<std::int32_t>(std::count_if(m_ObjectArray.begin(), m_ObjectArray.end(),
                                                   [](const CMapObject& c) { return c.m_bCreateObject; }));
}

void CMapObjectManager::SetupLoadObjectInit() {
    // This must run before the first SetupLoadObject of a load, which otherwise would carry on
    // from the old cursor and count.
    m_LoadObjectStartIdx = 0;
    m_LoadObjectCnt = 0;
    if (CNowLoading* loading = CNowLoading::Instance()) {
        // The maximum is at least 1, so a map without objects ends at 1 of 1 and not at 0 of 0.
        loading->SetMax(std::max(1, CalcLoadObjectNum()));
        loading->SetProgres(0);
    }
}

// Builds up to LOAD_OBJECT_PER_FRAME objects per call and returns false until the end of the array
// is reached; the caller repeats it until it returns true.
bool CMapObjectManager::SetupLoadObject() {
    std::int32_t made = 0;
    const auto n = static_cast<std::int32_t>(m_ObjectArray.size());
    for (std::int32_t i = m_LoadObjectStartIdx; i < n; ++i) {
        CMapObject& cell = m_ObjectArray[static_cast<std::size_t>(i)];
        // Cells without the flag do not use up the allowance, so long empty stretches are passed
        // in a single call.
        if (!cell.m_bCreateObject) continue;
        cell.SetupGameObject(cell.m_PrefabNo, false);
        ++m_LoadObjectCnt;
        if (++made >= LOAD_OBJECT_PER_FRAME) {
            // The next call resumes after this cell. If the last flagged cell fills the allowance,
            // one more call is needed, which builds nothing and returns true.
            m_LoadObjectStartIdx = i + 1;
            if (CNowLoading* loading = CNowLoading::Instance()) loading->SetProgres(m_LoadObjectCnt);
            return false;
        }
    }
    // With the cursor at the end, a further call builds nothing and returns true again.
    m_LoadObjectStartIdx = n;
    if (CNowLoading* loading = CNowLoading::Instance()) loading->SetProgres(std::max(1, CalcLoadObjectNum()));
    return true;
}

std::int32_t CMapObjectManager::GetTownLenghtPar(std::int32_t code, std::int32_t distance) {
    static constexpr std::int32_t kTownA[4] = {100, 100, 80, 50};
    static constexpr std::int32_t kTownB[4] = {100, 80, 50, 10};
    // The range check protects the four-entry tables. At distance 2, TOWN_A gives 80 and TOWN_B
    // gives 50; from 4 on, or for any other code, the result is 0.
    if (distance < 0 || distance > 3) return 0;
    if (code == static_cast<std::int32_t>(eRNDMAPOBJ::TOWN_A)) return kTownA[distance];
    if (code == static_cast<std::int32_t>(eRNDMAPOBJ::TOWN_B)) return kTownB[distance];
    return 0;
}
