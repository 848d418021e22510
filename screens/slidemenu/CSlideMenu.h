#pragma once
// The menu that slides in over the screen with its tabbed pages: in the game it opens on save
// and load, in the out-game menu on the options. A guide at its side says a line for the tab
// shown. Closing keeps the options, brings the HUD's slide button back and lifts the pause.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/slidemenu/CSlideMenu_Base.h"

class CSlideMenu : public engine::Component {
  public:
    enum class eTYPE : std::int32_t { INGAME = 0, OUTGAME = 1 };
    enum class eMENUNO : std::int32_t { SAVELOAD = 0, REPORT = 1, MISSION = 2, OPTION = 3, HELP = 4 };
    static constexpr std::size_t MENU_NUM = 5;

    // Set by the layout builder; every entry may be empty.
    std::array<engine::Ref<CSlideMenu_Base>, MENU_NUM> m_SlideMenuArray{};
    std::array<engine::Ref<engine::Object>, MENU_NUM> m_OnButtonArray{};
    std::array<engine::Ref<engine::Object>, MENU_NUM> m_OffButtonArray{};
    engine::Ref<engine::Text> m_NaviMessageText;
    engine::Ref<engine::Animator> m_Animator;
    engine::Ref<engine::Animator> m_NaviAnimator;
    engine::Ref<engine::CanvasGroup> m_CanvasGroup;
    std::vector<std::shared_ptr<engine::Sprite>> m_NaviSprites;
    std::vector<std::shared_ptr<engine::Sprite>> m_NaviWindowSprites;
    engine::Ref<engine::Image> m_NaviImage;
    engine::Ref<engine::Image> m_NaviWindowImage;

    // Opens on the tab of the caller's side (the in-game caller pauses the game itself).
    void Open(eTYPE type);
    // Shows one tab.
    void OpenSlide(eMENUNO menu);
    // Clears every page.
    void ClearSlideMenu();
    // Clears the pages and hides the menu at once (the game scene is being left).
    void Clear();
    // The tab shown last.
    eMENUNO CurrentMenu() const { return m_MenuNo; }

    // Button handlers bound by the layout.
    void OnClick_TabButton(int no);
    void OnClick_SlideMenuClose();

  protected:
    void Start() override;

  private:
    engine::Task CloseSequence();
    void SetNaviMessage(eMENUNO menu);

    eMENUNO m_MenuNo = eMENUNO::SAVELOAD;
};
