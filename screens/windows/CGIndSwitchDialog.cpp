/*
 * Edits the branch settings of one switch point in copies and writes them to the rail manager on
 * the first page's OK. Open loads the confirmed values; the individual page works on a second,
 * temporary array that its own OK copies back. Two flags describe the collective setting: one says
 * whether it applies, the other which way it points. After each change the matching Refresh or
 * Show method brings the looks into line. Leaving by the first page's return button drops all
 * edits, as the next Open reads the rail manager again.
 */
#include "screens/windows/CGIndSwitchDialog.h"

#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "foundation/text/CStringParam.h"
#include "foundation/text/StringFormat.h"
#include "foundation/uikit/GameLinks.h"
#include "game/CMission.h"
#include "game/CSceneManager.h"
#include "railway/rail/CRailManager.h"
#include "railway/trains/CTrainManager.h"
#include "screens/windows/WindowParts.h"

namespace {
using S = CStringParam::eSTRING;

using windowparts::Label;

// Gives null for an index outside the list, so lists shorter than TRAIN_NUM are allowed and
// callers just test the pointer.
engine::Object* At(const std::vector<engine::Ref<engine::Object>>& list, const std::int32_t i) {
    return i >= 0 && static_cast<std::size_t>(i) < list.size() ? list[static_cast<std::size_t>(i)].Get()
                                                               : nullptr;
}

// The "Button_Off" button under a branch look.
template <class F>
void BindOff(engine::Object* look, F handler) {
    // A look or button missing from the layout is skipped, leaving that branch without a click
    // handler.
    if (look == nullptr) return;
    if (engine::Object* off = look->Find("Button_Off"))
        if (auto* button = off->GetComponent<engine::Button>())
            button->OnClick().AddListener(std::move(handler));
}

bool GameCleared() {
    const CSceneManager* scene = CSceneManager::Instance();
    return scene != nullptr && scene->tstFLG(static_cast<std::int32_t>(CSceneManager::FLAG::CLEARGAME));
}

// Without a train manager the count is 0, which hides all passenger rows.
std::int32_t PassengerNum() {
    const CTrainManager* trains = CTrainManager::Instance();
    return trains != nullptr ? trains->GetPassengerNum() : 0;
}
}  // namespace

void CGIndSwitchDialog::Start() {
    const engine::Ref<CGIndSwitchDialog> self(this);
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(TRAIN_NUM); ++i) {
        // The index is captured by value, since the loop variable is gone when the click comes.
        // The button sits under the straight look, so pressing it asks for the curve.
        BindOff(At(m_IndivStraightArray, i), [self, i] {
            if (CGIndSwitchDialog* d = self.Get()) d->OnClick_InvdivStraightToCurveButton(i);
        });
        BindOff(At(m_IndivCurveArray, i), [self, i] {
            if (CGIndSwitchDialog* d = self.Get()) d->OnClick_InvdivCurveToStraightButton(i);
        });
    }
    BindOff(m_CollectStraight.Get(), [self] {
        if (CGIndSwitchDialog* d = self.Get()) d->OnClick_CollectStraightToCurveButton();
    });
    BindOff(m_CollectCurve.Get(), [self] {
        if (CGIndSwitchDialog* d = self.Get()) d->OnClick_CollectCurveToStraightButton();
    });
    const std::string rowCaption = Label(S::TRAINSELECT_NO_ENTER_PASSENGER);
    for (const engine::Ref<engine::Text>& text : m_IndivPassengerTrainTextArray)
        windowparts::SetText(text, rowCaption);
    windowparts::SetText(m_TitleText, Label(S::SWITCH_DIALOG_TITLE));
    windowparts::SetText(m_InfoText, Label(S::SWITCH_DIALOG_INFO));
    windowparts::SetText(m_CollectPassengerSabText, Label(S::TRAINSELECT_PASSENGER));
    windowparts::SetText(m_CollectCargoSabText, Label(S::TRAINSELECT_CARGO));
    windowparts::SetText(m_CollectSpSabText, Label(S::TRAINSELECT_SPECAIL));
    windowparts::SetText(m_InvidInfoText, Label(S::POINTSWITCH_DAIGLO_TEXT));
    for (const engine::Ref<engine::Object>& page : m_DialogObjects)
        windowparts::SetActive(page, false);
    GetObject().SetActive(false);
}

