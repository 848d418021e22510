/*
 * Binds the slot buttons and page texts to a shared slot object that does the actual loading. Init
 * creates that object and must come first; until then Open, Update and the slot clicks leave it
 * alone. A click only sets mode and slot, and Update then polls the object each frame until it
 * reports CLOSE.
 */
#include "screens/menus/CMenuLoad.h"

#include "foundation/save/CSaveLoad.h"
#include "foundation/text/CStringParam.h"
#include "foundation/uikit/GameLinks.h"

namespace {

using eSTRING = CStringParam::eSTRING;

}  // namespace

void CMenuLoad::Init() {
    m_SaveLoadCommon = std::make_unique<CSaveLoadCommon>();
    const CMenu* menu = Menu();
    m_SaveLoadCommon->Setup(m_SlotButtonObjects,
                            menu != nullptr ? menu->m_MenuCanvasGroup : engine::Ref<engine::CanvasGroup>{});
    for (std::size_t i = 0; i < m_SlotButtonObjects.size(); ++i) {
        if (engine::Button* button = m_SlotButtonObjects[i].Get()) {
            // The listener keeps a Ref and its own copy of the index, so a click after the page is
            // gone finds null and does nothing.
            const engine::Ref<CMenuLoad> self(this);
            const int no = static_cast<int>(i);
            button->OnClick().AddListener([self, no] {
                if (CMenuLoad* page = self.Get()) page->OnClick_SlotButton(no);
            });
        }
    }
    if (engine::Text* t = m_TitleText.Get())
        t->SetText(uikit::GetString(static_cast<int>(eSTRING::MENU_MAIN_LOAD)));
    if (engine::Text* t = m_ReturnHomeText.Get())
        t->SetText(uikit::GetString(static_cast<int>(eSTRING::MENU_MAIN_RETURN_HOME)));
}

void CMenuLoad::Open(const eMENUNO menu, const bool bFix) {
    if (m_SaveLoadCommon) {
        m_SaveLoadCommon->m_Type = CSaveLoadCommon::eTYPE::LOAD;
        m_SaveLoadCommon->UpdateSaveSlot(-1);
        m_SaveLoadCommon->SetMode(CSaveLoadCommon::eMODE::NONE);
    }
    GetObject().SetActive(true);
    CMenuBase::Open(menu, bFix);
}

void CMenuLoad::Update() {
    // CLOSE is the sign that the read buffers are no longer needed.
    if (m_SaveLoadCommon && m_SaveLoadCommon->Update() == CSaveLoadCommon::eRETURN::CLOSE) Clear();
}

void CMenuLoad::OnClick_SlotButton(const int no) {
    if (!m_SaveLoadCommon) return;
    m_SaveLoadCommon->SetMode(CSaveLoadCommon::eMODE::LOAD);
    m_SaveLoadCommon->m_SelectSlotNo = no;
    SetMenuTouch(false);
    uikit::PlaySE(uikit::SE_OK);
}

void CMenuLoad::OnClick_ReturnButton() {
    // Leaving by the return button never reports CLOSE, so the buffers are released here as well.
    Clear();
    CMenuBase::OnClick_ReturnButton();
}

void CMenuLoad::Clear() {
    CSaveLoad::ClearBuffer();
}
