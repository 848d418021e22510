/*
 * Fills a pooled number popup and hands it back when its animation has ended. Setup picks the
 * text, colour, icon and plate from the amount and kind; Update then polls the animator and
 * returns the object through the sprite manager.
 */
#include "foundation/sprites/CPopupEffect.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/WorldText.h"
#include "foundation/sprites/CSpriteManager.h"
#include "foundation/text/StringFormat.h"
#include "foundation/uikit/EngineUtil.h"
#include "world/map/ColorArray.h"

std::int32_t CPopupEffect::Digit(const std::int64_t num) {
    // The 64-bit parameter lets the smallest int32 be negated without overflow.
    std::int64_t n = num < 0 ? -num : num;
    std::int32_t digits = 1;
    while (n >= 10) {
        n /= 10;
        ++digits;
    }
    return digits;
}

void CPopupEffect::Setup(const eType type, const std::int32_t num) {
    if (engine::WorldText* text = m_Text.Get()) {
        // The number colours: entry 0 a gain, entry 1 a loss or nothing.
        text->SetColor(ColorArray::UINumberColorParam().Item(num <= 0 ? 1 : 0));
        text->SetText(text::SignedNumber(num));
    }
    const auto icon = static_cast<std::size_t>(type);
    if (m_Icon && icon < m_IconSprites.size()) m_Icon->SetSprite(m_IconSprites[icon]);
    const std::int32_t digits = Digit(num);
    // The sign is not counted: -1234 has 4 digits and takes plate 1.
    const std::size_t plate = digits <= 3 ? 0 : digits == 4 ? 1 : digits == 5 ? 2 : 3;
    if (m_PopupBg) m_PopupBg->SetSprite(m_PopupNumSprites[plate]);
}

void CPopupEffect::Update() {
    if (!EngineUtil::animator::IsEnd(m_Animator.Get(), 0)) return;
    if (CSpriteManager* manager = CSpriteManager::Instance()) manager->BackPopupEffect(this);
}
