#include "engine/core/Transform.h"

#include "engine/core/Object.h"

namespace engine {

Transform* Transform::Parent() const {
    Object* p = m_Object.Parent();
    return p ? &p->GetTransform() : nullptr;
}

void Transform::MarkDirty() {
    ++m_Version;
    m_InverseDirty = true;
    if (m_Dirty) {
        // Children were already told when this one went dirty, but their versions must move too.
        for (Object* c : m_Object.Children())
            c->GetTransform().MarkDirty();
        return;
    }
    m_Dirty = true;
    for (Object* c : m_Object.Children())
        c->GetTransform().MarkDirty();
}

void Transform::SetLocalPosition(Vec3 p) {
    m_LocalPosition = p;
    MarkDirty();
}

void Transform::SetLocalRotation(Quat q) {
    m_LocalRotation = Normalize(q);
    MarkDirty();
}

void Transform::SetLocalScale(Vec3 s) {
    m_LocalScale = s;
    MarkDirty();
}

const Mat4& Transform::LocalToWorld() const {
    if (m_Dirty) {
        const Mat4 local = Mat4::TRS(m_LocalPosition, m_LocalRotation, m_LocalScale);
        const Transform* p = Parent();
        m_World = p ? p->LocalToWorld() * local : local;
        m_Dirty = false;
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
    const Transform* p = Parent();
    return p ? p->Rotation() * m_LocalRotation : m_LocalRotation;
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
