#pragma once
// Orders a passenger train to change between 1 and 3 cars; the change is made, and paid for, at
// the train's next station stop.
#include <cstdint>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/lib/Singleton.h"
#include "railway/trains/CTrainBase.h"

class CGIndTrainSwitchingVehicles : public lib::Singleton<CGIndTrainSwitchingVehicles> {
  public:
    engine::Ref<engine::Text> m_TitleText;
    engine::Ref<engine::Text> m_InfoText;
    engine::Ref<engine::Text> m_T1Money;
    engine::Ref<engine::Text> m_T3Money;
    engine::Ref<engine::Text> m_NoText;
    engine::Ref<engine::Text> m_TrainNameText;
    engine::Ref<engine::Text> m_PassengerNum;
    engine::Ref<engine::Text> m_PassengerMax;
    engine::Ref<engine::Text> m_Change1to3Text;
    engine::Ref<engine::Text> m_Change3to1Text;
    engine::Ref<engine::Text> m_PassengerNumText;
    engine::Ref<engine::Button> m_T1Button;
    engine::Ref<engine::Button> m_T3Button;
    engine::Ref<engine::Image> m_T1Image;
    engine::Ref<engine::Image> m_T3Image;
    engine::Ref<engine::Animator> m_Animator;
    engine::Ref<engine::CanvasGroup> m_CanvasGroup;
    engine::Ref<CTrainBase> m_Train;

    // Opens for a passenger train and holds the game; a null train is ignored.
    void Open(CTrainBase* train);
    bool IsRuning() const { return GetObject().ActiveSelf(); }
    void OnClick_Change();
    void OnClick_Back();

  protected:
    void Awake() override;
    void Start() override;
};
