// Additive scenes that boot loads and that have no content of their own yet.
#include "engine/core/Scene.h"

namespace {
struct Register {
    Register() {
        engine::Scenes::Register("ui_landmark", [](engine::Scene&) { engine::Object::Create("UiLandmark"); });
    }
} g_Register;
}  // namespace
