// The station's economy: passengers from the catchment, crowding, boarding, arrivals with
// their fares and material, level progress and town growth, element points, the day end,
// the material store, announcements and the walking-people effects.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "foundation/audio/CSoundManager.h"
#include "foundation/effects/CEffectInstance.h"
#include "foundation/effects/CEffectManager.h"
#include "foundation/lib/libdef.h"
#include "foundation/sprites/CSpriteManager.h"
#include "game/CCalcParam.h"
#include "game/CGameManager.h"
#include "game/CLvupParam.h"
#include "game/CLvupPassengerPointParam.h"
#include "game/CMission.h"
#include "game/CPaymentParam.h"
#include "game/CSceneManager.h"
#include "game/CSystemData.h"
#include "railway/stations/CStaition.h"
#include "railway/trains/CTrainBase.h"
#include "railway/trains/CTrainManager.h"
#include "world/camera/CCamera.h"

using eOBJTYPE = CMapObjectManagerDefs::eOBJTYPE;
using eCITY = CCalcParam::eCITYLVUP;

namespace {

// Quarter hours of game time in one frame unit.
constexpr float kFrameToTime = 0.0166666f;

float City(eCITY row) {
    return CSceneManager::CityLvupParam().GetFloat(row);
}

// True while the scene's penalty countdown still has time left; with no scene it is false, so
// UpdatePassenger then runs at its normal rate and cap.
bool InPenalty() {
    const CSceneManager* scene = CSceneManager::Instance();
    return scene != nullptr && scene->ATSPenaltyTime() > 0.0f;
}

// Books one event in both the mission statistics and the player's score. Either side may be absent
// and is then skipped. The score takes whole numbers, so a fraction in n is cut off there while
// the mission gets the full float.
void Count(CMissionParam::eTYPE mission, CSystemData::ePLAYERSCORE score, float n) {
    if (CMission* m = CSceneManager::Mission()) m->AddStatistics(mission, n);
    if (CSystemData* data = CGameManager::SystemData())
        data->AddPlayerScore(score, static_cast<std::int64_t>(n));
}

// Map rows run down the negative z axis, so cell (3, 4) sounds at (3, 0, -4). The train manager
// sets the volume for that point; without one the sound plays at full volume.
void PlayAt(CSoundManager::eID id, std::int32_t x, std::int32_t y) {
    const engine::Vec3 pos{static_cast<float>(x), 0.0f, -static_cast<float>(y)};
    float vol = 1.0f;
    if (const CTrainManager* trains = CTrainManager::Instance()) vol = trains->CalcTrainSeVolume(pos);
    CSoundManager::PlaySE(id, pos, vol, false, true, false);
}

}  // namespace

// The station's cell as one flat number, x plus y times the grid width: with a width of 64, cell
// (5, 2) gives 133. Catchment cells hold this number in m_StaitionMapObjectIdx, and Alight splits
// a previous station's number with the same width, so the two formulas must stay in step.
std::int32_t CStaition::OwnIdx() const {
    const CMapObjectManager* map = CMapObjectManager::Instance();
    return m_X + m_Y * (map != nullptr ? map->GridWidth() : 0);
}

