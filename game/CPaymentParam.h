#pragma once
// Prices and build-material amounts of every paid action, and the day taxes of stations
// and switches. One row per eTYPE.
#include <cstdint>
#include <vector>

struct CPaymentParamData {
    std::int32_t m_Cost = 0;           // money per unit
    std::int32_t m_BuildMaterial = 0;  // material per unit, or a capacity for the two *_MAX rows
};

class CPaymentParam {
  public:
    enum class eTYPE : std::int32_t {
        VELMO_BUILDMATERIAL_MAX = 0,
        STARTSTATION_BUILDMATERIAL_MAX = 1,
        VELMO_MOVE = 2,
        PASSENGER_MOVE = 3,
        CARGO_MOVE = 4,
        SPTRAIN_MOVE = 5,
        RAILSET = 6,
        RAILSET_TUNNEL = 7,
        RAILERASE = 8,
        RAILERASE_TUNNEL = 9,
        STAITIONSET = 10,
        STAITIONERASE = 11,
        STAITION_EXTENSION_BIG = 12,
        STAITION_EXTENSION_SML = 13,
        TRAIN_1_TO_3 = 14,
        TRAIN_3_TO_1 = 15,
        BUYBUILDMATERIAL = 16,
        TOUCH_TRAIN_STOP = 17,
        SML_STAITON_TAX = 18,
        BIG_STAITON_TAX = 19,
        CARGO_STAITON_TAX = 20,
        POINT_TAX = 21,
    };
    static constexpr int ROW_NUM = static_cast<int>(eTYPE::POINT_TAX) + 1;

    std::vector<CPaymentParamData> m_Param;

    // The row's money per unit; 0 for a type outside the table.
    std::int32_t GetCost(eTYPE type) const;
    // The row's build material (or capacity); 0 for a type outside the table.
    std::int32_t GetBuildMaterial(eTYPE type) const;

  private:
    const CPaymentParamData* Row(eTYPE type) const;
};
