#pragma once
// Registered builders of object trees, instantiated at a position and rotation.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class Object;

class Templates {
  public:
    // The builder makes the tree under parent (or at the root when null) and returns its top.
    using Builder = std::function<Object*(Object* parent)>;
    static void Register(std::string name, Builder builder);
    static bool Has(std::string_view name);
    // Null, with a log line, for an unknown name. The tree wakes only once it is whole.
    static Object* Instantiate(std::string_view name, Vec3 position = {}, Quat rotation = Quat::Identity(),
                               Object* parent = nullptr);
};

}  // namespace engine
