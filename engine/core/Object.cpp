/*
 * Manages the object tree: creation, activation, reparenting, ordering, lookup and deferred
 * destruction. A parent owns its children through one list and mirrors them in a second list of
 * plain pointers, while a root is owned by its scene. Both lists must change together and keep the
 * same order. Activation flows from parent to child and runs component callbacks, which may
 * themselves alter the tree.
 */
#include "engine/core/Object.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// One listener serves every object; setting null turns notification off.
Object::ChangeListener g_ChangeListener = nullptr;
}  // namespace

void Object::SetChangeListener(ChangeListener listener) {
    g_ChangeListener = listener;
}

void Object::NotifyChanged() {
    if (g_ChangeListener) g_ChangeListener(*this);
}

Object::Object(std::string name, Scene* scene)
    : m_Name(std::move(name)), m_Scene(scene), m_Transform(*this) {}

Object::~Object() {
    // Children first, then our own components, so nothing outlives what it hangs from.
    m_ChildList.clear();
    m_Children.clear();
    m_Components.clear();
}

Object* Object::Create(std::string name, Object* parent) {
    // Without a parent the object becomes a root of the active scene, so a scene must be active at
    // that point.
    Scene* scene = parent ? parent->m_Scene : Scenes::Active();
    std::unique_ptr<Object> o(new Object(std::move(name), scene));
    Object* raw = o.get();
    if (parent) {
        raw->m_Parent = parent;
        parent->m_ChildList.push_back(raw);
        parent->m_Children.push_back(std::move(o));
        // A new object has no components yet, so the flag can be copied without running any
        // callbacks.
        raw->m_ActiveInHierarchy = parent->m_ActiveInHierarchy;
        parent->NotifyChanged();
    } else {
        scene->AddRoot(std::move(o));
        raw->m_ActiveInHierarchy = true;
    }
    return raw;
}

// Only marks and queues the object; World::FlushDestroys runs later in the frame. The mark keeps
// an object from being queued twice, and null is ignored.
void Object::Destroy(Object* object) {
    if (!object || object->m_Destroying) return;
    object->m_Destroying = true;
    World::Get().pendingDestroy.emplace_back(object);
}

void Object::AttachComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // Set before anything else because GetObject dereferences it, and Awake may call that.
    raw->m_Object = this;
    m_Components.push_back(std::move(c));
    ++m_ComponentsVersion;
    NotifyIfWatched();
    World& w = World::Get();
    // Read before the push, so it is the slot the component is about to take.
    raw->m_WorldIndex = w.components.size();
    w.components.push_back(raw);
    w.MarkLiveStale();
    // While a batch is open, activation is put off and the component joins the held list.
    // Otherwise activation comes last, so its callbacks find the component fully registered.
    if (w.activationHold > 0) {
        raw->m_Held = true;
        w.heldComponents.push_back(raw);
    } else if (m_ActiveInHierarchy) {
        raw->Activate();
    }
}

void Object::SetActive(bool active) {
    if (m_ActiveSelf == active) return;
    m_ActiveSelf = active;
    NotifyChanged();
    UpdateActiveInHierarchy();
}

// An object is active when its own flag and its parent's effective state both are. If the result
// is unchanged the walk stops, since nothing below can have changed through this object.
// Re-enabling a parent thus leaves a child with its own flag off inactive.
void Object::UpdateActiveInHierarchy() {
    const bool now = m_ActiveSelf && (m_Parent ? m_Parent->m_ActiveInHierarchy : true);
    if (now == m_ActiveInHierarchy) return;
    m_ActiveInHierarchy = now;
    // Index loops: callbacks may add components or children.
    for (size_t i = 0; i < m_Components.size(); ++i) {
        Component* c = m_Components[i].get();
        if (now != m_ActiveInHierarchy) return;  // a callback flipped us back
        if (now)
            c->Activate();
        else
            c->Deactivate();
    }
    // Children follow this object's own components, both when switching on and when switching off.
    for (size_t i = 0; i < m_ChildList.size(); ++i)
        m_ChildList[i]->UpdateActiveInHierarchy();
}

void Object::SetSceneRecursive(Scene* scene) {
    m_Scene = scene;
    for (Object* c : m_ChildList)
        c->SetSceneRecursive(scene);
}

