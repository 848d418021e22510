/*
 * Looks up object rows by type and level. FindParam scans the rows in order, and the other lookups
 * turn its null into a default row or -1; Get and Mutable share one static table.
 */
#include "world/map/CObjectParam.h"

// The pointer leads into m_Param, so it must not be kept once the rows change.
const CObjectParamData* CObjectParam::FindParam(eOBJTYPE type, std::int32_t lv) const {
    for (const auto& row : m_Param)
        if (row.m_ObjType == type && row.m_Lv == lv) return &row;
    return nullptr;
}

CObjectParamData CObjectParam::GetParamFromTypeAndLv(eOBJTYPE type, std::int32_t lv) const {
    const CObjectParamData* row = FindParam(type, lv);
    return row != nullptr ? *row : CObjectParamData{};
}

std::int32_t CObjectParam::GetParamLvMaxFromTypeAndLv(eOBJTYPE type, std::int32_t lv) const {
    const CObjectParamData* row = FindParam(type, lv);
    return row != nullptr ? row->m_LvMax : -1;
}

std::int32_t CObjectParam::GetEvolutionLv(eOBJTYPE type, std::int32_t lv) const {
    const CObjectParamData* row = FindParam(type, lv);
    return row != nullptr ? row->m_EvolutionLv : -1;
}

CObjectParam& CObjectParam::Mutable() {
    static CObjectParam table;
    return table;
}

const CObjectParam& CObjectParam::Get() {
    return Mutable();
}
