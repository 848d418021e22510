#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "foundation/lib/CMemoryStream.h"
#include "foundation/lib/Random.h"
#include "foundation/lib/Singleton.h"
#include "railway/stations/CStaitionDefs.h"
#include "world/map/CMapObjectManagerDefs.h"
#include "world/map/CObjectParam.h"
#include "world/terrain/CTerrainObject.h"

class CBlockCombine;
class CMapObjectData;
class CMapObjectParamData;
class CRndMapParam;
class CStaition;
namespace engine {
class Material;
class Texture;
class Tilemap;
struct Tile;
}  // namespace engine

// The map: one record per grid cell, the object table, and the queries the rail,
// station, terrain and train code put to the grid. Queries never fail: outside the
// grid they answer a fixed default.
class CMapObjectManager : public lib::Singleton<CMapObjectManager> {
  public:
    using eOBJIDX = CMapObjectManagerDefs::eOBJIDX;
    using eOBJTYPE = CMapObjectManagerDefs::eOBJTYPE;
    using eIsObjectType = CMapObjectManagerDefs::eIsObjectType;
    static constexpr std::int32_t TUNNEL_LAND_REF = CMapObjectManagerDefs::TUNNEL_LAND_REF;

    // Height of placed objects above the ground.
    static inline float ROAD_YOFFSET = 0.0f;
    // Objects built per frame while the loading screen is up.
    static constexpr std::int32_t LOAD_OBJECT_PER_FRAME = 64;

    // Content codes of the random layout's blocks; any other code is a terrain number.
    enum class eRNDMAPOBJ : std::int32_t {
        NONE = -1,
        START = 100,
        GOAL = 200,
        DEFAULTBASE0_LEFT = 250,
        DEFAULTBASE1_LEFT = 251,
        DEFAULTBASE2_LEFT = 252,
        DEFAULTBASE3_LEFT = 253,
        DEFAULTBASE0_RIGHT = 275,
        DEFAULTBASE1_RIGHT = 276,
        DEFAULTBASE2_RIGHT = 277,
        DEFAULTBASE3_RIGHT = 278,
        TRAINBASE0 = 300,
        TRAINBASE1 = 301,
        TRAINBASE2 = 302,
        FIXTRAINBASE0 = 350,
        FIXTRAINBASE1 = 351,
        FIXTRAINBASE2 = 352,
        RANDOMLANDMARK = 400,
        TOWN_A = 1000,
        TOWN_B = 1100,
    };

    // Terrain numbers: mountains, then the landmarks a random block may draw, then the
    // special landmarks.
    enum class eTERRAINIDX : std::int32_t {
        MT0 = 0,
        MT1 = 1,
        MT2 = 2,
        MT3 = 3,
        MT4 = 4,
        MT5 = 5,
        BASEBALL = 6,
        PARK = 7,
        SOCCER = 8,
        TENNIS = 9,
        SCHOOL = 10,
        RACE = 11,
        ZOO = 12,
        SUPER = 13,
        TOWER = 14,
        LANDMARK_START = 6,
        RND_LANDMARK_START = 6,
        RND_LANDMARK_END = 14,
        SP_LANDMARK_START = 15,
    };

    // A building rising out of the ground after it was placed.
    class CAnimMapObject {
      public:
        std::int32_t m_Idx = 0;
        float m_Height = 0.0f;
        float m_Time = 0.0f;
    };

    // One grid cell.
    class CMapObject {
      public:
        CMapObject() = default;
        CMapObject(std::int32_t x, std::int32_t y, lib::Random* random) { Init(x, y, random); }

        // Empties the cell at (x, y); with a generator also draws its placement jitter
        // (x offset, y offset, quarter turn, in that order). m_PrefabNo is kept.
        void Init(std::int32_t x, std::int32_t y, lib::Random* random);
        // Every field, the table row and the object reference included.
        void Copy(const CMapObject& source);

        bool IsObject(eIsObjectType type) const;
        // Adds to the rail-land count, except that exactly TUNNEL_LAND_REF stays put.
        void AddRailLandRef(std::int32_t add);
        std::int32_t GetRailLandRef() const { return m_RailLandRef; }
        // Keeps the cell's object out of (true) or back in (false) its block's combined mesh.
        void SetNotCombineFlag(bool flag);

