// Adds the object table to the start-up load.
#include "world/map/CObjectParamLoader.h"

namespace {
const bool kRegistered = [] {
    CObjectParamLoader::Register();
    return true;
}();
}  // namespace
