/*
 * Looks up a row by index; a bad index gives the first row, an empty table a static blank one.
 */
#include "foundation/text/CStringParam.h"

const CStringParamData& CStringParam::Get(int idx) const {
    static const CStringParamData kEmpty{};
    if (m_Param.empty()) return kEmpty;
    if (idx < 0 || static_cast<std::size_t>(idx) >= m_Param.size()) return m_Param.front();
    return m_Param[static_cast<std::size_t>(idx)];
}
