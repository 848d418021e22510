#pragma once
// A short rising signed number with a money or material icon, taken from the sprite manager's
// pool and given back once its animation has played.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace engine {
class Animator;
class SpriteRenderer;
class WorldText;
}  // namespace engine

class CPopupEffect : public engine::Component {
  public:
    enum class eType : std::int32_t { MONEY = 0, MATERIAL = 1 };

    engine::Ref<engine::WorldText> m_Text;
    engine::Ref<engine::Animator> m_Animator;
    engine::Ref<engine::SpriteRenderer> m_PopupBg;
    // Background plates by number width: up to 3 digits, 4, 5, 6 or more.
    std::array<std::shared_ptr<engine::Sprite>, 4> m_PopupNumSprites;
    engine::Ref<engine::SpriteRenderer> m_Icon;
    std::vector<std::shared_ptr<engine::Sprite>> m_IconSprites;

    // Shows num signed, in the gain or loss colour, with the icon of type on a fitting plate.
    void Setup(eType type, std::int32_t num);
    // Decimal digits of num's size (1 below 10).
    static std::int32_t Digit(std::int64_t num);

  protected:
    void Update() override;
};
