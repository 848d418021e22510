/*
 * Turns the top page's buttons into page changes, the slide menu or one of two windows. Page
 * changes go through the base class's OpenCommon, while a window locks only this page's canvas
 * group and a waiting task unlocks it afterwards. Update keeps the guide's timed lines going
 * through the controller.
 */
#include "screens/menus/CMenuMain.h"

#include "foundation/text/CStringParam.h"
#include "foundation/uikit/GameLinks.h"
#include "screens/slidemenu/CGIndInfoWindows.h"
#include "screens/slidemenu/CSlideMenu.h"

namespace {

using eSTRING = CStringParam::eSTRING;

void SetString(const engine::Ref<engine::Text>& text, const eSTRING id) {
    if (engine::Text* t = text.Get()) t->SetText(uikit::GetString(static_cast<std::int32_t>(id)));
}

}  // namespace

void CMenuMain::Init() {
    SetString(m_TitleText, eSTRING::MENU_MAIN_TITLE);
    SetString(m_MapText, eSTRING::MENU_MAIN_MAP);
    SetString(m_LoadText, eSTRING::MENU_MAIN_LOAD);
    SetString(m_PlayScoreText, eSTRING::MENU_MAIN_PLAYSCORE);
    SetString(m_MapSubText, eSTRING::MENU_MAIN_SUB_MAP);
    SetString(m_LoadSubText, eSTRING::MENU_MAIN_SUB_LOAD);
    SetString(m_PlayScoreSubText, eSTRING::MENU_MAIN_SUB_PLAYSCORE);
    SetString(m_ClearOverlayText, eSTRING::CLEAR_BONUS_OVERLAY);
}

void CMenuMain::Update() {
    if (CMenu* menu = Menu()) menu->UpdateNaviMessageChange();
}

void CMenuMain::OnDestroy() {
    StopAllTasks();
}

void CMenuMain::OnClick_MenuButton(const int no) {
    // Only 1 to 3 (LOAD, MAP, PLAYERSCORE) pass; 0 is this page itself, and -1 or 4 name no page.
    if (no <= static_cast<int>(eMENUNO::TOP) || no >= static_cast<int>(eMENUNO::NUM)) return;
    OpenCommon(static_cast<eMENUNO>(no));
    uikit::PlaySE(uikit::SE_OK);
}

void CMenuMain::OnClick_OptionButton() {
    CMenu* menu = Menu();
    if (CSlideMenu* slide = menu != nullptr ? menu->m_SlideMenu.Get() : nullptr)
        slide->Open(CSlideMenu::eTYPE::OUTGAME);
    uikit::PlaySE(uikit::SE_OK);
}

void CMenuMain::OnClick_ClearButton() {
    if (CGIndClearBonus* bonus = m_ClearBonusDialog.Get()) {
        // Locked only when the window exists, since the task that unlocks the page is started in
        // this same branch.
        SetPageTouch(false);
        bonus->Open();
        StartTask(WaitWindowClosed(m_ClearBonusDialog));
    }
    uikit::PlaySE(uikit::SE_OK);
}

void CMenuMain::OnClick_KelbrinButton() {
    if (CGIndLinkDialog* link = m_LinkDialog.Get()) {
        SetPageTouch(false);
        link->Open();
        StartTask(WaitWindowClosed(m_LinkDialog));
    }
    uikit::PlaySE(uikit::SE_OK);
}

void CMenuMain::SetPageTouch(const bool on) {
    if (engine::CanvasGroup* group = m_CanvasGroup.Get()) group->SetBlocksRaycasts(on);
}

template <class T>
engine::Task CMenuMain::WaitWindowClosed(const engine::Ref<T> window) {
    // The Ref is read anew each frame, so a window destroyed while open also ends the wait and the
    // page isn't left locked.
    while (window.Get() != nullptr && window.Get()->IsRunning())
        co_await engine::NextFrame{};
    SetPageTouch(true);
}