        bool IsLandmark() const { return m_Param.m_ObjType == eOBJTYPE::LANDMARK; }
        bool IsLvMax() const;
        // The cell may receive a new town building.
        bool IsDevelopment() const;
        // Types that never level up.
        bool IsNotLvUpObject() const;

        // A building in a station's catchment grows: the next level of its type, or for
        // a house at its evolution level, the station's chosen type. A missing table row
        // leaves the cell as it is. The station needs CalcLvUpObjectType().
        template <class TStaition>
        void LevelUp(engine::Transform* parent, TStaition* station);

        // Builds the cell's object from template p of its row (-1: drawn from the shared
        // generator) under its block; with bNotCombine it rises out of the ground.
        void SetupGameObject(std::int32_t p, bool bNotCombine);
        // Takes the object out of its block's combiner and destroys it; false when there was none.
        bool DestroyGameObject();
        // The 20-byte cell record of the map save.
        void SaveLoad(lib::libdef::CMemoryStream& stream, lib::libdef::CMemoryStream::eTYPE type);
        // Reads the record of cell index; false (stream failed) when a field is out of bounds.
        bool Load(lib::libdef::CMemoryStream& stream, std::int32_t index);

        std::int16_t m_ObjIdx = 0;
        std::int16_t m_RailLandRef = 0;
        std::int32_t m_StaitionMapObjectIdx = 0;
        std::int16_t m_PassengerNum = 0;
        std::int16_t m_PrefabNo = 0;
        bool m_bCargoBase = false;
        bool m_bCreateObject = false;
        std::int16_t m_OffsetPosX = 0;
        std::int16_t m_OffsetPosY = 0;
        std::int16_t m_BaseRot = 0;
        std::int16_t m_X = 0;
        std::int16_t m_Y = 0;
        CObjectParamData m_Param;
        engine::Ref<engine::Object> m_GameObject;

      private:
        // Takes the row as the cell's new level; false (cell unchanged) when the row is missing.
        bool LevelUpTo(const CObjectParamData* row);
    };

    CMapObjectManager();

    // Game set-up: unless bRetry, a fresh grid of the scene manager's size; then the
    // building combiner, the season textures and the night tint; the sky opens for the game.
    void Setup(bool bRetry);
    // Set-up of a loaded game: as Setup(false), but the cells are left for the map section,
    // which brings every one of them, to fill.
    void SetupLoad();
    // Empties the map: stations, roads, terrain, combined meshes, objects and grids; closes the sky.
    void Clear();
    // Re-combines every dirty block of the building combiner.
    void UpdateObjectBlockCombine();
    void SetupObjectBlockCombine();
    void SetDrtyBuildingFlags(std::int32_t x, std::int32_t y);

    // --- cells and objects (CMapObjectManagerObjects.cpp)
    // Writes object-table row into the cell; with bSetRoad (and a row that takes roads) paints
    // the roads around it. Objects of cells written in initialisation come from staged loading.
    CMapObject* SetData(std::int32_t x, std::int32_t y, const CObjectParamData& row, bool bCreateObject,
                        bool bSetRoad, bool bRandom, bool bInit, bool bNotCombine);
    // The same with the row of the object table; null for a row the table lacks.
    CMapObject* SetData(std::int32_t x, std::int32_t y, std::int32_t objIdx, bool bCreateObject,
                        bool bSetRoad, bool bRandom, bool bInit, bool bNotCombine);
    void ClearData(std::int32_t x, std::int32_t y);
    // Buys the cell's object out of the way (booked as today's purchase) and empties the cell.
    void ObjectPurchase(std::int32_t x, std::int32_t y);
    void SetRoad(std::int32_t x, std::int32_t y, bool bEnvCheck);
    void ClearRoad(std::int32_t x, std::int32_t y);
    bool IsClearRoad(std::int32_t x, std::int32_t y) const;
    bool IsNotRoadMap(std::int32_t x, std::int32_t y, bool bEnvCheck) const;
    bool IsRoad(std::int32_t x, std::int32_t y) const;
    bool IsHouseRoad(std::int32_t x, std::int32_t y) const;
    bool IsObjectRoad(std::int32_t x, std::int32_t y) const;
    // The template of that name, null when none.
    const std::string* GetObjectPrefab(std::string_view name) const;
    void AddAnimMapObjectList(std::int32_t x, std::int32_t y, float height);
    void UpdateAnimMapObject();
    const std::vector<CAnimMapObject>& AnimMapObjectList() const { return m_AnimMapObjectList; }
    void SetupSeasonObject();
    void SetupSeasonObject(std::int32_t season);
    void UpdateBuildingNightMaterialColor();
    // Staged loading: the objects of every cell flagged for one, 64 per frame.
    void SetupLoadObjectInit();
    std::int32_t CalcLoadObjectNum() const;
    bool SetupLoadObject();
    // Percentage of a town block's share at a ring distance (unused by the game).
    static std::int32_t GetTownLenghtPar(std::int32_t code, std::int32_t distance);

