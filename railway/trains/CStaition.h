#pragma once
// One station on the map. Only the figures that the day settlement and the rail tax read are
// here yet; passengers, levels and the timetable are filled in with the station model.
#include <array>
#include <cstdint>

#include "engine/core/Component.h"

class CStaition : public engine::Component {
  public:
    enum class eTYPE : std::int32_t { NONE = -1, SML = 0, BIG = 1, CARGO = 2, START = 3, GOAL = 4 };

    enum class eSETTYPE : std::int32_t { NONE = -1, HORIZONTAL = 0, VERTICAL = 1 };

    eTYPE m_Type = eTYPE::NONE;
    eSETTYPE m_SetType = eSETTYPE::NONE;
    std::int32_t m_No = 0;
    std::int32_t m_X = 0;
    std::int32_t m_Y = 0;
    // The rail cell beside the station, where trains stop.
    std::int32_t m_Rx = 0;
    std::int32_t m_Ry = 0;
    std::int32_t m_BuildMaterial = 0;
    float m_WaitPassengerNum = 0.0f;
    // Departure hour per train id; -1: the train waits one hour.
    std::array<std::int32_t, 12> m_TimeTableArray{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    std::int32_t m_DayFare = 0;  // fares earned today
    bool m_bOpen = false;
};
