#pragma once
// The window in which the player picks the train to ride along with. Its list is the shared
// train list of the service windows; it closes with the chosen id or -1 for Return.
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "foundation/lib/Singleton.h"

namespace engine {
class Animator;
class Button;
class CanvasGroup;
class Object;
class Text;
}  // namespace engine
class CStaition;

class CGIndViewModeTrainSelectDialog : public lib::Singleton<CGIndViewModeTrainSelectDialog> {
  public:
    // Editor-set: the layout builder fills these.
    engine::Ref<engine::Animator> m_Animator;
    engine::Ref<engine::CanvasGroup> m_CanvasGroup;
    engine::Ref<engine::Text> m_TitleText;
    engine::Ref<engine::Text> m_InfoText;
    // The list's train buttons, by train id.
    std::vector<engine::Ref<engine::Button>> m_TrainButtons;

    // Opens the list for a station (none here) with the train buttons live.
    void Open(const CStaition* staition);
    void OnClick_TrainButton(std::int32_t i);
    void OnClick_Return();
    static bool IsRuning();
    // The chosen train; -1 after Return.
    std::int32_t GetEditTrainId() const { return m_EditTrainId; }

  protected:
    void Awake() override;
    void Start() override;

  private:
    void Close();
    std::int32_t m_EditTrainId = -1;
};
