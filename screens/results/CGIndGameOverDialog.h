#pragma once
// The game-over screen: the scoring panel graded as a game over, then back to the menu.
#include <cstdint>

#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "foundation/lib/Singleton.h"
#include "screens/results/CGIndResultCommon.h"

class CGIndGameOverDialog : public lib::Singleton<CGIndGameOverDialog> {
  public:
    enum class eRESULT : std::int32_t { NONE = 0, RETRY = 1, MENU = 2 };

    // Editor-set: the layout builder fills these.
    engine::Ref<CGIndResultCommon> m_ResultCommon;
    engine::Ref<engine::Animator> m_Animator;
    eRESULT m_Reuslt = eRESULT::NONE;

    void Open();
    // Removes the paper effect and hides the screen at once.
    void Clear();
    bool IsRunning() const { return GetObject().ActiveSelf(); }
    eRESULT GetResult() const { return m_Reuslt; }

    void OnClick_NextButton();
    void OnClick_RecordScore();
    void OnClick_BestScore();

  protected:
    void Awake() override;
    void Start() override;

  private:
    engine::Task WaitClose(bool bOverride);
};
