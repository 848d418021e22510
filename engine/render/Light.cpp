/*
 * Keeps each light in a registry from construction to destruction, and picks as main light the
 * active, enabled one with the lowest sequence number, or null if none qualifies.
 */
#include "engine/render/Light.h"

#include "engine/render/Registry.h"

namespace engine {
namespace {
Registry<Light>& Lights() {
    static Registry<Light> registry;
    return registry;
}
}  // namespace

Light::Light() : m_Sequence(Registry<Light>::NextSequence()) {
    Lights().Add(this, m_Slot);
}

Light::~Light() {
    Lights().Remove(m_Slot);
}

Light* Light::Main() {
    Light* best = nullptr;
    for (Light* l : Lights().Items())
        if (l->IsActiveAndEnabled() && (!best || l->m_Sequence < best->m_Sequence)) best = l;
    return best;
}

}  // namespace engine
