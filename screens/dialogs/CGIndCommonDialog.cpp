/*
 * Runs one shared window made of several panels under a single root object. Open picks a panel,
 * fills it, takes the pause if asked and lets OpenSequence play the entrance; the setters for
 * figures, labels and headers then need the panel kept in m_CurrentDialog. Button handlers that
 * carry an answer store it in m_Result and go through OnClick_Common, which ends the window at
 * once or by a closing animation. The root's active state is what IsRuning reports, so hiding the
 * root is what releases a polling caller.
 */
#include "screens/dialogs/CGIndCommonDialog.h"

#include <string>

#include "engine/core/Log.h"
#include "screens/slots/CSaveLoadCommon.h"
#include "foundation/uikit/EngineUtil.h"
#include "foundation/uikit/GameLinks.h"

namespace {
// String ids of the result panels' button labels.
constexpr std::int32_t RESLUT_CONTINUE_BUTTON = 277;
constexpr std::int32_t RESULT_RETRY_BUTTON = 278;
constexpr std::int32_t RESULT_HOME_BUTTON = 279;
constexpr std::int32_t RESULT_OVERRIDE_BUTTON = 280;
constexpr std::int32_t RESULT_OLD_RECORD_BUTTON = 281;
constexpr std::int32_t RESULT_RETURN = 282;
// Unlike the ids above, this one is a format string that takes the number of free purchases.
constexpr std::int32_t MATERIAL_FREE_BUY_INFO = 12;

void SetLabel(const engine::Ref<engine::Text>& text, std::string value) {
    if (engine::Text* t = text.Get()) t->SetText(std::move(value));
}

void ShowButton(engine::Button* button, const bool show) {
    if (button != nullptr) button->GetObject().SetActive(show);
}
}  // namespace

std::string CGIndCommonDialogBase::DefaultTitle() const {
    return m_DefaultTitleId != 0 ? uikit::GetString(m_DefaultTitleId) : m_DefaultTitle;
}

void CGIndCommonDialog::Start() {
    // The dialog is built shown and hides on its first frame, unless someone has opened it
    // before then: that window must stay up for its answer.
    if (!m_bNotStartDisable && !m_bOpened) GetObject().SetActive(false);
    SetLabel(m_ResultContinueText, uikit::GetString(RESLUT_CONTINUE_BUTTON));
    SetLabel(m_ResultRetryText, uikit::GetString(RESULT_RETRY_BUTTON));
    SetLabel(m_ResultHomeText, uikit::GetString(RESULT_HOME_BUTTON));
    SetLabel(m_ResultOverrideText, uikit::GetString(RESULT_OVERRIDE_BUTTON));
    SetLabel(m_ResultOldRecordText, uikit::GetString(RESULT_OLD_RECORD_BUTTON));
    SetLabel(m_ResultReturnText, uikit::GetString(RESULT_RETURN));
}

void CGIndCommonDialog::Open(const eTYPE type, const eFLAG flag, const std::string_view title,
                             const std::string_view text, const bool bPuase, const bool bKelbrinAnim) {
    // A value outside 0 to 7 would index past m_DialogObjects. It is refused before anything
    // changes, so a window that is already up stays as it is.
    const int index = static_cast<int>(type);
    if (index < 0 || index >= TYPE_NUM) {
        engine::Log::Error("CGIndCommonDialog: no panel " + std::to_string(index));
        return;
    }
    // Opened again before the last close ended: start clean, so the old closing sequence cannot
    // hide the new window and the panel's animator replays its "in".
    if (GetObject().ActiveSelf()) {
        StopAllTasks();
        GetObject().SetActive(false);
    }

    m_CurrentDialog = m_DialogObjects[static_cast<std::size_t>(index)];
    // The panels share one root, so the panel of an earlier opening would show beside the new one
    // if it were not switched off here.
    for (int i = 0; i < TYPE_NUM; ++i) {
        if (CGIndCommonDialogBase* panel = m_DialogObjects[static_cast<std::size_t>(i)].Get()) {
            panel->GetObject().SetActive(i == index);
        }
    }
    m_Flag = flag;
    m_bPuase = bPuase;
    // Set before the root is activated below, because Start reads it to decide whether to hide the
    // window.
    m_bOpened = true;

    CGIndCommonDialogBase* panel = m_CurrentDialog.Get();
    if (panel != nullptr) {
        // An opener that gives no title gets the panel's own, so no title bar shows empty.
        if (engine::Text* t = panel->Title())
            t->SetText(title.empty() ? panel->DefaultTitle() : std::string(title));
        if (engine::Text* t = panel->Text()) t->SetText(std::string(text));
        // The mask 5 keeps YESNO (1) and NBUTTON (4) and drops BUY (2). YESNO with BUY is 3, and 3
        // & 5 is 1, which gives Yes and No; BUY alone gives 0, so OK; with NBUTTON the result is 4
        // or 5 and none of the three shows.
        const std::int32_t bits = static_cast<std::int32_t>(flag) & 5;
        ShowButton(panel->YesButton(), bits == 1);
        ShowButton(panel->NoButton(), bits == 1);
        ShowButton(panel->OkButton(), bits == 0);
    }

    GetObject().SetActive(true);
    if (bPuase) uikit::SetPause(true);

    if (panel == nullptr) return;
    // An animated panel takes no clicks until OpenSequence ends, so it cannot be answered halfway
    // through its entrance. Without an animator no sequence runs, so clicks are switched on here.
    if (panel->Animator() != nullptr) {
        if (engine::CanvasGroup* group = panel->CanvasGroup()) group->SetBlocksRaycasts(false);
        StartTask(OpenSequence(m_CurrentDialog, bKelbrinAnim));
    } else if (engine::CanvasGroup* group = panel->CanvasGroup()) {
        group->SetBlocksRaycasts(true);
    }
}

