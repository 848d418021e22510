/*
 * Keeps the in-game HUD in step with the scene and turns its buttons into changes of speed, pause
 * and step. On each Update the gauges compare the scene's values with those last drawn and rewrite
 * just the labels that differ; m_bGaugeDirty overrides the comparison after Init. Start writes the
 * fixed labels and hooks the long press once, while Open runs Init again to bring buttons, footer
 * and click mask back to their starting state. Flows that last longer than a click are handed over
 * with SetStep and carried on by RunStep, after the gauges.
 */
#include "screens/hud/CGIndMainIndicator.h"

#include <cstdio>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/audio/CSoundManager.h"
#include "foundation/input/CInputManager.h"
#include "foundation/text/StringFormat.h"
#include "foundation/uikit/ButtonLongPress.h"
#include "foundation/uikit/EngineUtil.h"
#include "foundation/uikit/GameLinks.h"
#include "game/CGameManager.h"
#include "game/CSceneManager.h"
#include "game/GameTables.h"
#include "screens/dialogs/CGIndManager.h"
#include "screens/hud/CGIndMainIndicatorLinks.h"
#include "world/map/ColorArray.h"

namespace {

using eSTRING = CStringParam::eSTRING;

const std::string& Str(const eSTRING id) {
    return GameTables::Get().m_StringParam.GetString(id);
}

// In this HUD, index 0 colours amounts above zero, 1 amounts of zero or less, 2 an ordinary day
// and 3 a day from DAY_MAX on.
engine::Color NumberColor(const std::int32_t i) {
    return ColorArray::UINumberColorParam().Item(i);
}

void Show(const engine::Ref<engine::Object>& o, const bool bShow) {
    if (engine::Object* obj = o.Get()) obj->SetActive(bShow);
}

void SetText(const engine::Ref<engine::Text>& t, const std::string& text) {
    if (engine::Text* label = t.Get()) label->SetText(text);
}

void SetText(const engine::Ref<engine::Text>& t, const std::string& text, const engine::Color color) {
    if (engine::Text* label = t.Get()) {
        label->SetText(text);
        label->SetColor(color);
    }
}

}  // namespace

CGIndMainIndicator::CGIndMainIndicator() {
    // The clock text is assigned into this one buffer again and again, so its storage is reused.
    m_StringBuilder.reserve(1024);
}

void CGIndMainIndicator::Awake() {
    SetupSingleton();
    m_Step = eSTEP::NONE;
}

void CGIndMainIndicator::Start() {
    WriteLabels();
    if (ButtonLongPress* speed = m_SpeedButton.Get()) {
        // The listener holds a Ref and not a bare this, so a long press that arrives after the HUD
        // is gone does nothing. It is added here and not in Init, which runs at every Open and
        // would stack up listeners.
        const engine::Ref<CGIndMainIndicator> self(this);
        speed->onLongPress.AddListener([self] {
            if (CGIndMainIndicator* hud = self.Get()) hud->OnLongPress_SpeedButton();
        });
    }
    Init();
    GetObject().SetActive(false);
}

// Init does not repeat these labels, so a text that changes during play belongs in the gauge
// updates instead.
void CGIndMainIndicator::WriteLabels() {
    SetText(m_FooterService_VModeText, Str(eSTRING::SERVICE_FOOTERBUTTON_VMODE));
    SetText(m_FooterService_MaterialText, Str(eSTRING::SERVICE_FOOTERBUTTON_MATERIAL));
    SetText(m_FooterService_ViewText, Str(eSTRING::SERVICE_FOOTERBUTTON_VIEW));
    SetText(m_FooterVMode_CancelText, Str(eSTRING::VMODE_FOOTERBUTTON_CANCEL));
    for (const auto& t : m_FooterVMode_RailTexts)
        SetText(t, Str(eSTRING::VMODE_FOOTERBUTTON_RAIL));
    for (const auto& t : m_FooterVMode_RemoveTexts)
        SetText(t, Str(eSTRING::VMODE_FOOTERBUTTON_REMOVE));
    for (const auto& t : m_FooterVMode_StationTexts)
        SetText(t, Str(eSTRING::VMODE_FOOTERBUTTON_STATION));
    SetText(m_PenaltyText, Str(eSTRING::ATS_PENALTY_TEXT));
    SetText(m_VelmoMode_VMoveText, Str(eSTRING::VELMO_MODE_VMOVE_RUXO));
    SetText(m_VelmoMode_RailText, Str(eSTRING::VELMO_MODE_RAIL));
    SetText(m_VelmoMode_StaitionText, Str(eSTRING::VELMO_MODE_STAITION));
    SetText(m_VelmoMode_PurchaseText, Str(eSTRING::VELMO_MODE_PURCHASE));
}

