#pragma once
// The rail-point overlay. Placeholder: its painting is filled in with the plan overlays.
#include "foundation/lib/Singleton.h"

class CRailPointGrid : public lib::Singleton<CRailPointGrid> {
  public:
    // Paints the points where rails may be laid.
    void SetupRailPoint();
    void Clear();

  protected:
    void Awake() override { SetupSingleton(); }
};
