#include "content/models/ModelKit.h"

#include <map>

#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace ModelKit {

std::shared_ptr<engine::Material> MapMaterial(const std::string& name) {
    static std::map<std::string, std::shared_ptr<engine::Material>> materials;
    auto& m = materials[name];
    if (!m) {
        // The night material draws the lit windows over the buildings; its "_TintColor"
        // alpha follows the night light level (0 by day).
        const bool night = name == "BuildingNight";
        m = engine::Material::Create(night ? "Unlit/Transparent" : "Standard");
        m->SetName(name);
        if (night) m->SetColor("_TintColor", {1, 1, 1, 0});
    }
    return m;
}

engine::Object* AddPart(engine::Object* parent, const std::string& name, std::shared_ptr<engine::Mesh> mesh,
                        std::shared_ptr<engine::Material> material) {
    engine::Object* part = engine::Object::Create(name, parent);
    part->AddComponent<engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
    part->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::move(material));
    return part;
}

namespace {
// Others reach the shared materials by name too ("materials/BuildingNoon").
const bool kRegistered = [] {
    for (const char* n : {"BuildingNoon", "BuildingNight", "WoodL", "WoodS"})
        engine::Resources::Register<engine::Material>(std::string("materials/") + n,
                                                      [name = std::string(n)] { return MapMaterial(name); });
    return true;
}();
}  // namespace

}  // namespace ModelKit