void CGIndMainIndicator::Open() {
    Init();
    GetObject().SetActive(true);
}

void CGIndMainIndicator::Exit() {
    GetObject().SetActive(false);
}

// Puts the HUD into its starting state without showing it; Open activates the object afterwards,
// and Start hides it.
void CGIndMainIndicator::Init() {
    m_OldDay = m_OldDayTime = m_OldMoney = m_OldBuildMaterial = m_OldTmpUseBuildMaterial = -1;
    m_OldTotalRevenuMoney = -1;
    // A cache of -1 alone would skip a value of -1; the flag makes the first refresh draw all.
    m_bGaugeDirty = true;
    m_TmpRevenu = 0;
    m_bUpdateTmpRevenu = false;
    m_bRailButtonTouchEndTriggerSwitch = false;
    m_bPointDisplay = true;
    SetPointButton(true);
    SetPlayIconImage(true);
    Show(m_TmpUseMoneyObject, false);
    Show(m_SpeedButtonObject, true);
    Show(m_SlideButtonObject, true);
    // SetPlayIconImage may have triggered the marker's Out animation, but that leaves its object
    // active. It is switched off here so that a reopened HUD does not begin with a stop marker
    // fading away.
    if (m_TimeStopAnimator) m_TimeStopAnimator->GetObject().SetActive(false);
    const CSceneManager* scene = CSceneManager::Instance();
    Show(m_Penalty, scene != nullptr && scene->ATSPenaltyTime() > 0);
    SetViewModeObject(false);
    SetFooterObject(eMODE::SERVICE);
    // The HUD opens with the mask on, and it stays so until EnableClickMask(false) is called.
    EnableClickMask(true);
    // Brings the canvases back to portrait if a landscape view was the last to set them; in
    // portrait already, the call returns at once.
    if (CGIndManager* ui = CGIndManager::Instance())
        ui->SetReferenceResolution(CGIndManager::eRESOLUTIONMODE::NORMAL);
}

void CGIndMainIndicator::EnableClickMask(const bool flag) {
    m_bClickMaskOn = flag;
    Show(m_ClickMask, flag);
}

// Reports the flag set by EnableClickMask, not the state of the mask object, which
// OnClick_ReturnViewMode also shows directly.
bool CGIndMainIndicator::IsClickMask() const {
    return m_bClickMaskOn;
}

void CGIndMainIndicator::SetRailButtonObjectEnable(const bool bEnable) {
    Show(m_RailButtonObject, bEnable);
}

// Hides the rail button for the rest of the current touch. UpdateRailButton clears the switch when
// the touch ends and decides then whether the button comes back.
void CGIndMainIndicator::SetRailButtonTouchEndTriggerSwitch() {
    Show(m_RailButtonObject, false);
    m_bRailButtonTouchEndTriggerSwitch = true;
}

void CGIndMainIndicator::CheckATSpenaltyObject() {
    engine::Object* badge = m_Penalty.Get();
    // A badge that is already up is left alone, so repeated calls do not restart its entrance.
    if (badge == nullptr || badge->ActiveSelf()) return;
    badge->SetActive(true);
    if (engine::Animator* a = m_PenaltyAnimator.Get()) a->SetTrigger(EngineUtil::animator::In);
}

void CGIndMainIndicator::CloseATSPenaltyObject() {
    StartTask(ClosePenaltyTask());
}

engine::Task CGIndMainIndicator::ClosePenaltyTask() {
    if (engine::Animator* a = m_PenaltyAnimator.Get()) a->SetTrigger(EngineUtil::animator::Out);
    // The badge must stay active while its exit plays; hiding it earlier would cut the animation
    // off.
    co_await EngineUtil::animator::WaitAnimEnd(m_PenaltyAnimator, "out", 0);
    Show(m_Penalty, false);
}

void CGIndMainIndicator::SetSlideButtonObject(const bool flag) {
    Show(m_SlideButtonObject, flag);
}

// Speed numbers count from 0 and light the bars up to their own index, so spdNo 1 lights two bars.
// The multiplier is read from the scene and not from spdNo, so the scene must already hold the new
// speed.
void CGIndMainIndicator::UpdateSpeed(const std::int32_t spdNo) {
    for (std::size_t i = 0; i < m_SpeedImages.size(); ++i) {
        if (engine::Image* bar = m_SpeedImages[i].Get())
            bar->SetEnabled(spdNo >= static_cast<std::int32_t>(i));
    }
    const CSceneManager* scene = CSceneManager::Instance();
    UpdateSpeedText(scene != nullptr ? static_cast<std::int32_t>(scene->GameSpd()) : 1);
}

