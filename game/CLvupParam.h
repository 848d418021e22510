#pragma once
// Passengers a station of a level needs for its next level.
#include <cstdint>
#include <vector>

struct CLvupParamData {
    std::int32_t m_Exp = 0;
};

class CLvupParam {
  public:
    std::vector<CLvupParamData> m_Param;

    // The row of that level, the last row for higher levels; 0 for an empty table.
    std::int32_t GetExp(std::int32_t lv) const;
};