    // --- terrain pieces (CMapObjectManagerTerrain.cpp)
    // Places a piece of that kind and number with its origin at cell (x, z); null when the
    // kind is unknown or its template is missing.
    CTerrainObject* CreateTerrain(CTerrainObject::eTYPE type, std::int32_t number, std::int32_t x,
                                  std::int32_t z, float rot, bool bSetData,
                                  CTerrainObject::eHIDDENLANDMARKTYPE hiddenType,
                                  CTerrainObject::eHIDDENAREA hiddenArea);
    const std::string* GetQuestionPrefab(CTerrainObject::eHIDDENAREA area) const;
    CTerrainObject::eSPPOINTTYPE FindSpPoint(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                             std::int32_t y2) const;
    CTerrainObject::sSpPoint FindSpPoint(std::int32_t x, std::int32_t y) const;
    CTerrainObject* FindTerrain(std::int32_t x, std::int32_t y) const;
    CTerrainObject* FindTerrainFormPos(std::int32_t x, std::int32_t y) const;
    CTerrainObject* FindTerrainFromArea(std::int32_t x, std::int32_t y) const;
    CTerrainObject* FindTerrainNewDisplayDayFromIdx(std::int32_t i) const;
    void ClearTerrainNewDisplayDay();
    void UpdateTerrainDay();
    void UpdateTerrainHiddenObject();
    // Landmark bonus check of a passenger train's head car against every visible piece.
    void UpdateTrainApproachArray(std::int32_t trainId, const engine::Vec3& position);
    void ClearTrainApproachArray();
    bool UpdateHiddenLandmarkDiscovery(std::int32_t x, std::int32_t y);
    CTerrainObject::eHIDDENCHECKRESULT CheckHiddenRandmark(std::int32_t x, std::int32_t y);
    // Destroys every piece.
    void ClearTerrain();
    std::vector<CTerrainObject*> TerrainList() const;

    // Template names of the pieces by terrain number (0 to 14), of the special landmarks
    // (from 15) and of the two question-mark markers.
    std::vector<std::string> m_TerrainObject;
    std::vector<std::string> m_SpLandmarkObjectData;
    std::vector<std::string> m_QuestionPrefab;
    std::vector<engine::Ref<CTerrainObject>> m_TerrainList;

