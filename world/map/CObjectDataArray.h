#pragma once
// A list of object templates by name, set in the scene (the special landmarks on the map
// manager's child "SpLandmarkData").
#include <string>
#include <vector>

#include "engine/core/Component.h"

class CObjectDataArray : public engine::Component {
  public:
    std::vector<std::string> m_Objects;
};
