#pragma once
// The save and load page: the three slots over the shared slot logic, a save and a load tab,
// and the ways out of the game (retry the map, return to the menu).
#include <memory>

#include "engine/ui/Text.h"
#include "screens/slidemenu/CSlideMenu_Base.h"
#include "screens/slots/CSaveLoadCommon.h"

class CSlideMenu_SaveLoad : public CSlideMenu_Base {
  public:
    // Set by the layout builder.
    engine::Ref<engine::Text> m_TitleText;
    engine::Ref<engine::Text> m_RetryButtonText;
    engine::Ref<engine::Text> m_ReturnMenuButtonText;
    CSaveLoadCommon::SlotButtons m_SlotButtonObjects{};
    engine::Ref<engine::Object> m_SaveButtonObject;
    engine::Ref<engine::Object> m_LoadButtonObject;
    engine::Ref<engine::Text> m_SaveButtonTextOn;
    engine::Ref<engine::Text> m_SaveButtonTextOff;
    engine::Ref<engine::Text> m_LoadButtonTextOn;
    engine::Ref<engine::Text> m_LoadButtonTextOff;

    engine::Ref<engine::CanvasGroup> m_CanvasGroup;
    std::unique_ptr<CSaveLoadCommon> m_SaveLoadCommon;
    // The slots have been read since the last Clear.
    bool m_bInit = false;

    void Open() override;
    void Clear() override;
    void InitLocalize(engine::Ref<engine::CanvasGroup> canvasGroup) override;

    // Reads the slots on the first opening after a Clear; afterwards only refreshes the buttons.
    void _Open(CSaveLoadCommon::eTYPE type);
    void SetTab(CSaveLoadCommon::eTYPE type);
    // All slots may be tapped when saving; when loading, only those whose last read succeeded.
    void UpdateSaveLoadSlot(bool bSave);

    // Button handlers bound by the layout.
    void OnClick_SlotButton(int no);
    void OnClick_SaveTab();
    void OnClick_LoadTab();
    void OnClick_Retry();
    void OnClick_ReturnMenu();

  protected:
    void Update() override;

  private:
    void SetTouch(bool on);
    void StartFlow(CSaveLoadCommon::eMODE mode);
};