// Draws a day's riders from the catchment. The result is random, so two calls rarely agree; a
// caller that needs the factory and facility parts in proportion to the sum must take them from
// the same call. Both outputs are cleared first and stay 0 when there is no map.
std::int32_t CStaition::GetMaxUser(std::int32_t& factory, std::int32_t& facility) const {
    factory = facility = 0;
    std::int32_t sum = 0;
    CMapObjectManager* map = CMapObjectManager::Instance();
    if (map == nullptr) return 0;
    const std::int32_t own = OwnIdx();
    for (std::int32_t dx = -AREA_X; dx <= AREA_X; ++dx)
        for (std::int32_t dy = -AREA_Y; dy <= AREA_Y; ++dy) {
            const CMapObject* cell = map->GetMapObject(m_X + dx, m_Y + dy);
            // Catchments of neighbouring stations can overlap; a cell counts for the one station
            // whose index it carries, so nobody is counted twice.
            if (cell == nullptr || cell->m_StaitionMapObjectIdx != own) continue;
            // The ring is the larger of the two offsets, so rings are squares around the station:
            // offset (2, -1) lies in ring 2. It indexes the rate table, which therefore needs an
            // entry for each ring up to the larger of AREA_X and AREA_Y.
            const auto r = static_cast<std::size_t>(std::max(std::abs(dx), std::abs(dy)));
            const std::int32_t lo = cell->m_Param.m_MinPassenger;
            const std::int32_t hi = cell->m_Param.m_MaxPassenger;
            // The upper bound is exclusive, hence hi + 1 to let the maximum itself come up. Equal
            // bounds skip the draw and use up no random number.
            const std::int32_t n = lo == hi ? lo : CSceneManager::RndRange(lo, hi + 1);
            // Each cell is cut to a whole number before it is added: a draw of 15 at a rate of 0.5
            // adds 7. The two parts below add the same cut value, so they match their share of the
            // sum.
            const auto v = static_cast<std::int32_t>(m_PassengerRateTbl[r] * static_cast<float>(n));
            sum += v;
            if (cell->m_Param.m_ObjType == eOBJTYPE::FACILITY) facility += v;
            if (cell->m_Param.m_ObjType == eOBJTYPE::FACTORY) factory += v;
        }
    return sum;
}

// Brings in waiting passengers once per game hour and counts the time spent badly crowded. It does
// nothing until StampTime has seen a first train, and pauses while the station sleeps.
void CStaition::UpdatePassenger(const float step) {
    if (m_Type == eTYPE::CARGO || !m_bPassengerAppActive || m_bSleep) return;
    m_PassengerAppTime += step * kFrameToTime;
    // One hour at most is handled per call. The remainder stays in the timer, so a long step is
    // caught up over the following calls and no time is lost.
    if (m_PassengerAppTime >= static_cast<float>(CSceneManager::ONE_HOUR)) {
        m_PassengerAppTime -= static_cast<float>(CSceneManager::ONE_HOUR);
        // The crowding level is read before the newcomers are added, so this hour's rate depends
        // on the crowd left from the hour before.
        const CPopupSprite::eANIMTYPE level = GetCongestion();
        float rate = 1.0f;
        if (level == CPopupSprite::eANIMTYPE::CROWDED02) rate = City(eCITY::BIG_CROWDED_PASSENGER_RATE);
        if (level == CPopupSprite::eANIMTYPE::CROWDED01) rate = City(eCITY::SML_CROWDED_PASSENGER_RATE);
        float limit = 1.0f;
        // A penalty works twice: it scales the inflow on top of any crowding rate, and it scales
        // the cap below. A crowd already above the scaled cap is cut down to it at the next hour.
        if (InPenalty()) {
            rate *= City(eCITY::ATSPENALTY_PASSENGER_RATE);
            limit = City(eCITY::ATSPENALTY_STAITION_RATE);
        }
        std::int32_t factory = 0;
        std::int32_t facility = 0;
        // An hour's share of the day: a real division, so small catchments still bring people.
        m_WaitPassengerNum += rate * (static_cast<float>(GetMaxUser(factory, facility)) / 24.0f);
        // Every kind other than SML uses the big limit here, START and GOAL included; CARGO has
        // already returned at the top.
        const float cap = limit * static_cast<float>(m_Type == eTYPE::SML ? SML_MAX_USER : BIG_MAX_USER);
        m_WaitPassengerNum = std::min(m_WaitPassengerNum, cap);
        UpdateCrowdedPopup(false);
    }
    // Read again because the hour above may have changed the crowd. Each full unit of time at the
    // highest level books one congestion event, and the loop books several if the step was long.
    // Dropping below that level discards the part unit gathered so far.
    if (GetCongestion() == CPopupSprite::eANIMTYPE::CROWDED02) {
        m_CongestionTime += step * kFrameToTime;
        while (m_CongestionTime >= 1.0f) {
            m_CongestionTime -= 1.0f;
            Count(CMissionParam::eTYPE::CONGESTION, CSystemData::ePLAYERSCORE::CONGESTION, 1.0f);
        }
    } else {
        m_CongestionTime = 0.0f;
    }
}

