#pragma once

#include <cstdint>
#include <vector>

#include "world/map/CObjectParamData.h"

// The object table: one row per CMapObjectManager::eOBJIDX, in that order.
class CObjectParam {
  public:
    using eOBJTYPE = CMapObjectManagerDefs::eOBJTYPE;

    std::vector<CObjectParamData> m_Param;

    // The first row of that type and level, or an all-zero row.
    CObjectParamData GetParamFromTypeAndLv(eOBJTYPE type, std::int32_t lv) const;
    // The first matching row's level maximum, or -1.
    std::int32_t GetParamLvMaxFromTypeAndLv(eOBJTYPE type, std::int32_t lv) const;
    // The first matching row's evolution level, or -1.
    std::int32_t GetEvolutionLv(eOBJTYPE type, std::int32_t lv) const;
    // The first matching row, or null.
    const CObjectParamData* FindParam(eOBJTYPE type, std::int32_t lv) const;

    // The table loaded from content at start-up (empty before the load).
    static const CObjectParam& Get();
    static CObjectParam& Mutable();
};
