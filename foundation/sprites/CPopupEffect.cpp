#include "foundation/sprites/CPopupEffect.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/WorldText.h"
#include "foundation/sprites/CSpriteManager.h"
#include "foundation/uikit/EngineUtil.h"

namespace {

// The game manager has no number colour table yet: its gain (0) and loss (1) entries.
constexpr engine::Color GAIN_COLOR{0.16f, 0.62f, 0.28f, 1.0f};
constexpr engine::Color LOSS_COLOR{0.86f, 0.22f, 0.18f, 1.0f};

}  // namespace

std::int32_t CPopupEffect::Digit(const std::int64_t num) {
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
        text->SetColor(num <= 0 ? LOSS_COLOR : GAIN_COLOR);
        text->SetText(num > 0 ? "+" + std::to_string(num) : std::to_string(num));
    }
    const auto icon = static_cast<std::size_t>(type);
    if (m_Icon && icon < m_IconSprites.size()) m_Icon->SetSprite(m_IconSprites[icon]);
    const std::int32_t digits = Digit(num);
    const std::size_t plate = digits <= 3 ? 0 : digits == 4 ? 1 : digits == 5 ? 2 : 3;
    if (m_PopupBg) m_PopupBg->SetSprite(m_PopupNumSprites[plate]);
}

void CPopupEffect::Update() {
    if (!EngineUtil::animator::IsEnd(m_Animator.Get(), 0)) return;
    if (CSpriteManager* manager = CSpriteManager::Instance()) manager->BackPopupEffect(this);
}
