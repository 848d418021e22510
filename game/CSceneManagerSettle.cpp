// The daily cost book, the day settlement, the rail tax and the delayed effects.
#include <algorithm>
#include <cstdlib>
#include <limits>

#include "engine/core/Time.h"
#include "game/CGameManager.h"
#include "game/CSceneManager.h"
#include "game/CSystemData.h"
#include "game/GameTables.h"
#include "railway/rail/CRailManager.h"
#include "railway/stations/CStaition.h"
#include "world/map/CMapObjectManager.h"
#include "foundation/audio/CSoundManager.h"
#include "foundation/effects/CEffectManager.h"
#include "foundation/effects/CEffectInstance.h"

namespace {

// Sums are taken in 64 bits and brought back into 32 bits at the end, so a day with
// extreme bookings saturates instead of overflowing.
std::int32_t Saturate32(const std::int64_t v) {
    // A sum of 3,000,000,000 comes back as 2,147,483,647, where a plain cast would wrap it to a
    // negative number.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// The limits are the ones IsLoadedStateValid tests, so money booked through here still passes that
// test when the game is saved and loaded again.
std::int32_t ClampMoney(const std::int64_t v) {
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(v, CSceneManager::MONEY_MIN, CSceneManager::MONEY_MAX));
}

using eCOSTTYPE = CSceneManager::eCOSTTYPE;
using ePAY = CPaymentParam::eTYPE;

// The count slots and the payment rows that price them.
struct PricedSlot {
    eCOSTTYPE slot;
    ePAY row;
};
// Each slot listed here holds a count, which CalcDayRevenue multiplies by the price of its row: 3
// in a slot at a price of 50 adds 150 to the day's payment. Slots that already hold money, such as
// PURCHASE or LANDMARK, must stay out of this table because they are added as they are.
constexpr PricedSlot kPricedSlots[] = {
    {eCOSTTYPE::VELMO_MOVE, ePAY::VELMO_MOVE},
    {eCOSTTYPE::PASSENGER_MOVE, ePAY::PASSENGER_MOVE},
    {eCOSTTYPE::CARGO_MOVE, ePAY::CARGO_MOVE},
    {eCOSTTYPE::SPTRAIN_MOVE, ePAY::SPTRAIN_MOVE},
    {eCOSTTYPE::SETRAIL, ePAY::RAILSET},
    {eCOSTTYPE::SETRAIL_TUNNEL, ePAY::RAILSET_TUNNEL},
    {eCOSTTYPE::DELRAIL, ePAY::RAILERASE},
    {eCOSTTYPE::DELRAIL_TUNNEL, ePAY::RAILERASE_TUNNEL},
    {eCOSTTYPE::SETSTAITION, ePAY::STAITIONSET},
    {eCOSTTYPE::DELSTAITION, ePAY::STAITIONERASE},
    {eCOSTTYPE::BUYBUILDMATERIAL, ePAY::BUYBUILDMATERIAL},
    {eCOSTTYPE::STAITION_EXTENSION_BIG, ePAY::STAITION_EXTENSION_BIG},
    {eCOSTTYPE::STAITION_EXTENSION_SML, ePAY::STAITION_EXTENSION_SML},
    {eCOSTTYPE::TRAIN_1_TO_3, ePAY::TRAIN_1_TO_3},
    {eCOSTTYPE::TRAIN_3_TO_1, ePAY::TRAIN_3_TO_1},
    {eCOSTTYPE::TOUCH_TRAIN_STOP, ePAY::TOUCH_TRAIN_STOP},
};

// The enum value is the array index and is not range checked, so callers must pass real slots
// only.
std::size_t Slot(const eCOSTTYPE type) {
    return static_cast<std::size_t>(type);
}

// Without a map manager this hands back a static empty list, so the loops over it need no test of
// their own and the reference stays valid after the return.
const std::vector<CStaition*>& Stations() {
    static const std::vector<CStaition*> kNone;
    const CMapObjectManager* map = CMapObjectManager::Instance();
    return map != nullptr ? map->GetStaitionList() : kNone;
}

}  // namespace

// Depending on the slot, add is a count or an amount of money. A count is turned into money only
// at settlement.
void CSceneManager::AddDayCost(const eCOSTTYPE type, const std::int32_t add) {
    auto& slot = m_DayCostArray[Slot(type)];
    slot = Saturate32(static_cast<std::int64_t>(slot) + add);
}

