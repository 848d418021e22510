#pragma once
// Daily tax of a rail piece by its row distance from the START station: the first row
// whose [m_Min, m_Max] holds the distance gives the tax (the search is the scene manager's).
#include <cstdint>
#include <vector>

struct CRailTaxParamData {
    std::int32_t m_Min = 0;
    std::int32_t m_Max = 0;
    std::int32_t m_Tax = 0;
};

class CRailTaxParam {
  public:
    std::vector<CRailTaxParamData> m_Param;
};