// Moves up to num waiting passengers onto a train and returns how many boarded. The waiting figure
// is a float: with 30.7 waiting and room for 50, 30 board and 0.7 stays behind to count towards
// the next hour.
std::int32_t CStaition::TakeTrainPassenger(std::int32_t num, std::int32_t& factory, std::int32_t& facility) {
    num = std::max(num, 0);  // a full train takes nobody, and never gives passengers back
    // This fresh draw serves as a ratio and does not limit boarding. With a draw of 120, of which
    // 40 are factory riders, and 30 boarding, the factory part becomes 30 * 40 / 120 = 10. The
    // product is taken in 64 bits so it cannot overflow, and a draw of 0 gives no shares.
    const std::int32_t all = GetMaxUser(factory, facility);
    const std::int32_t boarded = m_WaitPassengerNum >= static_cast<float>(num)
                                     ? num
                                     : static_cast<std::int32_t>(std::trunc(m_WaitPassengerNum));
    m_WaitPassengerNum -= static_cast<float>(boarded);
    const auto share = [&](std::int32_t part) {
        return all > 0 ? static_cast<std::int32_t>(static_cast<std::int64_t>(boarded) * part / all) : 0;
    };
    if (factory > 0) factory = share(factory);
    if (facility > 0) facility = share(facility);
    // The crowd marker follows m_WaitPassengerNum, so it is refreshed after each change to that
    // figure, here as in UpdatePassenger and ClearDayParam.
    UpdateCrowdedPopup(false);
    return boarded;
}

std::int32_t CStaition::GetLvUpPassengerNum() const {
    return CSceneManager::LvupParam().GetExp(m_Lv);
}

// Adds to the store at once and refreshes the containers shown. The upper limit applies to the
// START station alone; other kinds store whatever they are given.
void CStaition::AddBuildMaterialImm(const std::int32_t add) {
    m_BuildMaterial += add;
    if (m_Type == eTYPE::START)
        m_BuildMaterial =
            std::min(m_BuildMaterial, CSceneManager::PaymentParam().GetBuildMaterial(
                                          CPaymentParam::eTYPE::STARTSTATION_BUILDMATERIAL_MAX));
    UpdateContainer();
}

// Handles a train's stop: wakes the station, lets riders off, then works out level progress and
// town growth. Cargo stations take no part.
void CStaition::StampTime(CTrainBase& train) {
    if (m_Type == eTYPE::CARGO) return;
    // The first stop switches the passenger model on, and each stop ends sleep and restarts the
    // count of days without trains that ClearDayParam keeps.
    m_bPassengerAppActive = true;
    m_NoneTrainStoppingDay = 0;
    ++m_DayTrainStopNum;
    m_bSleep = false;
    const std::int32_t prev = train.PrevStaitionMapIdx();
    // A train with no previous station, or one that has come back to the station it left, has made
    // no trip: it still counts as a stop but brings no fare and no growth.
    if (prev == -1 || prev == OwnIdx()) return;
    // Read before Alight, which sets the train's counts to 0; GrowCity below still needs the
    // number.
    const std::int32_t b = train.PassengerNum();
    const float run = train.MoveDistanceFromPrevStaition();
    Alight(train, prev, b, run);
    // Distance run by trains builds up while nobody has alighted since the last level attempt, so
    // a station without riders can still progress. The first passengers to alight reset it.
    if (m_LvUpPassengerNum == 0)
        m_NonePassengerLvUpTotalDistance += run;
    else
        m_NonePassengerLvUpTotalDistance = 0.0f;
    bool bChanged = false;
    const float noneDist = City(eCITY::NOT_PASSENGER_DIST);
    if (m_LvUpPassengerNum >= GetLvUpPassengerNum() || m_NonePassengerLvUpTotalDistance >= noneDist) {
        if (m_NonePassengerLvUpTotalDistance >= noneDist) m_NonePassengerLvUpTotalDistance = 0.0f;
        // The level rises only if a new building found a place. The passenger count restarts
        // either way, so after a failed attempt the full number has to be gathered again.
        if (LevelUpCityNewBuild(CObjectParamData::eRANDOMCITYBUILD::NEW_SETTING1)) {
            ++m_Lv;
            bChanged = true;
        }
        m_LvUpPassengerNum = 0;
    }
    if (GrowCity(b)) bChanged = true;
    if (!bChanged) return;
    // These passes run once after the new building and all cell level-ups are done, and are
    // skipped when nothing on the map changed.
    if (CMapObjectManager* map = CMapObjectManager::Instance()) {
        map->UpdateObjectBlockCombine();
        map->UpdateTerrainHiddenObject();
    }
}

