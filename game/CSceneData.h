#pragma once
// Data of the game scene on the scene manager's child "SceneDataK": the navigator table.
#include "engine/core/Component.h"

class CNaviParam;

class CSceneData : public engine::Component {
  public:
    const CNaviParam& NaviParam() const;
};
