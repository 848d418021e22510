#pragma once
// A list of tuning numbers: the town and fare figures (rows of eCITYLVUP) and, as a
// second asset, the player-record level thresholds.
#include <cstdint>
#include <vector>

struct CCalcParamData {
    float m_Param = 0.0f;
};

class CCalcParam {
  public:
    enum class eCITYLVUP : std::int32_t {
        PREV_STATION_DIST = 0,
        PREV_STATION_MOVE_DIST = 1,
        NOT_PASSENGER_DIST = 2,
        POINT1_60PER = 3,
        POINT2_30PER = 4,
        POINT3_10PER = 5,
        PASSENGER_1_MAX = 6,
        PASSENGER_3_MAX = 7,
        PASSENGER_MAX = 8,
        STAITION_MAX = 9,
        RAILSET_MAX = 10,
        FARE_RATE = 11,
        FARE_CONSTANT = 12,
        FACILITY_RATE = 13,
        FACTORY_RATE = 14,
        LANDMARK_BOUNS_DIST = 15,
        SML_CROWDED_PASSENGER_RATE = 16,
        BIG_CROWDED_PASSENGER_RATE = 17,
        ATSPENALTY_STAITION_RATE = 18,
        ATSPENALTY_PASSENGER_RATE = 19,
        ATSPENALTY_DAY = 20,
    };
    static constexpr int CITYLVUP_NUM = static_cast<int>(eCITYLVUP::ATSPENALTY_DAY) + 1;

    std::vector<CCalcParamData> m_Param;

    // The row's value; 0 for an index outside the table.
    float GetFloat(int index) const;
    // The row's value truncated toward zero, clamped to the int range first; 0 outside the table.
    std::int32_t GetInt(int index) const;
    float GetFloat(eCITYLVUP index) const { return GetFloat(static_cast<int>(index)); }
    std::int32_t GetInt(eCITYLVUP index) const { return GetInt(static_cast<int>(index)); }
};
