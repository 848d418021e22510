/*
 * Places a rail switch marker and its tap collider on a map cell and switches the marker's
 * visibility. No cell is stored here: X and Y read it back from the collider that Setup filled.
 */
#include "foundation/sprites/CPointPopupSprite.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "screens/hud/CGIndMainIndicator.h"

void CPointPopupSprite::Setup(const std::int32_t x, const std::int32_t y, const std::int32_t num,
                              const float rot, const float radius) {
    // Map y runs along negative world z and the halves centre the marker, so cell (3, 2) lands at
    // (3.5, 0.9, -2.5).
    GetTransform().SetPosition({static_cast<float>(x) + 0.5f, 0.9f, -(static_cast<float>(y) + 0.5f)});
    if (CCurvedColliderObject* collider = m_CurvedColliderObject.Get())
        collider->Setup(CCurvedColliderObject::eTYPE::RAILSWITCH, x, y, num, rot, radius);
    UpdateDisplay(false);
}

void CPointPopupSprite::UpdateDisplay(const bool bForceOff) {
    // Without a HUD the markers show, as the toggle does at the start of a game.
    const CGIndMainIndicator* hud = CGIndMainIndicator::Instance();
    const bool bPointDisplay = hud == nullptr || hud->isPointDisplay();
    if (engine::Object* popup = m_PopupObject.Get()) popup->SetActive(!bForceOff && bPointDisplay);
}

std::int32_t CPointPopupSprite::X() const {
    const CCurvedColliderObject* collider = m_CurvedColliderObject.Get();
    // Without a collider this gives 0, the same value as for column 0.
    return collider != nullptr ? collider->X() : 0;
}

std::int32_t CPointPopupSprite::Y() const {
    const CCurvedColliderObject* collider = m_CurvedColliderObject.Get();
    return collider != nullptr ? collider->Y() : 0;
}
