#pragma once
// The map: cells, roads, buildings, stations and the map section of the save. Placeholder:
// it holds the station list that the day settlement reads, and the operations the game flow
// calls do nothing yet; they are filled in with the map world.
#include <cstdint>
#include <vector>

#include "foundation/lib/CMemoryStream.h"
#include "foundation/lib/Singleton.h"

class CStaition;

class CMapObjectManager : public lib::Singleton<CMapObjectManager> {
  public:
    // Empties the map and sizes it for the grid of the scene manager.
    void Setup(bool bInit);
    // Builds a new game's map from its settings row's content.
    void GenerateRandomMap(std::int32_t baseTerrainIdx, std::int32_t rndMapParamIdx,
                           std::int32_t settingScripteIdx, std::int32_t startPaternIdx,
                           std::int32_t goalPaternIdx);
    // Staged creation of the building objects under the loading screen.
    void SetupLoadObjectInit();
    // Creates the next share of objects; true when all are made.
    bool SetupLoadObject();
    void UpdateObjectBlockCombine();
    // Day-end work of the terrain and the stations.
    void UpdateTerrainDay();
    void UpdateStaitionDay();
    void ClearTrainApproachArray();
    void UpdateTerrainHiddenObject();
    void Clear();
    // The map section of the game save.
    void SaveLoad(lib::libdef::CMemoryStream& stream, lib::libdef::CMemoryStream::eTYPE type);

    // The stations, sorted by number.
    const std::vector<CStaition*>& GetStaitionList() const { return m_StaitionList; }
    std::vector<CStaition*> m_StaitionList;

  protected:
    void Awake() override { SetupSingleton(); }
};
