// The station side of the run control. The station model (passengers, fares, voices,
// element points) answers through the stand-ins below until it joins; each stand-in
// says so once in the log.
#include "railway/trains/CTrainStaitionLinks.h"

#include <cmath>
#include <string_view>

#include "engine/core/Log.h"
#include "game/CSceneManager.h"
#include "railway/rail/CRailManager.h"
#include "railway/trains/CTrainBase.h"
#include "world/map/CMapObjectManager.h"

namespace train_staition_links {
namespace {

using eTYPE = CStaition::eTYPE;

void LogOnce(bool& done, const std::string_view text) {
    if (done) return;
    done = true;
    engine::Log::Info(text);
}

std::int32_t Width() {
    if (const CSceneManager* scene = CSceneManager::Instance(); scene != nullptr && scene->Width() > 0)
        return scene->Width();
    if (const CRailManager* rail = CRailManager::Instance()) return rail->Width();
    return 0;
}

const std::vector<CStaition*>* List() {
    const CMapObjectManager* map = CMapObjectManager::Instance();
    return map != nullptr ? &map->GetStaitionList() : nullptr;
}

bool IsFixed(const CStaition& st) {
    return st.m_Type == eTYPE::START || st.m_Type == eTYPE::GOAL;
}

bool HasStopBeside(const CStaition& st) {
    const CRailManager* rail = CRailManager::Instance();
    if (rail == nullptr) return false;
    const bool bVertical = st.m_SetType == CStaition::eSETTYPE::VERTICAL;
    const std::int32_t dx = bVertical ? 0 : 1;
    const std::int32_t dy = bVertical ? 1 : 0;
    using CAT = CRailManager::eRAILSTOPCATEGORY;
    return rail->FindRailStop(st.m_Rx - dx, st.m_Ry - dy, CAT::STOP) != nullptr ||
           rail->FindRailStop(st.m_Rx + dx, st.m_Ry + dy, CAT::STOP) != nullptr;
}

bool IsRail(const CStaition& st, const std::int32_t x, const std::int32_t y) {
    return st.m_Rx == x && st.m_Ry == y;
}

bool g_bLogElement = false;
bool g_bLogPassenger = false;
bool g_bLogVoice = false;
bool g_bLogFare = false;
bool g_bLogShares = false;

}  // namespace

CStaition* FindStaition(const std::int32_t rx, const std::int32_t ry) {
    if (const auto* list = List())
        for (CStaition* st : *list)
            if (st != nullptr && IsRail(*st, rx, ry)) return st;
    return nullptr;
}

std::int32_t StaitionMapIdx(const CStaition& st) {
    return st.m_X + st.m_Y * Width();
}

CStaition* FindStaitionFromStaitionPos(const std::int32_t mapIdx) {
    if (mapIdx < 0) return nullptr;
    if (const auto* list = List())
        for (CStaition* st : *list)
            if (st != nullptr && StaitionMapIdx(*st) == mapIdx) return st;
    return nullptr;
}

CStaition* FindStopStaition(const std::int32_t x, const std::int32_t y, const std::int32_t nx,
                            const std::int32_t ny, const std::int32_t num) {
    if (x != nx && y != ny) return nullptr;
    const auto* list = List();
    if (list == nullptr) return nullptr;
    // The start and goal stations come first, then every station.
    for (const bool bFixedOnly : {true, false}) {
        for (CStaition* st : *list) {
            if (st == nullptr || (bFixedOnly && !IsFixed(*st))) continue;
            if (num == 1 || st->m_Type == eTYPE::SML || st->m_Type == eTYPE::CARGO) {
                if (IsRail(*st, nx, ny)) return st;
                continue;
            }
            // A three-cell station: a train stops at its rail cell when a stop closes the
            // track beside it, else one step on so that all three cars stand in it.
            if (HasStopBeside(*st) ? IsRail(*st, nx, ny) : IsRail(*st, x, y)) return st;
        }
    }
    return nullptr;
}

void AddStaitionElementPoint(const std::int32_t mapIdx) {
    if (FindStaitionFromStaitionPos(mapIdx) == nullptr) return;
    LogOnce(g_bLogElement, "trains: station element points wait for the station model");
}

void UpdateStaitionPassenger(const float /*spd*/) {
    const auto* list = List();
    if (list == nullptr || list->empty()) return;
    LogOnce(g_bLogPassenger, "trains: station passenger appearance waits for the station model");
}

void StaitionVoice(CStaition& /*st*/, const CTrainBase& /*train*/) {
    LogOnce(g_bLogVoice, "trains: station arrival voices wait for the station model");
}

void StampTime(CStaition& /*st*/, CTrainBase& train) {
    // Everyone aboard alights; the fare itself is the station's to reckon.
    train.SetPassengerNum(0, 0, 0, true);
    LogOnce(g_bLogFare, "trains: fares on arrival wait for the station model");
}

std::int32_t TakeTrainPassenger(CStaition& st, const std::int32_t num, std::int32_t& factory,
                                std::int32_t& facility) {
    factory = 0;
    facility = 0;
    if (num <= 0 || st.m_WaitPassengerNum <= 0.0f) return 0;
    const std::int32_t boarded = st.m_WaitPassengerNum >= static_cast<float>(num)
                                     ? num
                                     : static_cast<std::int32_t>(std::trunc(st.m_WaitPassengerNum));
    st.m_WaitPassengerNum -= static_cast<float>(boarded);
    LogOnce(g_bLogShares, "trains: factory and facility shares of boarders wait for the station model");
    return boarded;
}

std::int32_t GetTimeTable(const CStaition& st, const std::int32_t trainId) {
    if (trainId < 0 || trainId >= static_cast<std::int32_t>(st.m_TimeTableArray.size())) return -1;
    return st.m_TimeTableArray[static_cast<std::size_t>(trainId)];
}

void AddBuildMaterialImm(CStaition& st, const std::int32_t add) {
    st.m_BuildMaterial += add;
}

std::int32_t BuildMaterial(const CStaition& st) {
    return st.m_BuildMaterial;
}

bool IsNormalStaition(const CStaition& st) {
    return st.m_Type == eTYPE::SML || st.m_Type == eTYPE::BIG;
}
bool IsStartStaition(const CStaition& st) {
    return st.m_Type == eTYPE::START;
}
bool IsGoalStaition(const CStaition& st) {
    return st.m_Type == eTYPE::GOAL;
}
bool IsCargoStaition(const CStaition& st) {
    return st.m_Type == eTYPE::CARGO;
}

bool IsCargoMax(const CStaition& st) {
    const std::int32_t unit =
        CSceneManager::PaymentParam().GetBuildMaterial(CPaymentParam::eTYPE::BUYBUILDMATERIAL);
    return st.m_BuildMaterial >= 3 * unit;
}

}  // namespace train_staition_links