// Lets the riders off: books passengers and fare, sends material to the START station, pays
// facility income, shows the effects and empties the train.
void CStaition::Alight(CTrainBase& train, const std::int32_t prev, const std::int32_t b, const float run) {
    const CMapObjectManager* map = CMapObjectManager::Instance();
    // The width is kept at 1 or more because prev is divided by it to get back the column and row
    // that OwnIdx packed together.
    const std::int32_t w = map != nullptr ? std::max(1, map->GridWidth()) : 1;
    const float dx = static_cast<float>(prev % w - m_X);
    const float dy = static_cast<float>(prev / w - m_Y);
    // Both tests must hold to refuse the ride. A neighbouring station reached by a long detour
    // still counts, since the distance run is then large enough.
    if (std::sqrt(dx * dx + dy * dy) < City(eCITY::PREV_STATION_DIST) &&
        run < City(eCITY::PREV_STATION_MOVE_DIST))
        return;  // too short a ride: everyone stays aboard for the next station
    m_LvUpPassengerNum += b;
    m_DayPassengerNum += b;
    std::int32_t shown = 0;
    if (b > 0) {
        // Passengers times distance times a rate, plus a fixed part per arrival. With a rate of
        // 0.5 and a constant of 10, 20 riders over a distance of 12 pay 20 * 12 * 0.5 + 10 = 130.
        // An empty train does not earn the fixed part.
        const auto fare = static_cast<std::int32_t>(static_cast<float>(b) * run * City(eCITY::FARE_RATE) +
                                                    City(eCITY::FARE_CONSTANT));
        m_DayFare += fare;
        shown += fare;
    }
    // Factory riders turn into building material, which goes to the START station wherever they
    // get off. It is rounded down to tens: 47 gives 40, and anything below 10 gives nothing.
    if (const std::int32_t f = train.FactoryPassengerNum(); f > 0 && map != nullptr)
        if (CStaition* start = map->FindStaition(eTYPE::START)) {
            const auto material =
                static_cast<std::int32_t>(static_cast<float>(f) * City(eCITY::FACTORY_RATE));
            start->AddBuildMaterialImm(material / 10 * 10);
        }
    if (const std::int32_t g = train.FacilityPassengerNum(); g > 0) {
        const auto income = static_cast<std::int32_t>(static_cast<float>(g) * City(eCITY::FACILITY_RATE));
        // Facility income goes into the scene's day account at once, while the fare above is
        // gathered in m_DayFare until ClearDayParam resets it. The popup shows the two added
        // together.
        if (CSceneManager* scene = CSceneManager::Instance())
            scene->AddDayCost(CSceneManager::eCOSTTYPE::OTHER, income);
        shown += income;
    }
    if (b > 0) CreateDotHumanEffect();
    if (shown > 0)
        if (CSpriteManager* sprites = CSpriteManager::Instance()) {
            const float h = m_Type == eTYPE::START ? 2.5f : m_Type == eTYPE::GOAL ? 1.75f : 1.0f;
            sprites->CreatePopupEffect(CPopupEffect::eType::MONEY, shown,
                                       GetTransform().Position() + engine::Vec3{0.0f, h, 0.0f});
        }
    Count(CMissionParam::eTYPE::PASSENGER_TOTAL, CSystemData::ePLAYERSCORE::PASSENGER, static_cast<float>(b));
    // Must come last, since the fare, material and income above read the train's counts. Clearing
    // them keeps the same riders from being paid for again at the next station.
    train.SetPassengerNum(0, 0, 0, true);
}

