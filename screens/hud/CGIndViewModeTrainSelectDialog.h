#pragma once
// The window in which the player picks the train to ride along with. Its list is the shared
// train list of the service windows; it closes with the chosen id or -1 for Return.
#include <cstdint>

#include "engine/core/Ref.h"
#include "foundation/lib/Singleton.h"

namespace engine {
class Animator;
class CanvasGroup;
class Text;
}  // namespace engine
class CStaition;
class CGIndTrainSelectDialogBase;

class CGIndViewModeTrainSelectDialog : public lib::Singleton<CGIndViewModeTrainSelectDialog> {
  public:
    // Editor-set: the layout builder fills these.
    engine::Ref<CGIndTrainSelectDialogBase> m_TrainSelectDialogBase;
    engine::Ref<engine::Animator> m_Animator;
    engine::Ref<engine::CanvasGroup> m_CanvasGroup;
    engine::Ref<engine::Text> m_TitleText;
    engine::Ref<engine::Text> m_InfoText;

    // Opens the train list for a station (none here); a row's tap picks its train.
    void Open(CStaition* staition);
    void OnClick_TrainButton(std::int32_t i);
    void OnClick_Return();
    static bool IsRuning();
    // The chosen train; -1 after Return.
    std::int32_t GetEditTrainId() const;

  protected:
    void Awake() override;
    void Start() override;

  private:
    void Close();
};
