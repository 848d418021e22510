#pragma once
// A soft round white dot for particles: opaque in the middle, fading to clear at the rim.
#include <memory>

namespace engine {
class Texture;
}

namespace sprites {

// sharpness scales how quickly the dot fades from its centre; one texture per sharpness.
std::shared_ptr<engine::Texture> SoftDot(float sharpness);

}  // namespace sprites
