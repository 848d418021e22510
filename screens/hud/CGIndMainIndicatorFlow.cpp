// The HUD's longer flows, one handler per step: buying build material, the two cancel
// questions of the Velmo train, and entering, riding and leaving the train view.
#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "foundation/audio/CSoundManager.h"
#include "foundation/lib/libdef.h"
#include "foundation/uikit/GameLinks.h"
#include "game/CGameManager.h"
#include "game/CMissionParam.h"
#include "game/CNavi.h"
#include "game/CPaymentParam.h"
#include "game/CSceneManager.h"
#include "game/CSystemData.h"
#include "game/GameTables.h"
#include "railway/rail/CRailManager.h"
#include "screens/dialogs/CGIndCommonDialog.h"
#include "screens/dialogs/CGIndManager.h"
#include "screens/hud/CGIndMainIndicator.h"
#include "screens/hud/CGIndMainIndicatorLinks.h"
#include "screens/hud/CGIndNaviTypeA.h"
#include "screens/hud/CGIndViewModeTrainSelectDialog.h"
#include "world/camera/CCamera.h"

namespace {

using eSTRING = CStringParam::eSTRING;
using eTYPE = CGIndCommonDialog::eTYPE;
using eFLAG = CGIndCommonDialog::eFLAG;
using eRESULT = CGIndCommonDialog::eRESULT;
using eLABEL = CNaviParam::eLABEL;
// Inner steps shared by the handlers below. A handler does its opening work at INNER_INIT, moves
// m_InnerStep on, and then polls at INNER_MAIN on later runs until its window has closed. They
// count on m_InnerStep being INNER_INIT when a step begins; otherwise the window would never be
// opened and an old answer would be read.
constexpr std::int32_t INNER_INIT = 0;
constexpr std::int32_t INNER_MAIN = 100;

const std::string& Str(const eSTRING id) {
    return GameTables::Get().m_StringParam.GetString(id);
}

CGIndCommonDialog* Dialog() {
    return CGIndManager::CommonDialog();
}

// Opens a yes/no question and returns at once; the answer is collected later through DialogOpen()
// and Answer(). With no dialog nothing opens, and those two then report "closed" and NO, so a
// waiting step ends as declined instead of hanging.
void Ask(const eTYPE type, const std::string& title, const eSTRING text, const bool bPause) {
    if (CGIndCommonDialog* dialog = Dialog())
        dialog->Open(type, eFLAG::YESNO, title, Str(text), bPause, false);
}

bool DialogOpen() {
    const CGIndCommonDialog* dialog = Dialog();
    return dialog != nullptr && dialog->IsRuning();
}

// Meaningful only once DialogOpen() is false; the handlers test that first.
eRESULT Answer() {
    const CGIndCommonDialog* dialog = Dialog();
    return dialog != nullptr ? dialog->GetResult() : eRESULT::NO;
}

bool NaviRunning() {
    const CGIndNaviTypeA* navi = CGIndNaviTypeA::Instance();
    return navi != nullptr && navi->IsRunning();
}

}  // namespace

// Runs one handler per call. A step set inside a handler is therefore picked up by the next call,
// not this one. NONE, INIT, MAIN and EXIT have no handler here and fall to the default, which
// leaves the HUD idle.
void CGIndMainIndicator::RunStep() {
    switch (m_Step) {
        case eSTEP::BUY_BUILDMATERIAL:
            StepBuyBuildMaterial();
            break;
        case eSTEP::BUY_BUILDMATERIAL_NOT_STATION:
            StepBuyBuildMaterialNotStation();
            break;
        case eSTEP::VELMO_EXEC_CANCEL:
            StepVelmoExecCancel();
            break;
        case eSTEP::VIEWTRAINSELECTDIALOG_WAIT:
            StepViewTrainSelectDialogWait();
            break;
        case eSTEP::VELMOMODE_CANCEL:
            StepVelmoModeCancel();
            break;
        case eSTEP::VIEWMODERETURN:
            StepViewModeReturn();
            break;
        case eSTEP::VIEWMODE:
            StepViewMode();
            break;
        default:
            break;
    }
}

