#pragma once
// The settings of one switch point: the special and cargo trains' branches, and for the passenger
// trains either one collective branch or one branch per train. Nothing reaches the rail network
// before the window's OK.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "foundation/lib/Singleton.h"

class CGIndSwitchDialog : public lib::Singleton<CGIndSwitchDialog> {
  public:
    enum class eDIALOG : std::int32_t { COLLECT = 0, INDIVIDUAL = 1 };
    static constexpr std::size_t TRAIN_NUM = 12;
    static constexpr std::int32_t PASSENGER_ID_TOP = 2;

    engine::Ref<engine::Text> m_TitleText;
    engine::Ref<engine::Text> m_InfoText;
    std::array<engine::Ref<engine::Object>, 2> m_DialogObjects{};
    std::vector<engine::Ref<engine::Object>> m_SwitchGameObjectArray;  // row i: train id i + 2
    std::vector<engine::Ref<engine::Image>> m_TrainImages;
    std::vector<engine::Ref<engine::Text>> m_IndivPassengerTrainTextArray;
    std::vector<engine::Ref<engine::Object>> m_IndivStraightArray;  // by train id
    std::vector<engine::Ref<engine::Object>> m_IndivCurveArray;
    engine::Ref<engine::Object> m_CollectStraight;
    engine::Ref<engine::Object> m_CollectCurve;
    engine::Ref<engine::Text> m_PassengerNumText;
    engine::Ref<engine::ScrollRect> m_ScrollRect;
    std::array<engine::Ref<engine::Object>, 2> m_IndivButtonArray{};
    engine::Ref<engine::Object> m_IndivButtonOff;
    engine::Ref<engine::Animator> m_Animator;
    engine::Ref<engine::CanvasGroup> m_CanvasGroup;
    engine::Ref<engine::Text> m_CollectPassengerSabText;
    engine::Ref<engine::Text> m_CollectCargoSabText;
    engine::Ref<engine::Text> m_CollectSpSabText;
    engine::Ref<engine::Text> m_InvidInfoText;
    engine::Ref<engine::Object> m_ButtonPointSp;
    std::array<bool, TRAIN_NUM> m_bIndivSwitchTmpArray{};      // true = curve
    std::array<bool, TRAIN_NUM> m_bIndivSwitchConfirmArray{};  // what OK stores
    bool m_bCollectConfirmFlag = false;
    bool m_bCollectConfirmSwitch = false;
    std::int32_t m_EditX = 0;
    std::int32_t m_EditY = 0;

    // Opens on switch point (x, y) and holds the game.
    void Open(std::int32_t x, std::int32_t y);
    bool IsRuning() const { return GetObject().ActiveSelf(); }

    void OnClick_InvdivStraightToCurveButton(std::int32_t id);
    void OnClick_InvdivCurveToStraightButton(std::int32_t id);
    void OnClick_CollectStraightToCurveButton();
    void OnClick_CollectCurveToStraightButton();
    void OnClick_ChangeCollectButton();
    void OnClick_ChangeIndivButton();
    void OnClick_Individual();
    void OnClick_IndivOk();
    void OnClick_IndivReturnButton();
    void OnClick_CollectOkButton();
    void OnClick_CollectReturnButton();

  protected:
    void Awake() override { SetupSingleton(); }
    void Start() override;

  private:
    void RefreshCollect();
    void ShowBranch(std::int32_t id, bool bCurve);
    void SetBranch(std::int32_t id, bool bCurve);
    void ShowPage(eDIALOG page);
};