// Gives each building in the catchment growth points for the b passengers of this arrival and
// raises those that reach their limit. Returns whether any cell changed, so that StampTime knows
// to refresh the map.
bool CStaition::GrowCity(const std::int32_t b) {
    CMapObjectManager* map = CMapObjectManager::Instance();
    if (map == nullptr) return false;
    const std::int32_t own = OwnIdx();
    const std::int32_t p = CSceneManager::LvupPassengerPointParam().GetPoint(b);
    bool bChanged = false;
    for (std::int32_t dx = -AREA_X; dx <= AREA_X; ++dx)
        for (std::int32_t dy = -AREA_Y; dy <= AREA_Y; ++dy) {
            CMapObject* cell = map->GetMapObject(m_X + dx, m_Y + dy);
            if (cell == nullptr || cell->m_StaitionMapObjectIdx != own) continue;
            if (cell->m_Param.m_ObjType == eOBJTYPE::NONE || cell->IsNotLvUpObject()) continue;
            const auto r = static_cast<std::size_t>(std::max(std::abs(dx), std::abs(dy)));
            // Draws -20 to 0, so a cell gets between 80 and 100 percent of its points: 50 points
            // with a draw of -10 become 45. This keeps equal buildings from levelling up in step.
            const std::int32_t j = CSceneManager::RndRange(-20, 1);
            // Added in 32 bits and clamped, so a long run of trains cannot wrap the counter.
            const auto add = static_cast<std::int32_t>((static_cast<float>(j) / 100.0f + 1.0f) *
                                                       (m_CityLvupRateTbl[r] * static_cast<float>(p)));
            const std::int32_t sum = std::clamp<std::int32_t>(cell->m_PassengerNum + add, 0,
                                                              std::numeric_limits<std::int16_t>::max());
            cell->m_PassengerNum = static_cast<std::int16_t>(sum);
            if (cell->m_PassengerNum < cell->m_Param.m_PassengerNumMax) continue;
            // A building at its top level has its count held at the limit, so it neither grows
            // further nor resets.
            if (cell->IsLvMax()) {
                cell->m_PassengerNum = static_cast<std::int16_t>(cell->m_Param.m_PassengerNumMax);
                continue;
            }
            // Points beyond the limit are dropped, so a cell rises by one level at most per
            // arrival, however large the crowd.
            cell->m_PassengerNum = 0;
            cell->LevelUp(&GetTransform(), this);
            Count(CMissionParam::eTYPE::CITYlEVELUP, CSystemData::ePLAYERSCORE::CITYLVUP, 1.0f);
            PlayAt(CSoundManager::eID::CITY_LVUP, m_X + dx, m_Y + dy);
            bChanged = true;
        }
    return bChanged;
}

// Tells whether a ring holds at least one tile that is on the map, empty or wooded, and free of
// rails and rail land. It is a first sieve: station ownership and IsDevelopment are tested later,
// tile by tile, so a ring that passes here can still yield no building.
bool CStaition::IsWeightListNewBuildCheck(const std::int32_t ring) const {
    const CMapObjectManager* map = CMapObjectManager::Instance();
    const CRailManager* rail = CRailManager::Instance();
    if (map == nullptr || ring < 0 || ring >= 5) return false;
    for (const auto& d : m_WeightListArray[static_cast<std::size_t>(ring)]) {
        const std::int32_t x = m_X + d[0];
        const std::int32_t y = m_Y + d[1];
        if (x < 0 || y < 0 || x >= map->GridWidth() || y >= map->GridHeight()) continue;
        const eOBJTYPE t = map->GetMapObjectType(x, y);
        if (t != eOBJTYPE::NONE && t != eOBJTYPE::TREE) continue;
        if (rail != nullptr && rail->GetRailNum(x, y) > 0) continue;
        if (map->GetMapObjectRailLandRef(x, y) != 0) continue;
        return true;
    }
    return false;
}

