/*
 * Holds the map as a row-major array of cells, index x + y * width, next to a backup array, and
 * drives the models, batching and sky around it. Awake gathers materials and templates, and Start
 * hides the manager; SetupGrid then clears the old map, makes or merely sizes the grid, prepares
 * the batches and shows it again. Lookups by coordinate go through Cell, which returns null
 * outside the map. BackupMapObject and RestoreMapObject bracket a change to the rail-land counts,
 * and the cells answer what may be built, bought or developed on them.
 */
#include "world/map/CMapObjectManager.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/Resources.h"
#include "engine/core/Templates.h"
#include "engine/render/Material.h"
#include "engine/render/Tilemap.h"
#include "game/CGameManager.h"
#include "game/CSceneManager.h"
#include "railway/rail/CRailManager.h"
#include "world/map/CBlockCombine.h"
#include "world/map/CMapObjectData.h"
#include "world/map/CMapObjectParamData.h"
#include "world/map/CObjectDataArray.h"
#include "world/sky/CSkyDome.h"

using eOBJTYPE = CMapObjectManagerDefs::eOBJTYPE;
using eOBJIDX = CMapObjectManagerDefs::eOBJIDX;

namespace {

// The object table as the cells see it: the scene's, else the loaded one.
const CObjectParam& Table() {
    if (const CMapObjectManager* manager = CMapObjectManager::Instance()) return manager->ObjectParam();
    return CObjectParam::Get();
}

// Limit either way of a cell's random offset; it fits the int16 fields the offsets are cast to.
constexpr std::int32_t kJitter = 2500;

}  // namespace

// ---- the cell ----

void CMapObjectManager::CMapObject::Init(std::int32_t x, std::int32_t y, lib::Random* random) {
    m_ObjIdx = static_cast<std::int16_t>(eOBJIDX::NONE);
    m_X = static_cast<std::int16_t>(x);
    m_Y = static_cast<std::int16_t>(y);
    m_StaitionMapObjectIdx = -1;
    m_PassengerNum = 0;
    m_RailLandRef = 0;
    m_bCargoBase = false;
    m_bCreateObject = false;
    m_Param = CObjectParamData{};
    if (random != nullptr) {
        // Three draws per cell, in this order: an added, dropped or moved draw would change the
        // values of the cells that follow.
        m_OffsetPosX = static_cast<std::int16_t>(random->Next(-kJitter, kJitter));
        m_OffsetPosY = static_cast<std::int16_t>(random->Next(-kJitter, kJitter));
        m_BaseRot = static_cast<std::int16_t>(random->Next(0, 4));
    } else {
        m_OffsetPosX = 0;
        m_OffsetPosY = 0;
        m_BaseRot = 0;
    }
}

void CMapObjectManager::CMapObject::Copy(const CMapObject& source) {
    *this = source;
}

// ALL asks whether anything stands here; PURCHASE narrows by elimination, and other types give
// false. The tests lean on the order of eOBJIDX: up to STAITION blocks, past WOOD_L is a landmark.
bool CMapObjectManager::CMapObject::IsObject(eIsObjectType type) const {
    if (type == eIsObjectType::ALL) return m_ObjIdx != static_cast<std::int16_t>(eOBJIDX::NONE);
    if (type != eIsObjectType::PURCHASE) return false;
    // PURCHASE: something stands here that cannot be bought out of the way.
    const std::int32_t idx = m_ObjIdx;
    if (idx < 0) return false;
    if (idx <= static_cast<std::int32_t>(eOBJIDX::STAITION)) return true;
    if (idx == static_cast<std::int32_t>(eOBJIDX::WOOD_S) ||
        idx == static_cast<std::int32_t>(eOBJIDX::WOOD_L))
        return false;                                                   // woods are cleared for nothing
    if (idx > static_cast<std::int32_t>(eOBJIDX::WOOD_L)) return true;  // landmarks
    // Between those marks the price decides: 0 blocks, while a price of 300 does not.
    return m_Param.m_Purchase == 0;
}