    // --- stations (CMapObjectManagerStaition.cpp); the manager owns the station list
    enum class eUNOPENDEDSTAITIONRESULT : std::int32_t { NONE = -1, NORMAL = 0, GOAL = 1 };
    // May a station of the kind stand on (sx, sy) beside rail cell (rx, ry).
    bool IsCreateStaition(CStaitionDefs::eTYPE type, std::int32_t rx, std::int32_t ry, std::int32_t sx,
                          std::int32_t sy, bool bExtenstion) const;
    // The new station, or null when the rail cell is not one straight step from (sx, sy).
    CStaition* CreateStaition(CStaitionDefs::eTYPE type, bool bOpen, std::int32_t no, std::int32_t rx,
                              std::int32_t ry, std::int32_t sx, std::int32_t sy, bool bCost,
                              bool bUpdateMapIdx, bool bVStepDumy, bool bPurchase, bool bInit);
    // The kind's template under the manager, or a bare "VStepDumyStaition" for a dummy.
    CStaition* CreateStaitionGameObject(CStaitionDefs::eTYPE type, bool bVStepDumy);
    std::int32_t CalcStaitionLevel(std::int32_t sx, std::int32_t sy) const;
    void DeleteStaition(CStaition* staition, bool bCost, bool bUpdateMapObjectIdx);
    void DeleteStaitionAll();
    void DestroyDumyStaition();
    void ExtensionStaition(CStaition* staition, CStaitionDefs::eTYPE type);
    std::int32_t GetEmptyStaitionNo() const;
    // Appends without sorting (a station's own set-up and loading); RemoveStaition takes it out.
    void AddStaition(CStaition* staition);
    void RemoveStaition(CStaition* staition);
    void UpdateStaitionMapObjectIdx();
    eUNOPENDEDSTAITIONRESULT UpdateUnopenedStaition();
    void UpdateStaitionLandIndicator(bool bCreateLand);
    CStaition* FindStaition(std::int32_t rx, std::int32_t ry) const;
    CStaition* FindStaition(const engine::Object* object) const;
    CStaition* FindStaition(CStaitionDefs::eTYPE type) const;
    CStaition* FindStaitionFromStaitionPos(std::int32_t sx, std::int32_t sy) const;
    CStaition* FindDumyStaitionFromStaitionPos(std::int32_t sx, std::int32_t sy) const;
    // The station at which a train stepping from (x, y) to (nx, ny) stops, else null.
    CStaition* FindStopStaition(std::int32_t x, std::int32_t y, std::int32_t nx, std::int32_t ny,
                                std::int32_t carNum) const;
    void UpdateStaitionPassenger(float step);
    void ClearStaitionWaitPassenger();
    void AddStaitionElementPoint(std::int32_t idx);
    std::int32_t GetCongestionNum() const;
    std::int32_t GetBuildStaitionMysel(bool bNoSize) const;
    bool CheckEffectivCargo() const;
    // Day end of every station.
    void UpdateStaitionDay();
    // The station cap: the city table's figure, never above CStaition::STAITION_MAX.
    static std::int32_t GetStaitionMax();
    // The station templates by kind (SML, BIG, CARGO, START, GOAL).
    const std::string& GetStaitionPerfab(CStaitionDefs::eTYPE type) const;
    std::vector<std::string> m_StaitionPerfabs;
    // Reads one saved station; null (stream failed) when the record is out of range.
    CStaition* LoadStaition(lib::libdef::CMemoryStream& stream, CStaitionDefs::eTYPE type,
                            CStaitionDefs::eSETTYPE setType);

    // --- the map section of the game save (CMapObjectManagerSave.cpp)
    // Writes in WRITE mode and reads in any other; a read of an out-of-bounds count, index
    // or kind fails the stream.
    void SaveLoad(lib::libdef::CMemoryStream& stream, lib::libdef::CMemoryStream::eTYPE type);
    void LoadMapObject(lib::libdef::CMemoryStream& stream, std::int32_t index);

    // --- random map generation (CMapObjectManagerGenerate.cpp)
    void GenerateRandomMap(std::int32_t baseTerrainIdx, std::int32_t rndMapParamIdx,
                           std::int32_t settingScripteIdx, std::int32_t startPaternIdx,
                           std::int32_t goalPaternIdx);
    void GenerateStart(const CRndMapParam& layout, std::int32_t patern, std::int32_t passengerTrains,
                       std::vector<eRNDMAPOBJ>& marks);
    void GenerateGoal(const CRndMapParam& layout, std::int32_t patern, std::vector<eRNDMAPOBJ>& marks);
    void GenerateSettingScrite(std::int32_t no);
    void CreateDefaultBase(std::int32_t x, std::int32_t z, bool bRight, std::int32_t n,
                           std::int32_t passengerTrains);
    void CreateTrainBase(std::int32_t x, std::int32_t z, std::int32_t min, std::int32_t max,
                         std::int32_t passengerTrains);
    void CreateRndLandMaker(std::int32_t x, std::int32_t z, std::int32_t hiddenType, std::int32_t hiddenArea,
                            std::int32_t startDay, std::int32_t periodDay, std::int32_t intervalDay);
    static std::int32_t GetTerrainRandomRot();
    // The layout of that number: the scene's holder, else the content's; null when none.
    const CRndMapParam* GetRndMapParam(std::int32_t no) const;
    // The block marks of the last generation, one per 8 x 8 block.
    const std::vector<eRNDMAPOBJ>& RndMapBlockMarks() const { return m_RndMapBlockMarks; }
    // Passenger trains the depots have placed so far (the fleet's count until the trains land).
    std::int32_t GetPassengerTrainNum() const { return m_PassengerTrainNum; }
    // One-car trains the depots asked for: id, cell, facing cell, watched stop.
    struct sDepotTrain {
        std::int32_t m_Id = 0;
        bool m_bCargo = false;
        std::int32_t m_X = 0, m_Y = 0, m_Nx = 0, m_Ny = 0, m_WatchIdx = -1;
    };
    const std::vector<sDepotTrain>& DepotTrains() const { return m_DepotTrains; }

