#pragma once
// The in-game heads-up display: the day, clock, money, material and day-balance gauges, the
// speed button, the switch-point toggle, the slide-menu button, the ATS penalty badge and a
// footer per play mode (SERVICE, VELMO planning, the riding VIEW), with a step machine for
// the flows its buttons start and that wait on windows.
// Life cycle, gauges, speed and toggles: CGIndMainIndicator.cpp; Velmo planning and the
// footers: CGIndMainIndicatorVelmo.cpp; the flows' step handlers: CGIndMainIndicatorFlow.cpp;
// calls into the other managers: CGIndMainIndicatorLinks.cpp.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/render/Sprite.h"
#include "foundation/lib/Singleton.h"

namespace engine {
class Animator;
class CanvasGroup;
class Image;
class Object;
class Text;
}  // namespace engine
class ButtonLongPress;

class CGIndMainIndicator : public lib::Singleton<CGIndMainIndicator> {
  public:
    enum class eMODE : std::int32_t { SERVICE = 0, VELMO = 1, VIEW = 2 };
    enum class eSTEP : std::int32_t {
        NONE = -1,
        INIT = 0,
        MAIN = 100,
        EXIT = 200,
        BUY_BUILDMATERIAL = 1000,
        BUY_BUILDMATERIAL_NOT_STATION = 1050,
        VELMO_EXEC_CANCEL = 1100,
        VIEWTRAINSELECTDIALOG_WAIT = 1200,
        VELMOMODE_CANCEL = 1300,
        VIEWMODERETURN = 1400,
        VIEWMODE = 1500
    };
    // The speed steps the button cycles through (x1, x4, x8).
    static constexpr std::int32_t SPEED_MAX = 3;
    // The inner step of the purchase flow that waits for the navigator.
    static constexpr std::int32_t INNER_NAVI_WAIT = 1;
    // Seconds the money gauge stays after a tap in the riding view, before it fades.
    static constexpr float VIEW_GAUGE_TIME = 3.0f;

    // --- editor-set: the layout builder fills these ---------------------------------------
    engine::Ref<engine::Animator> m_MainModeAnimator;
    engine::Ref<engine::Animator> m_VModeAnimator;
    engine::Ref<engine::Animator> m_SpeedAnimator;
    engine::Ref<engine::Animator> m_SideAnimator;
    engine::Ref<engine::Animator> m_TimeStopAnimator;
    std::array<engine::Ref<engine::Object>, 3> m_ModeGameObjects{};
    engine::Ref<engine::Object> m_TmpUseBuildMaterialObject;
    engine::Ref<engine::Object> m_BuildMaterialBgObject;
    engine::Ref<engine::Object> m_TmpUseMoneyObject;
    engine::Ref<engine::Object> m_RailButtonObject;
    engine::Ref<engine::Object> m_SlideButtonObject;
    engine::Ref<engine::Object> m_SpeedButtonObject;
    std::vector<engine::Ref<engine::Image>> m_SpeedImages;
    engine::Ref<engine::Image> m_PlayIconImage;
    engine::Ref<engine::Text> m_SpeedText;
    std::shared_ptr<engine::Sprite> m_SpeedPlaySprite;
    std::shared_ptr<engine::Sprite> m_SpeedStopSprite;
    engine::Ref<engine::Object> m_PointButtonObject;
    engine::Ref<engine::Object> m_PointOnObject;
    engine::Ref<engine::Object> m_PointOffObject;
    engine::Ref<engine::Image> m_PointButtonImage;
    std::array<std::shared_ptr<engine::Sprite>, 2> m_PointButtonSprites{};
    engine::Ref<ButtonLongPress> m_SpeedButton;

    engine::Ref<engine::Text> m_DayText;
    engine::Ref<engine::Text> m_DayFontText;
    engine::Ref<engine::Text> m_TimeText;
    engine::Ref<engine::Text> m_MoenyText;
    engine::Ref<engine::Text> m_BuildMaterialText;
    engine::Ref<engine::Text> m_TmpUseBuildMaterialText;
    engine::Ref<engine::Object> m_GaugeMoneyObject;
    engine::Ref<engine::CanvasGroup> m_GaugeMoneyCanvasGroup;
    engine::Ref<engine::Object> m_GaugeMaterialObject;
    engine::Ref<engine::Text> m_TotalRevenuMoneyText;
    engine::Ref<engine::Text> m_NowPaymentMoneyText;
    engine::Ref<engine::Text> m_NowSetRailNum;
    engine::Ref<engine::Text> m_VelmoMoveMoneyText;
    engine::Ref<engine::Text> m_StaitionBuildTotalMoneyText;
    engine::Ref<engine::Text> m_OtherBuildTotalMoneyText;
    engine::Ref<engine::Object> m_CostVObject;
    engine::Ref<engine::Object> m_CostRailObject;
    engine::Ref<engine::Object> m_CostStaitionObject;
    engine::Ref<engine::Object> m_CostLandObject;
    std::array<engine::Ref<engine::Object>, 2> m_CreateButtonOnOffs{};
    std::array<engine::Ref<engine::Object>, 2> m_EraseButtonOnOffs{};
    std::array<engine::Ref<engine::Object>, 2> m_StaitionButtonOnOffs{};
    engine::Ref<engine::Object> m_Penalty;
    engine::Ref<engine::Animator> m_PenaltyAnimator;
    engine::Ref<engine::Text> m_PenaltyText;
    engine::Ref<engine::Object> m_ClickMask;
    engine::Ref<engine::Text> m_FooterService_VModeText;
    engine::Ref<engine::Text> m_FooterService_MaterialText;
    engine::Ref<engine::Text> m_FooterService_ViewText;
    engine::Ref<engine::Text> m_FooterVMode_CancelText;
    std::vector<engine::Ref<engine::Text>> m_FooterVMode_RailTexts;
    std::vector<engine::Ref<engine::Text>> m_FooterVMode_RemoveTexts;
    std::vector<engine::Ref<engine::Text>> m_FooterVMode_StationTexts;
    engine::Ref<engine::Text> m_VelmoMode_VMoveText;
    engine::Ref<engine::Text> m_VelmoMode_RailText;
    engine::Ref<engine::Text> m_VelmoMode_StaitionText;
    engine::Ref<engine::Text> m_VelmoMode_PurchaseText;

