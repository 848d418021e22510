#pragma once
// Scene holder of the random-map layouts, on the map manager's child "MapObjectData".
// The map scripts' arrays join here with the script interpreter.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "world/map/CRndMapParam.h"

class CMapObjectData : public engine::Component {
  public:
    std::vector<std::shared_ptr<const CRndMapParam>> m_RndMapParamArray;

    // The first layout named "map{n}_param", null when none.
    const CRndMapParam* GetRndMapParamArray(std::int32_t n) const;
    std::int32_t RndMapParamArrayLength() const {
        return static_cast<std::int32_t>(m_RndMapParamArray.size());
    }
};
