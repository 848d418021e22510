/*
 * Fills the table by asking SDL for each listed name, logging a missing one and carrying on, so
 * that a single failed start names every gap at once.
 */
#include "engine/render/GlApi.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

bool GlApi::Load() {
    bool ok = true;
#define KELBRIN_GL_LOAD(type, name)                                   \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress(#name));      \
    if (!name) {                                                      \
        Log::Error(std::string("OpenGL function missing: ") + #name); \
        ok = false;                                                   \
    }
    KELBRIN_GL_FUNCTIONS(KELBRIN_GL_LOAD)
#undef KELBRIN_GL_LOAD
    return ok;
}

}  // namespace engine