// Sorts a tap into a warning, a navigator line, a question or the purchase itself. Without a cargo
// train only the click sound is heard. The game is paused here for the two paths that start a
// step, and the step handlers lift that pause when the flow ends.
void CGIndMainIndicator::OnClick_BuyBuildMaterialButton() {
    if (!GameStarted()) return;
    uikit::PlaySE(static_cast<std::int32_t>(CSoundManager::eID::SELECT));
    if (!hudlinks::HasCargoTrain()) return;
    if (!hudlinks::IsCargoStopped()) {
        if (CGIndCommonDialog* dialog = Dialog())
            dialog->Open(eTYPE::WARNING, eFLAG::NONE, Str(eSTRING::DIALOG_TITLE_WARNING),
                         Str(eSTRING::MATERIAL_NOT_BUY), true, false);
        return;
    }
    // This question stands for a cargo station that exists but fails CheckEffectivCargo(). It is
    // replaced below when there is no cargo station, and not asked when the check passes, as the
    // purchase then starts directly.
    eSTRING question = eSTRING::NOT_EFFECTIVE_CARGO_STAITION_DIALOG;
    if (!hudlinks::HasCargoStation()) {
        CNavi* navi = CSceneManager::Navi();
        bool bUsed = false;
        // When CheckFlag() answers true, a navigator line takes the place of the question, and the
        // flow ends here with no pause and no step to undo.
        if (navi != nullptr &&
            navi->CheckFlag(static_cast<std::int32_t>(eLABEL::NAVI_BUY_MATERIAL0), bUsed)) {
            navi->AddNavi(eLABEL::NAVI_BUY_MATERIAL_NOT_STATION0);
            return;
        }
        question = eSTRING::MATERIAL_BUY_NOT_STATION;
    } else if (hudlinks::CheckEffectivCargo()) {
        CGameManager::SetPause(true, false);
        SetStep(eSTEP::BUY_BUILDMATERIAL);
        return;
    }
    // The question is opened before the step is set, because StepBuyBuildMaterialNotStation has no
    // opening phase and starts straight away by polling the dialog.
    Ask(eTYPE::NORMAL, "", question, false);
    CGameManager::SetPause(true, false);
    SetStep(eSTEP::BUY_BUILDMATERIAL_NOT_STATION);
}

// Goes from navigator lines to the purchase question to the booking. The INNER_NAVI_WAIT phase
// leads back to INNER_INIT, so the lines are requested again after they have played; once neither
// is shown, the dialog opens. The game stays paused from the button tap until the answer has been
// handled.
void CGIndMainIndicator::StepBuyBuildMaterial() {
    CSceneManager* scene = CSceneManager::Instance();
    if (scene == nullptr) return;
    if (m_InnerStep == INNER_INIT) {
        bool bShown = false;
        if (CNavi* navi = CSceneManager::Navi()) {
            // Both lines are asked for every time; each shows once.
            bShown = navi->AddNavi(eLABEL::NAVI_BUY_MATERIAL0, true);
            // AddNavi stands left of the || on purpose: the other way round, a shown first line
            // would short-circuit the call and the second would not be requested.
            bShown = navi->AddNavi(eLABEL::NAVI_BUY_MATERIAL1, true) || bShown;
        }
        if (bShown) {
            m_InnerStep = INNER_NAVI_WAIT;
            return;
        }
        // The load picks the question: at 0 or less the BUY type with the purchase text, above
        // that a NORMAL one with the text for remaining material. The free-purchase count is
        // handed over in both cases.
        const std::int32_t m = hudlinks::CargoBuildMaterial();
        if (CGIndCommonDialog* dialog = Dialog()) {
            dialog->Open(m <= 0 ? eTYPE::BUY : eTYPE::NORMAL, eFLAG::YESNO,
                         Str(eSTRING::MATERIAL_BUY_DIALOG_TITLE),
                         Str(m <= 0 ? eSTRING::MATERIAL_BUY : eSTRING::MATERIAL_REMAINIG_BUY), true, false);
            dialog->SetFreeNum(scene->FreeBuildMaterialBuyNum());
        }
        m_InnerStep = INNER_MAIN;
    } else if (m_InnerStep == INNER_NAVI_WAIT) {
        // A missing navigator counts as not running, so this wait cannot get stuck on it.
        if (!NaviRunning()) m_InnerStep = INNER_INIT;
    } else if (m_InnerStep == INNER_MAIN) {
        if (DialogOpen()) return;
        // YES releases the cargo train's stop whatever its load, but books a purchase only for an
        // empty one. With a load of 5 the train just leaves: no material, cost, statistics or
        // score. With a load of 0 it is given the amount from the payment table first.
        if (Answer() == eRESULT::YES) {
            hudlinks::ReleaseCargoStop();
            if (hudlinks::CargoBuildMaterial() <= 0) {
                hudlinks::GiveCargoBuildMaterial(
                    CSceneManager::PaymentParam().GetBuildMaterial(CPaymentParam::eTYPE::BUYBUILDMATERIAL));
                // A free purchase is used up before any cost is booked. With 2 left, the count
                // drops to 1 and the day's costs stay as they were; with 0 left, the cost is added
                // and the count is not touched, so it does not go below zero here.
                if (scene->FreeBuildMaterialBuyNum() <= 0) {
                    scene->AddDayCost(CSceneManager::eCOSTTYPE::BUYBUILDMATERIAL, 1);
                } else {
                    scene->AddFreeBuildMaterialBuyNum(-1);
                }
                if (CMission* mission = CSceneManager::Mission())
                    mission->AddStatistics(CMissionParam::eTYPE::MATERIAL_BUY_TOTAL, 1);
                if (CSystemData* system = CGameManager::SystemData())
                    system->AddPlayerScore(CSystemData::ePLAYERSCORE::BUY_MATERIAL, 1);
            }
        }
        // Reached after YES and NO alike, so both answers end the step and lift the pause set by
        // the button.
        SetStep(eSTEP::NONE);
        CGameManager::SetPause(false, false);
    }
}

