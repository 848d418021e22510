/*
 * Looks up a random-map layout by the name derived from its number, skipping empty array entries.
 */
#include "world/map/CMapObjectData.h"

#include <string>

const CRndMapParam* CMapObjectData::GetRndMapParamArray(const std::int32_t n) const {
    const std::string name = CRndMapParam::NameOf(n);
    for (const auto& layout : m_RndMapParamArray)
        if (layout && layout->m_Name == name) return layout.get();
    return nullptr;
}
