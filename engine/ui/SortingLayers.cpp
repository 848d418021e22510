/*
 * Keeps the fixed layer list, in which a name's position is its sorting index and an unmatched
 * name gets index 0.
 */
#include "engine/ui/SortingLayers.h"

namespace engine {

const std::vector<std::string>& SortingLayers::Names() {
    static const std::vector<std::string> names{"Default", "UI", "UIOverlay"};
    return names;
}

int SortingLayers::IndexOf(std::string_view name) {
    const auto& names = Names();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) return static_cast<int>(i);
    }
    return 0;
}

}  // namespace engine
