#pragma once
// Writes a 64-bit amount into a figure template in the game's grouped style: groups of four
// digits with the myriad units (万, 億, 兆), the sign on the highest group shown.
// The template holds, under "Text_Money": "Money/Text_Title_money" (units),
// "Money/Text_Title_money_02" (x 10^4), "Text_01" (its unit), "Money/Text_Title_money_03"
// (x 10^8 and above) and "Text_02" (its unit); a missing text is skipped.
#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace MenuFigure {

// The texts of the three groups and two unit labels, "" for a part that is hidden.
struct sGroups {
    std::string low, mid, unit1, high, unit2;
};
sGroups Split(std::int64_t money, bool bNone, bool bMyriadMoney);

// bColor paints every written text col; bNone writes "-" as the lowest group; bMyriadMoney
// reads money as counting units of 10^4 (labels 億 and 兆 instead of 万 and 億).
void SetupMoney(engine::Object* obj, std::int64_t money, engine::Color col, bool bColor, bool bNone,
                bool bMyriadMoney);

}  // namespace MenuFigure
