#pragma once
// The cars that carry passengers and add nothing of their own to the base car: the
// passenger trains' (ids 2 to 10, one or three cars) and the special train's (id 0, three
// cars that run for the goal station).
#include "railway/trains/CTrainBase.h"

class CTrainPassenger : public CTrainBase {
  public:
    // A passenger train's set-up is the base one.
    void Setup(std::int32_t id, eTRAINTYPE type, std::int32_t num, eVEHICLETYPE vehicleType,
               std::int32_t towNo, std::int32_t modelTowNo, std::int32_t x, std::int32_t y, std::int32_t nx,
               std::int32_t ny, std::int32_t watchRailStopIdx, CTrainBase* topTrain) override {
        CTrainBase::Setup(id, type, num, vehicleType, towNo, modelTowNo, x, y, nx, ny, watchRailStopIdx,
                          topTrain);
    }
};

class CTrainSpecial : public CTrainBase {
  public:
    void AwakeObject() override {}
};
