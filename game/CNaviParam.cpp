/*
 * Index-based access to the navigator table: the trigger lists store row numbers, not copies of
 * rows.
 */
#include "game/CNaviParam.h"

std::int32_t CNaviParam::GetTypeParam(eLABEL label) const {
    const auto i = static_cast<std::int32_t>(label);
    if (i < 0 || static_cast<std::size_t>(i) >= m_Param.size()) return 0;
    return m_Param[static_cast<std::size_t>(i)].m_TypeParam;
}

std::vector<CNaviParam::sDesc> CNaviParam::MakeParamFromMode(CNaviParamData::eMODE mode) const {
    std::vector<sDesc> list;
    for (std::size_t i = 0; i < m_Param.size(); ++i) {
        const auto& row = m_Param[i];
        if (row.m_Mode == mode && row.m_TrigType != CNaviParamData::eTRIGTYPE::MANUAL)
            list.push_back({static_cast<std::int32_t>(i), false});
    }
    // Resizing only appends default entries with m_Idx -1; a list already longer than DESC_MIN
    // keeps its length, so no row is dropped.
    if (list.size() < static_cast<std::size_t>(DESC_MIN)) list.resize(DESC_MIN);
    return list;
}
