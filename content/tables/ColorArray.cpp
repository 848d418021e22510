// Adds the number colours to the start-up load.
#include "world/map/ColorArray.h"

namespace {
const bool kRegistered = [] {
    ColorArray::RegisterTable();
    return true;
}();
}  // namespace
