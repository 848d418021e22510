#pragma once
// Rank bounds of one graded result figure: five rows (A to E), each with one bound per map
// number. The gradings answer points (A 4 .. E 0).
#include <cstdint>
#include <vector>

struct CRankParamData {
    std::vector<std::int32_t> m_Params;  // bound of this row's rank, per map number
};

class CRankParam {
  public:
    enum class eRANK : std::int32_t { A = 0, B = 1, C = 2, D = 3, E = 4 };
    static constexpr int RANK_NUM = static_cast<int>(eRANK::E) + 1;

    std::vector<CRankParamData> m_Param;

    // For figures where smaller is better (days, congestion, ATS count).
    int GetRankSml(int mapNo, int value) const;
    // For figures where bigger is better (money, passengers, missions).
    int GetRankBig(int mapNo, int value) const;
    static int RankToPoint(eRANK rank);
    static eRANK PointToRank(int point);

  private:
    // Row k's bound on the map; false when the table lacks it.
    bool Bound(int k, int mapNo, std::int32_t& bound) const;
};
