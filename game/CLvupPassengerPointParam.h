#pragma once
// Growth points that an arriving train's passengers bring the buildings of a catchment.
#include <cstdint>
#include <vector>

struct CLvupPassengerPointParamData {
    std::int32_t m_Min = 0;
    std::int32_t m_Max = 0;
    std::int32_t m_Point = 0;
};

class CLvupPassengerPointParam {
  public:
    std::vector<CLvupPassengerPointParamData> m_Param;

    // 0 for no passengers; else the first row whose range holds the count, else the last row.
    std::int32_t GetPoint(std::int32_t passengers) const;
};
