// The station side of the run control, through the map's stations. Fares, boarding
// shares and arrival voices answer through the stand-ins below until the stations'
// passengers and fares join; each stand-in says so once in the log.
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

CMapObjectManager* Map() {
    return CMapObjectManager::Instance();
}

bool g_bLogVoice = false;
bool g_bLogFare = false;
bool g_bLogShares = false;

}  // namespace

CStaition* FindStaition(const std::int32_t rx, const std::int32_t ry) {
    const CMapObjectManager* map = Map();
    return map != nullptr ? map->FindStaition(rx, ry) : nullptr;
}

std::int32_t StaitionMapIdx(const CStaition& st) {
    return st.m_X + st.m_Y * Width();
}

CStaition* FindStaitionFromStaitionPos(const std::int32_t mapIdx) {
    const CMapObjectManager* map = Map();
    const std::int32_t w = Width();
    if (map == nullptr || mapIdx < 0 || w <= 0) return nullptr;
    return map->FindStaitionFromStaitionPos(mapIdx % w, mapIdx / w);
}

CStaition* FindStopStaition(const std::int32_t x, const std::int32_t y, const std::int32_t nx,
                            const std::int32_t ny, const std::int32_t num) {
    const CMapObjectManager* map = Map();
    return map != nullptr ? map->FindStopStaition(x, y, nx, ny, num) : nullptr;
}

void AddStaitionElementPoint(const std::int32_t mapIdx) {
    if (CMapObjectManager* map = Map()) map->AddStaitionElementPoint(mapIdx);
}

void UpdateStaitionPassenger(const float spd) {
    if (CMapObjectManager* map = Map()) map->UpdateStaitionPassenger(spd);
}

void StaitionVoice(CStaition& /*st*/, const CTrainBase& /*train*/) {
    LogOnce(g_bLogVoice, "trains: station arrival voices wait for the station's passengers and fares");
}

void StampTime(CStaition& /*st*/, CTrainBase& train) {
    // Everyone aboard alights; the fare itself is the station's to reckon.
    train.SetPassengerNum(0, 0, 0, true);
    LogOnce(g_bLogFare, "trains: fares on arrival wait for the station's passengers and fares");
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
    LogOnce(g_bLogShares,
            "trains: factory and facility shares of boarders wait for the station's passengers");
    return boarded;
}

std::int32_t GetTimeTable(const CStaition& st, const std::int32_t trainId) {
    return st.GetTimeTable(trainId);
}

void AddBuildMaterialImm(CStaition& st, const std::int32_t add) {
    st.SetBuildMaterial(st.BuildMaterial() + add);
    st.UpdateContainer();
}

std::int32_t BuildMaterial(const CStaition& st) {
    return st.BuildMaterial();
}

bool IsNormalStaition(const CStaition& st) {
    return st.IsNormalStaition();
}
bool IsStartStaition(const CStaition& st) {
    return st.IsStartStaition();
}
bool IsGoalStaition(const CStaition& st) {
    return st.IsGoalStaition();
}
bool IsCargoStaition(const CStaition& st) {
    return st.IsCargoStaition();
}
bool IsCargoMax(const CStaition& st) {
    return st.IsCargoMax();
}

}  // namespace train_staition_links
