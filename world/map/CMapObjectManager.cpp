#include "world/map/CMapObjectManager.h"

// Placeholders until the map world is built: nothing is generated or created, and the
// staged creation reports at once that it is done.
void CMapObjectManager::Setup(bool /*bInit*/) {}
void CMapObjectManager::GenerateRandomMap(std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                          std::int32_t) {}
void CMapObjectManager::SetupLoadObjectInit() {}
bool CMapObjectManager::SetupLoadObject() {
    return true;
}
void CMapObjectManager::UpdateObjectBlockCombine() {}
void CMapObjectManager::UpdateTerrainDay() {}
void CMapObjectManager::UpdateStaitionDay() {}
void CMapObjectManager::ClearTrainApproachArray() {}
void CMapObjectManager::UpdateTerrainHiddenObject() {}
void CMapObjectManager::Clear() {}
void CMapObjectManager::SaveLoad(lib::libdef::CMemoryStream& /*stream*/,
                                 lib::libdef::CMemoryStream::eTYPE /*type*/) {}
