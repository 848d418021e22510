/*
 * Looks up a builder by name, runs it and places the top object it returns; registering a name
 * again replaces its builder.
 */
#include "engine/core/Templates.h"

#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {
namespace {
std::unordered_map<std::string, Templates::Builder>& Registry() {
    static std::unordered_map<std::string, Templates::Builder> registry;
    return registry;
}
}  // namespace

void Templates::Register(std::string name, Builder builder) {
    Registry()[std::move(name)] = std::move(builder);
}

bool Templates::Has(std::string_view name) {
    return Registry().count(std::string(name)) != 0;
}

Object* Templates::Instantiate(std::string_view name, Vec3 position, Quat rotation, Object* parent) {
    auto it = Registry().find(std::string(name));
    if (it == Registry().end()) {
        Log::Info("Template not found: " + std::string(name));
        return nullptr;
    }
    // Opened before the builder runs and closed on return, after the placement, so the tree wakes
    // complete and with its top already in position.
    ActivationBatch batch;
    Object* top = it->second(parent);
    if (top) {
        // Overwrites any placement the builder gave the top, even when the arguments are the
        // defaults.
        top->GetTransform().SetPosition(position);
        top->GetTransform().SetRotation(rotation);
    }
    return top;
}

}  // namespace engine
