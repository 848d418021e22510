#pragma once
// A page of the out-game menu. The controller switches pages: the open page plays its "out",
// the next page is opened with its "in", and the menu takes touches again once it has ended.
#include <cstdint>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "screens/menus/CMenu.h"

class CMenuBase : public engine::Component {
  public:
    using eMENUNO = CMenu::eMENUNO;

    engine::Ref<CMenu> m_Menu;
    engine::Ref<engine::Animator> m_Animator;
    eMENUNO m_NextMenu = eMENUNO::NONE;

    // One-time set-up of the page's texts, from the controller's first frame.
    virtual void Init() {}
    // The opening animation; the menu takes touches once it has ended.
    virtual engine::Task OpenAnim(eMENUNO menu);
    // Shows the page; with bFix, without its opening animation.
    virtual void Open(eMENUNO menu, bool bFix);
    // The page's object is active.
    bool IsRuning() const;
    // Back to the top page.
    virtual void OnClick_ReturnButton();

    // Closes this page and opens menu after it.
    void OpenCommon(eMENUNO menu);
    engine::Task CloseOpenAnim(eMENUNO menu);

  protected:
    CMenu* Menu() const { return m_Menu.Get(); }
    void SetMenuTouch(bool on) const;
};
