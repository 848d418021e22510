// The first scene the program loads. The game's own boot objects are added here.
#include "engine/core/Scene.h"

namespace {
struct Register {
    Register() {
        engine::Scenes::Register("boot", [](engine::Scene&) { engine::Object::Create("Boot"); });
    }
} g_Register;
}  // namespace