void CGIndMainIndicator::UpdateSpeedText(const std::int32_t spd) {
    SetText(m_SpeedText, Str(eSTRING::SPEED_MULT) + std::to_string(spd));
}

void CGIndMainIndicator::Update() {
    // The long-press mark lasts no longer than the touch. If the finger is lifted away from the
    // button no click arrives to use it up, and without this line it would swallow the next real
    // click.
    if (!CInputManager::IsPadNormal(ePAD::TOUCH)) m_bIgnoreGameSpdButton = false;
    UpdateGauges();
    RunStep();
}

void CGIndMainIndicator::UpdateGauges() {
    CSceneManager* scene = CSceneManager::Instance();
    // Returning here leaves m_bGaugeDirty set, so the first frame that has a scene still draws
    // everything.
    if (scene == nullptr) return;
    const std::int32_t day = scene->Day();
    if (m_bGaugeDirty || day != m_OldDay) {
        m_OldDay = day;
        // Days count from 0 and are shown from 1, so day 0 reads 1. The caption takes the same
        // colour as the number.
        const engine::Color c = NumberColor(day >= CSceneManager::DAY_MAX ? 3 : 2);
        SetText(m_DayText, std::to_string(day + 1), c);
        if (engine::Text* caption = m_DayFontText.Get()) caption->SetColor(c);
    }
    // Dropping the fraction means the clock is redrawn only when a whole time unit has passed.
    const auto t = static_cast<std::int32_t>(scene->DayTime());
    if (m_bGaugeDirty || t != m_OldDayTime) {
        m_OldDayTime = t;
        char clock[16];
        // ONE_HOUR is the number of time units in an hour, and each unit left over counts as 15
        // minutes: a remainder of 2 reads :30.
        std::snprintf(clock, sizeof clock, "%02d:%02d", t / CSceneManager::ONE_HOUR,
                      (t % CSceneManager::ONE_HOUR) * 15);
        m_StringBuilder.assign(clock);
        SetText(m_TimeText, m_StringBuilder);
    }
    const std::int32_t money = scene->Money();
    if (m_bGaugeDirty || money != m_OldMoney) {
        m_OldMoney = money;
        SetText(m_MoenyText, std::to_string(money), money >= 1 ? engine::Color::White() : NumberColor(1));
    }
    // The pending amount is signed and already included in the material shown: with 100 in stock
    // and -20 pending the gauge reads 80, and the separate label shows the 20 taken off.
    const std::int32_t pending = hudlinks::TmpUseBuilMaterial();
    const std::int32_t material = scene->BuildMaterial() + pending;
    if (m_bGaugeDirty || material != m_OldBuildMaterial) {
        m_OldBuildMaterial = material;
        SetText(m_BuildMaterialText, std::to_string(material));
    }
    if (m_bGaugeDirty || pending != m_OldTmpUseBuildMaterial) {
        m_OldTmpUseBuildMaterial = pending;
        // The pending label and the plain background take turns, so exactly one of the two objects
        // is shown.
        Show(m_TmpUseBuildMaterialObject, pending != 0);
        Show(m_BuildMaterialBgObject, pending == 0);
        if (pending != 0)
            SetText(m_TmpUseBuildMaterialText, text::SignedNumber(pending), NumberColor(pending > 0 ? 0 : 1));
    }
    // Has to run before the revenue is worked out, because it refreshes m_TmpRevenu. With 500
    // earned today and a plan costing 200, the label reads 300.
    if (m_bUpdateTmpRevenu) UpdateTmpRevenu();
    const std::int32_t revenue = scene->CalcNowDayRevenue() - m_TmpRevenu;
    if (m_bGaugeDirty || revenue != m_OldTotalRevenuMoney) {
        m_OldTotalRevenuMoney = revenue;
        SetText(m_TotalRevenuMoneyText, std::to_string(revenue), NumberColor(revenue >= 1 ? 0 : 1));
    }
    // Cleared only after all the comparisons above, so that a dirty frame redraws each gauge and
    // not just the first.
    m_bGaugeDirty = false;
    UpdateRailButton();
}