std::int32_t CSceneManager::GetDayCost(const eCOSTTYPE type) const {
    return m_DayCostArray[Slot(type)];
}

std::int32_t CSceneManager::GetPrevDayCost(const eCOSTTYPE type) const {
    return m_PrevDayCostArray[Slot(type)];
}

void CSceneManager::ClearDayCost() {
    m_DayCostArray.fill(0);
}

// Works out the day's balance from the cost book, the stations and the rails. With bTmp set it is
// a pure preview and may be called at any time. Without it, the result is also booked into the day
// slots, the mission statistics and the lifetime scores, so it must run once per day.
// PaymentDayRevenue does that and then clears the book.
std::int32_t CSceneManager::CalcDayRevenue(const bool bTmp) {
    const CPaymentParam& pay = PaymentParam();
    const auto N = [this](eCOSTTYPE s) { return static_cast<std::int64_t>(m_DayCostArray[Slot(s)]); };
    const auto C = [&pay](ePAY t) { return static_cast<std::int64_t>(pay.GetCost(t)); };

    std::int64_t fares = 0;
    for (const CStaition* st : Stations())
        if (st != nullptr) fares += st->m_DayFare;
    const std::int32_t fares32 = Saturate32(fares);
    // The fare total is counted afresh from the stations, so the slot is assigned and not added
    // to.
    if (!bTmp) m_DayCostArray[Slot(eCOSTTYPE::FARE)] = fares32;

    const std::int32_t revenue = Saturate32(N(eCOSTTYPE::OTHER) + fares32 + N(eCOSTTYPE::LANDMARK));

    std::int64_t taxes = 0;
    std::int64_t switchNum = 0;
    if (const CRailManager* rail = CRailManager::Instance()) {
        for (const auto& node : rail->m_RailNodeList)
            if (node) taxes += node->m_Tax;
        switchNum = rail->SwitchPointNum();
    }
    for (const CStaition* st : Stations()) {
        // A closed station owes no tax, though its fares were still counted above.
        if (st == nullptr || !st->m_bOpen) continue;
        switch (st->m_Type) {
            case CStaition::eTYPE::SML:
                taxes += C(ePAY::SML_STAITON_TAX);
                break;
            case CStaition::eTYPE::BIG:
            case CStaition::eTYPE::START:
            case CStaition::eTYPE::GOAL:
                taxes += C(ePAY::BIG_STAITON_TAX);
                break;
            case CStaition::eTYPE::CARGO:
                taxes += C(ePAY::CARGO_STAITON_TAX);
                break;
            default:
                break;
        }
    }
    const std::int32_t taxes32 = Saturate32(taxes);

    std::int64_t actions = 0;
    // Products are formed and summed in 64 bits; only the finished payment is cut back to 32.
    for (const PricedSlot& p : kPricedSlots)
        actions += N(p.slot) * C(p.row);

    // Payment carries a minus sign for costs. With taxes of 300, purchases of 200, actions of 500
    // and 4 switches at 10 each it is -1000 - 40 = -1040; with a revenue of 1500 the balance is
    // 460.
    const std::int32_t payment =
        Saturate32(-(static_cast<std::int64_t>(taxes32) + N(eCOSTTYPE::PURCHASE) + actions) -
                   switchNum * C(ePAY::POINT_TAX));
    const std::int32_t balance = Saturate32(static_cast<std::int64_t>(payment) + revenue);
    // Everything below changes state, so a preview must leave here.
    if (bTmp) return balance;

    auto& taxSlot = m_DayCostArray[Slot(eCOSTTYPE::TAX)];
    // The slot is a record for the book; the payment above was built from taxes32 and does not
    // read it. The switch tax is in the payment but not in this slot.
    taxSlot = Saturate32(static_cast<std::int64_t>(taxSlot) + taxes32);
    if (CMission* mission = Mission()) {
        mission->MaxStatistics(CMissionParam::eTYPE::REVENUE_ONE_DAY, static_cast<float>(revenue));
        mission->AddStatistics(CMissionParam::eTYPE::REVENUE_TOTAL, static_cast<float>(revenue));
        // Payment is passed on with its sign, here and to the player score below, so costs lower
        // these totals.
        mission->AddStatistics(CMissionParam::eTYPE::PAYMENT_TOTAL, static_cast<float>(payment));
    }
    if (CSystemData* system = CGameManager::SystemData()) {
        system->AddPlayerScore(CSystemData::ePLAYERSCORE::BOP, balance);
        system->AddPlayerScore(CSystemData::ePLAYERSCORE::REVNUE, revenue);
        system->AddPlayerScore(CSystemData::ePLAYERSCORE::PAYMENT, payment);
    }
    // Written last, so that PaymentDayRevenue carries both results into the previous day's array.
    m_DayCostArray[Slot(eCOSTTYPE::REVENUE)] = revenue;
    m_DayCostArray[Slot(eCOSTTYPE::PAYMENT)] = payment;
    if (revenue != 0 || payment != 0)
        CSoundManager::PlaySE(CSoundManager::eID::MONEY_DAYCLOSE, engine::Vec3{}, 1.0f, false, false, true);
    return balance;
}

