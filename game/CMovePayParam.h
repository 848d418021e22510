#pragma once
// Move-cost bands by distance; declared for completeness, nothing holds or reads one.
#include <cstdint>
#include <vector>

struct CMovePayParamData {
    std::int32_t m_Min = 0;
    std::int32_t m_Max = 0;
    std::int32_t m_Cost = 0;
};

class CMovePayParam {
  public:
    std::vector<CMovePayParamData> m_Param;
};
