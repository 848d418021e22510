// Tables that live beside their subsystem register with the content loader here, before
// the program checks every table at start-up.
#include "world/map/CMapSettingParam.h"

namespace {
struct Registrar {
    Registrar() { CMapSettingParam::RegisterTable(); }
} g_Registrar;
}  // namespace
