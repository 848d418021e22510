/*
 * Both lookups clamp rather than fail: a level outside the table takes the nearest end row, and a
 * positive passenger count that no range holds takes the last row's points.
 */
#include "game/CLvupParam.h"

#include <algorithm>

#include "game/CLvupPassengerPointParam.h"

std::int32_t CLvupParam::GetExp(const std::int32_t lv) const {
    if (m_Param.empty()) return 0;
    const auto last = static_cast<std::int32_t>(m_Param.size()) - 1;
    return m_Param[static_cast<std::size_t>(std::clamp(lv, 0, last))].m_Exp;
}

std::int32_t CLvupPassengerPointParam::GetPoint(const std::int32_t passengers) const {
    if (passengers <= 0 || m_Param.empty()) return 0;
    for (const CLvupPassengerPointParamData& row : m_Param)
        if (row.m_Min <= passengers && passengers <= row.m_Max) return row.m_Point;
    return m_Param.back().m_Point;
}
