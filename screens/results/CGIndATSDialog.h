#pragma once
// The choice after an automatic train stop: retry with a penalty, load a saved game of this
// map, or give up. The ATS sequence polls it and reads the answer once it has closed.
#include <cstdint>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "foundation/lib/Singleton.h"

class CGIndATSDialog : public lib::Singleton<CGIndATSDialog> {
  public:
    enum class eRESULT : std::int32_t { NONE = -1, RETRY = 0, GAMEOVER = 1 };

    eRESULT m_Result = eRESULT::NONE;
    // Editor-set: the layout builder fills these.
    engine::Ref<engine::Object> m_LoadButton_On;
    engine::Ref<engine::Object> m_LoadButton_Off;
    engine::Ref<engine::Animator> m_Animator;
    engine::Ref<engine::CanvasGroup> m_CanvasGroup;
    engine::Ref<engine::Text> m_TitleText;
    engine::Ref<engine::Text> m_RetryText;
    engine::Ref<engine::Text> m_LoadTextOn;
    engine::Ref<engine::Text> m_LoadTextOff;
    engine::Ref<engine::Text> m_GameOverText;

    // Shows the window; the load button is usable only when a slot holds a game of this map.
    void Open();
    bool IsRuning() const { return GetObject().ActiveSelf(); }
    eRESULT GetResult() const { return m_Result; }
    // Hides the window at once (the game scene is cleared).
    void Clear();

    void OnClick_RetryButton();
    void OnClick_LoadButton();
    void OnClick_ReturnMenuButton();

  protected:
    void Awake() override { SetupSingleton(); }
    void Start() override;

  private:
    void CloseWith(eRESULT result);
    engine::Task WaitSlotWindow();
};