    // --- state --------------------------------------------------------------------------
    std::int32_t m_OldDay = -1;
    std::int32_t m_OldDayTime = -1;
    std::int32_t m_OldMoney = -1;
    std::int32_t m_OldBuildMaterial = -1;
    std::int32_t m_OldTmpUseBuildMaterial = -1;
    std::int32_t m_OldTotalRevenuMoney = -1;
    std::int32_t m_TmpRevenu = 0;
    bool m_bUpdateTmpRevenu = false;
    bool m_bRailButtonTouchEndTriggerSwitch = false;
    bool m_bPointDisplay = true;
    float m_ViewModeGaugeDispTime = 0.0f;
    eSTEP m_Step = eSTEP::NONE;
    std::int32_t m_InnerStep = 0;
    std::string m_StringBuilder;
    bool m_bGameSpdPause = false;
    bool m_bIgnoreGameSpdButton = false;
    // Every gauge draws at the next refresh, whatever its cache holds.
    bool m_bGaugeDirty = true;

    CGIndMainIndicator();

    bool isPointDisplay() const { return m_bPointDisplay; }
    // The text builder shared with the popups' clock labels.
    std::string& StrBuilder() { return m_StringBuilder; }
    eSTEP Step() const { return m_Step; }
    std::int32_t InnerStep() const { return m_InnerStep; }

    // --- called by the game flow ---------------------------------------------------------
    // Init, then shown (game set-up).
    void Open();
    // Hidden (the game scene is left).
    void Exit();
    void Init();
    // The mask takes every touch on the HUD while an event sequence runs.
    void EnableClickMask(bool flag);
    bool IsClickMask() const;
    // The plan changed: recompute its pending costs at the next refresh.
    void EnableUpdateTmpRevenu() { m_bUpdateTmpRevenu = true; }
    void ClearTmpRevenu() { m_TmpRevenu = 0; }
    void SetRailButtonObjectEnable(bool bEnable);
    // A planning or camera drag hides the rail button until its touch ends.
    void SetRailButtonTouchEndTriggerSwitch();
    void CheckATSpenaltyObject();
    // Plays the badge's "out", then hides it.
    void CloseATSPenaltyObject();
    void SetSlideButtonObject(bool flag);
    // Lights the speed bars up to spdNo and writes the speed factor.
    void UpdateSpeed(std::int32_t spdNo);
    void UpdateSpeedText(std::int32_t spd);

    // --- buttons ------------------------------------------------------------------------
    void OnClick_GameSpd();
    void OnClick_GameSpd_PlayStop();
    void OnLongPress_SpeedButton();
    void OnClick_PointButton();
    void OnClick_VelmoModeButton();
    void OnClick_BuyBuildMaterialButton();
    void OnClick_ViewButton();
    void OnClick_SlideMenuOpen();
    void OnClick_ReturnViewMode();
    void OnClick_VelmoModeCreateRail();
    void OnClick_VelmoModeEraseRail();
    void OnClick_VelmoModeCreateStaition();
    void OnClick_VelmoModeUndo();
    void OnClick_VelmoModeCancel();
    void OnClick_VelmoModeOK();

    // --- modes and footers --------------------------------------------------------------
    void SetVelmoMode();
    void CancelVelmoMode();
    void ReturnViewMode();
    void SetPlayIconImage(bool bPlay);
    void SetViewModeObject(bool bViewMode);
    void SetFooterObject(eMODE mode);
    void SetStep(eSTEP step);
    void SetPointButton(bool bOn);
    void SetVelmoModeButtonActive(std::int32_t mode);

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    static bool GameStarted();
    void WriteLabels();
    void UpdateGauges();
    void UpdateTmpRevenu();
    void UpdateRailButton();
    void RunStep();
    void OnClick_VelmoModeCommon(std::int32_t mode, bool bCreateLand);
    engine::Task VelmoFooterTask();
    engine::Task ServiceFooterTask(bool bDecision);
    engine::Task ClosePenaltyTask();
    // Step handlers.
    void StepBuyBuildMaterial();
    void StepBuyBuildMaterialNotStation();
    void StepVelmoExecCancel();
    void StepViewTrainSelectDialogWait();
    void StepVelmoModeCancel();
    void StepViewModeReturn();
    void StepViewMode();
    void EnterViewMode(std::int32_t trainId);

    // The mask's state, kept also when the layout has no mask object.
    bool m_bClickMaskOn = false;
};