// Puts up one random building near the station: picks a ring by weight among those with room, then
// tries its tiles in random order until one accepts.
bool CStaition::LevelUpCityNewBuild(const CObjectParamData::eRANDOMCITYBUILD kind) {
    if (m_Type == eTYPE::CARGO) return false;
    // The offset lists are built on first use; an empty first ring is the sign that this has not
    // happened yet.
    if (m_WeightListArray[0].empty()) CreateWeightList();
    std::int32_t sum = 0;
    for (std::int32_t k = 0; k < 5; ++k) {
        isWeightListNewBuildCheck[static_cast<std::size_t>(k)] = IsWeightListNewBuildCheck(k);
        // The weight table is indexed one ahead of the ring list: ring 0 uses entry 1. The same
        // shift is needed in the pick below, or the running total would not match the sum.
        if (isWeightListNewBuildCheck[static_cast<std::size_t>(k)])
            sum += m_BuildWeightTbl[static_cast<std::size_t>(k + 1)];
    }
    // No ring has room, so there is nothing to draw from.
    if (sum == 0) return false;
    const std::int32_t a = CSceneManager::RndRange(0, sum);
    std::int32_t total = 0;
    std::int32_t ring = 0;
    // Walks the open rings until the running total passes the draw. With weights 40, 30 and 20 on
    // open rings 0, 1 and 3, the sum is 90; a draw of 75 passes totals 40 and 70 and stops at 90,
    // choosing ring 3.
    for (std::int32_t k = 0; k < 5; ++k) {
        if (!isWeightListNewBuildCheck[static_cast<std::size_t>(k)]) continue;
        total += m_BuildWeightTbl[static_cast<std::size_t>(k + 1)];
        if (a < total) {
            ring = k;
            break;
        }
    }
    auto& list = m_WeightListArray[static_cast<std::size_t>(ring)];
    // Shuffles the stored list in place. Its order carries no meaning elsewhere in these methods,
    // since the ring check looks for any free tile.
    lib::libdef::Shuffle(list, &CSceneManager::GetRandom());
    for (const auto& d : list)
        if (LevelUpCityNewBuild(kind, m_X + d[0], m_Y + d[1])) return true;
    return false;
}

bool CStaition::LevelUpCityNewBuild(const CObjectParamData::eRANDOMCITYBUILD kind, const std::int32_t x,
                                    const std::int32_t y) {
    CMapObjectManager* map = CMapObjectManager::Instance();
    if (map == nullptr) return false;
    const CMapObject* cell = map->GetMapObject(x, y);
    // The tile must belong to this station and be open to development; together with the type test
    // below, this keeps existing buildings from being overwritten.
    if (cell == nullptr || cell->m_StaitionMapObjectIdx != OwnIdx() || !cell->IsDevelopment()) return false;
    if (cell->m_Param.m_ObjType != eOBJTYPE::TREE && cell->m_Param.m_ObjType != eOBJTYPE::NONE) return false;
    map->SetData(x, y, map->GetRandomCityBuild(kind), true, true, false, false, true);
    Count(CMissionParam::eTYPE::CITYBUILD, CSystemData::ePLAYERSCORE::CITYBUILD, 1.0f);
    PlayAt(CSoundManager::eID::CITY_BUILD, x, y);
    return true;
}

// Chooses what a building becomes from the station's element points. A rank is drawn by weight and
// the elements are sorted by points, so the strongest is favoured but not certain.
eOBJTYPE CStaition::CalcLvUpObjectType() const {
    for (std::size_t i = 0; i < 3; ++i)
        m_LvupElementCalcArray[i] = {static_cast<eELEMENT>(i), m_ElementPointArray[i]};
    const std::int32_t p1 = CSceneManager::CityLvupParam().GetInt(eCITY::POINT1_60PER);
    const std::int32_t p2 = CSceneManager::CityLvupParam().GetInt(eCITY::POINT2_30PER);
    const std::int32_t p3 = CSceneManager::CityLvupParam().GetInt(eCITY::POINT3_10PER);
    const std::int32_t c = CSceneManager::RndRange(0, p1 + p2 + p3);
    // With weights 60, 30 and 10, a draw of 72 falls in the second band and gives rank 1. If the
    // points are residence 8, commerce 12 and factory 5, rank 1 is residence and the result is an
    // apartment.
    const std::size_t rank = c < p1 ? 0 : c < p1 + p2 ? 1 : 2;
    std::sort(m_LvupElementCalcArray.begin(), m_LvupElementCalcArray.end(), ElementComparer);
    switch (m_LvupElementCalcArray[rank].element) {
        case eELEMENT::RESIDENCE:
            return eOBJTYPE::APARTMENT;
        case eELEMENT::COMMERCAIL:
            return eOBJTYPE::FACILITY;
        default:
            return eOBJTYPE::FACTORY;
    }
}

