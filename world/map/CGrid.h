#pragma once
// The grid overlay of the planning mode. Placeholder: the line mesh is filled in with the
// grid overlay.
#include <cstdint>

#include "foundation/lib/Singleton.h"

class CGrid : public lib::Singleton<CGrid> {
  public:
    // Builds the lines for a map of w x h cells.
    void Setup(std::int32_t w, std::int32_t h);
    // Shows or hides the overlay.
    void SetEnable(bool bEnable);

  protected:
    void Awake() override { SetupSingleton(); }
};