    std::vector<std::int32_t> RandMapScripteTbl;

    // The stations, sorted by number.
    const std::vector<CStaition*>& GetStaitionList() const { return m_StaitionList; }
    std::vector<CStaition*> m_StaitionList;

    // Builds a fresh W x H grid (the live cells drawn from one generator seeded with 0,
    // as every map does, and as many empty backup cells).
    void CreateObjectArray(std::int32_t width, std::int32_t height);
    void SetupGrid(bool bRetry, bool bMakeCells);
    // Drops both grids.
    void ClearObjectArray();
    std::int32_t GridWidth() const { return m_Width; }
    std::int32_t GridHeight() const { return m_Height; }
    bool HasGrid() const { return !m_ObjectArray.empty(); }

    // Cell queries.
    CMapObject* GetMapObject(std::int32_t x, std::int32_t y);
    std::int32_t GetMapObjectIdx(std::int32_t x, std::int32_t y) const;
    eOBJTYPE GetMapObjectType(std::int32_t x, std::int32_t y) const;
    std::int32_t GetMapObjectPassengerNum(std::int32_t x, std::int32_t y) const;
    std::int32_t GetMapObjectPurchaseMoney(std::int32_t x, std::int32_t y) const;
    bool IsObject(std::int32_t x, std::int32_t y, eIsObjectType type) const;
    bool IsTunnelLand(std::int32_t x, std::int32_t y) const;
    std::int32_t GetMapObjectRailLandRef(std::int32_t x, std::int32_t y) const;
    std::int32_t GetMapObjectBakRailLandRef(std::int32_t x, std::int32_t y) const;
    bool IsMapObjectRailLandDefault(std::int32_t x, std::int32_t y) const;
    void AddMapObjectRailLandRef(std::int32_t x, std::int32_t y, std::int32_t add);
    // No range test: callers pass cells inside the map. Nothing while there is no grid.
    void SetStaitionMapObjectIdx(std::int32_t x, std::int32_t y, std::int32_t idx);

    // Route planning: keep a copy of the grid, and later take back only the rail-land counts.
    void BackupMapObject();
    void RestoreMapObject();

    // Weighted draw of a town building's row (HOUSE_0 when every weight is 0).
    std::int16_t GetRandomCityBuild(CObjectParamData::eRANDOMCITYBUILD kind) const;
    // The row a draw of value a (0 <= a < the weight sum) lands on.
    static std::int16_t PickRandomCityBuild(const CObjectParam& table,
                                            CObjectParamData::eRANDOMCITYBUILD kind, std::int32_t a);
    static std::int32_t RandomCityBuildWeightSum(const CObjectParam& table,
                                                 CObjectParamData::eRANDOMCITYBUILD kind);
    // Smallest ring distance from (x, y) to the 2 x 2 site at (tx, ty).
    static std::int32_t GetCityDevPointLenght(std::int32_t x, std::int32_t y, std::int32_t tx,
                                              std::int32_t ty);

    // The object table (the scene's holder, else the table loaded at start-up).
    const CObjectParam& ObjectParam() const;
    CBlockCombine* ObjectBlockCombine() const;
    void SetObjectBlockCombine(CBlockCombine* combine);
    void SetMapObjectParamData(CMapObjectParamData* data);

    std::vector<CMapObject> m_ObjectArray;
    std::vector<CMapObject> m_BackupObjectArray;

