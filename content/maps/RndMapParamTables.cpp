// The random-map layouts beside this file join the start-up check of the tables.
#include "world/map/CRndMapParam.h"

namespace {
struct Registrar {
    Registrar() { CRndMapParam::RegisterTables(); }
} g_Registrar;
}  // namespace
