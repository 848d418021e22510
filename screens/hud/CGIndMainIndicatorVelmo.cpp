// The HUD's side of route planning: entering and leaving the planning mode, its footer and
// tools, and the slides between the SERVICE and VELMO footers.
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "foundation/audio/CSoundManager.h"
#include "foundation/uikit/EngineUtil.h"
#include "foundation/uikit/GameLinks.h"
#include "game/CGameManager.h"
#include "game/CNavi.h"
#include "game/CSceneManager.h"
#include "railway/rail/CRailManager.h"
#include "screens/hud/CGIndMainIndicator.h"
#include "screens/hud/CGIndMainIndicatorLinks.h"

namespace {

using eVELMOMODE = CRailManager::eVELMOMODE;
using eLABEL = CNaviParam::eLABEL;

// A reference left empty in the layout is skipped, so the footer tasks can run with parts of the
// HUD missing.
void Show(const engine::Ref<engine::Object>& o, const bool bShow) {
    if (engine::Object* obj = o.Get()) obj->SetActive(bShow);
}

void Fire(const engine::Ref<engine::Animator>& a, const int trigger) {
    if (engine::Animator* animator = a.Get()) animator->SetTrigger(trigger);
}

// Both footer slides use this to move the penalty badge only while penalty time is left.
bool PenaltyCounting() {
    const CSceneManager* scene = CSceneManager::Instance();
    return scene != nullptr && scene->ATSPenaltyTime() > 0;
}

// Index 0 holds the "off" look and index 1 the "on" look; exactly one of the two is asked to show.
void SetOnOffButtonObject(const std::array<engine::Ref<engine::Object>, 2>& onOffs, const bool bOn) {
    Show(onOffs[0], !bOn);
    Show(onOffs[1], bOn);
}

void RequestNavi(const eLABEL a, const eLABEL b) {
    if (CNavi* navi = CSceneManager::Navi()) {
        navi->AddNavi(a, true, true);
        navi->AddNavi(b, true, true);
    }
}

}  // namespace

// Planning opens at once if the train has finished its plan. Otherwise the game is paused and
// StepVelmoExecCancel asks first, then calls SetVelmoMode() on YES.
void CGIndMainIndicator::OnClick_VelmoModeButton() {
    if (!GameStarted()) return;
    uikit::PlaySE(static_cast<std::int32_t>(CSoundManager::eID::SELECT));
    if (hudlinks::IsEndVelmoStepExec()) {
        SetVelmoMode();
    } else {
        CGameManager::SetPause(true, false);
        SetStep(eSTEP::VELMO_EXEC_CANCEL);
    }
}

bool CGIndMainIndicator::GameStarted() {
    const CSceneManager* scene = CSceneManager::Instance();
    return scene != nullptr && scene->isStarted();
}

// Starts planning with the rail-laying tool chosen. The scene is paused here, and that pause lasts
// until ServiceFooterTask has brought the service footer back, after either OK or cancel.
void CGIndMainIndicator::SetVelmoMode() {
    StartTask(VelmoFooterTask());
    SetVelmoModeButtonActive(static_cast<std::int32_t>(eVELMOMODE::CREATE));
    hudlinks::StartVelmoMode();
    hudlinks::SetGridEnable(true);
    // With the cached total set to -1 and the dirty flag up, the next refresh draws the gauges and
    // works out the plan's costs anew instead of keeping figures from the last plan.
    m_OldTotalRevenuMoney = -1;
    m_bGaugeDirty = true;
    m_bUpdateTmpRevenu = true;
    if (CSceneManager* scene = CSceneManager::Instance()) {
        scene->SetMode(CSceneManager::eMODE::VELMO, CSceneManager::eSTEP::INIT, true, true);
        scene->SetGamePause(true);
    }
}

