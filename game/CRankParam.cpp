/*
 * Grades a figure by walking the rows from A to E and stopping at the first one that fits. A
 * missing row or map column ends the walk with 0 points, the same answer as rank E.
 */
#include "game/CRankParam.h"

bool CRankParam::Bound(int k, int mapNo, std::int32_t& bound) const {
    if (k < 0 || static_cast<std::size_t>(k) >= m_Param.size() || mapNo < 0) return false;
    const auto& params = m_Param[static_cast<std::size_t>(k)].m_Params;
    if (static_cast<std::size_t>(mapNo) >= params.size()) return false;
    bound = params[static_cast<std::size_t>(mapNo)];
    return true;
}

int CRankParam::GetRankSml(int mapNo, int value) const {
    long long lo = 0;  // wide, so a bound at the int maximum cannot overflow
    for (int k = 0; k < RANK_NUM; ++k) {
        std::int32_t bound = 0;
        if (!Bound(k, mapNo, bound)) return 0;
        if (lo <= value && value <= bound) return 4 - k;
        // The next band starts one past this bound: with bounds 10 and 20, a value of 15 fails
        // 0..10, fits 11..20 and earns 3.
        lo = static_cast<long long>(bound) + 1;
    }
    return 0;
}

int CRankParam::GetRankBig(int mapNo, int value) const {
    for (int k = 0; k < RANK_NUM; ++k) {
        std::int32_t bound = 0;
        if (!Bound(k, mapNo, bound)) return 0;
        // Each bound is a minimum: with 100 and 50, a value of 70 fails the first, passes the
        // second and earns 3.
        if (value >= bound) return 4 - k;
    }
    return 0;
}

int CRankParam::RankToPoint(eRANK rank) {
    const auto r = static_cast<std::int32_t>(rank);
    return r >= 0 && r <= 4 ? 4 - r : 0;
}

CRankParam::eRANK CRankParam::PointToRank(int point) {
    return point >= 0 && point <= 4 ? static_cast<eRANK>(4 - point) : eRANK::E;
}
