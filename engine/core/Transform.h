#pragma once
// Position, rotation and scale of an object, relative to its parent.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Object;

class Transform {
  public:
    explicit Transform(Object& owner) : m_Object(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Object& GetObject() const { return m_Object; }
    Transform* Parent() const;

    Vec3 LocalPosition() const { return m_LocalPosition; }
    Quat LocalRotation() const { return m_LocalRotation; }
    Vec3 LocalScale() const { return m_LocalScale; }
    Vec3 LocalEulerAngles() const { return m_LocalRotation.EulerAngles(); }
    void SetLocalPosition(Vec3 p);
    void SetLocalRotation(Quat q);
    void SetLocalScale(Vec3 s);
    void SetLocalEulerAngles(Vec3 e) { SetLocalRotation(Quat::Euler(e)); }

    Vec3 Position() const;
    Quat Rotation() const;
    Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
    Vec3 LossyScale() const;
    void SetPosition(Vec3 p);
    void SetRotation(Quat q);
    void SetEulerAngles(Vec3 e) { SetRotation(Quat::Euler(e)); }

    Vec3 Forward() const { return Rotation() * Vec3::Forward(); }
    Vec3 Right() const { return Rotation() * Vec3::Right(); }
    Vec3 Up() const { return Rotation() * Vec3::Up(); }

    const Mat4& LocalToWorld() const;
    const Mat4& WorldToLocal() const;
    Vec3 TransformPoint(Vec3 p) const { return LocalToWorld().MultiplyPoint3x4(p); }
    Vec3 InverseTransformPoint(Vec3 p) const { return WorldToLocal().MultiplyPoint3x4(p); }
    Vec3 TransformDirection(Vec3 d) const { return Rotation() * d; }

    void Translate(Vec3 delta) { SetPosition(Position() + delta); }
    void Rotate(Vec3 eulerDeg) { SetLocalRotation(m_LocalRotation * Quat::Euler(eulerDeg)); }
    void LookAt(Vec3 target, Vec3 up = Vec3::Up()) {
        SetRotation(Quat::LookRotation(target - Position(), up));
    }

    // Called when the parent changes or moves; invalidates the cached matrices below.
    void MarkDirty();
    // Moves on every change of this or any parent's placement (renderers cache by it): the
    // latest change stamp along the parent chain, stamps rising across all transforms.
    std::uint64_t Version() const;
    // The newest change stamp given to any transform: while it stands still, nothing has moved.
    static std::uint64_t LatestStamp();

  private:
    Object& m_Object;
    Vec3 m_LocalPosition{};
    Quat m_LocalRotation{};
    Vec3 m_LocalScale{1, 1, 1};
    // A move of the position alone: world rotations below stay as they are.
    void MarkMoved();
    // A dirty transform's children are dirty too, so marking stops at one already marked;
    // bRotation says whether world rotations are stale as well as the matrices.
    void MarkSubtreeDirty(bool bRotation);
    // Tells a watched object's listener that its placement changed.
    void NotifyIfWatched();

    // The local matrix; its rotation and scale part is made again only when they change
    // (most changes move the position alone).
    mutable Mat4 m_Local;
    mutable bool m_LocalTurned = true;
    mutable Mat4 m_World;
    mutable bool m_Dirty = true;
    mutable Quat m_WorldRotation;
    mutable bool m_RotationDirty = true;
    // The inverse of m_World, made when first asked for after a change.
    mutable Mat4 m_WorldInverse;
    mutable bool m_InverseDirty = true;
    std::uint64_t m_Stamp = 0;
};

}  // namespace engine
