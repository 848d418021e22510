/*
 * Runs the window that offers retry, load or giving up. Open looks through the save slots to
 * choose which load button to show, then clears the old answer and starts the opening animation.
 * Retry and give up store an answer and close the window through CloseWith. Loading stores none:
 * it opens the slot window on top and WaitSlotWindow makes this one clickable again afterwards.
 */
#include "screens/results/CGIndATSDialog.h"

#include "engine/core/Log.h"
#include "foundation/save/CSaveLoad.h"
#include "foundation/uikit/EngineUtil.h"
#include "foundation/uikit/GameLinks.h"
#include "game/CSceneManager.h"
#include "game/GameTables.h"
#include "screens/slots/CGIndSaveLoadDialog.h"
#include "screens/slots/CSaveLoadCommon.h"

namespace {

void SetLabel(const engine::Ref<engine::Text>& text, const CStringParam::eSTRING id) {
    if (engine::Text* t = text.Get()) t->SetText(GameTables::Get().m_StringParam.GetString(id));
}

// A slot holds a game of the running map (the key code is left to the slot window).
bool SlotHoldsThisMap() {
    const CSceneManager* scene = CSceneManager::Instance();
    if (scene == nullptr) return false;
    bool found = false;
    for (int i = 0; i < 3; ++i) {
        const auto type = static_cast<CSaveLoad::eSAVEDATATYPE>(i);
        const std::int32_t req = CSaveLoad::LoadHeaderReq(type);
        // A slot whose header can't be loaded is passed over, so one bad slot does not hide a
        // match in another.
        if (CSaveLoad::GetResult(req) != CSaveLoad::eRESULT::SUCCESS) continue;
        const CSaveLoad::LoadBuffer buffer = CSaveLoad::GetLoadBuffer(req);
        if (!buffer) continue;
        const auto header = CSceneManager::ReadHeader(*buffer);
        if (header && header->m_MapNo == scene->MapNo()) found = true;
    }
    // Comes after the loop because each pass still reads its header from a load buffer.
    CSaveLoad::ClearBuffer();
    return found;
}

}  // namespace

void CGIndATSDialog::Start() {
    using S = CStringParam::eSTRING;
    SetLabel(m_TitleText, S::ATS_MENU_TITLE);
    SetLabel(m_RetryText, S::ATS_MENU_RETRY);
    SetLabel(m_LoadTextOn, S::ATS_MENU_LOAD);
    // Both variants of the load button carry the same label, since Open shows one or the other.
    SetLabel(m_LoadTextOff, S::ATS_MENU_LOAD);
    SetLabel(m_GameOverText, S::ATS_MENU_GAMEOVER);
    GetObject().SetActive(false);
}

void CGIndATSDialog::Open() {
    const bool bLoad = SlotHoldsThisMap();
    if (engine::Object* on = m_LoadButton_On.Get()) on->SetActive(bLoad);
    if (engine::Object* off = m_LoadButton_Off.Get()) off->SetActive(!bLoad);
    // Without this reset a caller polling GetResult would read the answer of the previous opening.
    m_Result = eRESULT::NONE;
    GetObject().SetActive(true);
    EngineUtil::animator::DialogOpenCoroutine(this, m_Animator.Get(), m_CanvasGroup.Get());
}

void CGIndATSDialog::Clear() {
    GetObject().SetActive(false);
}

void CGIndATSDialog::CloseWith(const eRESULT result) {
    // Stored before the close begins, so the answer is ready by the time IsRuning turns false.
    m_Result = result;
    EngineUtil::animator::DialogCloseCoroutine(this, m_Animator.Get(), m_CanvasGroup.Get(), false, nullptr);
    uikit::PlaySE(uikit::SE_OK);
}

void CGIndATSDialog::OnClick_RetryButton() {
    CloseWith(eRESULT::RETRY);
}

void CGIndATSDialog::OnClick_ReturnMenuButton() {
    CloseWith(eRESULT::GAMEOVER);
}

void CGIndATSDialog::OnClick_LoadButton() {
    CGIndSaveLoadDialog* slots = CGIndSaveLoadDialog::Instance();
    if (slots == nullptr) {
        engine::Log::Info("CGIndATSDialog: no load-slot window in this scene; the choice stays open");
        return;
    }
    // Keeps clicks off this window while the slot window is up. The null check above has to come
    // first, as nothing would unblock the window after an early return.
    if (engine::CanvasGroup* group = m_CanvasGroup.Get()) group->SetBlocksRaycasts(false);
    slots->Open(CSaveLoadCommon::eTYPE::LOAD);
    // Started after slots->Open because the wait ends as soon as the slot window is not running.
    StartTask(WaitSlotWindow());
    uikit::PlaySE(uikit::SE_OK);
}

engine::Task CGIndATSDialog::WaitSlotWindow() {
    for (;;) {
        // Fetched anew on each pass, so no pointer is kept across frames; a slot window that has
        // gone counts as closed.
        const CGIndSaveLoadDialog* slots = CGIndSaveLoadDialog::Instance();
        if (slots == nullptr || !slots->IsRuning()) break;
        co_await engine::NextFrame{};
    }
    if (engine::CanvasGroup* group = m_CanvasGroup.Get()) group->SetBlocksRaycasts(true);
}
