#pragma once
// A pooled marker of a station site on the map while planning: free land where a station may
// go, a station planned in the current plan, or an existing station beside the rail cursor.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"

class CGIndStaitionLandSpriteSet : public engine::Component {
  public:
    enum class eTYPE : std::int32_t {
        LAND_SML = 0,
        LAND_BIG = 1,
        NEW_SML = 2,
        NEW_BIG = 3,
        BUILD_SML = 4,
        BUILD_BIG = 5
    };
    enum class ePREFAB : std::int32_t { SML = 0, BIG = 1, NEW_SML = 2, NEW_BIG = 3 };

    // Outline sprites by ePREFAB, and their additional sprites at the same index.
    std::vector<engine::Ref<engine::SpriteRenderer>> m_Staitions;
    std::vector<engine::Ref<engine::SpriteRenderer>> m_StaitionAdds;
    std::int32_t m_Sx = 0;
    std::int32_t m_Sy = 0;
    std::int32_t m_Rx = 0;
    std::int32_t m_Ry = 0;
    eTYPE m_Type = eTYPE::LAND_SML;

    // Stores the site and kind and shows the kind's sprite in its colour.
    void SetType(std::int32_t rx, std::int32_t ry, std::int32_t sx, std::int32_t sy, eTYPE type);
    bool IsEmptyLand() const { return m_Type == eTYPE::LAND_SML || m_Type == eTYPE::LAND_BIG; }
    bool IsBuildLand() const { return m_Type == eTYPE::BUILD_SML || m_Type == eTYPE::BUILD_BIG; }
    std::int32_t Sx() const { return m_Sx; }
    std::int32_t Sy() const { return m_Sy; }
    std::int32_t Rx() const { return m_Rx; }
    std::int32_t Ry() const { return m_Ry; }
};
