#pragma once
// The out-game menu's controller ("menu_ruxo"): the two logo splashes, the title over the
// sky of the device's hour, then the menu proper with its pages and the guide character's
// lines. On the way into the menu it writes the first system file, celebrates the clear
// bonus once and offers to resume the game that was sent to the background.
// Defined over CMenu.cpp (set-up, pages, guide lines) and CMenuSteps.cpp (the step machines).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/lib/Singleton.h"

class CMenuBase;
class CSlideMenu;

class CMenu : public lib::Singleton<CMenu> {
  public:
    enum class eMODE : std::int32_t { LOGO_0 = 0, LOGO_1 = 1, TITLE = 2, MENU = 3 };
    // The steps between the named ones are plain numbers.
    enum class eSTEP : std::int32_t { INIT = 0, MAIN = 100, EXIT = 200, NOTSAVE = 300, CLEARBOUNS = 400 };
    enum class eMENUNO : std::int32_t { NONE = -1, TOP = 0, LOAD = 1, MAP = 2, PLAYERSCORE = 3, NUM = 4 };

    static constexpr std::size_t MENU_NUM = static_cast<std::size_t>(eMENUNO::NUM);
    // Seconds between the guide's lines on the top page.
    static inline float NAVI_MESSAGE_CHANGE_TIME = 10.0f;

    // Set by the scene's builder.
    engine::Ref<engine::Animator> m_TitleAnimator;
    engine::Ref<engine::Animator> m_OutgameMainAnimator;
    engine::Ref<engine::Animator> m_NaviAnimator;
    engine::Ref<engine::Animator> m_NaviBgBlackAnimator;
    std::array<engine::Ref<CMenuBase>, MENU_NUM> m_MenuObjects{};
    engine::Ref<engine::Canvas> m_MenuCanvas;
    engine::Ref<engine::Canvas> m_LogoCanvas;
    engine::Ref<engine::Canvas> m_TitleCanvas;
    engine::Ref<engine::Text> m_NaviMessageText;
    engine::Ref<engine::Object> m_TitleObject;
    engine::Ref<engine::Object> m_BonusButtonOff;
    engine::Ref<engine::Object> m_BonusButtonOn;
    engine::Ref<engine::Object> m_ZNLogObject;
    engine::Ref<engine::Object> m_KBLogObject;
    engine::Ref<engine::Text> m_VersionText;
    std::vector<std::shared_ptr<engine::Sprite>> m_NaviSprites;
    std::vector<std::shared_ptr<engine::Sprite>> m_NaviWindowSprites;
    engine::Ref<engine::Image> m_NaviImage;
    engine::Ref<engine::Image> m_NaviWindowImage;
    engine::Ref<CSlideMenu> m_SlideMenu;
    engine::Ref<engine::CanvasGroup> m_MenuCanvasGroup;
    engine::Ref<engine::Object> m_NaviGameObject;

    bool m_bMenuStart = false;
    eMODE m_Mode = eMODE::LOGO_0;
    std::int32_t m_Step = 0;
    std::int32_t m_SubStep = 0;
    eMENUNO m_MenuNo = eMENUNO::NONE;
    float m_NaviMessageChangeTime = 0.0f;
    float m_DisplayTimer = 0.0f;
    // The checked resume save while its offer is open.
    std::vector<std::uint8_t> m_ContinueData;

    // Opens a page and picks the guide's line for it.
    void OpenMenu(eMENUNO menu, bool bFix);
    // Shows a guide line with face faicalNo (a face outside the pictures keeps the current ones).
    void SetNaviSprite(const std::string& text, int faicalNo);
    // Counts down to the next top-page line and shows it; called every frame by the top page.
    void UpdateNaviMessageChange();
    // Shows the clear-bonus button's granted or not-yet-granted face.
    void SetBonusButton(bool bFlag);
    void SetMode(eMODE mode);
    // The whole menu takes touches or not.
    void SetTouch(bool on);
    // Ends the menu: every page, the title sky and the controller itself.
    static void Term();
    // Reads the resume save; true only for one whose key code and map number can start a game.
    static bool ReadContinueData(std::vector<std::uint8_t>& out);

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    // CMenuSteps.cpp
    void UpdateLogo();
    void UpdateTitle();
    void UpdateTitleExit();
    void UpdateMenu();
    void UpdateContinue();
    void SetupTitleWorld();
};
