// The station side of the run control: each call goes to the map's stations or the station.
#include "railway/trains/CTrainStaitionLinks.h"

#include "world/map/CMapObjectManager.h"

namespace train_staition_links {
namespace {

// Looked up afresh on each call and null while no map exists, so every function here that goes
// through the map tests it first.
CMapObjectManager* Map() {
    return CMapObjectManager::Instance();
}

}  // namespace

// Null can mean that there is no map as well as no station, so callers have to test the result.
CStaition* FindStaition(const std::int32_t rx, const std::int32_t ry) {
    const CMapObjectManager* map = Map();
    return map != nullptr ? map->FindStaition(rx, ry) : nullptr;
}

std::int32_t StaitionMapIdx(const CStaition& st) {
    return st.OwnIdx();
}

// Turns a map index back into a grid cell, row by row: with a width of 10, index 23 is x 3, y 2.
// The width is tested first because a width of 0 would divide by zero.
CStaition* FindStaitionFromStaitionPos(const std::int32_t mapIdx) {
    const CMapObjectManager* map = Map();
    if (map == nullptr || mapIdx < 0 || map->GridWidth() <= 0) return nullptr;
    return map->FindStaitionFromStaitionPos(mapIdx % map->GridWidth(), mapIdx / map->GridWidth());
}

CStaition* FindStopStaition(const std::int32_t x, const std::int32_t y, const std::int32_t nx,
                            const std::int32_t ny, const std::int32_t num) {
    const CMapObjectManager* map = Map();
    return map != nullptr ? map->FindStopStaition(x, y, nx, ny, num) : nullptr;
}

// Without a map the point is dropped silently.
void AddStaitionElementPoint(const std::int32_t mapIdx) {
    if (CMapObjectManager* map = Map()) map->AddStaitionElementPoint(mapIdx);
}

// The fleet's simulation calls this once per slice with the slice's length, before any train moves
// in that slice.
void UpdateStaitionPassenger(const float spd) {
    if (CMapObjectManager* map = Map()) map->UpdateStaitionPassenger(spd);
}

// From here on the calls take the station by reference and do not test it, so a pointer from the
// finders above must be checked before it is dereferenced.
void StaitionVoice(CStaition& st, const CTrainBase& train) {
    st.StaitionVoice(train);
}

void StampTime(CStaition& st, CTrainBase& train) {
    st.StampTime(train);
}

// Both counts are passed on by reference, so whatever the station writes to them reaches the
// caller beside the returned number.
std::int32_t TakeTrainPassenger(CStaition& st, const std::int32_t num, std::int32_t& factory,
                                std::int32_t& facility) {
    return st.TakeTrainPassenger(num, factory, facility);
}

std::int32_t GetTimeTable(const CStaition& st, const std::int32_t trainId) {
    return st.GetTimeTable(trainId);
}

void AddBuildMaterialImm(CStaition& st, const std::int32_t add) {
    st.AddBuildMaterialImm(add);
}

std::int32_t BuildMaterial(const CStaition& st) {
    return st.m_BuildMaterial;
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
