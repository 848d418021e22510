/*
 * Runs four pop-up windows: a paged play guide, credits or licences, a clear bonus and a list of
 * links. Each hides itself in Start, and its Open makes it active and starts the shared opening
 * animation; the return buttons all go through CloseWindow. Only the play guide keeps state of its
 * own, the current page, and the buttons of the last two windows open outside addresses.
 */
#include "screens/slidemenu/CGIndInfoWindows.h"

#include "screens/slidemenu/PageText.h"
#include <string>

#include "foundation/text/CStringParam.h"
#include "foundation/uikit/EngineUtil.h"
#include "foundation/uikit/GameLinks.h"
#include "game/CGameManager.h"
#include "screens/slidemenu/SlideMenuLinks.h"

namespace {

using slidemenu::SetString;
using slidemenu::SetText;
using slidemenu::Show;

using eSTRING = CStringParam::eSTRING;
namespace anim = EngineUtil::animator;

std::string Str(const std::int32_t id) {
    return uikit::GetString(id);
}

// Does not hide the window itself; that is left to the closing coroutine started on the owner. The
// IsRunning methods read the active state, so they stay true until the object really goes
// inactive.
void CloseWindow(engine::Component* owner, const engine::Ref<engine::Animator>& animator,
                 const engine::Ref<engine::CanvasGroup>& group) {
    anim::DialogCloseCoroutine(owner, animator.Get(), group.Get(), false, {});
    uikit::PlaySE(uikit::SE_OK);
}

// The owner must be active first, because the opening coroutine runs on it.
void OpenWindow(engine::Component* owner, const engine::Ref<engine::Animator>& animator,
                const engine::Ref<engine::CanvasGroup>& group) {
    owner->GetObject().SetActive(true);
    anim::DialogOpenCoroutine(owner, animator.Get(), group.Get());
}

// Resets the scroll position at each showing, so a reader does not land where the last one
// stopped.
void ShowScroll(const engine::Ref<engine::ScrollRect>& view, const bool on) {
    engine::ScrollRect* s = view.Get();
    if (s == nullptr) return;
    s->GetObject().SetActive(on);
    if (on) s->SetNormalizedPosition({1, 1});
}

}  // namespace

// --- play guide ------------------------------------------------------------------------------

void CGIndPlayGuide::Start() {
    SetText(m_TitleText, Str(static_cast<std::int32_t>(eSTRING::SLIDE_MENU_HELP_PLAYGUIDE)));
    GetObject().SetActive(false);
}

void CGIndPlayGuide::Open() {
    m_PageNo = 0;
    UpdatePage();
    OpenWindow(this, m_Animator, m_CanvasGroup);
}

// Steps past either end wrap round: page 0 with -1 becomes PAGE_MAX - 1, and the last page with 1
// becomes 0. A larger step is not carried over, as any overshoot lands exactly on the first or
// last page.
void CGIndPlayGuide::OnClick_PageButton(const int no) {
    m_PageNo += no;
    if (m_PageNo < 0) m_PageNo = PAGE_MAX - 1;
    if (m_PageNo > PAGE_MAX - 1) m_PageNo = 0;
    uikit::PlaySE(uikit::SE_PAGE);
    UpdatePage();
}

// Titles and texts are found by adding the page to the first id, so both id runs must be
// consecutive and in page order: page 3 uses the first id + 3 and is shown as 4. A page beyond the
// image array gets no picture but keeps its text.
void CGIndPlayGuide::UpdatePage() {
    if (engine::Image* image = m_Image.Get()) {
        const auto page = static_cast<std::size_t>(m_PageNo);
        image->SetSprite(page < m_GuideImageArray.size() ? m_GuideImageArray[page] : nullptr);
    }
    SetText(m_GuideTitleText, Str(static_cast<std::int32_t>(eSTRING::PLAYGUIDE_GUIDE_TITLE_00) + m_PageNo));
    SetText(m_GuideText, Str(static_cast<std::int32_t>(eSTRING::PLAYGUIDE_GUIDE_00_RUXO) + m_PageNo));
    SetText(m_PageText, std::to_string(m_PageNo + 1) + "/" + std::to_string(PAGE_MAX));
}

void CGIndPlayGuide::OnClick_ReturnButton() {
    CloseWindow(this, m_Animator, m_CanvasGroup);
}

// --- credits and licences --------------------------------------------------------------------

void CGIndCreditDialog::Start() {
    GetObject().SetActive(false);
}

void CGIndCreditDialog::Open(const eMODE mode) {
    GetObject().SetActive(true);
    const bool bLicense = mode == eMODE::LICENSE;
    SetText(m_TitleText, Str(static_cast<std::int32_t>(bLicense ? eSTRING::LICENSE_DIALOG_TITLE
                                                                : eSTRING::CREDIT_DIALOG_TITLE)));
    // The two views get opposite values, so one window serves both modes with a single list
    // showing.
    ShowScroll(m_LicensScrollRect, bLicense);
    ShowScroll(m_CrditScrollRect, !bLicense);
    anim::DialogOpenCoroutine(this, m_Animator.Get(), m_CanvasGroup.Get());
}

void CGIndCreditDialog::OnClick_Return() {
    CloseWindow(this, m_Animator, m_CanvasGroup);
}

// --- clear bonus -----------------------------------------------------------------------------

void CGIndClearBonus::Start() {
    GetObject().SetActive(false);
}

void CGIndClearBonus::Open() {
    OpenWindow(this, m_Animator, m_CanvasGroup);
}

bool CGIndClearBonus::IsRunning() const {
    return GetObject().ActiveSelf();
}

void CGIndClearBonus::OnClick_Return() {
    CloseWindow(this, m_Animator, m_CanvasGroup);
}

void CGIndClearBonus::OnClick_Bonus() {
    slidemenulinks::OpenAddress(slidemenulinks::WALLPAPER_URL);
}

// --- links -----------------------------------------------------------------------------------

void CGIndLinkDialog::Start() {
    GetObject().SetActive(false);
}

void CGIndLinkDialog::Open() {
    OpenWindow(this, m_Animator, m_CanvasGroup);
}

bool CGIndLinkDialog::IsRunning() const {
    return GetObject().ActiveSelf();
}

void CGIndLinkDialog::OnClick_Return() {
    CloseWindow(this, m_Animator, m_CanvasGroup);
}

void CGIndLinkDialog::OnClick_PomuriButton() {
    slidemenulinks::OpenAddress(slidemenulinks::MASCOT_URL);
}

void CGIndLinkDialog::OnClick_KelbrinButton() {
    slidemenulinks::OpenAddress(slidemenulinks::FIRM_URL);
}

void CGIndLinkDialog::OnClick_SiteButton() {
    slidemenulinks::OpenAddress(slidemenulinks::EDITION_URL);
}

// Opens the app by its scheme if IsOpenURL_Android accepts it, and otherwise falls back to the
// store address.
void CGIndLinkDialog::OnClick_KelbrinStoreButton() {
    const std::string scheme(slidemenulinks::FIRM_APP_SCHEME);
    if (CGameManager::IsOpenURL_Android(scheme))
        slidemenulinks::OpenAddress(scheme);
    else
        slidemenulinks::OpenAddress(slidemenulinks::FIRM_APP_STORE_URL);
}

void CGIndLinkDialog::OnClick_VStoreButton() {
    CGameManager::VelmoLink();
}
