// Additive scenes that boot loads and that have no content of their own yet.
#include "content/SceneRegistration.h"
#include "engine/core/Scene.h"

namespace {
const content::SceneRegistration g_Landmark("ui_landmark",
                                            [](engine::Scene&) { engine::Object::Create("UiLandmark"); });
}  // namespace
