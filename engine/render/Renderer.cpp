/*
 * Builds the two back ends behind the Renderer interface, so that callers need neither concrete
 * class.
 */
#include "engine/render/Renderer.h"

#include "engine/render/GlRenderer.h"
#include "engine/render/NullRenderer.h"

namespace engine {

std::unique_ptr<Renderer> Renderer::CreateNull() {
    return std::make_unique<NullRenderer>();
}

std::unique_ptr<Renderer> Renderer::CreateGL() {
    return std::make_unique<GlRenderer>();
}

}  // namespace engine
