#include "railway/rail/CRailPointGrid.h"

// Placeholders until the plan overlays are built.
void CRailPointGrid::SetupRailPoint() {}
void CRailPointGrid::Clear() {}
