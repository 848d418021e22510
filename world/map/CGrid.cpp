#include "world/map/CGrid.h"

// Placeholders until the grid overlay is built.
void CGrid::Setup(std::int32_t /*w*/, std::int32_t /*h*/) {}
void CGrid::SetEnable(bool /*bEnable*/) {}
