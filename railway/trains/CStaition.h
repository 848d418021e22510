#pragma once
// One station on the map. Only the figures that the day settlement and the rail tax read are
// here yet; passengers, levels and the timetable are filled in with the station model.
#include <cstdint>

#include "engine/core/Component.h"

class CStaition : public engine::Component {
  public:
    enum class eTYPE : std::int32_t { NONE = -1, SML = 0, BIG = 1, CARGO = 2, START = 3, GOAL = 4 };

    eTYPE m_Type = eTYPE::NONE;
    std::int32_t m_No = 0;
    std::int32_t m_X = 0;
    std::int32_t m_Y = 0;
    std::int32_t m_DayFare = 0;  // fares earned today
    bool m_bOpen = false;
};
