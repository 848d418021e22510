/*
 * Stores the flat position once and always bends from that, so the bend never adds up over frames.
 */
#include "world/camera/CCurvedPosFollower.h"

#include "engine/core/Transform.h"
#include "engine/render/WorldBend.h"

void CCurvedPosFollower::Awake() {
    m_Pos = GetTransform().Position();
}

void CCurvedPosFollower::Follow() {
    GetTransform().SetPosition(engine::WorldBend::BendPoint(m_Pos));
}