    // The combiner's slot materials, shared with the building and tree models.
    std::shared_ptr<engine::Material> m_BuildingNoonMaterial;
    std::shared_ptr<engine::Material> m_BuildingNightMaterial;
    std::shared_ptr<engine::Material> m_WoodSMaterial;
    std::shared_ptr<engine::Material> m_WoodLMaterial;
    std::shared_ptr<engine::Material> m_ParkMaterial;
    std::shared_ptr<engine::Material> m_BaseGroundMaterial;
    std::shared_ptr<engine::Material> m_MountainMaterial;
    std::vector<std::shared_ptr<engine::Texture>> m_WoodSTextureArray;
    std::vector<std::shared_ptr<engine::Texture>> m_WoodLTextureArray;
    std::vector<std::shared_ptr<engine::Texture>> m_ParkTextureArray;
    std::vector<std::shared_ptr<engine::Texture>> m_BaseGroundTextureArray;
    std::vector<std::shared_ptr<engine::Texture>> m_MountainTextureArray;

    // Templates the cells may show, by name.
    std::vector<std::string> m_ObjectPrefabArray;
    // The road layers and their tiles.
    engine::Ref<engine::Object> m_RoadParent;
    engine::Ref<engine::Tilemap> m_RoadTilemap;
    engine::Ref<engine::Tilemap> m_RoadTilemap_House;
    engine::Ref<engine::Tilemap> m_RoadTilemap_Object;
    std::shared_ptr<engine::Tile> m_TerrainTile;
    std::shared_ptr<engine::Tile> m_TerrainTile_House;
    std::shared_ptr<engine::Tile> m_TerrainTile_Object;

    std::int32_t m_LoadObjectStartIdx = 0;
    std::int32_t m_LoadObjectCnt = 0;

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    // The stations' part of the map section (CMapObjectManagerStaitionSave.cpp).
    void WriteStaitions(lib::libdef::CMemoryStream& stream, lib::libdef::CMemoryStream::eTYPE type);
    bool ReadStaitions(lib::libdef::CMemoryStream& stream);

    // The grid is built from the scene manager's size, so this is its range test.
    bool InGrid(std::int32_t x, std::int32_t y) const {
        return x >= 0 && y >= 0 && x < m_Width && y < m_Height;
    }
    std::int32_t BlockIdxOf(std::int32_t x, std::int32_t y) const { return (y / 8) * (m_Width / 8) + x / 8; }
    const CMapObject* Cell(std::int32_t x, std::int32_t y) const;

    // The road layer's tilemaps: the house and object layers are drawn a touch above it.
    void MakeRoadLayers();
    // Paints the cell's road and its house-road or object-road tile, whatever the road rules say.
    void PaintRoad(std::int32_t x, std::int32_t y);
    std::int32_t PassengerTrainNum() const;
    void BuildDepotTrack(std::int32_t c, std::int32_t z, bool bCargo);

    engine::Ref<CBlockCombine> m_ObjectBlockCombine;
    engine::Ref<CMapObjectParamData> m_MapObjectParamData;
    engine::Ref<CMapObjectData> m_MapObjectData;
    std::vector<CAnimMapObject> m_AnimMapObjectList;
    std::vector<eRNDMAPOBJ> m_RndMapBlockMarks;
    std::vector<sDepotTrain> m_DepotTrains;
    std::int32_t m_PassengerTrainNum = 0;
    std::int32_t m_Width = 0;
    std::int32_t m_Height = 0;
};

template <class TStaition>
void CMapObjectManager::CMapObject::LevelUp(engine::Transform* /*parent*/, TStaition* station) {
    const CObjectParam* table = nullptr;
    if (const CMapObjectManager* manager = CMapObjectManager::Instance())
        table = &manager->ObjectParam();
    else
        table = &CObjectParam::Get();
    const eOBJTYPE type = m_Param.m_ObjType;
    const std::int32_t e = table->GetEvolutionLv(type, m_Param.m_Lv);
    const std::int32_t n = m_Param.m_Lv + 1;
    if (e == n && type == eOBJTYPE::HOUSE) {
        if (station == nullptr) return;
        const eOBJTYPE t = station->CalcLvUpObjectType();
        LevelUpTo(table->FindParam(t, e));
        return;
    }
    LevelUpTo(table->FindParam(type, n));
}
