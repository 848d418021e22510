#pragma once
// The engine's private state: loaded scenes, the component list the frame walks,
// pending destroys and scene operations. Game code never includes this.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {

class World {
  public:
    static World& Get();
    void Reset();

    // Scenes in load order; the persistent scene is kept apart and listed last.
    std::vector<std::unique_ptr<Scene>> scenes;
    std::unique_ptr<Scene> persistent;
    Scene* building = nullptr;  // scene whose builder is running

    std::unordered_map<std::string, Scenes::Builder> builders;

    // Components in creation order; null slots are compacted after destroys.
    std::vector<Component*> components;
    // The ones active and enabled when last listed, in creation order, so that the frame's
    // walks skip the many that sit inactive (closed windows, parked cars). Any change of a
    // component's state marks the list stale.
    std::vector<Component*> live;
    bool liveStale = true;
    // Counts those changes, for lists kept elsewhere from the same state (the renderers).
    std::uint64_t liveVersion = 0;
    // The live list's version at the last Start walk that found every live component started:
    // until the list changes, that walk has nothing to do.
    std::uint64_t allStartedAt = ~std::uint64_t{0};
    void MarkLiveStale() {
        liveStale = true;
        ++liveVersion;
    }
    std::vector<std::shared_ptr<detail::TaskState>> tasks;
    std::vector<Ref<Object>> pendingDestroy;
    std::vector<Ref<Component>> pendingComponentDestroy;
    bool componentsHaveHoles = false;

    struct SceneOp {
        bool load;
        std::string name;
        std::shared_ptr<AsyncOperation::State> state;
        Scene* scene = nullptr;  // set once built
        int stage = 0;
    };
    std::vector<SceneOp> sceneOps;

    // While positive, new components wait to be woken by the batch that created them.
    int activationHold = 0;
    std::vector<Component*> heldComponents;

    void RunStartAndUpdate();
    void RunTasks();
    void RunLateUpdate();
    void FlushDestroys();
    void RunSceneOps();
    void SendApplicationPause(bool paused);

    // Calls visit for the components of creation index below n that were live at the walk's
    // start, in creation order; when a call changes any component's state, the rest of the
    // walk goes over every component, as if no list were kept.
    template <class F>
    void WalkLive(size_t n, F&& visit);
    void RebuildLive();

    void DestroyNow(Object* o);
    void DestroyComponentNow(Component* c);
    void CompactComponents();
    void WakeHeld(size_t from);
};

// Holds back Awake/OnEnable of everything created while it lives, then wakes it in
// creation order, so a builder's objects can find each other when they wake.
class ActivationBatch {
  public:
    ActivationBatch();
    ~ActivationBatch();

  private:
    size_t m_From;
};

}  // namespace engine