// A negative add takes pieces back. The freeze needs the exact tunnel mark; a count above it still
// changes, though IsTunnelLand accepts both.
void CMapObjectManager::CMapObject::AddRailLandRef(std::int32_t add) {
    // A tunnel cell with no other marks stays tunnel land while pieces pass through it.
    if (m_RailLandRef == TUNNEL_LAND_REF) return;
    m_RailLandRef = static_cast<std::int16_t>(m_RailLandRef + add);
}

// The block is found from the cell's own position, so m_X and m_Y have to match its place in the
// grid. Without a model or a combiner nothing happens.
void CMapObjectManager::CMapObject::SetNotCombineFlag(bool flag) {
    CMapObjectManager* manager = CMapObjectManager::Instance();
    if (manager == nullptr) return;
    CBlockCombine* combine = manager->ObjectBlockCombine();
    engine::Object* object = m_GameObject.Get();
    if (combine == nullptr || object == nullptr) return;
    combine->SetNotCombineFlag(manager->BlockIdxOf(m_X, m_Y), object, flag);
}

bool CMapObjectManager::CMapObject::IsLvMax() const {
    const eOBJTYPE type = m_Param.m_ObjType;
    if (type == eOBJTYPE::NONE) return false;
    const std::int32_t v = Table().GetParamLvMaxFromTypeAndLv(type, m_Param.m_Lv);
    // Zero from the table counts as no known maximum, so such a type is not treated as maxed.
    return v != 0 && v == m_Param.m_Lv;
}

bool CMapObjectManager::CMapObject::IsNotLvUpObject() const {
    switch (m_Param.m_ObjType) {
        case eOBJTYPE::NONE:
        case eOBJTYPE::ENV:
        case eOBJTYPE::FIELD:
        case eOBJTYPE::STAITION:
        case eOBJTYPE::LANDMARK:
        case eOBJTYPE::TREE:
            return true;
        // A type not listed above counts as able to level up, so a new one that cannot has to be
        // added there.
        default:
            return false;
    }
}

// Tells whether this cell may be built on or raised. NONE passes, so bare ground qualifies, and so
// do trees, which IsNotLvUpObject rules out; a type outside the list is refused.
bool CMapObjectManager::CMapObject::IsDevelopment() const {
    if (IsLvMax()) return false;
    switch (m_Param.m_ObjType) {
        case eOBJTYPE::NONE:
        case eOBJTYPE::HOUSE:
        case eOBJTYPE::APARTMENT:
        case eOBJTYPE::FACTORY:
        case eOBJTYPE::FACILITY:
        case eOBJTYPE::TREE:
            break;
        default:
            return false;
    }
    if (const CRailManager* rail = CRailManager::Instance();
        rail != nullptr && rail->GetRailNum(m_X, m_Y) != 0)
        return false;
    const CMapObjectManager* manager = CMapObjectManager::Instance();
    if (manager == nullptr || !manager->InGrid(m_X, m_Y)) return false;
    // Any count other than zero refuses, the tunnel mark included.
    if (m_RailLandRef != 0) return false;
    // Nothing grows on the end of a bridge or a tunnel.
    return manager->FindSpPoint(m_X, m_Y).m_Type == CTerrainObject::eSPPOINTTYPE::NONE;
}

bool CMapObjectManager::CMapObject::LevelUpTo(const CObjectParamData* row) {
    if (row == nullptr) return false;
    // The row is copied, and the index has to change with it: IsObject reads m_ObjIdx while type,
    // level and price come from m_Param.
    m_Param = *row;
    m_ObjIdx = static_cast<std::int16_t>(row->m_Idx);
    // The new level shows a freshly drawn model rising, kept out of the combined mesh meanwhile.
    SetupGameObject(-1, true);
    return true;
}

// ---- the manager ----

CMapObjectManager::CMapObjectManager() : RandMapScripteTbl{8, 9, 10} {
    // The content registers the pieces' and markers' templates under these names.
    for (std::int32_t i = 0; i <= static_cast<std::int32_t>(eTERRAINIDX::RND_LANDMARK_END); ++i)
        m_TerrainObject.push_back("TerrainObject_" + std::to_string(i));
    m_QuestionPrefab = {"HiddenQuestion_0", "HiddenQuestion_1"};
    m_StaitionPerfabs = {"Staition_SML", "Staition_BIG", "Staition_CARGO", "Staition_START", "Staition_GOAL"};
}

