/*
 * Reads tuning numbers by row; the integer form goes through the float one, so both share a single
 * bounds check.
 */
#include "game/CCalcParam.h"

#include <cmath>
#include <limits>

float CCalcParam::GetFloat(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= m_Param.size()) return 0.0f;
    return m_Param[static_cast<std::size_t>(index)].m_Param;
}

std::int32_t CCalcParam::GetInt(int index) const {
    // Held as a double because 2147483647 has an exact double form but no float one, which keeps
    // the limit tests below exact.
    const double v = GetFloat(index);
    // Casting a float outside the int range is undefined, so clamp first.
    if (std::isnan(v)) return 0;
    if (v >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (v <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);
}
