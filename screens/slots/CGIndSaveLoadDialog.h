#pragma once
// The load-slot window opened from the ATS choice: three slot buttons over the shared slot
// logic, limited to games of the running map. A load that goes through leaves the game.
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "foundation/lib/Singleton.h"
#include "screens/slots/CSaveLoadCommon.h"

class CGIndSaveLoadDialog : public lib::Singleton<CGIndSaveLoadDialog> {
  public:
    // Editor-set: the layout builder fills these.
    engine::Ref<engine::CanvasGroup> m_CanvasGroup;
    engine::Ref<engine::Animator> m_Animator;
    CSaveLoadCommon::SlotButtons m_SlotButtonObjects{};
    // Created on the first frame.
    std::unique_ptr<CSaveLoadCommon> m_SaveLoadCommon;

    void Open(CSaveLoadCommon::eTYPE type);
    bool IsRuning() const { return GetObject().ActiveSelf(); }
    // Drops the read buffers and hides the window at once.
    void Clear();

    void OnClick_SlotButton(int no);
    void OnClick_ReturnButton();

  protected:
    void Awake() override { SetupSingleton(); }
    void Start() override;
    void Update() override;
};
