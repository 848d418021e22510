#pragma once
// The special train's car (id 0): three cars that run for the goal station.
#include "railway/trains/CTrainBase.h"

class CTrainSpecial : public CTrainBase {
  public:
    void AwakeObject() override {}
};
