#pragma once

#include "engine/ui/PointerInputModule.h"

namespace engine {

// The standard module: every touch drives its own pointer (only fingers that began press); without
// touch support the left mouse button does. Games may plug in their own module in its place.
class TouchInputModule : public PointerInputModule {
  public:
    void Process() override;
    bool ShouldActivateModule() override;
    void DeactivateModule() override;
    std::string ToString() override;

  private:
    void ProcessMouse();
};

}  // namespace engine
