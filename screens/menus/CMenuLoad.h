#pragma once
// The load page: the three save slots, run by the shared slot logic.
#include <memory>

#include "engine/ui/Text.h"
#include "screens/slots/CSaveLoadCommon.h"
#include "screens/menus/CMenuBase.h"

class CMenuLoad : public CMenuBase {
  public:
    CSaveLoadCommon::SlotButtons m_SlotButtonObjects{};
    engine::Ref<engine::Text> m_TitleText;
    engine::Ref<engine::Text> m_ReturnHomeText;
    std::unique_ptr<CSaveLoadCommon> m_SaveLoadCommon;

    void Init() override;
    void Open(eMENUNO menu, bool bFix) override;
    void OnClick_ReturnButton() override;
    void OnClick_SlotButton(int no);
    // Lets go of the save store's read buffers.
    void Clear();

  protected:
    void Update() override;
};
