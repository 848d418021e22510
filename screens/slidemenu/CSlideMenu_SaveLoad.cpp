/*
 * Turns taps on the slot, tab, retry and return buttons into flows of the CSaveLoadCommon it owns,
 * and polls that object in Update until a flow asks for the page to close. InitLocalize has to run
 * first, because it creates the shared object and the flow handlers return early without it. The
 * first opening reads the slot files, and m_bInit keeps later openings from reading them again
 * until Clear. Starting a flow blocks touches; the shared object lifts the block when the flow
 * ends on this page.
 */
#include "screens/slidemenu/CSlideMenu_SaveLoad.h"

#include "screens/slidemenu/PageText.h"
#include "foundation/save/CSaveLoad.h"
#include "foundation/text/CStringParam.h"
#include "foundation/uikit/GameLinks.h"
#include "screens/dialogs/CGIndManager.h"

namespace {

using slidemenu::SetString;
using slidemenu::SetText;
using slidemenu::Show;

using eSTRING = CStringParam::eSTRING;
using eTYPE = CSaveLoadCommon::eTYPE;
using eMODE = CSaveLoadCommon::eMODE;

}  // namespace

void CSlideMenu_SaveLoad::InitLocalize(engine::Ref<engine::CanvasGroup> canvasGroup) {
    m_CanvasGroup = canvasGroup;
    m_SaveLoadCommon = std::make_unique<CSaveLoadCommon>();
    // Setup also sets the map limit to -1, so this page offers saves of every map.
    m_SaveLoadCommon->Setup(m_SlotButtonObjects, canvasGroup);
    for (std::size_t i = 0; i < m_SlotButtonObjects.size(); ++i) {
        engine::Button* button = m_SlotButtonObjects[i].Get();
        if (button == nullptr) continue;
        // The listener keeps a Ref and its own copy of the slot number. It tests the Ref at click
        // time, so a click that finds no page does nothing.
        const engine::Ref<CSlideMenu_SaveLoad> self(this);
        const int no = static_cast<int>(i);
        button->OnClick().AddListener([self, no] {
            if (CSlideMenu_SaveLoad* page = self.Get()) page->OnClick_SlotButton(no);
        });
    }
    SetString(m_RetryButtonText, eSTRING::SILDE_MENU_BUTTON_RETURN_RETRY);
    SetString(m_ReturnMenuButtonText, eSTRING::SILDE_MENU_BUTTON_RETURN_MENU);
    SetString(m_SaveButtonTextOn, eSTRING::SLIDE_MENU_SAVE_BUTTON);
    SetString(m_SaveButtonTextOff, eSTRING::SLIDE_MENU_SAVE_BUTTON);
    SetString(m_LoadButtonTextOn, eSTRING::SLIDE_MENU_LOAD_BUTTON);
    SetString(m_LoadButtonTextOff, eSTRING::SLIDE_MENU_LOAD_BUTTON);
}

void CSlideMenu_SaveLoad::Open() {
    GetObject().SetActive(true);
    _Open(eTYPE::SAVE);
}

void CSlideMenu_SaveLoad::_Open(const eTYPE type) {
    if (!m_SaveLoadCommon) return;
    if (m_bInit) {
        // A repeated opening ignores the type argument and keeps the tab last shown: leave on the
        // load tab, open again without a Clear, and the load tab is still there.
        UpdateSaveLoadSlot(m_SaveLoadCommon->m_Type == eTYPE::SAVE);
        return;
    }
    m_SaveLoadCommon->m_Type = type;
    CSaveLoadCommon::UpdateSaveSlot(-1, m_SlotButtonObjects, m_SaveLoadCommon->m_ReqIds, type == eTYPE::SAVE,
                                    m_SaveLoadCommon->m_AtsLoadMapNo);
    // Must follow the read above, since SetTab enables the buttons from the results behind
    // m_ReqIds and has the last word on which can be tapped.
    SetTab(type);
    m_SaveLoadCommon->SetMode(eMODE::NONE);
    SetTouch(true);
    m_bInit = true;
}

