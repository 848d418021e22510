#pragma once
// How a content file offers a scene by name: one static object a scene, e.g.
//   const content::SceneRegistration g_Scene("sky_dome", BuildSky);
// The content library is an object library, so none of these are dropped by the linker.
#include <string>
#include <utility>

#include "engine/core/Scene.h"

namespace content {

struct SceneRegistration {
    SceneRegistration(std::string name, engine::Scenes::Builder builder) {
        engine::Scenes::Register(std::move(name), std::move(builder));
    }
};

}  // namespace content
