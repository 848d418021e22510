#pragma once
// A scene object: name, tag, layer, its own active flag, a parent with ordered children,
// a transform and components. Objects are owned by their parent or, at the root, by their scene.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class Object final : public Trackable {
  public:
    // A new active object under parent, or at the root of the active scene.
    static Object* Create(std::string name, Object* parent = nullptr);
    // Destroys the object and its children at the end of the frame. Null-safe; twice is harmless.
    static void Destroy(Object* object);

    ~Object() override;

    const std::string& Name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    const std::string& Tag() const { return m_Tag; }
    void SetTag(std::string tag) { m_Tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_Tag == tag; }
    int Layer() const { return m_Layer; }
    void SetLayer(int layer) { m_Layer = layer; }

    bool ActiveSelf() const { return m_ActiveSelf; }
    bool ActiveInHierarchy() const { return m_ActiveInHierarchy; }
    void SetActive(bool active);

    Transform& GetTransform() { return m_Transform; }
    const Transform& GetTransform() const { return m_Transform; }

    Object* Parent() const { return m_Parent; }
    // Moves the object under a new parent (null: the root of its scene), keeping its world
    // placement when worldPositionStays.
    void SetParent(Object* parent, bool worldPositionStays = true);
    const std::vector<Object*>& Children() const { return m_ChildList; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(static_cast<int>(1u << 30)); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // Child lookup by a relative path of names, "A/B/C"; inactive children are found too.
    Object* Find(std::string_view path) const;
    bool IsChildOf(const Object* ancestor) const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : m_Components)
            if (auto* t = ComponentCast<T>(c.get()); t && !c->IsDestroying()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : m_Components)
            if (auto* t = ComponentCast<T>(c.get()); t && !c->IsDestroying()) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !m_ActiveInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Object* child : m_ChildList)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Object* o = this; o; o = o->m_Parent)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return m_Components; }

    // Keeps the object (moved to the root of the persistent scene) through scene unloads.
    void MarkPersistent();
    Scene* GetScene() const { return m_Scene; }
    bool IsDestroyed() const { return m_Destroying; }
    // Moves whenever a component is added, marked for destruction or removed, so that a
    // lookup of a sibling component can be kept until it does.
    unsigned ComponentsVersion() const { return m_ComponentsVersion; }

    // The UI keeps what its canvases drew until something in them changes; it listens here for
    // changes of activity, order, parents and components, told through NotifyChanged.
    using ChangeListener = void (*)(Object&);
    static void SetChangeListener(ChangeListener listener);
    void NotifyChanged();
    // The same, for changes that matter only to an object a canvas reached (see WatchChanges).
    void NotifyIfWatched() {
        if (m_WatchChanges) NotifyChanged();
    }
    // Placement changes (the transform's) and the UI components' own changes are told too once
    // an object is watched: the canvases watch what they drew, so moving 3D objects costs nothing.
    void WatchChanges() { m_WatchChanges = true; }
    bool ChangesWatched() const { return m_WatchChanges; }

  private:
    friend class Scene;
    friend class World;
    friend class Component;
    Object(std::string name, Scene* scene);
    void AttachComponent(std::unique_ptr<Component> c);
    void UpdateActiveInHierarchy();
    void SetSceneRecursive(Scene* scene);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !m_ActiveInHierarchy) return;
        for (const auto& c : m_Components)
            if (auto* t = ComponentCast<T>(c.get()); t && !c->IsDestroying()) out.push_back(t);
        for (Object* child : m_ChildList)
            child->CollectInChildren(out, includeInactive);
    }
    std::unique_ptr<Object> DetachChild(Object* child);

    std::string m_Name;
    std::string m_Tag = "Untagged";
    int m_Layer = 0;
    bool m_ActiveSelf = true;
    bool m_ActiveInHierarchy = false;
    bool m_Destroying = false;
    bool m_WatchChanges = false;
    unsigned m_ComponentsVersion = 0;
    Scene* m_Scene = nullptr;
    Object* m_Parent = nullptr;
    Transform m_Transform;
    std::vector<std::unique_ptr<Object>> m_Children;
    std::vector<Object*> m_ChildList;  // same order as m_Children, for cheap iteration
    std::vector<std::unique_ptr<Component>> m_Components;
};

}  // namespace engine
