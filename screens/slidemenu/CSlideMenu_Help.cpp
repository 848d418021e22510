/*
 * Writes the help page's labels and passes its clicks on, to windows found through their
 * singletons or to the support address. A window that is absent from the scene is only logged, and
 * the click still sounds.
 */
#include "screens/slidemenu/CSlideMenu_Help.h"

#include "screens/slidemenu/PageText.h"
#include "engine/core/Log.h"
#include "foundation/text/CStringParam.h"
#include "foundation/uikit/GameLinks.h"
#include "screens/slidemenu/CGIndInfoWindows.h"
#include "screens/slidemenu/SlideMenuLinks.h"

namespace {

using slidemenu::SetString;
using slidemenu::SetText;
using slidemenu::Show;

using eSTRING = CStringParam::eSTRING;

// Credits and licences share one window, and the mode tells it which text to show. The sound is
// played whether or not the window was found.
void OpenCredit(const CGIndCreditDialog::eMODE mode) {
    if (CGIndCreditDialog* dialog = CGIndCreditDialog::Instance())
        dialog->Open(mode);
    else
        engine::Log::Info("CSlideMenu_Help: there is no credit window in this scene");
    uikit::PlaySE(uikit::SE_OK);
}

}  // namespace

void CSlideMenu_Help::InitLocalize(engine::Ref<engine::CanvasGroup> /*canvasGroup*/) {
    SetString(m_TitleText, eSTRING::SLIDE_MENU_TITLE_HELP);
    SetString(m_SupportText, eSTRING::SLIDE_MENU_HELP_SUPPORT);
    SetString(m_PlayGuideText, eSTRING::SLIDE_MENU_HELP_PLAYGUIDE);
    SetString(m_LicenseText, eSTRING::SLIDE_MENU_LICENSE);
    SetString(m_CreditText, eSTRING::SLIDE_MENU_CREDIT);
}

void CSlideMenu_Help::OnClick_HowToPlay() {
    if (CGIndPlayGuide* guide = CGIndPlayGuide::Instance())
        guide->Open();
    else
        engine::Log::Info("CSlideMenu_Help: there is no play guide in this scene");
    uikit::PlaySE(uikit::SE_OK);
}

// Needs no window in the scene, and unlike the other handlers it plays no sound itself.
void CSlideMenu_Help::OnClick_Inquiry() {
    slidemenulinks::OpenAddress(slidemenulinks::SUPPORT_URL);
}

void CSlideMenu_Help::OnClick_Credit() {
    OpenCredit(CGIndCreditDialog::eMODE::CREDIT);
}

void CSlideMenu_Help::OnClick_Licence() {
    OpenCredit(CGIndCreditDialog::eMODE::LICENSE);
}
