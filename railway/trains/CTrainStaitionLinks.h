#pragma once
// The station calls of the trains' run control, in one place: finding the station a
// train stops at, boarding, fares, timetables and cargo material.
#include <cstdint>

#include "railway/stations/CStaition.h"

class CTrainBase;

namespace train_staition_links {

// The station whose rail cell is (rx, ry), or null.
CStaition* FindStaition(std::int32_t rx, std::int32_t ry);
// The station standing on the cell of that index, or null.
CStaition* FindStaitionFromStaitionPos(std::int32_t mapIdx);
// The station at which a train stepping from (x, y) to (nx, ny) with num cars stops, or null.
CStaition* FindStopStaition(std::int32_t x, std::int32_t y, std::int32_t nx, std::int32_t ny,
                            std::int32_t num);
// The cell index of the station's own cell.
std::int32_t StaitionMapIdx(const CStaition& st);
void AddStaitionElementPoint(std::int32_t mapIdx);
// The stations gather their passengers for one slice.
void UpdateStaitionPassenger(float spd);

void StaitionVoice(CStaition& st, const CTrainBase& train);
// The passengers aboard alight and pay.
void StampTime(CStaition& st, CTrainBase& train);
// Up to num waiting passengers board; their factory and facility shares go out.
std::int32_t TakeTrainPassenger(CStaition& st, std::int32_t num, std::int32_t& factory,
                                std::int32_t& facility);
// The departure hour of that train, -1 for none.
std::int32_t GetTimeTable(const CStaition& st, std::int32_t trainId);
void AddBuildMaterialImm(CStaition& st, std::int32_t add);
std::int32_t BuildMaterial(const CStaition& st);
bool IsNormalStaition(const CStaition& st);
bool IsStartStaition(const CStaition& st);
bool IsGoalStaition(const CStaition& st);
bool IsCargoStaition(const CStaition& st);
// A cargo station holds three purchases of material at most.
bool IsCargoMax(const CStaition& st);

}  // namespace train_staition_links
