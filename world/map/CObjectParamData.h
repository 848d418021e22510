#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "world/map/CMapObjectManagerDefs.h"

// One row of the object table: what a cell holds, its level, price and the
// passengers it gives. Cells keep a copy of their row.
struct CObjectParamData {
    // Which weight column a town-building draw uses.
    enum class eRANDOMCITYBUILD : std::int32_t { INIT_SETTING = 0, NEW_SETTING1 = 1, NEW_SETTING2 = 2 };

    std::int32_t m_Idx = 0;
    CMapObjectManagerDefs::eOBJTYPE m_ObjType = CMapObjectManagerDefs::eOBJTYPE::NONE;
    // Templates that may show the row; empty for rows without a visible object.
    std::vector<std::string> m_PrefabNameArray;
    std::int32_t m_Popup = 0;
    float m_PopupOffsetY = 0.0f;
    std::int32_t m_LogSprite = 0;
    std::int32_t m_Lv = 0;
    // Highest level of the type; 0 when the type has no levels.
    std::int32_t m_LvMax = 0;
    std::int32_t m_EvolutionLv = 0;
    std::int32_t m_MinPassenger = 0;
    std::int32_t m_MaxPassenger = 0;
    std::int32_t m_Purchase = 0;
    std::int32_t m_SettingPer = 0;
    std::int32_t m_NewSettingPer1 = 0;
    std::int32_t m_NewSettingPer2 = 0;
    std::int32_t m_CustomerPer = 0;
    std::int32_t m_PassengerNumMax = 0;
    std::int32_t m_BounsMoney = 0;
    std::int32_t m_BounsPassenger = 0;
    float m_Height = 0.0f;
    std::string m_InfoText;
    std::string m_LinkUrl;

    const std::string& GetInfText() const { return m_InfoText; }
};
