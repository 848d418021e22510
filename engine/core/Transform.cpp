/*
 * Keeps local placement and derives world matrices and rotation lazily. A setter stores the new
 * value, takes a fresh stamp, flags the subtree's caches as stale and then notifies the listener.
 * Getters rebuild a stale cache on demand, asking the parent first, so a cache is rebuilt only
 * from current parent data.
 */
#include "engine/core/Transform.h"

#include "engine/core/Bits.h"
#include "engine/core/Object.h"

namespace engine {

Transform* Transform::Parent() const {
    Object* p = m_Object.Parent();
    return p ? &p->GetTransform() : nullptr;
}

namespace {
std::uint64_t s_Stamp = 0;
std::uint64_t NextStamp() {
    return ++s_Stamp;
}
}  // namespace

std::uint64_t Transform::LatestStamp() {
    return s_Stamp;
}

void Transform::MarkDirty() {
    // The stamp is taken before the subtree walk, which may stop at once on an already dirty
    // transform; Version must still rise then.
    m_Stamp = NextStamp();
    MarkSubtreeDirty(true);
}

void Transform::MarkMoved() {
    m_Stamp = NextStamp();
    MarkSubtreeDirty(false);
}

void Transform::MarkSubtreeDirty(const bool bRotation) {
    // A clean child always has a clean parent (a child's matrix and rotation are made from its
    // parent's), so a transform already dirty in the ways asked has a subtree that is dirty already.
    if (m_Dirty && m_InverseDirty && (m_RotationDirty || !bRotation)) return;
    m_Dirty = true;
    m_InverseDirty = true;
    if (bRotation) m_RotationDirty = true;
    for (Object* c : m_Object.Children())
        c->GetTransform().MarkSubtreeDirty(bRotation);
}

void Transform::NotifyIfWatched() {
    m_Object.NotifyIfWatched();
}

// The maximum over the chain, so own stamp 5 under a parent at 9 and a grandparent at 7 gives 9.
std::uint64_t Transform::Version() const {
    std::uint64_t v = m_Stamp;
    for (const Transform* p = Parent(); p; p = p->Parent())
        v = p->m_Stamp > v ? p->m_Stamp : v;
    return v;
}

// Setting what is already there changes nothing, so the caches under the transform stay good.
void Transform::SetLocalPosition(Vec3 p) {
    if (SameBits(p, m_LocalPosition)) return;
    m_LocalPosition = p;
    MarkMoved();
    NotifyIfWatched();
}

void Transform::SetLocalRotation(Quat q) {
    // Normalized before the comparison, so a quaternion that differs from the stored one only in
    // length need not dirty anything.
    const Quat n = Normalize(q);
    if (SameBits(n, m_LocalRotation)) return;
    m_LocalRotation = n;
    m_LocalTurned = true;
    MarkDirty();
    NotifyIfWatched();
}

void Transform::SetLocalScale(Vec3 s) {
    if (SameBits(s, m_LocalScale)) return;
    m_LocalScale = s;
    m_LocalTurned = true;
    MarkDirty();
    NotifyIfWatched();
}

const Mat4& Transform::LocalToWorld() const {
    if (m_Dirty) {
        if (m_LocalTurned) {
            m_Local = Mat4::TRS(m_LocalPosition, m_LocalRotation, m_LocalScale);
            m_LocalTurned = false;
        } else {
            // Only the translation column is out of date here. Rotation and scale sit in the other
            // columns and are still right.
            m_Local(0, 3) = m_LocalPosition.x;
            m_Local(1, 3) = m_LocalPosition.y;
            m_Local(2, 3) = m_LocalPosition.z;
        }
        const Transform* p = Parent();
        m_World = p ? p->LocalToWorld() * m_Local : m_Local;
        m_Dirty = false;
        m_InverseDirty = true;
    }
    return m_World;
}

const Mat4& Transform::WorldToLocal() const {
    // Must run first: it may rebuild m_World and mark the inverse stale, which the next test then
    // sees.
    const Mat4& world = LocalToWorld();
    if (m_InverseDirty) {
        m_WorldInverse = world.Inverse();
        m_InverseDirty = false;
    }
    return m_WorldInverse;
}

Vec3 Transform::Position() const {
    return LocalToWorld().MultiplyPoint3x4({0, 0, 0});
}

Quat Transform::Rotation() const {
    if (m_RotationDirty) {
        const Transform* p = Parent();
        m_WorldRotation = p ? p->Rotation() * m_LocalRotation : m_LocalRotation;
        m_RotationDirty = false;
    }
    return m_WorldRotation;
}

// Combines local scales up the chain, uncached; rotations between the levels play no part.
Vec3 Transform::LossyScale() const {
    const Transform* p = Parent();
    return p ? Scale(p->LossyScale(), m_LocalScale) : m_LocalScale;
}

void Transform::SetPosition(Vec3 p) {
    const Transform* parent = Parent();
    SetLocalPosition(parent ? parent->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(Quat q) {
    const Transform* parent = Parent();
    // World rotation is parent times local, so the local one is the parent's inverse times the
    // wanted rotation. The order of the factors matters.
    SetLocalRotation(parent ? parent->Rotation().Inverse() * q : q);
}

}  // namespace engine
