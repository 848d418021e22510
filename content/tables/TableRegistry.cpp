// Tables that live beside their subsystem register with the content loader here, before
// the program checks every table at start-up. The random-map layouts under maps/ join the
// check after the map settings, so each can be checked against its maps.
#include "screens/menus/CMenuNaviParam.h"
#include "world/map/CMapSettingParam.h"
#include "world/map/CObjectParamLoader.h"
#include "world/map/CRndMapParam.h"
#include "world/map/ColorArray.h"

namespace {
struct Registrar {
    Registrar() {
        CMapSettingParam::RegisterTable();
        CMenuNaviParam::RegisterTable();
        CObjectParamLoader::RegisterTable();
        ColorArray::RegisterTable();
        CRndMapParam::RegisterTables();
    }
} g_Registrar;
}  // namespace
