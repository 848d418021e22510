/*
 * Shows one station's figures and lets the player pick a train, whose slot window then takes this
 * window's place. Opne fills the texts and gives the train list a callback; a pick reaches
 * OnClick_Train, which hides the inner dialog object and opens the slot window. WaitTimeTable
 * polls until that window is closed and then shows the dialog again. The window itself stays
 * active throughout, so IsRuning remains true.
 */
#include "screens/windows/CGIndStaitionTimetableDialog.h"

#include "foundation/text/CStringParam.h"
#include "foundation/uikit/GameLinks.h"
#include "screens/windows/CGIndTimeTableDialog.h"
#include "screens/windows/WindowParts.h"

namespace {
using S = CStringParam::eSTRING;

using windowparts::Label;
}  // namespace

// The number's range picks the name: 100 is the start, 101 the goal, and 205 the sixth fixed name,
// STAITION_NAME_FIX_200 + 5. The twenty fixed names must therefore stand in one unbroken run in
// the string table.
std::string CGIndStaitionTimetableDialog::StaitionName(const std::int32_t no) {
    constexpr std::int32_t START_NO = 100;
    constexpr std::int32_t GOAL_NO = 101;
    constexpr std::int32_t FIX_FIRST = 200;
    constexpr std::int32_t FIX_LAST = 219;
    if (no == START_NO) return Label(S::STAITION_NAME_START);
    if (no == GOAL_NO) return Label(S::STAITION_NAME_GOAL);
    // Only the map's own stations have names of their own; every other number (a stored one
    // included) is read as a numbered station.
    if (no >= FIX_FIRST && no <= FIX_LAST)
        return uikit::GetString(static_cast<std::int32_t>(S::STAITION_NAME_FIX_200) + (no - FIX_FIRST));
    // Numbers count from zero but players read them from one, so station 0 is shown as 1.
    return uikit::FormatString(static_cast<std::int32_t>(S::STAITION_NAME_NORMAL), no + 1);
}

void CGIndStaitionTimetableDialog::Start() {
    windowparts::SetText(m_WaitPassengerText, Label(S::STAITION_DIALOG_WAIT_PASSENGER));
    windowparts::SetText(m_PrevPassengerText, Label(S::STAITION_DIALOG_PREV_PASSENGER));
    windowparts::SetText(m_TimetableSelectText, Label(S::STAITION_DIALOG_TIMETABL_SELECT));
    if (CGIndTrainSelectDialogBase* list = m_TrainSelectBase.Get()) list->InitLocalize();
    GetObject().SetActive(false);
}

void CGIndStaitionTimetableDialog::Opne(CStaition* staition) {
    if (staition == nullptr) return;
    windowparts::SetText(m_StaitionNameText, StaitionName(staition->No()));
    windowparts::SetText(m_PrevDayPassengerNumText, std::to_string(staition->PrevDayPassengerNum()));
    // The cast cuts any fraction, so only whole waiting passengers are shown.
    windowparts::SetText(m_WaitPassengerNumText,
                         std::to_string(static_cast<std::int32_t>(staition->WaitPassengerNum())));
    // OnClick_Train may have left the dialog object hidden, so it is shown again on opening.
    windowparts::SetActive(m_DialogObject, true);
    // The callback outlives this call, so it holds a Ref and tests it on each use instead of
    // keeping a bare this.
    const engine::Ref<CGIndStaitionTimetableDialog> self(this);
    if (CGIndTrainSelectDialogBase* list = m_TrainSelectBase.Get()) {
        list->Open(staition, [self](const std::int32_t id) {
            if (CGIndStaitionTimetableDialog* d = self.Get()) d->OnClick_Train(id);
        });
    }
    GetObject().SetActive(true);
    uikit::SetPause(true);
    windowparts::Open(*this, m_Animator, m_CanvasGroup);
}

void CGIndStaitionTimetableDialog::OnClick_Train(const std::int32_t trainId) {
    CGIndTrainSelectDialogBase* list = m_TrainSelectBase.Get();
    CGIndTimeTableDialog* slot = CGIndTimeTableDialog::Instance();
    // Both windows are needed; leaving here, before any change, keeps the dialog visible when one
    // is absent.
    if (list == nullptr || slot == nullptr) return;
    list->m_EditTrainId = trainId;
    windowparts::SetActive(m_DialogObject, false);
    slot->Open(list->Staition(), trainId);
    // Must follow slot->Open: the task ends as soon as it finds the slot window not running, and
    // would bring the dialog back too early.
    StartTask(WaitTimeTable());
    uikit::PlaySE(uikit::SE_OK);
}

engine::Task CGIndStaitionTimetableDialog::WaitTimeTable() {
    for (;;) {
        const CGIndTimeTableDialog* slot = CGIndTimeTableDialog::Instance();
        // A slot window that no longer exists also ends the wait, so the dialog can't stay hidden
        // for good.
        if (slot == nullptr || !slot->IsRuning()) break;
        co_await engine::NextFrame{};
    }
    windowparts::SetActive(m_DialogObject, true);
}

void CGIndStaitionTimetableDialog::OnClick_Return() {
    windowparts::Close(*this, m_Animator, m_CanvasGroup, true);
    uikit::PlaySE(uikit::SE_OK);
}
