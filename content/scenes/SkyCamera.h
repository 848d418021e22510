#pragma once
// The sky's own camera: it rides under the map camera, draws only the sky layer with a far
// reach first, and the map camera draws the world over it.
namespace engine {
class Camera;
class Object;
}  // namespace engine

namespace SkyCamera {

// Object layer of the dome, the suns and the moons; the map camera leaves it out.
inline constexpr int LAYER = 9;

// Builds the sky camera under mapCamera's object and takes the sky layer from mapCamera.
engine::Object* Build(engine::Camera& mapCamera);

}  // namespace SkyCamera
