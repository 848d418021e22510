#pragma once
// Resumable per-frame tasks as C++20 coroutines. A task is owned by a component and
// runs after every Update; it can wait a frame, scaled or real seconds, or another task.
// Write tasks as member functions; a capturing lambda coroutine would outlive its captures.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>

namespace engine {

class Component;

namespace detail {

enum class WaitKind { None, Frame, Scaled, Real, Task };

struct TaskState {
    std::coroutine_handle<> root;
    std::coroutine_handle<> leaf;  // innermost coroutine to resume
    Component* owner = nullptr;
    WaitKind wait = WaitKind::None;
    std::int64_t resumeFrame = 0;
    double until = 0;
    std::shared_ptr<TaskState> waitFor;
    bool done = false;
    bool stopped = false;
    bool running = false;
    ~TaskState();
};

TaskState* CurrentTask();
void SetCurrentTask(TaskState* state);

}  // namespace detail

class Task {
  public:
    struct promise_type {
        std::coroutine_handle<> continuation;
        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                detail::TaskState* s = detail::CurrentTask();
                if (auto cont = h.promise().continuation) {
                    if (s) s->leaf = cont;
                    return cont;
                }
                if (s) s->done = true;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };

    Task() = default;
    explicit Task(std::coroutine_handle<promise_type> h) : m_Handle(h) {}
    Task(Task&& o) noexcept : m_Handle(std::exchange(o.m_Handle, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            if (m_Handle) m_Handle.destroy();
            m_Handle = std::exchange(o.m_Handle, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() {
        if (m_Handle) m_Handle.destroy();
    }

    // Awaiting a task runs it inline as a nested step of the awaiting task.
    bool await_ready() const noexcept { return !m_Handle || m_Handle.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
        m_Handle.promise().continuation = parent;
        if (detail::TaskState* s = detail::CurrentTask()) s->leaf = m_Handle;
        return m_Handle;
    }
    void await_resume() noexcept {}

    std::coroutine_handle<promise_type> Release() { return std::exchange(m_Handle, {}); }

  private:
    std::coroutine_handle<promise_type> m_Handle;
};

// A started task, as its owner sees it.
class TaskHandle {
  public:
    TaskHandle() = default;
    explicit TaskHandle(std::shared_ptr<detail::TaskState> s) : m_State(std::move(s)) {}
    bool IsRunning() const { return m_State && !m_State->done && !m_State->stopped; }
    void Stop();

    bool await_ready() const noexcept { return !IsRunning(); }
    void await_suspend(std::coroutine_handle<>) noexcept;
    void await_resume() noexcept {}

  private:
    std::shared_ptr<detail::TaskState> m_State;
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) noexcept;
    void await_resume() noexcept {}
};

// Waits scaled seconds: stands still while the time scale is 0.
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) noexcept;
    void await_resume() noexcept {}
};

// Waits real seconds, whatever the time scale.
struct WaitRealSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) noexcept;
    void await_resume() noexcept {}
};

}  // namespace engine