// Slides the service footer out and the planning footer in. The service objects are hidden only
// after the wait; hiding them earlier would cut off their "out" animations.
engine::Task CGIndMainIndicator::VelmoFooterTask() {
    hudlinks::ClearPopupEffects();
    hudlinks::UpdatePointPopupDisplay(true);
    Fire(m_MainModeAnimator, EngineUtil::animator::Out);
    Fire(m_SpeedAnimator, EngineUtil::animator::Out);
    Fire(m_SideAnimator, EngineUtil::animator::Out);
    if (PenaltyCounting()) Fire(m_PenaltyAnimator, EngineUtil::animator::Out);
    Show(m_ModeGameObjects[static_cast<std::size_t>(eMODE::VELMO)], true);
    Show(m_RailButtonObject, false);
    Fire(m_VModeAnimator, EngineUtil::animator::In);
    if (m_bGameSpdPause) Fire(m_TimeStopAnimator, EngineUtil::animator::Out);
    // The mask blocks touches while both footers are on screen. Afterwards it goes back to
    // m_bClickMaskOn, so a mask asked for by an event sequence is not lost.
    Show(m_ClickMask, true);
    co_await EngineUtil::animator::WaitAnimEnd(m_VModeAnimator, "in", 0);
    Show(m_ClickMask, m_bClickMaskOn);
    Show(m_ModeGameObjects[static_cast<std::size_t>(eMODE::SERVICE)], false);
    Show(m_SpeedButtonObject, false);
    Show(m_SlideButtonObject, false);
    Show(m_Penalty, false);
}

// The way back, with the order mirrored: service objects are shown before their "in" triggers
// fire, and the planning footer is hidden only when the slide has ended. bDecision tells a
// confirmed plan from a cancelled one.
engine::Task CGIndMainIndicator::ServiceFooterTask(const bool bDecision) {
    Show(m_TmpUseMoneyObject, false);
    Show(m_RailButtonObject, false);
    Fire(m_VModeAnimator, EngineUtil::animator::Out);
    Show(m_ModeGameObjects[static_cast<std::size_t>(eMODE::SERVICE)], true);
    Show(m_SpeedButtonObject, true);
    Show(m_SlideButtonObject, true);
    Fire(m_SideAnimator, EngineUtil::animator::In);
    Fire(m_SpeedAnimator, EngineUtil::animator::In);
    Fire(m_MainModeAnimator, EngineUtil::animator::In);
    if (PenaltyCounting()) {
        Show(m_Penalty, true);
        Fire(m_PenaltyAnimator, EngineUtil::animator::In);
    }
    if (m_bGameSpdPause) Fire(m_TimeStopAnimator, EngineUtil::animator::In);
    Show(m_ClickMask, true);
    co_await EngineUtil::animator::WaitAnimEnd(m_MainModeAnimator, "in", 0);
    Show(m_ClickMask, m_bClickMaskOn);
    Show(m_ModeGameObjects[static_cast<std::size_t>(eMODE::VELMO)], false);
    // The train sets off only after the slide, and only for a confirmed plan; CancelVelmoMode()
    // passes false.
    if (bDecision) hudlinks::StartVelmoStepExec();
    hudlinks::UpdatePointPopupDisplay(false);
    // The clock runs again only once the footer is back.
    if (CSceneManager* scene = CSceneManager::Instance()) scene->SetGamePause(false);
}

// Tapping the tool already in use does nothing and makes no sound. Otherwise the rail manager, the
// button looks and the station land display are changed together, so that they agree on the tool.
void CGIndMainIndicator::OnClick_VelmoModeCommon(const std::int32_t mode, const bool bCreateLand) {
    if (mode == hudlinks::VelmoMode()) return;
    hudlinks::SetVelmoMode(mode);
    SetVelmoModeButtonActive(mode);
    hudlinks::UpdateStaitionLandIndicator(bCreateLand);
    uikit::PlaySE(static_cast<std::int32_t>(CSoundManager::eID::SELECT));
}

