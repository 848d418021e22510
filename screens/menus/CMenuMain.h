#pragma once
// The top page: the way to map select, the load page and the player record, the options of
// the slide menu, and the clear-bonus and link windows.
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "screens/menus/CMenuBase.h"

class CGIndClearBonus;
class CGIndLinkDialog;

class CMenuMain : public CMenuBase {
  public:
    engine::Ref<engine::Text> m_TitleText;
    engine::Ref<engine::Text> m_MapText;
    engine::Ref<engine::Text> m_LoadText;
    engine::Ref<engine::Text> m_PlayScoreText;
    engine::Ref<engine::Text> m_MapSubText;
    engine::Ref<engine::Text> m_LoadSubText;
    engine::Ref<engine::Text> m_PlayScoreSubText;
    engine::Ref<CGIndClearBonus> m_ClearBonusDialog;
    engine::Ref<CGIndLinkDialog> m_LinkDialog;
    engine::Ref<engine::CanvasGroup> m_CanvasGroup;
    engine::Ref<engine::Text> m_ClearOverlayText;

    void Init() override;

    // Button handlers bound by the layout.
    void OnClick_MenuButton(int no);
    void OnClick_OptionButton();
    void OnClick_ClearButton();
    void OnClick_KelbrinButton();

  protected:
    void Update() override;
    void OnDestroy() override;

  private:
    void SetPageTouch(bool on);
    // Gives the page its touches back once the window has closed.
    template <class T>
    engine::Task WaitWindowClosed(engine::Ref<T> window);
};
