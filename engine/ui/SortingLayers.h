#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The named sorting layers, back to front. Canvases on a later layer draw over earlier ones and take
// taps first. "Default", "UI" and "UIOverlay" always exist; an unknown name sorts as "Default".
class SortingLayers {
  public:
    static int IndexOf(std::string_view name);
    static const std::vector<std::string>& Names();
};

}  // namespace engine
