#pragma once
// The game-clear screen: the scoring panel, then the question of playing on, retrying the map
// or going home. The answer is left in the shared dialog's result for the clear sequence.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "screens/dialogs/CGIndCommonDialog.h"
#include "screens/results/CGIndResultCommon.h"

class CGIndResultDialog : public engine::Component {
  public:
    // Editor-set: the layout builder fills these.
    engine::Ref<CGIndResultCommon> m_ResultCommon;
    // The all-clear screen's own question dialog; absent on the other screen.
    engine::Ref<CGIndCommonDialog> m_KelbrinDialog;
    engine::Ref<engine::Animator> m_Animator;

    void Open();
    // Removes the clear effects and hides the screen at once.
    void Clear();
    bool IsRunning() const { return GetObject().ActiveSelf(); }

    void OnClick_NextButton();
    void OnClick_RecordScore();
    void OnClick_BestScore();

  protected:
    void Awake() override;
    void Start() override;

  private:
    engine::Task WaitGameClearNextDialog(bool bOverride);
};
