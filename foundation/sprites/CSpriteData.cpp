/*
 * Looks up a sprite by index, giving null outside the array's range.
 */
#include "foundation/sprites/CSpriteData.h"

std::shared_ptr<engine::Sprite> CSpriteData::GetSprite(const int no) const {
    if (no < 0 || static_cast<std::size_t>(no) >= m_SpriteArray.size()) return nullptr;
    return m_SpriteArray[static_cast<std::size_t>(no)];
}
