#pragma once
// Material purchase steps; held by the scene manager, not read by the rules.
#include <cstdint>
#include <vector>

struct CBuildMatBuyNumParamData {
    std::int32_t m_Money = 0;
    std::int32_t m_Num = 0;
};

class CBuildMatBuyNumParam {
  public:
    std::vector<CBuildMatBuyNumParamData> m_Param;
};
