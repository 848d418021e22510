#include "screens/hud/CGIndNaviTypeB.h"

// Placeholders until the navigator windows are built.
void CGIndNaviTypeB::Setup() {}
void CGIndNaviTypeB::Clear() {}
void CGIndNaviTypeB::Exit() {}
