#include "screens/hud/CGIndNaviTypeA.h"

// Placeholders until the navigator windows are built.
void CGIndNaviTypeA::Setup() {}
void CGIndNaviTypeA::Clear() {}
void CGIndNaviTypeA::Exit() {}