// Runs on request, when m_bUpdateTmpRevenu is set, and keeps the total for the revenue gauge to
// subtract.
void CGIndMainIndicator::UpdateTmpRevenu() {
    std::int32_t move = 0;
    std::int32_t other = 0;
    std::int32_t rail = 0;
    std::int32_t station = 0;
    // The call fills the four shares by reference and returns the total, which is not added up
    // again here.
    const std::int32_t total = hudlinks::CalcVStepCost(move, other, rail, station);
    SetText(m_NowPaymentMoneyText, std::to_string(total));
    SetText(m_VelmoMoveMoneyText, std::to_string(move));
    SetText(m_OtherBuildTotalMoneyText, std::to_string(other));
    SetText(m_NowSetRailNum, std::to_string(rail));
    SetText(m_StaitionBuildTotalMoneyText, std::to_string(station));
    // A row shows only if its share is above zero, and the whole panel only if at least one row
    // does. With move at 300 and the rest at 0, just the move row and the panel appear.
    Show(m_CostVObject, move > 0);
    Show(m_CostRailObject, rail > 0);
    Show(m_CostStaitionObject, station > 0);
    Show(m_CostLandObject, other > 0);
    Show(m_TmpUseMoneyObject, move > 0 || rail > 0 || station > 0 || other > 0);
    m_bUpdateTmpRevenu = false;
    m_TmpRevenu = total;
}

void CGIndMainIndicator::UpdateRailButton() {
    const CSceneManager* scene = CSceneManager::Instance();
    // Outside VELMO mode the switch is kept, not dropped, so it still takes effect if that mode
    // comes back.
    if (scene == nullptr || scene->Mode() != CSceneManager::eMODE::VELMO ||
        !m_bRailButtonTouchEndTriggerSwitch)
        return;
    if (CInputManager::IsPadEndTrigger(ePAD::TOUCH)) {
        m_bRailButtonTouchEndTriggerSwitch = false;
        Show(m_RailButtonObject, hudlinks::HasVelmoSteps());
    } else {
        // Repeated each frame while the touch lasts, so the button stays hidden even if something
        // else has shown it in between.
        Show(m_RailButtonObject, false);
    }
}

// ---------------------------------------------------------------------------------------
// Speed

void CGIndMainIndicator::OnClick_GameSpd() {
    // The click that follows a long press on the same button is used up here; otherwise it would
    // step the speed on from the value the long press has just set.
    if (m_bIgnoreGameSpdButton) {
        m_bIgnoreGameSpdButton = false;
        return;
    }
    if (!GameStarted()) return;
    CSceneManager* scene = CSceneManager::Instance();
    std::int32_t next = scene->GameSpdNo() + 1;
    // After the last speed, SPEED_MAX - 1, the button wraps round to speed 0.
    if (next >= SPEED_MAX) next = 0;
    scene->SetGameSpdNo(next);
    uikit::PlaySE(static_cast<std::int32_t>(CSoundManager::eID::TOUCH));
    SetPlayIconImage(true);
}

void CGIndMainIndicator::OnClick_GameSpd_PlayStop() {
    if (!GameStarted()) return;
    CSceneManager* scene = CSceneManager::Instance();
    // Stopping sets the speed itself to 0 and leaves the speed number alone. Play can therefore
    // apply that same number again and resume at the speed chosen before the stop.
    if (scene->GameSpd() > 0) {
        scene->SetGameSpd(0);
        SetPlayIconImage(false);
    } else {
        scene->SetGameSpdNo(scene->GameSpdNo());
        SetPlayIconImage(true);
    }
    uikit::PlaySE(static_cast<std::int32_t>(CSoundManager::eID::TOUCH));
}

void CGIndMainIndicator::OnLongPress_SpeedButton() {
    CSceneManager* scene = CSceneManager::Instance();
    if (scene == nullptr) return;
    if (scene->GameSpd() > 0) {
        scene->SetGameSpdNo(0);
    } else {
        // Stays stopped; the next play runs at x1.
        scene->SetGameSpdNoValue(0);
        // The bars and text are written by hand because UpdateSpeed takes its multiplier from the
        // scene's speed, which is not above 0 while the game is stopped.
        for (std::size_t i = 0; i < m_SpeedImages.size(); ++i) {
            if (engine::Image* bar = m_SpeedImages[i].Get()) bar->SetEnabled(i == 0);
        }
        UpdateSpeedText(1);
    }
    m_bIgnoreGameSpdButton = true;
    uikit::PlaySE(static_cast<std::int32_t>(CSoundManager::eID::TOUCH));
}

