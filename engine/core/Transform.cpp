#include "engine/core/Transform.h"

#include "engine/core/Object.h"

namespace engine {

Transform* Transform::Parent() const {
    Object* p = m_Object.Parent();
    return p ? &p->GetTransform() : nullptr;
}

namespace {
std::uint64_t NextStamp() {
    static std::uint64_t s_Stamp = 0;
    return ++s_Stamp;
}
}  // namespace

void Transform::MarkDirty() {
    m_Stamp = NextStamp();
    MarkSubtreeDirty();
}

void Transform::MarkSubtreeDirty() {
    // A clean child always has a clean parent (a child's matrix is made from its parent's), so
    // a transform already dirty in both ways has a subtree that is dirty already.
    if (m_Dirty && m_RotationDirty && m_InverseDirty) return;
    m_Dirty = true;
    m_RotationDirty = true;
    m_InverseDirty = true;
    for (Object* c : m_Object.Children())
        c->GetTransform().MarkSubtreeDirty();
}

void Transform::NotifyIfWatched() {
    m_Object.NotifyIfWatched();
}

std::uint64_t Transform::Version() const {
    std::uint64_t v = m_Stamp;
    for (const Transform* p = Parent(); p; p = p->Parent())
        v = p->m_Stamp > v ? p->m_Stamp : v;
    return v;
}

void Transform::SetLocalPosition(Vec3 p) {
    m_LocalPosition = p;
    MarkDirty();
    NotifyIfWatched();
}

void Transform::SetLocalRotation(Quat q) {
    m_LocalRotation = Normalize(q);
    MarkDirty();
    NotifyIfWatched();
}

void Transform::SetLocalScale(Vec3 s) {
    m_LocalScale = s;
    MarkDirty();
    NotifyIfWatched();
}

const Mat4& Transform::LocalToWorld() const {
    if (m_Dirty) {
        const Mat4 local = Mat4::TRS(m_LocalPosition, m_LocalRotation, m_LocalScale);
        const Transform* p = Parent();
        m_World = p ? p->LocalToWorld() * local : local;
        m_Dirty = false;
        m_InverseDirty = true;
    }
    return m_World;
}

const Mat4& Transform::WorldToLocal() const {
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
    SetLocalRotation(parent ? parent->Rotation().Inverse() * q : q);
}

}  // namespace engine
