#pragma once
// Puts the canvas of its object on a named sorting layer, so a dropdown's list draws over the
// windows around it.
#include <string>

#include "engine/core/Component.h"

class DropdownSortingLayer : public engine::Component {
  public:
    std::string sortingLayerName = "Default";  // editor-set

  protected:
    void Start() override;
};
