/*
 * Runs a component's life: Activate wakes it once and enables it, SetEnabled and Deactivate switch
 * it, and Destroy marks it and queues it for the World. m_Enabledcalled keeps OnEnable and
 * OnDisable in strict alternation whichever path calls them. Changes in activity mark the World's
 * live list stale.
 */
#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() {
    MarkDead();
    World& w = World::Get();
    // The slot is cleared only if it still holds this component, and set to null, not erased, so
    // the other components' indexes stay right.
    if (m_WorldIndex < w.components.size() && w.components[m_WorldIndex] == this) {
        w.components[m_WorldIndex] = nullptr;
        w.componentsHaveHoles = true;
    }
    if (m_LiveIndex < w.live.size() && w.live[m_LiveIndex] == this) w.live[m_LiveIndex] = nullptr;
    w.MarkLiveStale();
    for (auto& t : m_Tasks) {
        t->stopped = true;
        t->owner = nullptr;
        // A running coroutine cannot be destroyed from inside itself, so it is only flagged as
        // stopped and ownerless.
        if (!t->running && t->root) {
            t->root.destroy();
            t->root = {};
        }
    }
}

Transform& Component::GetTransform() const {
    return m_Object->GetTransform();
}

bool Component::IsActiveAndEnabled() const {
    return m_Enabled && m_Awoken && !m_Held && !m_Destroying && m_Object && m_Object->ActiveInHierarchy();
}

void Component::NotifyIfWatched() {
    if (m_Object) m_Object->NotifyIfWatched();
}

void Component::MarkLiveStale() {
    World::Get().MarkLiveStale();
}

std::uint64_t Component::ActivationVersion() {
    return World::Get().liveVersion;
}

void Component::SetEnabled(bool enabled) {
    if (m_Enabled == enabled) return;
    m_Enabled = enabled;
    MarkLiveStale();
    if (m_Object) m_Object->NotifyIfWatched();
    if (m_Held || !m_Awoken || !m_Object->ActiveInHierarchy()) return;
    if (enabled && !m_Enabledcalled) {
        // Set before the hook, so an OnEnable that disables its own component still gets its
        // OnDisable.
        m_Enabledcalled = true;
        OnEnable();
    } else if (!enabled && m_Enabledcalled) {
        m_Enabledcalled = false;
        OnDisable();
    }
}

void Component::Activate() {
    MarkLiveStale();
    if (m_Held || m_Destroying) return;
    if (!m_Awoken) {
        m_Awoken = true;
        Awake();
    }
    // Checked after Awake, which may have disabled the component or deactivated its object.
    if (m_Enabled && !m_Enabledcalled && m_Object->ActiveInHierarchy()) {
        m_Enabledcalled = true;
        OnEnable();
    }
}

void Component::Deactivate() {
    MarkLiveStale();
    if (m_Held) return;
    if (m_Enabledcalled) {
        m_Enabledcalled = false;
        OnDisable();
    }
    StopAllTasks();
}

void Component::Destroy(Component* component) {
    if (!component || component->m_Destroying) return;
    // Set first, so a second Destroy returns early and the component is queued once.
    component->m_Destroying = true;
    component->MarkLiveStale();
    if (component->m_Object) {
        ++component->m_Object->m_ComponentsVersion;
        component->m_Object->NotifyIfWatched();
    }
    World::Get().pendingComponentDestroy.emplace_back(component);
}

TaskHandle Component::StartTask(Task task) {
    auto handle = task.Release();
    if (!handle) return {};
    if (!m_Object || !m_Object->ActiveInHierarchy()) {
        Log::Info("A task cannot start on an inactive object: " +
                  (m_Object ? m_Object->Name() : std::string("?")));
        // Release has handed over the coroutine and no TaskState holds it yet, so it must be
        // destroyed here.
        handle.destroy();
        return {};
    }
    auto state = std::make_shared<detail::TaskState>();
    state->root = handle;
    state->leaf = handle;
    state->owner = this;
    // Finished tasks are dropped at each start, so the list does not keep growing.
    std::erase_if(m_Tasks, [](const auto& t) { return t->done || t->stopped; });
    m_Tasks.push_back(state);
    World::Get().tasks.push_back(state);

    // Run up to the first wait, as a task starts inside the call that starts it.
    detail::TaskState* previous = detail::CurrentTask();
    // The previous task is put back afterwards, because a task may start another during its own
    // first stretch.
    detail::SetCurrentTask(state.get());
    state->running = true;
    state->leaf.resume();
    state->running = false;
    detail::SetCurrentTask(previous);
    return TaskHandle(state);
}

void Component::StopAllTasks() {
    // Only flags the tasks; the World's list shares their states, so clearing this one does not
    // destroy a coroutine in mid-run.
    for (auto& t : m_Tasks)
        t->stopped = true;
    m_Tasks.clear();
}

}  // namespace engine
