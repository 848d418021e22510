#pragma once
// The stage that the showcase scenes share: a scene manager on the grid, a run-style camera
// tilted 45 degrees that the world bends about, ambient light and the sun.
#include <memory>

#include "engine/core/Math.h"

namespace engine {
class Mesh;
class Object;
}  // namespace engine

namespace showcase {

void BuildStage(int width, int height, engine::Vec3 cameraPosition, engine::Color sky);
// An object "Ground" that draws mesh with the standard material.
engine::Object* AddGround(std::shared_ptr<engine::Mesh> mesh);

}  // namespace showcase
