#pragma once
// The sprite set on the sprite manager's child "SpriteDataK": element 0 is the START popup's
// picture and element 1 the GOAL popup's.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

class CSpriteData : public engine::Component {
  public:
    std::vector<std::shared_ptr<engine::Sprite>> m_SpriteArray;

    // The element no; null when there is none.
    std::shared_ptr<engine::Sprite> GetSprite(int no) const;
};
