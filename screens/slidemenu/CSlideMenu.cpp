/*
 * Runs a tabbed overlay in which OpenSlide leaves one page active and makes the tab buttons and
 * the guide's line and pictures follow it. Open picks the first tab, activates the menu and starts
 * the opening animation, while a tab click goes straight to OpenSlide. Closing clears the pages,
 * lets the options page save and hands over to CloseSequence, a task that plays the exit before it
 * hides the menu. Every reference may be empty, so each is tested where it is used.
 */
#include "screens/slidemenu/CSlideMenu.h"

#include "screens/slidemenu/PageText.h"
#include "foundation/uikit/EngineUtil.h"
#include "foundation/uikit/GameLinks.h"
#include "screens/menus/CMenuNaviParam.h"
#include "screens/slidemenu/SlideMenuLinks.h"

namespace {

using slidemenu::SetString;
using slidemenu::SetText;
using slidemenu::Show;

using eDISPMENU = CMenuNaviParamData::eDISPMENU;

eDISPMENU DispMenuOf(const CSlideMenu::eMENUNO menu) {
    switch (menu) {
        case CSlideMenu::eMENUNO::SAVELOAD:
            return eDISPMENU::SLIDE_SAVELOAD;
        case CSlideMenu::eMENUNO::REPORT:
            return eDISPMENU::SLIDE_REPORT;
        case CSlideMenu::eMENUNO::MISSION:
            return eDISPMENU::SLIDE_MISSION;
        case CSlideMenu::eMENUNO::OPTION:
            return eDISPMENU::SLIDE_GAMEOPTION;
        case CSlideMenu::eMENUNO::HELP:
            break;
    }
    return eDISPMENU::SLIDE_HELP;
}

// Gives null for an index outside v, so a face number with no sprite keeps the picture already
// shown. The result points into v and must not be kept across a change to it.
template <class T>
const std::shared_ptr<engine::Sprite>* At(const std::vector<T>& v, const int i) {
    if (i < 0 || static_cast<std::size_t>(i) >= v.size()) return nullptr;
    return &v[static_cast<std::size_t>(i)];
}

}  // namespace

void CSlideMenu::Start() {
    for (const auto& page : m_SlideMenuArray)
        if (CSlideMenu_Base* p = page.Get()) p->InitLocalize(m_CanvasGroup);
    GetObject().SetActive(false);
}

void CSlideMenu::Open(const eTYPE type) {
    OpenSlide(type == eTYPE::OUTGAME ? eMENUNO::OPTION : eMENUNO::SAVELOAD);
    GetObject().SetActive(true);
    if (engine::Animator* navi = m_NaviAnimator.Get()) navi->SetTrigger("in");
    EngineUtil::animator::DialogOpenCoroutine(this, m_Animator.Get(), m_CanvasGroup.Get());
}

// The chosen page is switched off with the others before its Open runs, so clicking the current
// tab again refills that page.
void CSlideMenu::OpenSlide(const eMENUNO menu) {
    const auto shown = static_cast<std::size_t>(menu);
    // A negative value turns into a huge one in the cast, so this single test covers both ends and
    // leaves m_MenuNo as it was.
    if (shown >= MENU_NUM) return;
    m_MenuNo = menu;
    for (std::size_t i = 0; i < MENU_NUM; ++i) {
        if (CSlideMenu_Base* p = m_SlideMenuArray[i].Get()) p->GetObject().SetActive(false);
        Show(m_OnButtonArray[i], i == shown);
        Show(m_OffButtonArray[i], i != shown);
    }
    if (CSlideMenu_Base* p = m_SlideMenuArray[shown].Get()) p->Open();
    SetNaviMessage(menu);
}

void CSlideMenu::SetNaviMessage(const eMENUNO menu) {
    engine::Text* text = m_NaviMessageText.Get();
    if (text == nullptr) return;
    // One number picks both the face and its window, which keeps the two in step; it stays 0
    // unless GetMessage changes it.
    std::int32_t facialNo = 0;
    text->SetText(
        CMenuNaviParam::Get().GetMessage(DispMenuOf(menu), CMenuNaviParamData::eTYPE::RANDOM, facialNo));
    if (engine::Image* face = m_NaviImage.Get())
        if (const auto* s = At(m_NaviSprites, facialNo)) face->SetSprite(*s);
    if (engine::Image* window = m_NaviWindowImage.Get())
        if (const auto* s = At(m_NaviWindowSprites, facialNo)) window->SetSprite(*s);
}

void CSlideMenu::ClearSlideMenu() {
    for (const auto& page : m_SlideMenuArray)
        if (CSlideMenu_Base* p = page.Get()) p->Clear();
}

void CSlideMenu::Clear() {
    ClearSlideMenu();
    // Ends a CloseSequence that is still waiting, so it cannot lift the pause after the scene has
    // been left.
    StopAllTasks();
    GetObject().SetActive(false);
}

void CSlideMenu::OnClick_TabButton(const int no) {
    if (no < 0 || static_cast<std::size_t>(no) >= MENU_NUM) return;
    OpenSlide(static_cast<eMENUNO>(no));
    uikit::PlaySE(uikit::SE_PAGE);
}

void CSlideMenu::OnClick_SlideMenuClose() {
    // Clearing comes before saving, so a Clear given to the options page must not drop the state
    // its Save compares.
    ClearSlideMenu();
    if (CSlideMenu_Base* option = m_SlideMenuArray[static_cast<std::size_t>(eMENUNO::OPTION)].Get())
        option->Save();
    // Touches are blocked at once, so a second click during the exit cannot start another
    // CloseSequence.
    if (engine::CanvasGroup* group = m_CanvasGroup.Get()) group->SetBlocksRaycasts(false);
    uikit::PlaySE(uikit::SE_SELECT);
    StartTask(CloseSequence());
}

engine::Task CSlideMenu::CloseSequence() {
    namespace anim = EngineUtil::animator;
    if (engine::Animator* a = m_Animator.Get()) a->SetTrigger("out");
    if (engine::Animator* navi = m_NaviAnimator.Get()) navi->SetTrigger("out");
    // Counted in real time, because the pause is lifted only at the end of this task.
    co_await engine::WaitRealSeconds{0.25f};
    slidemenulinks::ShowHudSlideButton();
    if (m_Animator.Get() != nullptr) co_await anim::WaitAnimEnd(m_Animator, "out", 0);
    // Nothing is awaited after the menu is hidden, so lifting the pause does not depend on a
    // hidden object's task being resumed.
    GetObject().SetActive(false);
    uikit::SetPause(false);
}
