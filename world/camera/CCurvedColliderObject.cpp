/*
 * Keeps a row of sphere colliders on the bent images of fixed flat points. Setup works out the
 * flat points once from the cell and the angle, and the late pass bends them again each frame, so
 * the colliders follow a changing bend. m_Offsets holds world points, not distances from the
 * object, and shares its index with m_Colliders.
 */
#include "world/camera/CCurvedColliderObject.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/WorldBend.h"

void CCurvedColliderObject::Awake() {
    GetObject().SetLayer(LAYER);
}

void CCurvedColliderObject::Setup(eTYPE type, int x, int y, int colliderNum, float rot, float radius) {
    m_Type = type;
    m_X = x;
    m_Y = y;
    // The cell centre, with map y running towards negative z: cell (2, 3) lies at (2.5, 0, -3.5).
    m_Pos = {static_cast<float>(x) + 0.5f, 0.0f, -(static_cast<float>(y) + 0.5f)};
    const float a = rot * 0.017453292f;
    const float s = std::sin(a);
    const float c = std::cos(a);
    for (int i = 0; i < colliderNum; ++i) {
        engine::Vec3 offset{0.0f, 0.5f, 0.0f};
        // At rot 0 this is one cell towards negative z, so the neighbour of cell (2, 3) is (2, 4);
        // at 90 it is (3, 3).
        if (i == 1) offset = {s, 0.5f, -c};
        if (i >= 2) offset = {-s, 0.5f, c};
        m_Offsets.push_back(m_Pos + offset);
        auto* collider = GetObject().AddComponent<engine::SphereCollider>();
        collider->SetRadius(radius);
        m_Colliders.emplace_back(collider);
    }
    UpdatePosition();
}

void CCurvedColliderObject::UpdatePosition() {
    engine::Transform& transform = GetTransform();
    // The object moves first, because the collider centres below are worked out relative to its
    // new place.
    transform.SetPosition(engine::WorldBend::BendPoint(m_Pos));
    for (std::size_t i = 0; i < m_Colliders.size() && i < m_Offsets.size(); ++i) {
        engine::SphereCollider* collider = m_Colliders[i].Get();
        if (collider == nullptr) continue;
        // Through the object's own space, so a turned owner does not turn the
        // offsets twice.
        collider->SetCenter(transform.InverseTransformPoint(engine::WorldBend::BendPoint(m_Offsets[i])));
    }
}

std::vector<engine::SphereCollider*> CCurvedColliderObject::Colliders() const {
    std::vector<engine::SphereCollider*> out;
    for (const auto& ref : m_Colliders)
        if (engine::SphereCollider* c = ref.Get()) out.push_back(c);
    return out;
}
