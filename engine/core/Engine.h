#pragma once
// One frame of the engine, and the test hooks that start from a clean world.
#include <functional>

namespace engine {

class Engine {
  public:
    // Runs one frame of dt real seconds: input, Start/Update, tasks, LateUpdate,
    // deferred destroys, scene and resource operations.
    static void Frame(float dt);
    // Every active component's OnApplicationPause.
    static void SendApplicationPause(bool paused);
    // Destroys every scene (with callbacks) and starts again with an empty main scene.
    static void Reset();
    // Called at the start of every frame, before Update (input modules hook in here).
    static void AddFrameStartHook(std::function<void()> hook);
    // Called at the end of every frame, after LateUpdate, destroys and scene operations (the UI
    // builds its draw list here, so the renderer draws the frame's final state).
    static void AddFrameEndHook(std::function<void()> hook);
};

}  // namespace engine
