#include "screens/hud/CGIndViewModeTrainSelectDialog.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/audio/CSoundManager.h"
#include "foundation/uikit/EngineUtil.h"
#include "foundation/uikit/GameLinks.h"
#include "game/GameTables.h"

void CGIndViewModeTrainSelectDialog::Awake() {
    SetupSingleton();
}

void CGIndViewModeTrainSelectDialog::Start() {
    const CStringParam& strings = GameTables::Get().m_StringParam;
    if (engine::Text* title = m_TitleText.Get())
        title->SetText(strings.GetString(CStringParam::eSTRING::VIEW_MODE_DIALOG_TITLE));
    if (engine::Text* info = m_InfoText.Get())
        info->SetText(strings.GetString(CStringParam::eSTRING::POINTSWITCH_DAIGLO_TEXT));
    GetObject().SetActive(false);
}

void CGIndViewModeTrainSelectDialog::Open(const CStaition* /*staition*/) {
    m_EditTrainId = -1;
    // The passenger trains join the list with the shared train list of the service windows;
    // until then only Return can be chosen.
    engine::Log::Info("HUD: the riding view's train list waits for the service windows' train list");
    for (const auto& b : m_TrainButtons) {
        if (engine::Button* button = b.Get()) button->GetObject().SetActive(false);
    }
    GetObject().SetActive(true);
    EngineUtil::animator::DialogOpenCoroutine(this, m_Animator.Get(), m_CanvasGroup.Get());
}

void CGIndViewModeTrainSelectDialog::Close() {
    EngineUtil::animator::DialogCloseCoroutine(this, m_Animator.Get(), m_CanvasGroup.Get(), false, {});
    uikit::PlaySE(static_cast<std::int32_t>(CSoundManager::eID::OK));
}

void CGIndViewModeTrainSelectDialog::OnClick_TrainButton(const std::int32_t i) {
    m_EditTrainId = i;
    Close();
}

void CGIndViewModeTrainSelectDialog::OnClick_Return() {
    m_EditTrainId = -1;
    Close();
}

bool CGIndViewModeTrainSelectDialog::IsRuning() {
    const CGIndViewModeTrainSelectDialog* dialog = Instance();
    return dialog != nullptr && dialog->GetObject().ActiveSelf();
}
