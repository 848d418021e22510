#pragma once
// Base of the box and sphere colliders: a shape on its object, on the object's layer, solid or
// a trigger. Triggers report colliders that start and stop overlapping them.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Bounds.h"

namespace engine {

class BoxCollider;
class SphereCollider;

class Collider : public Component {
  public:
    Collider();
    ~Collider() override;
    Collider(const Collider&) = delete;
    Collider& operator=(const Collider&) = delete;

    bool IsTrigger() const { return m_IsTrigger; }
    void SetIsTrigger(bool on) { m_IsTrigger = on; }
    // Centre in the object's space.
    Vec3 Center() const { return m_Center; }
    void SetCenter(Vec3 c) {
        m_Center = c;
        ShapeChanged();
    }

    // World box around the shape. Casts ask every collider for it on every cast, so it is
    // kept until the object or a parent moves or the shape changes.
    Bounds WorldBounds() const;
    // The shape's own kind, told without a type search (casts test every collider).
    virtual const SphereCollider* AsSphere() const { return nullptr; }
    virtual const BoxCollider* AsBox() const { return nullptr; }
    // The world centre of the shape.
    Vec3 WorldCenter() const;

    // Called with the other collider when a trigger starts or stops overlapping; both sides
    // of a pair hear it. Handlers may not destroy colliders at once (use Object::Destroy).
    std::vector<std::function<void(Collider& other)>> onTriggerEnter;
    std::vector<std::function<void(Collider& other)>> onTriggerExit;

    std::uint64_t Sequence() const { return m_Sequence; }
    static const std::vector<Collider*>& All();

  protected:
    // The world box made afresh from the shape and its transform.
    virtual Bounds ComputeWorldBounds() const = 0;
    // The shape's size changed: the kept world box no longer holds.
    void ShapeChanged() { m_BoundsKept = false; }

  private:
    mutable Bounds m_Bounds{};
    mutable std::uint64_t m_BoundsVersion = 0;
    mutable std::uint64_t m_BoundsLatest = 0;
    mutable bool m_BoundsKept = false;
    bool m_IsTrigger = false;
    Vec3 m_Center{};
    std::uint64_t m_Sequence;
    std::size_t m_Slot = static_cast<std::size_t>(-1);
};

}  // namespace engine
