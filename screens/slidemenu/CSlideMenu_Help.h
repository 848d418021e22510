#pragma once
// The help page: the play guide, the support page, the credits and the licences.
#include "engine/ui/Text.h"
#include "screens/slidemenu/CSlideMenu_Base.h"

class CGIndPlayGuide;
class CGIndCreditDialog;

class CSlideMenu_Help : public CSlideMenu_Base {
  public:
    // Set by the layout builder.
    engine::Ref<engine::Text> m_TitleText;
    engine::Ref<engine::Text> m_SupportText;
    engine::Ref<engine::Text> m_PlayGuideText;
    engine::Ref<engine::Text> m_LicenseText;
    engine::Ref<engine::Text> m_CreditText;

    void InitLocalize(engine::Ref<engine::CanvasGroup> canvasGroup) override;

    // Handlers bound by the layout.
    void OnClick_HowToPlay();
    void OnClick_Inquiry();
    void OnClick_Credit();
    void OnClick_Licence();
};