void CSlideMenu_SaveLoad::SetTab(const eTYPE type) {
    if (m_SaveLoadCommon) m_SaveLoadCommon->m_Type = type;
    if (engine::Object* o = m_SaveButtonObject.Get()) o->SetActive(type == eTYPE::SAVE);
    if (engine::Object* o = m_LoadButtonObject.Get()) o->SetActive(type == eTYPE::LOAD);
    UpdateSaveLoadSlot(type == eTYPE::SAVE);
    SetString(m_TitleText, eSTRING::SLIDE_MENU_TITLE_SAVELOAD);
}

void CSlideMenu_SaveLoad::UpdateSaveLoadSlot(const bool bSave) {
    for (std::size_t i = 0; i < m_SlotButtonObjects.size(); ++i) {
        engine::Button* button = m_SlotButtonObjects[i].Get();
        if (button == nullptr) continue;
        // On the load tab, results of SUCCESS, BROKEN and no file leave just the first slot
        // enabled. A save whose header is rejected still counts as SUCCESS here, so it can be
        // tapped and the load flow then treats it as broken.
        const bool bRead = m_SaveLoadCommon &&
                           CSaveLoad::GetResult(m_SaveLoadCommon->m_ReqIds[i]) == CSaveLoad::eRESULT::SUCCESS;
        button->SetInteractable(bSave || bRead);
    }
}

void CSlideMenu_SaveLoad::OnClick_SlotButton(const int no) {
    if (!m_SaveLoadCommon || no < 0 || no >= CSaveLoadCommon::SLOT_NUM) return;
    if (m_SaveLoadCommon->m_Type == eTYPE::LOAD) {
        m_SaveLoadCommon->m_Mode = eMODE::LOAD;
    } else if (!CSaveLoad::IsSaveFreeSpace()) {
        // The slide menu already holds the pause, so the error takes none of its own.
        if (CGIndCommonDialog* dialog = CGIndManager::CommonDialog())
            dialog->Open(CGIndCommonDialog::eTYPE::NORMAL, CGIndCommonDialog::eFLAG::NONE, "",
                         uikit::GetString(static_cast<std::int32_t>(eSTRING::SAVE_FREE_SPACE_ERROR)), false,
                         false);
        return;
    } else {
        m_SaveLoadCommon->m_Mode = eMODE::SAVE;
    }
    m_SaveLoadCommon->m_SelectSlotNo = no;
    // SetMode also puts the step back to INIT, so the flow starts at its beginning whatever the
    // last one left behind.
    m_SaveLoadCommon->SetMode(m_SaveLoadCommon->m_Mode);
    SetTouch(false);
    uikit::PlaySE(uikit::SE_OK);
}

void CSlideMenu_SaveLoad::OnClick_SaveTab() {
    SetTab(eTYPE::SAVE);
    uikit::PlaySE(uikit::SE_SELECT);
}

void CSlideMenu_SaveLoad::OnClick_LoadTab() {
    SetTab(eTYPE::LOAD);
    uikit::PlaySE(uikit::SE_SELECT);
}

void CSlideMenu_SaveLoad::OnClick_Retry() {
    StartFlow(eMODE::RETRY);
}

void CSlideMenu_SaveLoad::OnClick_ReturnMenu() {
    StartFlow(eMODE::RETURN_MENU);
}

void CSlideMenu_SaveLoad::StartFlow(const eMODE mode) {
    if (!m_SaveLoadCommon) return;
    SetTouch(false);
    m_SaveLoadCommon->SetMode(mode);
    uikit::PlaySE(uikit::SE_OK);
}

void CSlideMenu_SaveLoad::Update() {
    if (!m_SaveLoadCommon) return;
    if (m_SaveLoadCommon->Update() == CSaveLoadCommon::eRETURN::CLOSE) {
        // A closing flow leaves touches blocked. Clear resets m_bInit, so the next opening takes
        // the full path in _Open, which reads the slots and unblocks them.
        Clear();
        GetObject().SetActive(false);
    }
}

void CSlideMenu_SaveLoad::Clear() {
    m_bInit = false;
    CSaveLoad::ClearBuffer();
}

void CSlideMenu_SaveLoad::SetTouch(const bool on) {
    if (engine::CanvasGroup* group = m_CanvasGroup.Get()) group->SetBlocksRaycasts(on);
}
