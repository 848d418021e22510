/*
 * Makes a station-site marker show one outline out of its set and hide the others. SetType records
 * the site and kind, turns the kind into a sprite index and a tint, and then passes over the whole
 * list, so a marker reused from a pool keeps nothing of its former look.
 */
#include "foundation/sprites/CGIndStaitionLandSpriteSet.h"

namespace {

constexpr engine::Color BLUE{0.0f, 0.0f, 1.0f, 1.0f};
constexpr engine::Color WHITE{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color YELLOW{1.0f, 0.92156863f, 0.015686275f, 1.0f};

void Show(engine::SpriteRenderer* r, const bool bShow, const engine::Color color) {
    if (r == nullptr) return;
    r->SetEnabled(bShow);
    if (bShow) r->SetColor(color);
}

}  // namespace

void CGIndStaitionLandSpriteSet::SetType(const std::int32_t rx, const std::int32_t ry, const std::int32_t sx,
                                         const std::int32_t sy, const eTYPE type) {
    m_Rx = rx;
    m_Ry = ry;
    m_Sx = sx;
    m_Sy = sy;
    m_Type = type;
    using P = ePREFAB;
    P prefab = P::SML;
    engine::Color color = BLUE;
    switch (type) {
        case eTYPE::LAND_SML:
            break;
        case eTYPE::LAND_BIG:
            prefab = P::BIG;
            break;
        case eTYPE::NEW_SML:
            prefab = P::NEW_SML, color = WHITE;
            break;
        case eTYPE::NEW_BIG:
            prefab = P::NEW_BIG, color = WHITE;
            break;
        // The prefab stays at its SML default, so an existing station shares the free-land outline
        // and differs only in colour.
        case eTYPE::BUILD_SML:
            color = YELLOW;
            break;
        case eTYPE::BUILD_BIG:
            prefab = P::BIG, color = YELLOW;
            break;
        default:
            return;  // an unknown kind only stores the values
    }
    const auto p = static_cast<std::size_t>(prefab);
    for (std::size_t i = 0; i < m_Staitions.size(); ++i) {
        Show(m_Staitions[i].Get(), i == p, color);
        // The additional list may be shorter than the outline list, so it has its own bounds
        // check.
        if (i < m_StaitionAdds.size()) Show(m_StaitionAdds[i].Get(), i == p, color);
    }
}
