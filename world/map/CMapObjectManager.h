#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "foundation/lib/CMemoryStream.h"
#include "foundation/lib/Random.h"
#include "foundation/lib/Singleton.h"
#include "world/map/CMapObjectManagerDefs.h"
#include "world/map/CObjectParam.h"

class CBlockCombine;
class CMapObjectParamData;
class CStaition;
namespace engine {
class Material;
}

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

    // Game set-up: unless bRetry, a fresh grid of the scene manager's size; then the
    // building combiner; the sky opens for the game.
    void Setup(bool bRetry);
    // Drops the grids and the combined meshes and closes the sky.
    void Clear();
    // Re-combines every dirty block of the building combiner.
    void UpdateObjectBlockCombine();

    // Not built yet (map generation, staged loading, terrain, stations, the save section):
    // they do nothing, and staged loading reports at once that it is done.
    void GenerateRandomMap(std::int32_t baseTerrainIdx, std::int32_t rndMapParamIdx,
                           std::int32_t settingScripteIdx, std::int32_t startPaternIdx,
                           std::int32_t goalPaternIdx);
    void SetupLoadObjectInit();
    bool SetupLoadObject();
    void UpdateTerrainDay();
    void UpdateStaitionDay();
    void ClearTrainApproachArray();
    void UpdateTerrainHiddenObject();
    void SaveLoad(lib::libdef::CMemoryStream& stream, lib::libdef::CMemoryStream::eTYPE type);

    // The stations, sorted by number.
    const std::vector<CStaition*>& GetStaitionList() const { return m_StaitionList; }
    std::vector<CStaition*> m_StaitionList;

    // Builds a fresh W x H grid (the live cells drawn from one generator seeded with 0,
    // as every map does, and as many empty backup cells).
    void CreateObjectArray(std::int32_t width, std::int32_t height);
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

  protected:
    void Awake() override;

  private:
    // The grid is built from the scene manager's size, so this is its range test.
    bool InGrid(std::int32_t x, std::int32_t y) const {
        return x >= 0 && y >= 0 && x < m_Width && y < m_Height;
    }
    std::int32_t BlockIdxOf(std::int32_t x, std::int32_t y) const { return (y / 8) * (m_Width / 8) + x / 8; }
    const CMapObject* Cell(std::int32_t x, std::int32_t y) const;

    engine::Ref<CBlockCombine> m_ObjectBlockCombine;
    engine::Ref<CMapObjectParamData> m_MapObjectParamData;
    std::int32_t m_Width = 0;
    std::int32_t m_Height = 0;
};

template <class TStaition>
void CMapObjectManager::CMapObject::LevelUp(engine::Transform* /*parent*/, TStaition* station) {
    const CObjectParam* table = nullptr;
    if (const CMapObjectManager* manager = CMapObjectManager::Instance())
        table = &manager->ObjectParam();
    else
        table = &CObjectParam::Loaded();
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
