/*
 * Moves the object to the bent image of its parent's offset point, bending after the parent's
 * turn; without a parent it stays put.
 */
#include "world/camera/CCurvedParentFollower.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/WorldBend.h"

void CCurvedParentFollower::Follow() {
    engine::Object* parent = GetObject().Parent();
    if (parent == nullptr) return;
    const engine::Transform& p = parent->GetTransform();
    GetTransform().SetPosition(engine::WorldBend::BendPoint(p.Position() + p.TransformDirection(m_Offset)));
}