void CGIndMainIndicator::OnClick_VelmoModeCreateRail() {
    OnClick_VelmoModeCommon(static_cast<std::int32_t>(eVELMOMODE::CREATE), false);
}

void CGIndMainIndicator::OnClick_VelmoModeEraseRail() {
    OnClick_VelmoModeCommon(static_cast<std::int32_t>(eVELMOMODE::ERASE), false);
    // Requested even when the tap above was ignored as a repeat, since the early return leaves
    // only the common part.
    RequestNavi(eLABEL::NAVI_TUT_3_1, eLABEL::NAVI_TUT_3_2);
}

void CGIndMainIndicator::OnClick_VelmoModeCreateStaition() {
    OnClick_VelmoModeCommon(static_cast<std::int32_t>(eVELMOMODE::STAITION), true);
    RequestNavi(eLABEL::NAVI_TUT_4_1, eLABEL::NAVI_TUT_4_2);
}

// Each pair is compared with the same mode, so at most one tool looks chosen; a value that matches
// none of the three turns them all off.
void CGIndMainIndicator::SetVelmoModeButtonActive(const std::int32_t mode) {
    SetOnOffButtonObject(m_CreateButtonOnOffs, mode == static_cast<std::int32_t>(eVELMOMODE::CREATE));
    SetOnOffButtonObject(m_EraseButtonOnOffs, mode == static_cast<std::int32_t>(eVELMOMODE::ERASE));
    SetOnOffButtonObject(m_StaitionButtonOnOffs, mode == static_cast<std::int32_t>(eVELMOMODE::STAITION));
}

// With nothing to take back, the tap is silent. After an undo the land display is refreshed for
// the tool now in use, which stays the one reported by the rail manager.
void CGIndMainIndicator::OnClick_VelmoModeUndo() {
    if (!hudlinks::UndoVelmoStep()) return;
    hudlinks::UpdateStaitionLandIndicator(hudlinks::VelmoMode() ==
                                          static_cast<std::int32_t>(eVELMOMODE::STAITION));
    uikit::PlaySE(static_cast<std::int32_t>(CSoundManager::eID::SELECT));
}

// An empty plan is left without a question, as nothing would be lost; one with steps goes through
// StepVelmoModeCancel.
void CGIndMainIndicator::OnClick_VelmoModeCancel() {
    uikit::PlaySE(static_cast<std::int32_t>(CSoundManager::eID::SELECT));
    if (!hudlinks::HasVelmoSteps()) {
        CancelVelmoMode();
    } else {
        SetStep(eSTEP::VELMOMODE_CANCEL);
    }
}

void CGIndMainIndicator::OnClick_VelmoModeOK() {
    if (!hudlinks::HasVelmoSteps()) {
        // OK on an empty plan acts as cancel. No question appears, because the cancel handler
        // finds no steps either and leaves directly.
        OnClick_VelmoModeCancel();
        return;
    }
    hudlinks::EndVelmoMode();
    hudlinks::WriteLandmarkVStep();
    // Passing true makes the train start on the plan once the service footer is in place.
    StartTask(ServiceFooterTask(true));
    if (CSceneManager* scene = CSceneManager::Instance())
        scene->SetMode(CSceneManager::eMODE::SERVICE, CSceneManager::eSTEP::INIT, true, true);
    uikit::PlaySE(static_cast<std::int32_t>(CSoundManager::eID::SELECT));
}

// Reached directly for an empty plan, or from StepVelmoModeCancel after YES. The scene's mode
// changes here, but its pause ends later, with the footer slide.
void CGIndMainIndicator::CancelVelmoMode() {
    StartTask(ServiceFooterTask(false));
    hudlinks::CancelVelmoMode();
    if (CSceneManager* scene = CSceneManager::Instance())
        scene->SetMode(CSceneManager::eMODE::SERVICE, CSceneManager::eSTEP::INIT, true, true);
}
