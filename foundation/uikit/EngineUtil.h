#pragma once
// Window helpers shared by every screen: the animator end tests and the open and close
// sequences of dialogs (animator), and child lookups by name (ui).
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/ui/CanvasGroup.h"

namespace EngineUtil {

namespace animator {

// Trigger ids of the window state machines.
inline const int open = engine::Animator::StringToHash("open");
inline const int close = engine::Animator::StringToHash("close");
inline const int In = engine::Animator::StringToHash("in");
inline const int Out = engine::Animator::StringToHash("out");
inline const int loop = engine::Animator::StringToHash("loop");
inline const int Wait = engine::Animator::StringToHash("wait");

// How long a wait gives a state machine to enter the state it waits for, in real seconds.
inline constexpr float WAIT_TIMEOUT_SEC = 1.0f;

using DialogCoroutineFunc = std::function<void()>;

// The current state of the layer has played to its end at least once.
bool IsEnd(const engine::Animator* animator, int layerIndex);
// As above while the layer is in the named state; otherwise spends real frame time from timeOut
// and reports the end once it is used up, so a missing state cannot hang a window.
bool IsEnd(const engine::Animator* animator, std::string_view name, float& timeOut, int layerIndex);
// Waits, a frame at a time, until IsEnd with a fresh one-second time-out holds.
engine::Task WaitAnimEnd(engine::Ref<engine::Animator> animator, std::string name, int layerIndex);

// Opening: the window takes no taps until its "in" state has ended.
void DialogOpenCoroutine(engine::Component* owner, engine::Animator* animator,
                         engine::CanvasGroup* canvasGroup);
// Closing: taps off, "out", hide the owner's object, then un-pause and call func when asked.
void DialogCloseCoroutine(engine::Component* owner, engine::Animator* animator,
                          engine::CanvasGroup* canvasGroup, bool bPauseOff, DialogCoroutineFunc func);

engine::Task _OpenWait(engine::Ref<engine::Animator> animator, engine::Ref<engine::CanvasGroup> canvasGroup);
engine::Task _CloseCoroutine(engine::Ref<engine::Object> object, engine::Ref<engine::Animator> animator,
                             bool bPauseOff, DialogCoroutineFunc func);

}  // namespace animator

namespace ui {

// The child named "base", or null.
engine::Object* GetBaseObject(engine::Object* object);

// One step of GetComponentArray: searches the children of object depth first, filling the empty
// slots whose name matches; count is the number of filled slots. True once every slot is filled.
template <class T>
bool _GetComponentArray(engine::Object* object, std::vector<T*>& array,
                        std::span<const std::string_view> names, std::size_t& count) {
    for (engine::Object* child : object->Children()) {
        for (std::size_t i = 0; i < names.size() && count < array.size(); ++i) {
            if (array[i] == nullptr && names[i] == child->Name()) {
                array[i] = child->GetComponent<T>();
                if (array[i] != nullptr) ++count;
            }
        }
        if (count >= array.size()) return true;
        if (!child->Children().empty() && _GetComponentArray(child, array, names, count)) return true;
    }
    return count >= array.size();
}

// Makes array one slot per name and fills each with the component T of the first object below
// baseObject (itself excluded) of that name; slots whose name is not found stay null.
template <class T>
void GetComponentArray(engine::Object* baseObject, std::vector<T*>& array,
                       std::span<const std::string_view> names) {
    array.assign(names.size(), nullptr);
    std::size_t count = 0;
    if (baseObject != nullptr && !names.empty()) _GetComponentArray(baseObject, array, names, count);
}

}  // namespace ui

}  // namespace EngineUtil
