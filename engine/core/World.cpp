/*
 * Drives the life of components, tasks and scenes through separate passes over shared lists. The
 * update passes walk the live list, rebuilt when a state change has marked it stale, and fall back
 * to the full component list if a callback changes state midway. Destroys and scene operations are
 * queued and carried out by their own passes. Callbacks may change these lists while a pass runs,
 * so passes fix their end beforehand, move the queue out or look entries up again.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

World& World::Get() {
    // Never destroyed: objects still alive at exit may be torn down after every other
    // static, and their components must still find the world they unregister from.
    static World* world = [] {
        auto* w = new World;
        w->persistent = std::make_unique<Scene>("DontDestroyOnLoad");
        w->persistent->m_Loaded = true;
        return w;
    }();
    return *world;
}

void World::Reset() {
    // Tear down with callbacks, newest scene first, then the persistent objects.
    for (int guard = 0; guard < 8; ++guard) {
        FlushDestroys();
        if (scenes.empty() && persistent->Roots().empty()) break;
        while (!scenes.empty()) {
            Scene* s = scenes.back().get();
            // A copy, because DestroyNow takes each root out of the scene's own list.
            std::vector<Object*> roots = s->Roots();
            for (Object* r : roots)
                DestroyNow(r);
            scenes.pop_back();
        }
        std::vector<Object*> roots = persistent->Roots();
        for (Object* r : roots)
            DestroyNow(r);
    }
    tasks.clear();
    sceneOps.clear();
    pendingDestroy.clear();
    pendingComponentDestroy.clear();
    heldComponents.clear();
    activationHold = 0;
    building = nullptr;
    CompactComponents();
}

void World::RebuildLive() {
    live.clear();
    for (Component* c : components)
        if (c && c->IsActiveAndEnabled()) {
            c->m_LiveIndex = live.size();
            live.push_back(c);
        }
    liveStale = false;
}

// visit(c, known): known when c is in the live list and nothing has changed since it was made,
// so c is active and enabled without asking.
template <class F>
void World::WalkLive(size_t n, F&& visit) {
    if (liveStale) RebuildLive();
    for (size_t i = 0; i < live.size(); ++i) {
        Component* c = live[i];
        if (!c || c->m_WorldIndex >= n) continue;
        // Read before the visit, since the callback may destroy c.
        const size_t at = c->m_WorldIndex;
        visit(c, true);
        if (liveStale) {
            for (size_t k = at + 1; k < n && k < components.size(); ++k)
                if (Component* d = components[k]) visit(d, false);
            return;
        }
    }
}

void World::RunStartAndUpdate() {
    // Taken before Start runs and used for both walks, so components created by a Start or Update
    // get neither call until a later frame.
    const size_t n = components.size();
    if (allStartedAt != liveVersion) {
        WalkLive(n, [](Component* c, bool known) {
            if (!c->m_Started && (known || c->IsActiveAndEnabled())) {
                c->m_Started = true;
                c->Start();
            }
        });
        // A walk that changed nobody's state went over the whole live list.
        if (!liveStale) allStartedAt = liveVersion;
    }
    WalkLive(n, [](Component* c, bool known) {
        // A component enabled after the Start walk has not started yet, so it gets no Update in
        // this pass.
        if (c->m_Started && (known || c->IsActiveAndEnabled())) c->Update();
    });
}

void World::RunLateUpdate() {
    const size_t n = components.size();
    WalkLive(n, [](Component* c, bool known) {
        if (c->m_Started && (known || c->IsActiveAndEnabled())) c->LateUpdate();
    });
}

void World::RunTasks() {
    // Tasks added while others resume lie beyond n and wait for the next pass.
    const size_t n = tasks.size();
    for (size_t i = 0; i < n; ++i) {
        // A shared copy keeps the state alive even if the resumed code makes the vector
        // reallocate.
        std::shared_ptr<detail::TaskState> s = tasks[i];
        if (s->done || s->stopped) continue;
        // An inactive owner ends the task for good; it does not pick up again when the object is
        // reactivated.
        if (!s->owner || !s->owner->m_Object || !s->owner->m_Object->ActiveInHierarchy()) {
            s->stopped = true;
            continue;
        }
        bool ready = false;
        switch (s->wait) {
            case detail::WaitKind::None:
                ready = true;
                break;
            case detail::WaitKind::Frame:
                ready = Time::FrameCount() >= s->resumeFrame;
                break;
            case detail::WaitKind::Scaled:
                ready = Time::FrameCount() >= s->resumeFrame && Time::ScaledTime() >= s->until;
                break;
            case detail::WaitKind::Real:
                ready = Time::FrameCount() >= s->resumeFrame && Time::RealtimeSinceStartup() >= s->until;
                break;
            case detail::WaitKind::Task:
                // A stopped task counts as finished too, or its waiter would hang forever.
                ready = !s->waitFor || s->waitFor->done || s->waitFor->stopped;
                break;
        }
        if (!ready) continue;
        // Cleared before resuming, so that a wait set by the resumed code is not wiped out.
        s->wait = detail::WaitKind::None;
        s->waitFor.reset();
        detail::SetCurrentTask(s.get());
        s->running = true;
        s->leaf.resume();
        s->running = false;
        detail::SetCurrentTask(nullptr);
    }
    // Finished coroutines are destroyed only after the loop, when this pass is no longer running
    // one of them.
    std::erase_if(tasks, [](const std::shared_ptr<detail::TaskState>& s) {
        if (!(s->done || s->stopped)) return false;
        if (s->root) {
            s->root.destroy();
            s->root = {};
        }
        return true;
    });
}

namespace {
void DisableTree(Object* o) {
    for (const auto& c : o->Components()) {
        if (c->IsDestroying()) continue;
        // OnDisable through the normal path keeps its bookkeeping in one place.
        c->SetEnabled(false);
        c->StopAllTasks();
    }
    for (Object* child : o->Children())
        DisableTree(child);
}
}  // namespace

// Works in three steps: disable the whole subtree, then send OnDestroy from parent to child, then
// detach and free the object. The components can therefore still reach each other's objects during
// the callbacks.
void World::DestroyNow(Object* o) {
    if (!o) return;
    Ref<Object> keep(o);
    o->NotifyIfWatched();
    DisableTree(o);
    struct Walk {
        static void Destroy(Object* obj) {
            // By index with the size read afresh, because OnDestroy may add components to the same
            // object.
            for (size_t i = 0; i < obj->m_Components.size(); ++i) {
                Component* c = obj->m_Components[i].get();
                if (c->m_Destroying && !c->m_Awoken) continue;
                const bool awoken = c->m_Awoken;
                c->m_Destroying = true;
                ++obj->m_ComponentsVersion;
                World::Get().MarkLiveStale();
                // A component that never woke gets no OnDestroy, matching the Awake it never had.
                if (awoken) c->OnDestroy();
            }
            obj->m_Destroying = true;
            for (size_t i = 0; i < obj->m_ChildList.size(); ++i)
                Destroy(obj->m_ChildList[i]);
        }
    };
    Walk::Destroy(o);
    // A callback may already have destroyed the object, in which case o must not be touched again.
    if (!keep) return;
    std::unique_ptr<Object> owned = o->m_Parent ? o->m_Parent->DetachChild(o) : o->m_Scene->DetachRoot(o);
    owned.reset();
}

void World::DestroyComponentNow(Component* c) {
    if (!c) return;
    Ref<Component> keep(c);
    Object* o = c->m_Object;
    if (c->m_Enabledcalled) {
        // Cleared before the call, so a destroy reached again from OnDisable does not send it
        // twice.
        c->m_Enabledcalled = false;
        c->OnDisable();
    }
    c->StopAllTasks();
    if (c->m_Awoken) c->OnDestroy();
    if (!keep) return;
    // Looked up only now, as the callbacks above may have shifted the component list.
    auto it = std::find_if(o->m_Components.begin(), o->m_Components.end(),
                           [&](const auto& p) { return p.get() == c; });
    if (it != o->m_Components.end()) o->m_Components.erase(it);
    ++o->m_ComponentsVersion;
}

// Each round moves both queues out, so callbacks can queue more for the next round, up to 64.
// Components go before objects, and references whose target has already gone are skipped.
void World::FlushDestroys() {
    for (int guard = 0; guard < 64 && (!pendingDestroy.empty() || !pendingComponentDestroy.empty());
         ++guard) {
        std::vector<Ref<Component>> comps = std::move(pendingComponentDestroy);
        pendingComponentDestroy.clear();
        for (auto& c : comps)
            if (Component* raw = c.Get()) DestroyComponentNow(raw);
        std::vector<Ref<Object>> objs = std::move(pendingDestroy);
        pendingDestroy.clear();
        for (auto& o : objs)
            if (Object* raw = o.Get()) DestroyNow(raw);
    }
    CompactComponents();
}

// Closes the gaps without changing the order: A, null, B becomes A, B, and B's index drops from 2
// to 1. WalkLive compares these indices, so they must match the slots.
void World::CompactComponents() {
    if (!componentsHaveHoles) return;
    std::erase(components, nullptr);
    for (size_t i = 0; i < components.size(); ++i)
        components[i]->m_WorldIndex = i;
    componentsHaveHoles = false;
    MarkLiveStale();
}

// An operation takes two passes: the first does the work and sets progress to 0.9, the next sets 1
// and done.
void World::RunSceneOps() {
    std::vector<SceneOp> ops = std::move(sceneOps);
    sceneOps.clear();
    std::vector<SceneOp> keep;
    for (SceneOp& op : ops) {
        if (op.stage == 1) {
            // The frame after the work: the operation reads done.
            op.state->progress = 1;
            op.state->done = true;
            continue;
        }
        if (op.load) {
            auto it = builders.find(op.name);
            scenes.push_back(std::make_unique<Scene>(op.name));
            Scene* scene = scenes.back().get();
            {
                // When no outer batch is open, the end of this block wakes the new components,
                // after building is cleared and before m_Loaded is set.
                ActivationBatch batch;
                building = scene;
                // A name without a builder still gives a loaded, empty scene.
                if (it != builders.end()) it->second(*scene);
                building = nullptr;
            }
            scene->m_Loaded = true;
            op.state->progress = 0.9f;
        } else {
            auto it = std::find_if(scenes.begin(), scenes.end(),
                                   [&](const auto& s) { return s->Name() == op.name; });
            if (it == scenes.end()) {
                Log::Info("Unload of a scene that is not loaded: " + op.name);
            } else {
                Scene* scene = it->get();
                scene->m_Loaded = false;
                std::vector<Object*> roots = scene->Roots();
                for (Object* r : roots)
                    DestroyNow(r);
                // Searched again by address, because callbacks may have changed scenes and made
                // the first iterator invalid.
                auto again = std::find_if(scenes.begin(), scenes.end(),
                                          [&](const auto& s) { return s.get() == scene; });
                if (again != scenes.end()) scenes.erase(again);
            }
            op.state->progress = 0.9f;
        }
        op.stage = 1;
        keep.push_back(std::move(op));
    }
    // Operations queued by callbacks during this pass run next frame.
    for (SceneOp& op : sceneOps)
        keep.push_back(std::move(op));
    sceneOps = std::move(keep);
}

void World::SendApplicationPause(bool paused) {
    // The live list, as the frame's walks use: going to the background does not pay for every
    // inactive object of a large map.
    WalkLive(components.size(), [paused](Component* c, bool known) {
        if (known || c->IsActiveAndEnabled()) c->OnApplicationPause(paused);
    });
}

// Wakes the components held from index from on. The list is cut back and the held flags cleared
// before the first Activate, since waking can create or destroy components; the references turn
// null for those that die meanwhile. Components on inactive objects are released but not
// activated.
void World::WakeHeld(size_t from) {
    std::vector<Ref<Component>> batch;
    batch.reserve(heldComponents.size() - from);
    for (size_t i = from; i < heldComponents.size(); ++i)
        batch.emplace_back(heldComponents[i]);
    heldComponents.resize(from);
    for (auto& r : batch)
        if (Component* c = r.Get()) c->m_Held = false;
    MarkLiveStale();
    for (auto& r : batch) {
        Component* c = r.Get();
        if (c && c->m_Object->ActiveInHierarchy()) c->Activate();
    }
}

// Remembers where its own components begin. If an outer batch starts at 0 and an inner one at 3,
// the inner wakes nothing and the outer wakes everything from 0.
ActivationBatch::ActivationBatch() : m_From(World::Get().heldComponents.size()) {
    ++World::Get().activationHold;
}

ActivationBatch::~ActivationBatch() {
    World& w = World::Get();
    // Only the outermost batch wakes, so nested builders see the whole tree first.
    if (--w.activationHold == 0) w.WakeHeld(m_From);
}

}  // namespace engine