// YES hands over to the purchase step with the pause still on, since that step lifts it at its own
// end. NO closes the flow, so the pause has to be lifted here.
void CGIndMainIndicator::StepBuyBuildMaterialNotStation() {
    if (DialogOpen()) return;
    if (Answer() == eRESULT::YES) {
        SetStep(eSTEP::BUY_BUILDMATERIAL);
        return;
    }
    SetStep(eSTEP::NONE);
    CGameManager::SetPause(false, false);
}

// Asks before planning starts while the Velmo train is still driving its last plan.
// OnClick_VelmoModeButton has already paused the game.
void CGIndMainIndicator::StepVelmoExecCancel() {
    if (m_InnerStep == INNER_INIT) {
        Ask(eTYPE::NORMAL, "", eSTRING::VELMOEXEC_CANCEL, true);
        m_InnerStep = INNER_MAIN;
        return;
    }
    if (DialogOpen()) return;
    // The pause is lifted before SetVelmoMode() runs, because that call sets the scene's own pause
    // for planning. After NO the game simply runs on.
    CGameManager::SetPause(false, false);
    SetStep(eSTEP::NONE);
    if (Answer() == eRESULT::YES) SetVelmoMode();
}

// Asks before a plan that has steps is dropped. Unlike StepVelmoExecCancel it lifts no pause
// itself: after YES, CancelVelmoMode() starts the footer slide, which ends the scene's pause when
// it is done; after NO, planning goes on.
void CGIndMainIndicator::StepVelmoModeCancel() {
    if (m_InnerStep == INNER_INIT) {
        Ask(eTYPE::NORMAL, "", eSTRING::VELMOMODE_CANCEL, true);
        m_InnerStep = INNER_MAIN;
        return;
    }
    if (DialogOpen()) return;
    SetStep(eSTEP::NONE);
    if (Answer() == eRESULT::YES) CancelVelmoMode();
}

void CGIndMainIndicator::StepViewTrainSelectDialogWait() {
    if (m_InnerStep == INNER_INIT) {
        if (CGIndViewModeTrainSelectDialog* dialog = CGIndViewModeTrainSelectDialog::Instance())
            dialog->Open(nullptr);
        m_InnerStep = INNER_MAIN;
        return;
    }
    if (CGIndViewModeTrainSelectDialog::IsRuning()) return;
    const CGIndViewModeTrainSelectDialog* dialog = CGIndViewModeTrainSelectDialog::Instance();
    // An id of -1 means that no train was chosen, and a missing dialog gives the same answer. The
    // view is then not entered and only the pause is lifted.
    const std::int32_t id = dialog != nullptr ? dialog->GetEditTrainId() : -1;
    // The step is cleared before EnterViewMode(), which sets VIEWMODE itself. In the other order
    // the clear would wipe that step out and StepViewMode would not run.
    SetStep(eSTEP::NONE);
    if (id != -1) EnterViewMode(id);
    CGameManager::SetPause(false, false);
}

// Switches scene, camera, sky, footer, screen rotation and music to riding the given train.
// ReturnViewMode() takes back the sky, train drawing, stencil shader, point popups, footer and
// music, so a change made to one of them here needs its counterpart there.
void CGIndMainIndicator::EnterViewMode(const std::int32_t trainId) {
    hudlinks::ClearPopupEffects();
    CSceneManager* scene = CSceneManager::Instance();
    if (scene != nullptr) scene->SetMode(CSceneManager::eMODE::VIEW, CSceneManager::eSTEP::INIT, true, true);
    if (CCamera* camera = CCamera::Instance()) {
        // The id must stay in the camera for the whole ride: ReturnViewMode() reads it back from
        // there to draw the train again.
        camera->m_ViewTrainId = trainId;
        camera->m_bViewTunnel = false;
        camera->SetState(CCamera::eCAMERASTATE::VIEW);
    }
    hudlinks::SetSkyModel(1);
    hudlinks::SetTrainDrawEnable(trainId, false);
    if (scene != nullptr) scene->SetGameSpdNo(scene->GameSpdNo());
    SetPlayIconImage(true);
    SetViewModeObject(true);
    SetFooterObject(eMODE::VIEW);
    hudlinks::ClearDotHumanEffects();
    if (scene != nullptr) scene->DelayEffectClearAll();
    hudlinks::EnableTrainStencilShader(false);
    hudlinks::UpdatePointPopupDisplay(true);
    // From here the player may turn the device, which is why StepViewMode picks the layout anew on
    // each run.
    engine::Screen::SetOrientation(engine::Orientation::AutoRotation);
    CSoundManager::PlayBGM(CSoundManager::eBGMCHANNEL::BGM_0, CSoundManager::eBGM::VIEWMODE, 1.0f, true,
                           false, 30.0f);
    SetStep(eSTEP::VIEWMODE);
}

