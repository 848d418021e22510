/*
 * Forwards to the shared game tables; the component holds no table itself.
 */
#include "game/CSceneData.h"

#include "game/GameTables.h"

const CNaviParam& CSceneData::NaviParam() const {
    return GameTables::Get().m_NaviParam;
}
