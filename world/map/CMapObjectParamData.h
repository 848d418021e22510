#pragma once

#include "engine/core/Component.h"
#include "world/map/CObjectParam.h"

// Scene holder of the object table, on the map manager's child "MapObjectParamK".
class CMapObjectParamData : public engine::Component {
  public:
    // Points at the table loaded at start-up unless a scene or test sets another.
    const CObjectParam* m_ObjectParam = &CObjectParam::Get();
};