void CGIndMainIndicator::StepViewMode() {
    if (CGIndManager* ui = CGIndManager::Instance()) {
        // A square screen counts as landscape: 1280 x 720 and 800 x 800 take the VIEW resolution,
        // 720 x 1280 takes NORMAL.
        const bool bLandscape = engine::Screen::Width() >= engine::Screen::Height();
        ui->SetReferenceResolution(bLandscape ? CGIndManager::eRESOLUTIONMODE::VIEW
                                              : CGIndManager::eRESOLUTIONMODE::NORMAL);
    }
    engine::CanvasGroup* group = m_GaugeMoneyCanvasGroup.Get();
    engine::Object* gauge = m_GaugeMoneyObject.Get();
    // A tap brings the gauge back at full opacity and restarts its time, also in the middle of a
    // fade. The return keeps the countdown from starting in the same run.
    if (CRailManager::IsClick(CRailManager::eCLICKTYPE::TRIGGER)) {
        if (gauge != nullptr) gauge->SetActive(true);
        if (group != nullptr) group->SetAlpha(1.0f);
        m_ViewModeGaugeDispTime = VIEW_GAUGE_TIME;
        return;
    }
    if (gauge == nullptr || !gauge->ActiveSelf()) return;
    if (m_ViewModeGaugeDispTime > 0.0f) {
        // Unscaled time makes the gauge stay about three real seconds, whatever the game speed.
        m_ViewModeGaugeDispTime -= engine::Time::UnscaledDeltaTime();
        return;
    }
    // Fades by 0.065 per unit of GetDeltaTimeCount(). At one unit per run, alpha goes 1.0, 0.935,
    // 0.87 and so on, and the 16th run takes it below zero and hides the gauge. Without a canvas
    // group the start value is 0, so the gauge disappears at once with no fade.
    const float alpha =
        (group != nullptr ? group->Alpha() : 0.0f) - 0.065f * lib::libdef::GetDeltaTimeCount();
    if (alpha <= 0.0f) {
        if (group != nullptr) group->SetAlpha(0.0f);
        gauge->SetActive(false);
    } else if (group != nullptr) {
        group->SetAlpha(alpha);
    }
}

// Takes two runs: the first only asks for portrait, the second puts the normal screen back, so the
// rotation request goes out before the layout is switched.
void CGIndMainIndicator::StepViewModeReturn() {
    if (m_InnerStep == INNER_INIT) {
        engine::Screen::SetOrientation(engine::Orientation::Portrait);
        m_InnerStep = INNER_MAIN;
        return;
    }
    ReturnViewMode();
    if (CSceneManager* scene = CSceneManager::Instance())
        scene->SetMode(CSceneManager::eMODE::SERVICE, CSceneManager::eSTEP::INIT, false, true);
    // The mask returns to its stored state, not simply to off, so that one switched on by an event
    // sequence stays on after the ride.
    if (engine::Object* mask = m_ClickMask.Get()) mask->SetActive(m_bClickMaskOn);
    SetStep(eSTEP::NONE);
}

// Takes the HUD and the world back from the ride, but leaves the scene mode alone;
// StepViewModeReturn sets that afterwards.
void CGIndMainIndicator::ReturnViewMode() {
    if (CGIndManager* ui = CGIndManager::Instance())
        ui->SetReferenceResolution(CGIndManager::eRESOLUTIONMODE::NORMAL);
    hudlinks::EnableTrainStencilShader(true);
    hudlinks::ClearViewOverlays();
    hudlinks::UpdatePointPopupDisplay(false);
    SetViewModeObject(false);
    SetFooterObject(eMODE::SERVICE);
    hudlinks::SetSkyModel(0);
    if (const CCamera* camera = CCamera::Instance())
        hudlinks::SetTrainDrawEnable(camera->ViewTrainId(), true);
    CSoundManager::PlayBGM(CSoundManager::eBGMCHANNEL::BGM_0, CSoundManager::eBGM::STG1, 1.0f, true, false,
                           30.0f);
    // Without this a direct call during the ride would leave VIEWMODE active, and StepViewMode
    // could set the landscape resolution again.
    m_Step = eSTEP::NONE;
}
