#pragma once
// Behaviour attached to an object. The engine calls Awake once when the object is first
// active, OnEnable/OnDisable on every change of active-and-enabled, Start once before
// the first Update, then Update, the tasks and LateUpdate every frame, and OnDestroy.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Task.h"

namespace engine {

class Object;
class Transform;

class Component : public Trackable {
  public:
    Component() = default;
    ~Component() override;

    Object& GetObject() const { return *m_Object; }
    Transform& GetTransform() const;
    bool Enabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool IsDestroying() const { return m_Destroying; }
    // Changes whenever any component's active-and-enabled state may have changed (or one was
    // added or removed), so a list of switched-on components kept from it knows when to look again.
    static std::uint64_t ActivationVersion();

    // Starts a task owned by this component; it runs at once up to its first wait.
    // Removes this component from its object at the end of the frame.
    static void Destroy(Component* component);

    TaskHandle StartTask(Task task);
    void StopAllTasks();

  protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnDestroy() {}
    // For state that changes what is drawn: tells the object's listener once the object is watched.
    void NotifyIfWatched();
    // Sets a field that changes what is drawn, telling the listener only of a real change.
    template <class T, class V>
    void SetDrawn(T& field, V&& value) {
        if (field == value) return;
        field = std::forward<V>(value);
        NotifyIfWatched();
    }

  private:
    friend class Object;
    friend class World;
    friend class ActivationBatch;
    void Activate();    // Awake if needed, then OnEnable
    void Deactivate();  // OnDisable and task stop

    Object* m_Object = nullptr;
    bool m_Enabled = true;
    bool m_Awoken = false;
    bool m_Started = false;
    bool m_Enabledcalled = false;  // OnEnable has run without a matching OnDisable
    bool m_Destroying = false;
    bool m_Held = false;  // created inside an activation batch that has not ended
    std::size_t m_WorldIndex = 0;
    std::size_t m_LiveIndex = static_cast<std::size_t>(-1);  // place in the world's live list
    void MarkLiveStale();
    std::vector<std::shared_ptr<detail::TaskState>> m_Tasks;
};

// The component as a T, or null. A class that nothing derives from is told by its exact type,
// which costs far less than a search of the class tree; the frame asks such questions often.
template <class T>
T* ComponentCast(Component* c) {
    if constexpr (std::is_final_v<T> && std::is_base_of_v<Component, T>) {
        return c && typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
    } else {
        return dynamic_cast<T*>(c);
    }
}

}  // namespace engine