// Orders by points, highest first. Ties go to the higher element number, which makes the order
// fixed although std::sort is not stable; two equal entries give false, as the sort requires.
bool CStaition::ElementComparer(const sElementData& a, const sElementData& b) {
    if (a.data != b.data) return a.data > b.data;
    return static_cast<std::int32_t>(a.element) > static_cast<std::int32_t>(b.element);
}

// Credits the station by time of day: 3 points to one element in its own hours, otherwise 1 to
// each. Ranges include their first hour and exclude their last, so 9:00 sharp already falls in the
// general case. Without a scene the time is 0, which also gives 1 to each.
void CStaition::AddElementPoint() {
    const CSceneManager* scene = CSceneManager::Instance();
    const float t = scene != nullptr ? scene->DayTime() : 0.0f;
    const auto hour = [](std::int32_t h) { return static_cast<float>(h * CSceneManager::ONE_HOUR); };
    auto& e = m_ElementPointArray;
    const auto at = [&e](eELEMENT k) -> std::int32_t& { return e[static_cast<std::size_t>(k)]; };
    if (t >= hour(7) && t < hour(9)) {
        at(eELEMENT::RESIDENCE) += 3;
    } else if (t >= hour(17) && t < hour(19)) {
        at(eELEMENT::COMMERCAIL) += 3;
    } else if ((t >= hour(5) && t < hour(6)) || (t >= hour(22) && t < hour(23))) {
        at(eELEMENT::FACTORY) += 3;
    } else {
        for (std::int32_t& v : e)
            v += 1;
    }
    // Once any count passes 99, all three shrink together so their ranking roughly holds: 100, 40
    // and 7 become 20, 8 and 1. Older points then weigh less against new ones.
    if (std::any_of(e.begin(), e.end(), [](std::int32_t v) { return v > 99; }))
        for (std::int32_t& v : e)
            v /= 5;
}

// Closes the station's day. It has no effect before the first train has stopped, because StampTime
// sets the flag tested here.
void CStaition::ClearDayParam() {
    if (!m_bPassengerAppActive) return;
    // Must be tested before the stop count is cleared below. The seventh day in a row without a
    // train puts the station to sleep, and the next stop wakes it; the cap keeps the day count
    // from growing without end.
    if (m_DayTrainStopNum == 0) {
        m_NoneTrainStoppingDay = std::min(m_NoneTrainStoppingDay + 1, CSceneManager::DAY_MAX);
        if (m_NoneTrainStoppingDay >= 7) m_bSleep = true;
    }
    // A sleeping station loses half its crowd each day, starting on the day it falls asleep, and a
    // remnant of 10 or fewer leaves altogether: 30 becomes 15, then 7.5, which is set to 0.
    if (m_bSleep && m_WaitPassengerNum > 0.0f) {
        m_WaitPassengerNum *= 0.5f;
        if (m_WaitPassengerNum <= 10.0f) m_WaitPassengerNum = 0.0f;
        UpdateCrowdedPopup(false);
    }
    // Today's figures move to yesterday's before they are cleared. The day's fare is not kept, so
    // it has to be read before this call.
    m_PrevDayPassengerNum = m_DayPassengerNum;
    m_DayPassengerNum = 0;
    m_DayFare = 0;
    m_DayTrainStopNum = 0;
}

