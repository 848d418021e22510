/*
 * Finds a row's title by using the label as an index, and returns a pointer into the table.
 */
#include "game/CAchievementParam.h"

const std::string* CAchievementParam::GetTitleNameForTitleDisplay(eLABEL label) const {
    if (label == eLABEL::ACH_DEF_NONE) return nullptr;
    const auto i = static_cast<std::int32_t>(label);
    if (i < 0 || static_cast<std::size_t>(i) >= m_Param.size()) return nullptr;
    return &m_Param[static_cast<std::size_t>(i)].m_TitleName;
}