void CGIndMainIndicator::SetPlayIconImage(const bool bPlay) {
    engine::Animator* marker = m_TimeStopAnimator.Get();
    if (bPlay) {
        if (engine::Image* icon = m_PlayIconImage.Get()) icon->SetSprite(m_SpeedPlaySprite);
        // The exit plays only when leaving a stop. A speed change during play also comes through
        // here and must not trigger it.
        if (m_bGameSpdPause && marker != nullptr && marker->GetObject().ActiveSelf())
            marker->SetTrigger(EngineUtil::animator::Out);
    } else {
        if (engine::Image* icon = m_PlayIconImage.Get()) icon->SetSprite(m_SpeedStopSprite);
        if (marker != nullptr) {
            // Init leaves the marker's object inactive, so it is activated before the trigger is
            // set.
            marker->GetObject().SetActive(true);
            marker->SetTrigger(EngineUtil::animator::In);
        }
    }
    // Updated last, since the play branch above needs the previous state.
    m_bGameSpdPause = !bPlay;
}

// ---------------------------------------------------------------------------------------
// Switch points, side buttons

void CGIndMainIndicator::OnClick_PointButton() {
    if (!GameStarted()) return;
    m_bPointDisplay = !m_bPointDisplay;
    SetPointButton(m_bPointDisplay);
    hudlinks::UpdatePointPopupDisplay(false);
    uikit::PlaySE(static_cast<std::int32_t>(CSoundManager::eID::TOUCH));
}

// Only draws the state; m_bPointDisplay is set by the callers. Sprite 1 is the on picture and 0
// the off one.
void CGIndMainIndicator::SetPointButton(const bool bOn) {
    Show(m_PointOnObject, bOn);
    Show(m_PointOffObject, !bOn);
    if (engine::Image* image = m_PointButtonImage.Get()) image->SetSprite(m_PointButtonSprites[bOn ? 1 : 0]);
}

void CGIndMainIndicator::OnClick_ViewButton() {
    if (!GameStarted()) return;
    uikit::PlaySE(static_cast<std::int32_t>(CSoundManager::eID::SELECT));
    CGameManager::SetPause(true, false);
    // The handler only pauses and sets the step; RunStep takes it from there on a later or the
    // same frame's Update.
    SetStep(eSTEP::VIEWTRAINSELECTDIALOG_WAIT);
}

void CGIndMainIndicator::OnClick_SlideMenuOpen() {
    if (!GameStarted()) return;
    uikit::PlaySE(static_cast<std::int32_t>(CSoundManager::eID::SELECT));
    // The button stays hidden after this until SetSlideButtonObject(true),
    // SetViewModeObject(false) or Init shows it again.
    Show(m_SlideButtonObject, false);
    hudlinks::OpenSlideMenu();
    CGameManager::SetPause(true, false);
}

void CGIndMainIndicator::OnClick_ReturnViewMode() {
    // Leaving the view is refused both in ATS mode and while the ATS flag is set, so the return
    // cannot start during either.
    const CSceneManager* scene = CSceneManager::Instance();
    if (scene == nullptr || scene->Mode() == CSceneManager::eMODE::ATS ||
        scene->tstFLG(CSceneManager::FLAG::ATS))
        return;
    uikit::PlaySE(static_cast<std::int32_t>(CSoundManager::eID::SELECT));
    // Covers the HUD while the return step runs, so a second tap cannot start it again.
    Show(m_ClickMask, true);
    SetStep(eSTEP::VIEWMODERETURN);
}

void CGIndMainIndicator::SetViewModeObject(const bool bViewMode) {
    Show(m_SlideButtonObject, !bViewMode);
    Show(m_GaugeMoneyObject, !bViewMode);
    Show(m_GaugeMaterialObject, !bViewMode);
    Show(m_PointButtonObject, !bViewMode);
    // Done in both directions, so the money gauge is fully opaque when it next appears, whatever
    // alpha it was left with.
    if (engine::CanvasGroup* group = m_GaugeMoneyCanvasGroup.Get()) group->SetAlpha(1.0f);
}

// The index in m_ModeGameObjects must match the value in eMODE. A mode without an entry hides all
// the footers.
void CGIndMainIndicator::SetFooterObject(const eMODE mode) {
    for (std::size_t i = 0; i < m_ModeGameObjects.size(); ++i) {
        Show(m_ModeGameObjects[i], static_cast<std::int32_t>(i) == static_cast<std::int32_t>(mode));
    }
}

// Change steps through here and not by writing m_Step alone: the inner step must go back to INIT,
// or the new step would start at the stage the old one had reached.
void CGIndMainIndicator::SetStep(const eSTEP step) {
    m_Step = step;
    m_InnerStep = static_cast<std::int32_t>(eSTEP::INIT);
}