// Picks the announcement for a station number and a running direction. Numbers outside 200 to 207
// use the general voice.
CSoundManager::eADDID CStaition::GetVoiceId(const std::int32_t dx, const std::int32_t dy,
                                            const bool bRevMap) const {
    using V = CSoundManager::eADDID;
    V voice = V::START_WOMAN;
    switch (m_No) {
        case 200:
            voice = V::KORVELA_WOMAN;
            break;
        case 201:
            voice = V::TAMSIR_WOMAN;
            break;
        case 202:
            voice = V::DELVORA_WOMAN;
            break;
        case 203:
            voice = V::QUENTAR_WOMAN;
            break;
        case 204:
            voice = V::SOLVANE_WOMAN;
            break;
        case 205:
            voice = V::BASKOR_WOMAN;
            break;
        case 206:
            voice = V::LUNDREN_WOMAN;
            break;
        case 207:
            voice = V::HOVREL_WOMAN;
            break;
        default:
            break;
    }
    // The step along the station's own axis; its sign is the running direction. A step across the
    // axis, or a station without one, gives 0 and keeps the first voice.
    const std::int32_t dot = m_SetType == eSETTYPE::HORIZONTAL ? dx
                             : m_SetType == eSETTYPE::VERTICAL ? dy
                                                               : 0;
    // The other voice of the pair announces trains running the other way.
    if ((bRevMap && dot > 0) || (!bRevMap && dot < 0))
        return static_cast<V>(static_cast<std::int32_t>(voice) + 1);
    return voice;
}

// Plays the announcement only in view mode at speed number 0, and only for the train the camera
// follows, so other trains stopping at the same time stay silent.
void CStaition::StaitionVoice(const CTrainBase& train) {
    const CSceneManager* scene = CSceneManager::Instance();
    if (scene == nullptr || scene->Mode() != CSceneManager::eMODE::VIEW || scene->GameSpdNo() != 0) return;
    const CCamera* camera = CCamera::Instance();
    if (camera == nullptr || camera->ViewTrainId() != train.ID()) return;
    // The next cell minus the current one is the train's direction of travel on the grid.
    CSoundManager::PlayOneShotSE(
        GetVoiceId(train.Nx() - train.X(), train.Ny() - train.Y(), scene->isRevMap()));
}

// Shows people walking at the station and, with a delay, at the catchment cells that can supply
// passengers. Cargo stations and view mode get none.
void CStaition::CreateDotHumanEffect() {
    const CSceneManager* scene = CSceneManager::Instance();
    if (m_Type == eTYPE::CARGO || (scene != nullptr && scene->Mode() == CSceneManager::eMODE::VIEW)) return;
    using E = CEffectManager::eEFTID;
    const E id = m_Type == eTYPE::SML ? E::DOTHUMAN_STATION_SML : E::DOTHUMAN_STATION_BIG;
    // The effect is tied to the station's cell; creation may give no instance, and the link is
    // then skipped.
    if (CEffectInstance* effect =
            CEffectManager::Create(id, GetTransform().Position(), GetTransform().Rotation()))
        effect->SetMapObjectLink(CEffectInstance::eMAPOBJLINK::STAITION, m_X, m_Y);
    CMapObjectManager* map = CMapObjectManager::Instance();
    CSceneManager* delay = CSceneManager::Instance();
    if (map == nullptr || delay == nullptr) return;
    const std::int32_t own = OwnIdx();
    for (std::int32_t dx = -AREA_X; dx <= AREA_X; ++dx)
        for (std::int32_t dy = -AREA_Y; dy <= AREA_Y; ++dy) {
            const CMapObject* cell = map->GetMapObject(m_X + dx, m_Y + dy);
            if (cell == nullptr || cell->m_StaitionMapObjectIdx != own || cell->m_Param.m_MinPassenger <= 0)
                continue;
            const float d = std::sqrt(static_cast<float>(dx * dx + dy * dy));
            // The delay grows by 0.25 per cell of straight distance, so the effects spread
            // outwards from the station: a cell two columns away starts at 0.5.
            delay->ReqDelayEffect(static_cast<std::int32_t>(E::DOTHUMAN_CITY),
                                  static_cast<std::int32_t>(CEffectInstance::eMAPOBJLINK::OBJ), 0.25f * d,
                                  m_X + dx, m_Y + dy, 0.0f);
        }
}