void CGIndSwitchDialog::Open(const std::int32_t x, const std::int32_t y) {
    const CRailManager* rail = CRailManager::Instance();
    if (rail == nullptr) return;
    m_EditX = x;
    m_EditY = y;
    // Slot 0 of the point's collective data tells whether the setting applies, slot 1 its
    // direction, true being the curve. OnClick_CollectOkButton writes them back in the same order.
    m_bCollectConfirmFlag = rail->IsSwitchPointCollect(x, y, 0);
    m_bCollectConfirmSwitch = rail->IsSwitchPointCollect(x, y, 1);
    for (std::size_t id = 0; id < TRAIN_NUM; ++id)
        m_bIndivSwitchConfirmArray[id] = rail->IsSwitchPoint(x, y, static_cast<std::int32_t>(id), true);
    RefreshCollect();
    // Ids 0 and 1 lie below PASSENGER_ID_TOP and have their looks on the first page. The passenger
    // rows are brought up to date when the individual page opens.
    ShowBranch(0, m_bIndivSwitchConfirmArray[0]);
    ShowBranch(1, m_bIndivSwitchConfirmArray[1]);
    windowparts::SetText(m_PassengerNumText, text::Format(Label(S::UI_PASSENGER_NUM), {1, PassengerNum()}));
    // This object is hidden once the game's clear flag is set.
    windowparts::SetActive(m_ButtonPointSp, !GameCleared());
    ShowPage(eDIALOG::COLLECT);
    GetObject().SetActive(true);
    uikit::SetPause(true);
    windowparts::Open(*this, m_Animator, m_CanvasGroup);
}

void CGIndSwitchDialog::ShowPage(const eDIALOG page) {
    windowparts::SetActive(m_DialogObjects[0], page == eDIALOG::COLLECT);
    windowparts::SetActive(m_DialogObjects[1], page == eDIALOG::INDIVIDUAL);
}

// With the collective setting off, both collective looks are hidden, whatever the stored
// direction. With it on, exactly one shows: straight for false, curve for true.
void CGIndSwitchDialog::RefreshCollect() {
    const bool collect = m_bCollectConfirmFlag;
    windowparts::SetActive(m_IndivButtonArray[0], collect);
    windowparts::SetActive(m_IndivButtonArray[1], !collect);
    windowparts::SetActive(m_IndivButtonOff, !collect);
    windowparts::SetActive(m_CollectStraight, collect && !m_bCollectConfirmSwitch);
    windowparts::SetActive(m_CollectCurve, collect && m_bCollectConfirmSwitch);
}

void CGIndSwitchDialog::ShowBranch(const std::int32_t id, const bool bCurve) {
    if (engine::Object* o = At(m_IndivStraightArray, id)) o->SetActive(!bCurve);
    if (engine::Object* o = At(m_IndivCurveArray, id)) o->SetActive(bCurve);
}

void CGIndSwitchDialog::SetBranch(const std::int32_t id, const bool bCurve) {
    // An id outside 0 to 11 is ignored without a sound.
    if (id < 0 || static_cast<std::size_t>(id) >= TRAIN_NUM) return;
    // The special and cargo trains are set on the first page straight into what OK stores; the
    // passenger trains' rows are edits until the list's own OK.
    auto& flags = id < PASSENGER_ID_TOP ? m_bIndivSwitchConfirmArray : m_bIndivSwitchTmpArray;
    flags[static_cast<std::size_t>(id)] = bCurve;
    ShowBranch(id, bCurve);
    uikit::PlaySE(uikit::SE_OK);
}

void CGIndSwitchDialog::OnClick_InvdivStraightToCurveButton(const std::int32_t id) {
    SetBranch(id, true);
}

void CGIndSwitchDialog::OnClick_InvdivCurveToStraightButton(const std::int32_t id) {
    SetBranch(id, false);
}

// Choosing a direction also turns the collective setting on, so the choice takes effect even if
// the trains were set one by one before.
void CGIndSwitchDialog::OnClick_CollectStraightToCurveButton() {
    m_bCollectConfirmFlag = true;
    m_bCollectConfirmSwitch = true;
    RefreshCollect();
    uikit::PlaySE(uikit::SE_OK);
}