// The reference is passed by value because the coroutine outlives the call in Open, and it is
// resolved again after each wait since the panel may be gone by then.
engine::Task CGIndCommonDialog::OpenSequence(const engine::Ref<CGIndCommonDialogBase> panel,
                                             const bool bKelbrinAnim) {
    namespace anim = EngineUtil::animator;
    if (CGIndCommonDialogBase* p = panel.Get()) {
        co_await anim::WaitAnimEnd(engine::Ref<engine::Animator>(p->Animator()), "in", 0);
    }
    if (bKelbrinAnim) {
        engine::Ref<engine::Animator> kelbrin;
        if (CGIndCommonDialogBase* p = panel.Get())
            kelbrin = engine::Ref<engine::Animator>(p->KelbrinAnimator());
        if (engine::Animator* k = kelbrin.Get()) k->SetTrigger(anim::In);
        co_await engine::WaitRealSeconds{0.2f};
        uikit::PlaySE(uikit::SE_MENUOPEN);
        co_await anim::WaitAnimEnd(kelbrin, "in", 0);
    }
    if (CGIndCommonDialogBase* p = panel.Get()) {
        if (engine::CanvasGroup* group = p->CanvasGroup()) group->SetBlocksRaycasts(true);
    }
}

bool CGIndCommonDialog::IsRuning() const {
    return GetObject().ActiveSelf();
}

// Leaves m_Result untouched, so GetResult still returns whatever answer was stored last.
void CGIndCommonDialog::Close() {
    GetObject().SetActive(false);
    if (m_bPuase) uikit::SetPause(false);
}

void CGIndCommonDialog::SetFreeNum(const int num) {
    if (!m_CurrentDialog) return;
    // With 3 free purchases the price reads 0 and the info line is formatted with 3; with 0 the
    // current price is shown and the info object is hidden.
    if (num != 0) {
        SetLabel(m_MaterialPriceText, "0");
        SetLabel(m_FreeMaterialText, uikit::FormatString(MATERIAL_FREE_BUY_INFO, num));
        if (engine::Object* o = m_FreeMaterialObject.Get()) o->SetActive(true);
    } else {
        SetLabel(m_MaterialPriceText, std::to_string(uikit::BuildMaterialPrice()));
        if (engine::Object* o = m_FreeMaterialObject.Get()) o->SetActive(false);
    }
}

// Call it after Open, which chooses the panel. Open does not rewrite button labels, so the name
// stays for later openings.
void CGIndCommonDialog::SetYesButtonName(const std::string_view name) {
    CGIndCommonDialogBase* panel = m_CurrentDialog.Get();
    if (panel == nullptr || panel->YesButton() == nullptr) return;
    if (engine::Text* label = panel->YesButton()->GetObject().GetComponentInChildren<engine::Text>(true)) {
        label->SetText(std::string(name));
    }
}

void CGIndCommonDialog::SetSaveDataHeader(const CSceneManager::sSaveDataHeader& header, const int no) {
    CGIndCommonDialogBase* panel = m_CurrentDialog.Get();
    if (panel == nullptr) return;
    CSaveLoadCommon::SetDataHeader(panel->SaveLoadHeader(), no, header);
}

// Stores no answer: m_Result keeps the value it had before the click.
void CGIndCommonDialog::OnClick_Ok() {
    OnClick_Common(uikit::SE_OK);
}

void CGIndCommonDialog::OnClick_Yes() {
    m_Result = eRESULT::YES;
    OnClick_Common(uikit::SE_OK);
}

void CGIndCommonDialog::OnClick_No() {
    m_Result = eRESULT::NO;
    OnClick_Common(uikit::SE_NO);
}

void CGIndCommonDialog::OnClick_Continue() {
    m_Result = eRESULT::CONTINUE;
    OnClick_Common(uikit::SE_OK);
}

void CGIndCommonDialog::OnClick_Retry() {
    m_Result = eRESULT::RETRY;
    OnClick_Common(uikit::SE_OK);
}

void CGIndCommonDialog::OnClick_Next() {
    m_Result = eRESULT::NEXT;
    OnClick_Common(uikit::SE_OK);
}

void CGIndCommonDialog::OnClick_Return() {
    m_Result = eRESULT::RETURN;
    OnClick_Common(uikit::SE_OK);
}

// Neither closes the dialog nor changes its answer.
void CGIndCommonDialog::OnClick_Store() {
    uikit::VelmoLink();
}

void CGIndCommonDialog::OnClick_Common(const std::int32_t seId) {
    uikit::PlaySE(seId);
    CGIndCommonDialogBase* panel = m_CurrentDialog.Get();
    // The closing coroutine is handed the pause flag, so the pause is not lifted here while the
    // animation plays. A panel without an animator closes within this call.
    if (panel != nullptr && panel->Animator() != nullptr) {
        EngineUtil::animator::DialogCloseCoroutine(this, panel->Animator(), panel->CanvasGroup(), m_bPuase,
                                                   nullptr);
        return;
    }
    if (m_bPuase) uikit::SetPause(false);
    GetObject().SetActive(false);
}
