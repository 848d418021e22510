/*
 * Both amounts go through one bounds-checked row lookup, so a type beyond the loaded rows yields 0
 * rather than a read past the table.
 */
#include "game/CPaymentParam.h"

const CPaymentParamData* CPaymentParam::Row(eTYPE type) const {
    const auto i = static_cast<std::int32_t>(type);
    if (i < 0 || static_cast<std::size_t>(i) >= m_Param.size()) return nullptr;
    return &m_Param[static_cast<std::size_t>(i)];
}

std::int32_t CPaymentParam::GetCost(eTYPE type) const {
    const auto* row = Row(type);
    return row ? row->m_Cost : 0;
}

std::int32_t CPaymentParam::GetBuildMaterial(eTYPE type) const {
    const auto* row = Row(type);
    return row ? row->m_BuildMaterial : 0;
}
