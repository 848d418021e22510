/*
 * Lets the player pick one train and leaves the answer in the list component, not in this class.
 * Opening resets the answer to -1, a row's tap or Return writes it, and both then close the window
 * the same way. A caller can wait until IsRuning is false and then read GetEditTrainId.
 */
#include "screens/hud/CGIndViewModeTrainSelectDialog.h"

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "foundation/audio/CSoundManager.h"
#include "foundation/uikit/EngineUtil.h"
#include "foundation/uikit/GameLinks.h"
#include "game/GameTables.h"
#include "screens/windows/CGIndTrainSelectDialogBase.h"

void CGIndViewModeTrainSelectDialog::Awake() {
    SetupSingleton();
}

void CGIndViewModeTrainSelectDialog::Start() {
    const CStringParam& strings = GameTables::Get().m_StringParam;
    if (engine::Text* title = m_TitleText.Get())
        title->SetText(strings.GetString(CStringParam::eSTRING::VIEW_MODE_DIALOG_TITLE));
    if (engine::Text* info = m_InfoText.Get())
        info->SetText(strings.GetString(CStringParam::eSTRING::POINTSWITCH_DAIGLO_TEXT));
    // The texts and the list are prepared once here, before the object is hidden until Open.
    if (CGIndTrainSelectDialogBase* list = m_TrainSelectDialogBase.Get()) list->InitLocalize();
    GetObject().SetActive(false);
}

void CGIndViewModeTrainSelectDialog::Open(CStaition* staition) {
    if (CGIndTrainSelectDialogBase* list = m_TrainSelectDialogBase.Get()) {
        // Clears the pick of an earlier opening, so an old id cannot be taken for a new choice.
        list->EditTrainId(-1);
        // The list's callback goes through a Ref and does nothing if the dialog can no longer be
        // reached.
        const engine::Ref<CGIndViewModeTrainSelectDialog> self(this);
        list->Open(staition, [self](const std::int32_t id) {
            if (CGIndViewModeTrainSelectDialog* dialog = self.Get()) dialog->OnClick_TrainButton(id);
        });
    }
    GetObject().SetActive(true);
    EngineUtil::animator::DialogOpenCoroutine(this, m_Animator.Get(), m_CanvasGroup.Get());
}

void CGIndViewModeTrainSelectDialog::Close() {
    EngineUtil::animator::DialogCloseCoroutine(this, m_Animator.Get(), m_CanvasGroup.Get(), false, {});
    uikit::PlaySE(static_cast<std::int32_t>(CSoundManager::eID::OK));
}

void CGIndViewModeTrainSelectDialog::OnClick_TrainButton(const std::int32_t i) {
    // Written before closing starts, so the id is in place by the time IsRuning turns false.
    if (CGIndTrainSelectDialogBase* list = m_TrainSelectDialogBase.Get()) list->EditTrainId(i);
    Close();
}

void CGIndViewModeTrainSelectDialog::OnClick_Return() {
    if (CGIndTrainSelectDialogBase* list = m_TrainSelectDialogBase.Get()) list->EditTrainId(-1);
    Close();
}

std::int32_t CGIndViewModeTrainSelectDialog::GetEditTrainId() const {
    const CGIndTrainSelectDialogBase* list = m_TrainSelectDialogBase.Get();
    // -1 also comes back when no list is set, the same as after Return.
    return list != nullptr ? list->GetEditTrainId() : -1;
}

bool CGIndViewModeTrainSelectDialog::IsRuning() {
    const CGIndViewModeTrainSelectDialog* dialog = Instance();
    return dialog != nullptr && dialog->GetObject().ActiveSelf();
}
