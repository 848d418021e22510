#pragma once
// The landmark window, opened by tapping a landmark's logo popup in service: the landmark's
// text, its large logo and its link. It also makes the logo popups of the terrain pieces.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "foundation/lib/Singleton.h"

class CPopupSprite;

class CGIndLandmarkDialog : public lib::Singleton<CGIndLandmarkDialog> {
  public:
    // A named logo picture.
    struct sLogo {
        std::string m_Name;
        std::shared_ptr<engine::Sprite> m_Sprite;
    };

    engine::Ref<engine::Image> m_LogoImage;
    engine::Ref<engine::Text> m_InfoText;
    std::vector<sLogo> m_LogoLrgSprites;
    std::vector<sLogo> m_LogoSmlSprites;
    std::string m_LandmarkPopupPrefab;  // template name of the logo popup
    engine::Ref<engine::Animator> m_Animator;
    engine::Ref<engine::CanvasGroup> m_CanvasGroup;
    engine::Ref<engine::ScrollRect> m_ScrollRect;
    engine::Ref<engine::Canvas> m_Canvas;
    std::int32_t m_ObjIdx = 0;

    // Shows the landmark of object-table row objIdx and holds the game.
    void Open(std::int32_t objIdx);
    bool IsRuning() const { return GetObject().ActiveSelf(); }
    // Makes a landmark's logo popup under parent, offset and turned (Euler degrees).
    CPopupSprite* CreateLandMarkPopup(std::int32_t no, std::int32_t objIdx, engine::Vec3 offsetPos,
                                      engine::Vec3 rot, engine::Transform* parent);
    std::shared_ptr<engine::Sprite> GetLogoSmlSprite(std::string_view spriteName) const;
    std::shared_ptr<engine::Sprite> GetLogoLrgSprite(std::string_view spriteName) const;
    // "r-logo07l" and "r-logo07s" for number 7.
    static std::string LogoName(std::int32_t no, bool bLarge);

    void OnClick_Close();
    void OnClick_LinkUrl();

  protected:
    void Awake() override { SetupSingleton(); }
    void Start() override;
};
