#pragma once
// A station's window in service: its name, yesterday's and the waiting passengers, and the trains
// that may stop there; a train opens its departure slot window over it.
#include <cstdint>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "foundation/lib/Singleton.h"
#include "railway/stations/CStaition.h"
#include "screens/windows/CGIndTrainSelectDialogBase.h"

class CGIndStaitionTimetableDialog : public lib::Singleton<CGIndStaitionTimetableDialog> {
  public:
    engine::Ref<CGIndTrainSelectDialogBase> m_TrainSelectBase;
    engine::Ref<engine::Object> m_DialogObject;
    engine::Ref<engine::Text> m_StaitionNameText;
    engine::Ref<engine::Text> m_PrevDayPassengerNumText;
    engine::Ref<engine::Text> m_WaitPassengerNumText;
    engine::Ref<engine::Animator> m_Animator;
    engine::Ref<engine::CanvasGroup> m_CanvasGroup;
    engine::Ref<engine::Text> m_WaitPassengerText;
    engine::Ref<engine::Text> m_PrevPassengerText;
    engine::Ref<engine::Text> m_TimetableSelectText;

    // Opens the station's window and holds the game.
    void Opne(CStaition* staition);
    bool IsRuning() const { return GetObject().ActiveSelf(); }
    void OnClick_Return();
    // The station's name as players read it: numbered, start, goal or one of the map's own.
    static std::string StaitionName(std::int32_t no);

  protected:
    void Awake() override { SetupSingleton(); }
    void Start() override;

  private:
    void OnClick_Train(std::int32_t trainId);
    engine::Task WaitTimeTable();
};