void CGIndSwitchDialog::OnClick_CollectCurveToStraightButton() {
    m_bCollectConfirmFlag = true;
    m_bCollectConfirmSwitch = false;
    RefreshCollect();
    uikit::PlaySE(uikit::SE_OK);
}

// Only the mode changes: the direction chosen earlier is kept and shows again.
void CGIndSwitchDialog::OnClick_ChangeCollectButton() {
    m_bCollectConfirmFlag = true;
    RefreshCollect();
    uikit::PlaySE(uikit::SE_OK);
}

// The stored direction is left alone, so switching back to collective restores it.
void CGIndSwitchDialog::OnClick_ChangeIndivButton() {
    m_bCollectConfirmFlag = false;
    RefreshCollect();
    uikit::PlaySE(uikit::SE_OK);
}

void CGIndSwitchDialog::OnClick_Individual() {
    const std::int32_t p = PassengerNum();
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(m_SwitchGameObjectArray.size()); ++i) {
        // One row per passenger train: with 3 trains, rows 0 to 2 show, which are train ids 2 to
        // 4.
        if (engine::Object* row = At(m_SwitchGameObjectArray, i)) row->SetActive(i < p);
        const std::int32_t id = i + PASSENGER_ID_TOP;
        // Rows beyond the last train id have no setting to show: row 9 is id 11, the last, and row
        // 10 would read past the array.
        if (static_cast<std::size_t>(id) < TRAIN_NUM)
            ShowBranch(id, m_bIndivSwitchConfirmArray[static_cast<std::size_t>(id)]);
    }
    // The whole array is copied, ids 0 and 1 included, because OnClick_IndivOk copies all of it
    // back. Copying the passenger rows alone would let old values overwrite the first page's
    // choices.
    m_bIndivSwitchTmpArray = m_bIndivSwitchConfirmArray;
    ShowPage(eDIALOG::INDIVIDUAL);
    if (engine::ScrollRect* scroll = m_ScrollRect.Get()) scroll->SetNormalizedPosition(engine::Vec2{1, 1});
    uikit::PlaySE(uikit::SE_OK);
}

void CGIndSwitchDialog::OnClick_IndivOk() {
    m_bIndivSwitchConfirmArray = m_bIndivSwitchTmpArray;
    // Confirming the list means the trains are set one by one, so the collective setting goes off.
    // The rail manager still knows nothing of it until the first page's OK.
    m_bCollectConfirmFlag = false;
    RefreshCollect();
    ShowPage(eDIALOG::COLLECT);
    uikit::PlaySE(uikit::SE_OK);
}

// The edits stay in the temporary array but have no effect, as OnClick_Individual refills it and
// resets the looks.
void CGIndSwitchDialog::OnClick_IndivReturnButton() {
    ShowPage(eDIALOG::COLLECT);
    uikit::PlaySE(uikit::SE_OK);
}

void CGIndSwitchDialog::OnClick_CollectOkButton() {
    if (CRailManager* rail = CRailManager::Instance()) {
        // Every train's branch is stored even when the collective setting is on, so the individual
        // choices are still there when the point is opened again.
        for (std::size_t id = 0; id < TRAIN_NUM; ++id)
            rail->SetSwitchPoint(m_EditX, m_EditY, static_cast<std::int32_t>(id),
                                 m_bIndivSwitchConfirmArray[id]);
        rail->SetSwitchPointCollect(m_EditX, m_EditY, 0, m_bCollectConfirmFlag);
        rail->SetSwitchPointCollect(m_EditX, m_EditY, 1, m_bCollectConfirmSwitch);
        // The recount must come after all the writes above and before SwitchPointNum is read, or
        // the mission would be given the old total.
        rail->CalcSwitchPointNum();
        if (CMission* mission = CSceneManager::Mission())
            mission->SetStatistics(CMissionParam::eTYPE::SWITCH_TOTAL,
                                   static_cast<float>(rail->SwitchPointNum()));
        rail->UpdatePointPopupDisplay(false);
    }
    // Closing stands outside the rail test, so OK closes the window even when there is nothing to
    // write to.
    windowparts::Close(*this, m_Animator, m_CanvasGroup, true);
    uikit::PlaySE(uikit::SE_OK);
}

void CGIndSwitchDialog::OnClick_CollectReturnButton() {
    windowparts::Close(*this, m_Animator, m_CanvasGroup, true);
    uikit::PlaySE(uikit::SE_OK);
}