void CMapObjectManager::Awake() {
    SetupSingleton();
    // Fetched ahead of the template loop below, because ObjectParam() reads the table through it
    // and would otherwise use the loaded one.
    if (engine::Object* holder = GetObject().Find("MapObjectParamK"))
        m_MapObjectParamData = holder->GetComponent<CMapObjectParamData>();
    if (!m_ObjectBlockCombine) m_ObjectBlockCombine = GetObject().GetComponent<CBlockCombine>();
    m_BuildingNoonMaterial = engine::Resources::Load<engine::Material>("materials/BuildingNoon");
    m_BuildingNightMaterial = engine::Resources::Load<engine::Material>("materials/BuildingNight");
    m_WoodLMaterial = engine::Resources::Load<engine::Material>("materials/WoodL");
    m_WoodSMaterial = engine::Resources::Load<engine::Material>("materials/WoodS");
    m_ParkMaterial = engine::Resources::Load<engine::Material>("materials/Park");
    m_BaseGroundMaterial = engine::Resources::Load<engine::Material>("materials/BaseGround");
    m_MountainMaterial = engine::Resources::Load<engine::Material>("materials/Mountain");
    // The templates the object table names, as the cells look them up.
    for (const CObjectParamData& row : ObjectParam().m_Param)
        for (const std::string& name : row.m_PrefabNameArray)
            if (engine::Templates::Has(name) &&
                std::find(m_ObjectPrefabArray.begin(), m_ObjectPrefabArray.end(), name) ==
                    m_ObjectPrefabArray.end())
                m_ObjectPrefabArray.push_back(name);
    MakeRoadLayers();
}

void CMapObjectManager::Start() {
    if (engine::Object* holder = GetObject().Find("MapObjectData"))
        m_MapObjectData = holder->GetComponent<CMapObjectData>();
    if (engine::Object* holder = GetObject().Find("MapObjectParamK"))
        m_MapObjectParamData = holder->GetComponent<CMapObjectParamData>();
    if (engine::Object* holder = GetObject().Find("SpLandmarkData"))
        if (const CObjectDataArray* list = holder->GetComponent<CObjectDataArray>())
            m_SpLandmarkObjectData = list->m_Objects;
    for (const auto& layer : {m_RoadTilemap, m_RoadTilemap_House, m_RoadTilemap_Object})
        if (engine::Tilemap* t = layer.Get()) t->GetObject().GetTransform().SetLocalPosition({0, 0, -1});
    GetObject().SetActive(false);
}

void CMapObjectManager::Update() {
    if (CGameManager::TstPause()) return;
    UpdateAnimMapObject();
    UpdateBuildingNightMaterialColor();
}

// A retry skips Clear and the making of cells, and repeats the batch, season, colour and sky
// steps.
void CMapObjectManager::Setup(bool bRetry) {
    SetupGrid(bRetry, true);
}

// Sizes the grid without making cells; until the array is filled, Cell finds nothing.
void CMapObjectManager::SetupLoad() {
    SetupGrid(false, false);
}

void CMapObjectManager::SetupGrid(bool bRetry, bool bMakeCells) {
    if (!bRetry) {
        // Has to come first: it sets width and height to zero and switches the manager off, and
        // the steps below set both anew. With no scene manager the grid stays 0 x 0.
        Clear();
        const CSceneManager* scene = CSceneManager::Instance();
        if (scene != nullptr && bMakeCells) {
            CreateObjectArray(scene->Width(), scene->Height());
        } else if (scene != nullptr) {
            m_Width = std::max(0, scene->Width());
            m_Height = std::max(0, scene->Height());
        }
    }
    SetupObjectBlockCombine();
    SetupSeasonObject();
    UpdateBuildingNightMaterialColor();
    if (CSkyDome* sky = CSkyDome::Instance()) sky->Open(CSkyDome::eMODE::SCENE);
    GetObject().SetActive(true);
}