// Hands ownership to the caller and clears the parent link, or returns null if the object is not a
// direct child. Dropping the result destroys the child.
std::unique_ptr<Object> Object::DetachChild(Object* child) {
    auto it =
        std::find_if(m_Children.begin(), m_Children.end(), [&](const auto& p) { return p.get() == child; });
    if (it == m_Children.end()) return nullptr;
    std::unique_ptr<Object> owned = std::move(*it);
    m_Children.erase(it);
    std::erase(m_ChildList, child);
    owned->m_Parent = nullptr;
    return owned;
}

void Object::SetParent(Object* parent, bool worldPositionStays) {
    // Refusing itself and its own descendants keeps the tree free of cycles.
    if (parent == m_Parent || parent == this || (parent && parent->IsChildOf(this))) return;
    // The world pose must be read while the old parent is still attached.
    const Vec3 pos = m_Transform.Position();
    const Quat rot = m_Transform.Rotation();
    const Vec3 scale = m_Transform.LossyScale();
    NotifyChanged();

    // This pointer keeps the object alive between leaving one owner and joining the next.
    std::unique_ptr<Object> self = m_Parent ? m_Parent->DetachChild(this) : m_Scene->DetachRoot(this);
    if (parent) {
        m_Parent = parent;
        parent->m_ChildList.push_back(this);
        parent->m_Children.push_back(std::move(self));
        if (parent->m_Scene != m_Scene) SetSceneRecursive(parent->m_Scene);
    } else {
        m_Scene->AddRoot(std::move(self));
    }
    m_Transform.MarkDirty();
    if (worldPositionStays) {
        m_Transform.SetPosition(pos);
        m_Transform.SetRotation(rot);
        const Vec3 ps = parent ? parent->GetTransform().LossyScale() : Vec3::One();
        // World scale 6 under a parent of scale 2 needs local scale 3. A parent scale of 0 cannot
        // be divided out, so the world value is used as it is.
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        m_Transform.SetLocalScale({div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)});
    }
    NotifyChanged();
    // Runs after the move and pose are complete, so activation callbacks see the final placement.
    UpdateActiveInHierarchy();
}

int Object::SiblingIndex() const {
    const auto& list = m_Parent ? m_Parent->m_ChildList : m_Scene->m_RootList;
    auto it = std::find(list.begin(), list.end(), this);
    return static_cast<int>(it - list.begin());
}

void Object::SetSiblingIndex(int index) {
    NotifyChanged();
    if (Object* parent = m_Parent) {
        std::unique_ptr<Object> self = parent->DetachChild(this);
        // The index counts positions after removal: in A, B, C, moving A to 1 gives B, A, C.
        // Out-of-range values go to the nearest end.
        const size_t at =
            std::min<size_t>(static_cast<size_t>(std::max(index, 0)), parent->m_Children.size());
        // DetachChild cleared the link, so it has to be restored.
        m_Parent = parent;
        parent->m_ChildList.insert(parent->m_ChildList.begin() + static_cast<std::ptrdiff_t>(at), this);
        parent->m_Children.insert(parent->m_Children.begin() + static_cast<std::ptrdiff_t>(at),
                                  std::move(self));
        return;
    }
    std::unique_ptr<Object> self = m_Scene->DetachRoot(this);
    m_Scene->AddRoot(std::move(self), index);
}

// Walks one name per level, taking the first child that matches and never backtracking to a later
// namesake. Inactive objects are found too, and a trailing slash is ignored.
Object* Object::Find(std::string_view path) const {
    if (path.empty()) return nullptr;
    const Object* cur = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Object* next = nullptr;
        for (const Object* c : cur->m_ChildList)
            if (c->m_Name == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<Object*>(cur);
}

// An object counts as a child of itself.
bool Object::IsChildOf(const Object* ancestor) const {
    for (const Object* o = this; o; o = o->m_Parent)
        if (o == ancestor) return true;
    return false;
}

// Scenes own whole trees, so the entire tree moves, starting from its topmost ancestor.
void Object::MarkPersistent() {
    Object* root = this;
    while (root->m_Parent)
        root = root->m_Parent;
    World& w = World::Get();
    if (root->m_Scene == w.persistent.get()) return;
    std::unique_ptr<Object> owned = root->m_Scene->DetachRoot(root);
    root->SetSceneRecursive(w.persistent.get());
    w.persistent->AddRoot(std::move(owned));
}

}  // namespace engine
