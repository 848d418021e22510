/*
 * Runs the opening and closing of dialogs as tasks that follow an animator's states. The two
 * Dialog functions block input at once, then start a task on the owner. Each task waits through
 * WaitAnimEnd, which polls the named IsEnd once a frame. Tasks hold Refs and look them up again
 * after the wait, so a target that has gone is skipped.
 */
#include "foundation/uikit/EngineUtil.h"

#include <utility>

#include "engine/core/Time.h"
#include "foundation/uikit/GameLinks.h"

namespace EngineUtil {
namespace animator {

bool IsEnd(const engine::Animator* animator, const int layerIndex) {
    if (animator == nullptr) return true;
    return animator->GetCurrentAnimatorStateInfo(layerIndex).normalizedTime >= 1.0f;
}

bool IsEnd(const engine::Animator* animator, const std::string_view name, float& timeOut,
           const int layerIndex) {
    // Time spent in the named state costs nothing from timeOut. A null animator does spend it, so
    // a wait without one lasts about a second instead of ending at once.
    if (animator != nullptr && animator->GetCurrentAnimatorStateInfo(layerIndex).IsName(name)) {
        return IsEnd(animator, layerIndex);
    }
    // Unscaled time keeps the time-out running while a pause holds the time scale at 0.
    timeOut -= engine::Time::UnscaledDeltaTime();
    return timeOut <= 0.0f;
}

engine::Task WaitAnimEnd(const engine::Ref<engine::Animator> animator, const std::string name,
                         const int layerIndex) {
    float timeOut = WAIT_TIMEOUT_SEC;
    while (!IsEnd(animator.Get(), name, timeOut, layerIndex)) {
        co_await engine::NextFrame{};
    }
}

void DialogOpenCoroutine(engine::Component* owner, engine::Animator* animator,
                         engine::CanvasGroup* canvasGroup) {
    if (canvasGroup != nullptr) canvasGroup->SetBlocksRaycasts(false);
    if (owner == nullptr) return;
    owner->StartTask(
        _OpenWait(engine::Ref<engine::Animator>(animator), engine::Ref<engine::CanvasGroup>(canvasGroup)));
}

void DialogCloseCoroutine(engine::Component* owner, engine::Animator* animator,
                          engine::CanvasGroup* canvasGroup, const bool bPauseOff, DialogCoroutineFunc func) {
    if (canvasGroup != nullptr) canvasGroup->SetBlocksRaycasts(false);
    if (owner == nullptr) return;
    owner->StartTask(_CloseCoroutine(engine::Ref<engine::Object>(&owner->GetObject()),
                                     engine::Ref<engine::Animator>(animator), bPauseOff, std::move(func)));
}

engine::Task _OpenWait(const engine::Ref<engine::Animator> animator,
                       const engine::Ref<engine::CanvasGroup> canvasGroup) {
    co_await WaitAnimEnd(animator, "in", 0);
    if (engine::CanvasGroup* group = canvasGroup.Get()) group->SetBlocksRaycasts(true);
}

engine::Task _CloseCoroutine(const engine::Ref<engine::Object> object,
                             const engine::Ref<engine::Animator> animator, const bool bPauseOff,
                             const DialogCoroutineFunc func) {
    // Set before the wait, which looks for the "out" state; frames spent getting there count
    // against the time-out.
    if (engine::Animator* a = animator.Get()) a->SetTrigger(Out);
    co_await WaitAnimEnd(animator, "out", 0);
    // Deactivating stops this task after the current step, so the steps below still run.
    if (engine::Object* o = object.Get()) o->SetActive(false);
    // The pause is lifted before func runs, so a pause that func sets itself is not undone here.
    if (bPauseOff) uikit::SetPause(false, true);
    if (func) func();
}

}  // namespace animator

namespace ui {

engine::Object* GetBaseObject(engine::Object* object) {
    if (object == nullptr) return nullptr;
    // Looks at direct children only, and the first match wins.
    for (engine::Object* child : object->Children()) {
        if (child->Name() == "base") return child;
    }
    return nullptr;
}

}  // namespace ui
}  // namespace EngineUtil
