/*
 * Drives each frame as a fixed sequence over the clock, input queue, world and resources, between
 * two process-wide lists of hooks. Reset restarts those four but leaves the hooks registered.
 */
#include "engine/core/Engine.h"

#include <vector>

#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputEvent.h"

namespace engine {
namespace {
std::vector<std::function<void()>>& StartHooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}
std::vector<std::function<void()>>& EndHooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}
}  // namespace

void Engine::AddFrameEndHook(std::function<void()> hook) {
    EndHooks().push_back(std::move(hook));
}

void Engine::AddFrameStartHook(std::function<void()> hook) {
    StartHooks().push_back(std::move(hook));
}

void Engine::Frame(float dt) {
    World& w = World::Get();
    Time::Advance(dt);
    InputQueue::BeginFrame();
    // A hook must not add another start hook, since growing the vector would invalidate this loop.
    for (auto& h : StartHooks())
        h();
    w.RunStartAndUpdate();
    w.RunTasks();
    w.RunLateUpdate();
    w.FlushDestroys();
    w.RunSceneOps();
    Resources::StepAsync();
    // Destroys queued by the scene operations or the resource step are carried out here, before
    // the end hooks run.
    w.FlushDestroys();
    for (auto& h : EndHooks())
        h();
}

void Engine::SendApplicationPause(bool paused) {
    World::Get().SendApplicationPause(paused);
}

void Engine::Reset() {
    World::Get().Reset();
    Resources::Reset();
    Time::Reset();
    InputQueue::Clear();
}

}  // namespace engine