void CMapObjectManager::SetupObjectBlockCombine() {
    if (!m_ObjectBlockCombine) m_ObjectBlockCombine = GetObject().AddComponent<CBlockCombine>();
    CBlockCombine* combine = m_ObjectBlockCombine.Get();
    // The 4 is the number of material slots and has to cover the indices 0 to 3 set below.
    combine->Init(4, true, &GetTransform(), "");
    combine->SetMaterial(0, m_BuildingNoonMaterial, 1.5f);
    combine->SetMaterial(1, m_BuildingNightMaterial, 1.0f);
    combine->SetMaterial(2, m_WoodLMaterial, 1.0f);
    combine->SetMaterial(3, m_WoodSMaterial, 1.0f);
}

// Order counts: the cells' models are destroyed while the array still holds the references to
// them, and ClearObjectArray runs after that.
void CMapObjectManager::Clear() {
    DeleteStaitionAll();
    ClearTerrain();
    for (const auto& layer : {m_RoadTilemap, m_RoadTilemap_House, m_RoadTilemap_Object})
        if (engine::Tilemap* t = layer.Get()) t->ClearAllTiles();
    if (CBlockCombine* combine = m_ObjectBlockCombine.Get()) combine->Clear();
    m_AnimMapObjectList.clear();
    for (CMapObject& cell : m_ObjectArray)
        if (engine::Object* o = cell.m_GameObject.Get()) engine::Object::Destroy(o);
    ClearObjectArray();
    if (CSkyDome* sky = CSkyDome::Instance()) sky->Close();
    GetObject().SetActive(false);
}

void CMapObjectManager::UpdateObjectBlockCombine() {
    if (CBlockCombine* combine = m_ObjectBlockCombine.Get()) combine->Combain(-1, true);
}

void CMapObjectManager::SetDrtyBuildingFlags(std::int32_t x, std::int32_t y) {
    if (CBlockCombine* combine = m_ObjectBlockCombine.Get())
        combine->SetDrtyBuildingFlags(BlockIdxOf(x, y), true);
}

// Weighted draw in two steps, which have to use the same table and kind, or the drawn number would
// not fit the weights. With a sum of 0 the pick ends at HOUSE_0.
std::int16_t CMapObjectManager::GetRandomCityBuild(CObjectParamData::eRANDOMCITYBUILD kind) const {
    const CObjectParam& table = ObjectParam();
    const std::int32_t sum = RandomCityBuildWeightSum(table, kind);
    return PickRandomCityBuild(table, kind, CSceneManager::RndRange(0, sum));
}

CBlockCombine* CMapObjectManager::ObjectBlockCombine() const {
    return m_ObjectBlockCombine.Get();
}

void CMapObjectManager::SetObjectBlockCombine(CBlockCombine* combine) {
    m_ObjectBlockCombine = combine;
}

void CMapObjectManager::SetMapObjectParamData(CMapObjectParamData* data) {
    m_MapObjectParamData = data;
}

// Falls back when the scene has no parameter component and also when that component holds no
// table, so callers need no null check.
const CObjectParam& CMapObjectManager::ObjectParam() const {
    if (const CMapObjectParamData* data = m_MapObjectParamData.Get())
        if (data->m_ObjectParam != nullptr) return *data->m_ObjectParam;
    return CObjectParam::Get();
}

void CMapObjectManager::CreateObjectArray(std::int32_t width, std::int32_t height) {
    m_Width = std::max(0, width);
    m_Height = std::max(0, height);
    // Widened before multiplying, so that a large map does not overflow int.
    const auto count = static_cast<std::size_t>(m_Width) * static_cast<std::size_t>(m_Height);
    // One generator seeded with 0 serves the whole grid in cell order: every map gets
    // the same jitter pattern.
    lib::Random random(0);
    m_ObjectArray.clear();
    m_ObjectArray.reserve(count);
    // Rows are the outer loop so that cell (x, y) lands at x + y * m_Width, where Cell looks for
    // it.
    for (std::int32_t y = 0; y < m_Height; ++y)
        for (std::int32_t x = 0; x < m_Width; ++x)
            m_ObjectArray.emplace_back(x, y, &random);
    m_BackupObjectArray.assign(count, CMapObject{});
}

