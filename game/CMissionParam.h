#pragma once
// The mission table: goal kind and value, the random groups a row belongs to, and the
// bonus kind with its three candidate amounts.
#include <cstdint>
#include <string>
#include <vector>

struct CMissionParamData;

class CMissionParam {
  public:
    // Mission goal kinds, and the statistics that feed them.
    enum class eTYPE : std::int32_t {
        STAITION_EXTENSION = 0,
        TRAIN_EXTENSION = 1,
        HIDE_LANDMARK = 2,
        RAILSET_AT_ONCE = 3,
        RAILERASE_AT_ONCE = 4,
        STAITION_NO_SIZE = 5,
        STAITION_SML = 6,
        STAITION_BIG = 7,
        PASSENGER_ONE_STAITION = 8,
        PASSENGER_TOTAL = 9,
        SWITCH_TOTAL = 10,
        REVENUE_ONE_DAY = 11,
        REVENUE_TOTAL = 12,
        RAIL_TOTAL = 13,
        PAYMENT_TOTAL = 14,
        MATERIAL_BUY_TOTAL = 15,
        PURCHASE_TOTAL = 16,
        CITYBUILD = 17,
        CITYlEVELUP = 18,
        CONGESTION = 19,
        buff0 = 20,
        buff1 = 21,
        buff2 = 22,
        buff3 = 23,
        buff4 = 24,
        buff5 = 25,
        buff6 = 26,
        buff7 = 27,
        buff8 = 28,
        buff9 = 29,
        NUM = 30,
    };
    enum class eBOUNS : std::int32_t {
        MONEY = 0,
        MATERIAL = 1,
        MATERIAL_FREE = 2,
        RAILSET_FREE = 3,
        MATERIAL_ADD_START = 4,
    };
    // A mission draws one of this many bonus amounts.
    static constexpr int BONUS_PARAM_NUM = 3;

    std::vector<CMissionParamData> m_Param;
};

struct CMissionParamData {
    std::string m_Name;
    bool m_bAGroup = false;
    bool m_bBGroup = false;
    bool m_bCGroup = false;
    CMissionParam::eTYPE m_Type = CMissionParam::eTYPE::STAITION_EXTENSION;
    std::int32_t m_Param = 0;  // goal value
    CMissionParam::eBOUNS m_Bonus = CMissionParam::eBOUNS::MONEY;
    std::vector<std::int32_t> m_BonusParams;  // bonus amounts to draw from
};
