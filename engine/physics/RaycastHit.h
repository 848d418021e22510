#pragma once
// One hit of a cast.
#include "engine/core/Math.h"

namespace engine {

class Collider;
class Object;

struct RaycastHit {
    Collider* collider = nullptr;
    Vec3 point{};   // where the shapes touch (the cast's origin for a start overlap)
    Vec3 normal{};  // surface normal at the hit (against the cast for a start overlap)
    float distance = 0;
    Object* GetObject() const;
};

}  // namespace engine