void CMapObjectManager::ClearObjectArray() {
    m_ObjectArray.clear();
    m_BackupObjectArray.clear();
    m_Width = 0;
    m_Height = 0;
}

const CMapObjectManager::CMapObject* CMapObjectManager::Cell(std::int32_t x, std::int32_t y) const {
    // The range is tested before the index is built: with width 20, (-1, 1) would give 19, a real
    // cell of the row above.
    if (!InGrid(x, y)) return nullptr;
    const auto idx = static_cast<std::size_t>(x + y * m_Width);
    // Also covers a grid that has a size and no cells, as after SetupLoad.
    return idx < m_ObjectArray.size() ? &m_ObjectArray[idx] : nullptr;
}

CMapObjectManager::CMapObject* CMapObjectManager::GetMapObject(std::int32_t x, std::int32_t y) {
    // Casting away const is allowed as this method is itself non-const. The pointer lasts until
    // the array is rebuilt or cleared.
    return const_cast<CMapObject*>(Cell(x, y));
}

std::int32_t CMapObjectManager::GetMapObjectIdx(std::int32_t x, std::int32_t y) const {
    const CMapObject* cell = Cell(x, y);
    return cell != nullptr ? cell->m_ObjIdx : -1;
}

CMapObjectManager::eOBJTYPE CMapObjectManager::GetMapObjectType(std::int32_t x, std::int32_t y) const {
    const CMapObject* cell = Cell(x, y);
    return cell != nullptr ? cell->m_Param.m_ObjType : eOBJTYPE::NONE;
}

std::int32_t CMapObjectManager::GetMapObjectPassengerNum(std::int32_t x, std::int32_t y) const {
    const CMapObject* cell = Cell(x, y);
    return cell != nullptr ? cell->m_PassengerNum : 0;
}

// Outside the map the price is 0, the same answer as for an object that cannot be bought.
std::int32_t CMapObjectManager::GetMapObjectPurchaseMoney(std::int32_t x, std::int32_t y) const {
    const CMapObject* cell = Cell(x, y);
    return cell != nullptr ? cell->m_Param.m_Purchase : 0;
}

bool CMapObjectManager::IsObject(std::int32_t x, std::int32_t y, eIsObjectType type) const {
    const CMapObject* cell = Cell(x, y);
    return cell != nullptr && cell->IsObject(type);
}

bool CMapObjectManager::IsTunnelLand(std::int32_t x, std::int32_t y) const {
    const CMapObject* cell = Cell(x, y);
    return cell != nullptr && cell->m_RailLandRef >= TUNNEL_LAND_REF;
}

std::int32_t CMapObjectManager::GetMapObjectRailLandRef(std::int32_t x, std::int32_t y) const {
    const CMapObject* cell = Cell(x, y);
    return cell != nullptr ? cell->m_RailLandRef : 0;
}

std::int32_t CMapObjectManager::GetMapObjectBakRailLandRef(std::int32_t x, std::int32_t y) const {
    if (Cell(x, y) == nullptr) return 0;
    const auto idx = static_cast<std::size_t>(x + y * m_Width);
    // The backup has its own bounds test, since its length can differ from the grid's.
    return idx < m_BackupObjectArray.size() ? m_BackupObjectArray[idx].m_RailLandRef : 0;
}

bool CMapObjectManager::IsMapObjectRailLandDefault(std::int32_t x, std::int32_t y) const {
    if (Cell(x, y) == nullptr) return true;
    return GetMapObjectRailLandRef(x, y) == GetMapObjectBakRailLandRef(x, y);
}

void CMapObjectManager::AddMapObjectRailLandRef(std::int32_t x, std::int32_t y, std::int32_t add) {
    if (CMapObject* cell = GetMapObject(x, y)) cell->AddRailLandRef(add);
}

