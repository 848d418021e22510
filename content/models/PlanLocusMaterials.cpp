// The plan's locus lines: a colour per kind of step (laying blue, travelling green,
// erasing red), each drawn with the depth test (the train's run) and without it (while
// planning, so the route shows through buildings).
#include <string>

#include "engine/core/Resources.h"
#include "engine/render/Material.h"

namespace {

struct sLocus {
    const char* name;
    engine::Color color;
};

constexpr sLocus kLocus[] = {
    {"RailLocus_Create", {0.20f, 0.55f, 1.00f, 0.85f}},
    {"RailLocus_Move", {0.25f, 0.85f, 0.35f, 0.85f}},
    {"RailLocus_Erase", {1.00f, 0.30f, 0.25f, 0.85f}},
};

struct Register {
    Register() {
        for (const sLocus& locus : kLocus) {
            for (const bool noDepth : {false, true}) {
                const std::string name = std::string(locus.name) + (noDepth ? "_NotDepth" : "");
                engine::Resources::Register<engine::Material>(name, [name, locus, noDepth] {
                    auto material = engine::Material::Create(noDepth ? "Line/NoDepth" : "Line");
                    material->SetName(name);
                    material->SetColor("_Color", locus.color);
                    return material;
                });
            }
        }
    }
} g_Register;

}  // namespace
