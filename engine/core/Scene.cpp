/*
 * Keeps each scene's root objects and finds scenes by name, while loads and unloads are only
 * queued here. LoadAsync and UnloadAsync append an entry to the World's sceneOps and return an
 * operation sharing its state with that entry, so progress written there reaches the caller. A
 * scene holds its roots twice, as owning pointers and as a raw list, and both must change together
 * in the same order.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

Scene::~Scene() {
    // The raw list goes first, so code running while the roots are destroyed can't reach a dying
    // object through Roots().
    m_RootList.clear();
    m_Roots.clear();
}

Object* Scene::FindRoot(std::string_view name) const {
    for (Object* o : m_RootList)
        if (o->Name() == name) return o;
    return nullptr;
}

void Scene::AddRoot(std::unique_ptr<Object> o, int index) {
    Object* raw = o.get();
    raw->m_Parent = nullptr;
    raw->m_Scene = this;
    // A negative or too large index appends: with 3 roots, -1 and 9 both give 3, while 1 inserts
    // before the second.
    const size_t at = (index < 0 || static_cast<size_t>(index) > m_Roots.size()) ? m_Roots.size()
                                                                                 : static_cast<size_t>(index);
    m_Roots.insert(m_Roots.begin() + static_cast<std::ptrdiff_t>(at), std::move(o));
    m_RootList.insert(m_RootList.begin() + static_cast<std::ptrdiff_t>(at), raw);
}

// Ownership passes to the caller, so the object dies with the returned pointer unless it is
// attached elsewhere. Null when o isn't a root of this scene.
std::unique_ptr<Object> Scene::DetachRoot(Object* o) {
    auto it = std::find_if(m_Roots.begin(), m_Roots.end(), [&](const auto& p) { return p.get() == o; });
    if (it == m_Roots.end()) return nullptr;
    std::unique_ptr<Object> owned = std::move(*it);
    m_Roots.erase(it);
    std::erase(m_RootList, o);
    return owned;
}

void Scenes::Register(std::string name, Builder builder) {
    World::Get().builders[std::move(name)] = std::move(builder);
}

bool Scenes::IsRegistered(std::string_view name) {
    return World::Get().builders.count(std::string(name)) != 0;
}

AsyncOperation Scenes::LoadAsync(std::string_view name) {
    World& w = World::Get();
    auto state = std::make_shared<AsyncOperation::State>();
    if (!w.builders.count(std::string(name))) {
        Log::Error("Scene not found: " + std::string(name));
        // Finished at once, so a caller waiting on an unknown name doesn't wait forever.
        state->progress = 1;
        state->done = true;
        return AsyncOperation(state);
    }
    w.sceneOps.push_back({true, std::string(name), state});
    return AsyncOperation(state);
}

AsyncOperation Scenes::UnloadAsync(std::string_view name) {
    World& w = World::Get();
    auto state = std::make_shared<AsyncOperation::State>();
    w.sceneOps.push_back({false, std::string(name), state});
    return AsyncOperation(state);
}

Scene* Scenes::Get(std::string_view name) {
    // With several scenes of one name the first in the list wins, and the persistent scene is
    // tried last.
    for (Scene* s : Loaded())
        if (s->Name() == name) return s;
    return nullptr;
}

Scene* Scenes::Active() {
    World& w = World::Get();
    // A scene under construction comes first, so parentless objects made by its builder land in
    // it.
    if (w.building) return w.building;
    if (w.scenes.empty()) {
        // Made on demand, so the result is never null even before any scene is loaded.
        w.scenes.push_back(std::make_unique<Scene>("main"));
        w.scenes.back()->m_Loaded = true;
    }
    return w.scenes.front().get();
}

std::vector<Scene*> Scenes::Loaded() {
    World& w = World::Get();
    std::vector<Scene*> out;
    out.reserve(w.scenes.size() + 1);
    for (auto& s : w.scenes)
        out.push_back(s.get());
    out.push_back(w.persistent.get());
    return out;
}

}  // namespace engine
