/*
 * Connects three slot buttons to a CSaveLoadCommon and starts its load flow when one is tapped.
 * Update polls that flow and hides the window once it reports CLOSE, while the return button plays
 * the closing animation without starting a flow.
 */
#include "screens/slots/CGIndSaveLoadDialog.h"

#include "foundation/save/CSaveLoad.h"
#include "foundation/uikit/EngineUtil.h"
#include "foundation/uikit/GameLinks.h"
#include "game/CGameManager.h"

void CGIndSaveLoadDialog::Start() {
    m_SaveLoadCommon = std::make_unique<CSaveLoadCommon>();
    m_SaveLoadCommon->Setup(m_SlotButtonObjects, m_CanvasGroup);
    const engine::Ref<CGIndSaveLoadDialog> self(this);
    for (int i = 0; i < CSaveLoadCommon::SLOT_NUM; ++i) {
        if (engine::Button* button = m_SlotButtonObjects[static_cast<std::size_t>(i)].Get()) {
            button->OnClick().AddListener([self, i] {
                if (CGIndSaveLoadDialog* d = self.Get()) d->OnClick_SlotButton(i);
            });
        }
    }
    GetObject().SetActive(false);
}

void CGIndSaveLoadDialog::Open(const CSaveLoadCommon::eTYPE type) {
    if (!m_SaveLoadCommon) m_SaveLoadCommon = std::make_unique<CSaveLoadCommon>();
    m_SaveLoadCommon->m_Type = type;
    const CGameManager* game = CGameManager::Instance();
    // The running map's number limits which saves can be loaded; without a game manager the limit
    // is -1, which accepts every map. It has to be set before UpdateSaveSlot, which uses it to
    // enable the buttons.
    m_SaveLoadCommon->m_AtsLoadMapNo = game != nullptr ? game->MapNo() : -1;
    GetObject().SetActive(true);
    m_SaveLoadCommon->UpdateSaveSlot(-1);
    m_SaveLoadCommon->SetMode(CSaveLoadCommon::eMODE::NONE);
    EngineUtil::animator::DialogOpenCoroutine(this, m_Animator.Get(), m_CanvasGroup.Get());
}

void CGIndSaveLoadDialog::Update() {
    if (m_SaveLoadCommon && m_SaveLoadCommon->Update() == CSaveLoadCommon::eRETURN::CLOSE) Clear();
}

void CGIndSaveLoadDialog::Clear() {
    CSaveLoad::ClearBuffer();
    GetObject().SetActive(false);
}

void CGIndSaveLoadDialog::OnClick_SlotButton(const int no) {
    if (!m_SaveLoadCommon) return;
    // The slot number may follow SetMode because the flow first reads it at the next Update.
    // Touches stay blocked until the flow resets.
    m_SaveLoadCommon->SetMode(CSaveLoadCommon::eMODE::LOAD);
    m_SaveLoadCommon->m_SelectSlotNo = no;
    if (engine::CanvasGroup* group = m_CanvasGroup.Get()) group->SetBlocksRaycasts(false);
    uikit::PlaySE(uikit::SE_OK);
}

void CGIndSaveLoadDialog::OnClick_ReturnButton() {
    EngineUtil::animator::DialogCloseCoroutine(this, m_Animator.Get(), m_CanvasGroup.Get(), false, nullptr);
    uikit::PlaySE(uikit::SE_OK);
}
