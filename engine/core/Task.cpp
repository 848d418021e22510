/*
 * Turns each wait into a record of what the current task waits for; nothing here resumes a
 * coroutine. The await_suspend methods fill the TaskState given to SetCurrentTask, so it must be
 * set before a task is resumed, and then control returns to whoever resumed it.
 */
#include "engine/core/Task.h"

#include "engine/core/Time.h"

namespace engine {
namespace detail {
namespace {
TaskState* g_Current = nullptr;
}

TaskState* CurrentTask() {
    return g_Current;
}
void SetCurrentTask(TaskState* state) {
    g_Current = state;
}

TaskState::~TaskState() {
    // Nested tasks are owned by Task objects inside their parent's frame, so destroying the root
    // frees them too; leaf must not be destroyed separately.
    if (root) root.destroy();
}

}  // namespace detail

void TaskHandle::Stop() {
    if (m_State) m_State->stopped = true;
}

void TaskHandle::await_suspend(std::coroutine_handle<>) noexcept {
    if (detail::TaskState* s = detail::CurrentTask()) {
        s->wait = detail::WaitKind::Task;
        s->waitFor = m_State;
    }
}

void NextFrame::await_suspend(std::coroutine_handle<>) noexcept {
    if (detail::TaskState* s = detail::CurrentTask()) {
        s->wait = detail::WaitKind::Frame;
        s->resumeFrame = Time::FrameCount() + 1;
    }
}

void WaitSeconds::await_suspend(std::coroutine_handle<>) noexcept {
    if (detail::TaskState* s = detail::CurrentTask()) {
        s->wait = detail::WaitKind::Scaled;
        s->until = Time::ScaledTime() + seconds;
        // Even a wait of 0 seconds asks for the next frame: called in frame 10, it records 11.
        s->resumeFrame = Time::FrameCount() + 1;
    }
}

void WaitRealSeconds::await_suspend(std::coroutine_handle<>) noexcept {
    if (detail::TaskState* s = detail::CurrentTask()) {
        s->wait = detail::WaitKind::Real;
        s->until = Time::RealtimeSinceStartup() + seconds;
        s->resumeFrame = Time::FrameCount() + 1;
    }
}

}  // namespace engine
