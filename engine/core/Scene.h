#pragma once
// Scenes: trees of objects built by registered builders, loaded by name additively
// over frames and unloaded asynchronously. A persistent scene keeps marked objects.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Scene {
  public:
    explicit Scene(std::string name) : m_Name(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return m_Name; }
    const std::vector<Object*>& Roots() const { return m_RootList; }
    bool IsLoaded() const { return m_Loaded; }
    // Root object by name, or null.
    Object* FindRoot(std::string_view name) const;

  private:
    friend class Object;
    friend class World;
    friend class Scenes;
    void AddRoot(std::unique_ptr<Object> o, int index = -1);
    std::unique_ptr<Object> DetachRoot(Object* o);

    std::string m_Name;
    bool m_Loaded = false;
    std::vector<std::unique_ptr<Object>> m_Roots;
    std::vector<Object*> m_RootList;
};

// Progress of a scene load or unload; it completes over frames.
class AsyncOperation {
  public:
    struct State {
        float progress = 0;
        bool done = false;
    };
    AsyncOperation() = default;
    explicit AsyncOperation(std::shared_ptr<State> s) : m_State(std::move(s)) {}
    float Progress() const { return m_State ? m_State->progress : 1.0f; }
    bool IsDone() const { return !m_State || m_State->done; }
    bool IsValid() const { return m_State != nullptr; }

  private:
    std::shared_ptr<State> m_State;
};

class Scenes {
  public:
    using Builder = std::function<void(Scene&)>;
    static void Register(std::string name, Builder builder);
    static bool IsRegistered(std::string_view name);
    // Loads a registered scene additively: its builder runs at the end of this frame,
    // its objects wake, and the operation is done on the next frame.
    // An unknown name logs an error and gives a done operation that loaded nothing.
    static AsyncOperation LoadAsync(std::string_view name);
    // Unloads every loaded scene of that name at the end of the frame.
    static AsyncOperation UnloadAsync(std::string_view name);
    static Scene* Get(std::string_view name);
    static Scene* Active();               // where parentless objects go
    static std::vector<Scene*> Loaded();  // load order, persistent scene last

    template <class T>
    static T* FindObjectOfType(bool includeInactive = false) {
        for (Scene* s : Loaded())
            for (Object* root : s->Roots())
                if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> out;
        for (Scene* s : Loaded())
            for (Object* root : s->Roots()) {
                auto part = root->GetComponentsInChildren<T>(includeInactive);
                out.insert(out.end(), part.begin(), part.end());
            }
        return out;
    }
};

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return Scenes::FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return Scenes::FindObjectsOfType<T>(includeInactive);
}

}  // namespace engine
