// Tables that live beside their subsystem register with the content loader here, before
// the program checks every table at start-up.
#include "screens/menus/CMenuNaviParam.h"
#include "world/map/CMapSettingParam.h"

namespace {
struct Registrar {
    Registrar() {
        CMapSettingParam::RegisterTable();
        CMenuNaviParam::RegisterTable();
    }
} g_Registrar;
}  // namespace