// The order matters: the settlement fills in the result slots, the finished book is then kept as
// the previous day, and only then is it emptied for the new one.
void CSceneManager::PaymentDayRevenue() {
    m_Money = ClampMoney(static_cast<std::int64_t>(m_Money) + CalcDayRevenue(false));
    m_PrevDayCostArray = m_DayCostArray;
    ClearDayCost();
}

void CSceneManager::AddMoney(const std::int32_t add) {
    m_Money = ClampMoney(static_cast<std::int64_t>(m_Money) + add);
}

// The tax depends on the distance in rows between y and the first START station in the list. With
// the start at row 25, row 10 gives a distance of 15. Without a start station or without table
// rows the tax is 0.
std::int32_t CSceneManager::CalcRailTax(const std::int32_t y) const {
    const CStaition* start = nullptr;
    for (const CStaition* st : Stations())
        if (st != nullptr && st->m_Type == CStaition::eTYPE::START) {
            start = st;
            break;
        }
    if (start == nullptr) return 0;
    const auto& rows = RailTaxParam().m_Param;
    if (rows.empty()) return 0;
    const std::int64_t d = std::llabs(static_cast<std::int64_t>(y) - start->m_Y);
    // Both bounds are inclusive and the first matching row wins. A distance that no row covers
    // takes the last row's tax.
    for (const auto& row : rows)
        if (row.m_Min <= d && d <= row.m_Max) return row.m_Tax;
    return rows.back().m_Tax;
}

void CSceneManager::ReqDelayEffect(const std::int32_t id, const std::int32_t link, const float delay,
                                   const std::int32_t x, const std::int32_t y, const float roty) {
    m_DelayEffectList.push_back(CDelayEffect{id, link, delay, x, y, roty});
}

// Counts down the queued effects in game time and starts those that are due. A game speed of 0
// makes the step 0, so waiting effects stand still. The list is walked from the back, so erasing
// an entry moves only entries already visited.
void CSceneManager::UpdateDelayEffect() {
    const float step = engine::Time::DeltaTime() * m_GameSpd * m_GameTimeScale;
    for (std::size_t i = m_DelayEffectList.size(); i-- > 0;) {
        CDelayEffect& e = m_DelayEffectList[i];
        // An effect starts on the update after its delay runs out. With a delay of 0.5 and a step
        // of 0.2 it goes to 0.3, 0.1 and -0.1, and starts on the fourth update.
        if (e.m_Delay > 0) {
            e.m_Delay -= step;
            continue;
        }
        // The middle of the map cell, with map rows running towards negative z: cell 3, 5 gives
        // 3.5, 0, -5.5.
        const engine::Vec3 at{static_cast<float>(e.m_X) + 0.5f, 0.0f, -(static_cast<float>(e.m_Y) + 0.5f)};
        if (CEffectInstance* fx = CEffectManager::Create(static_cast<CEffectManager::eEFTID>(e.m_Id), at,
                                                         engine::Quat::Euler(0.0f, e.m_RotY, 0.0f))) {
            fx->SetMapObjectLink(static_cast<CEffectInstance::eMAPOBJLINK>(e.m_MapObjLink), e.m_X, e.m_Y);
        }
        // The entry goes even when no effect could be created, so it is not tried again. The
        // reference e must not be used after this.
        m_DelayEffectList.erase(m_DelayEffectList.begin() + static_cast<std::ptrdiff_t>(i));
    }
}