// idx is the flat index of the station's cell, -1 for none; x and y name the cell that belongs to
// it.
void CMapObjectManager::SetStaitionMapObjectIdx(std::int32_t x, std::int32_t y, std::int32_t idx) {
    if (m_ObjectArray.empty()) return;
    // Callers pass cells inside the map; a stray one is dropped rather than written past the grid.
    const long long i = static_cast<long long>(x) + static_cast<long long>(y) * m_Width;
    if (i < 0 || i >= static_cast<long long>(m_ObjectArray.size())) return;
    m_ObjectArray[static_cast<std::size_t>(i)].m_StaitionMapObjectIdx = idx;
}

void CMapObjectManager::BackupMapObject() {
    m_BackupObjectArray.resize(m_ObjectArray.size());
    for (std::size_t i = 0; i < m_ObjectArray.size(); ++i)
        m_BackupObjectArray[i].Copy(m_ObjectArray[i]);
}

void CMapObjectManager::RestoreMapObject() {
    // The plan's dummy stations give their cells back first; then only the rail-land
    // counts come back and every other live field keeps its value.
    DestroyDumyStaition();
    // The shorter length bounds the loop, so live cells without a backup keep their count.
    const std::size_t n = std::min(m_ObjectArray.size(), m_BackupObjectArray.size());
    for (std::size_t i = 0; i < n; ++i)
        m_ObjectArray[i].m_RailLandRef = m_BackupObjectArray[i].m_RailLandRef;
}

namespace {
// Picks the table column that serves as weight; a kind not listed weighs 0, so its rows are passed
// over.
std::int32_t Weight(const CObjectParamData& row, CObjectParamData::eRANDOMCITYBUILD kind) {
    switch (kind) {
        case CObjectParamData::eRANDOMCITYBUILD::INIT_SETTING:
            return row.m_SettingPer;
        case CObjectParamData::eRANDOMCITYBUILD::NEW_SETTING1:
            return row.m_NewSettingPer1;
        case CObjectParamData::eRANDOMCITYBUILD::NEW_SETTING2:
            return row.m_NewSettingPer2;
    }
    return 0;
}
}  // namespace

std::int32_t CMapObjectManager::RandomCityBuildWeightSum(const CObjectParam& table,
                                                         CObjectParamData::eRANDOMCITYBUILD kind) {
    // Summed in 64 bits and clamped, so that many large weights cannot wrap into a negative range.
    std::int64_t sum = 0;
    for (const auto& row : table.m_Param)
        sum += Weight(row, kind);
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, 0, INT32_MAX));
}

std::int16_t CMapObjectManager::PickRandomCityBuild(const CObjectParam& table,
                                                    CObjectParamData::eRANDOMCITYBUILD kind, std::int32_t a) {
    // Walks the running total until it passes a: with weights 0, 30 and 70, a = 29 gives row 1 and
    // a = 30 gives row 2, while 100 runs off the end to HOUSE_0. The row number is returned as the
    // object index, so the table has to stay in eOBJIDX order.
    std::int64_t total = 0;
    for (std::size_t i = 0; i < table.m_Param.size(); ++i) {
        const std::int32_t w = Weight(table.m_Param[i], kind);
        if (w == 0) continue;
        total += w;
        if (a < total) return static_cast<std::int16_t>(i);
    }
    return static_cast<std::int16_t>(eOBJIDX::HOUSE_0);
}

// Distance in king's moves from (x, y) to the nearest cell of the 2 x 2 block whose lowest corner
// is (tx, ty). From (7, 5) to a block at (4, 4) the nearest column is 5, so the result is 2; a
// point inside the block gives 0.
std::int32_t CMapObjectManager::GetCityDevPointLenght(std::int32_t x, std::int32_t y, std::int32_t tx,
                                                      std::int32_t ty) {
    std::int32_t best = 9999;
    for (std::int32_t dy = 0; dy < 2; ++dy)
        for (std::int32_t dx = 0; dx < 2; ++dx) {
            const std::int32_t d = std::max(std::abs(tx + dx - x), std::abs(ty + dy - y));
            best = std::min(best, d);
        }
    return best;
}
