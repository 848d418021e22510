#include "content/models/ModelKit.h"

#include <cmath>
#include <map>

#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace ModelKit {

using engine::Color;
using engine::Vec3;

void Builder::Tri(Vec3 a, Vec3 b, Vec3 c, Color col) {
    const Vec3 n = engine::Normalize(engine::Cross(b - a, c - a));
    const auto base = static_cast<std::uint16_t>(m_Mesh.positions.size());
    m_Mesh.positions.insert(m_Mesh.positions.end(), {a, b, c});
    m_Mesh.normals.insert(m_Mesh.normals.end(), 3, n);
    m_Mesh.uvs.insert(m_Mesh.uvs.end(), {{0, 0}, {1, 0}, {0.5f, 1}});
    m_Mesh.colors.insert(m_Mesh.colors.end(), 3, col);
    for (int i = 0; i < 3; ++i)
        m_Mesh.indices.push_back(static_cast<std::uint16_t>(base + i));
}

void Builder::Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color col) {
    const Vec3 n = engine::Normalize(engine::Cross(b - a, c - a));
    const auto base = static_cast<std::uint16_t>(m_Mesh.positions.size());
    m_Mesh.positions.insert(m_Mesh.positions.end(), {a, b, c, d});
    m_Mesh.normals.insert(m_Mesh.normals.end(), 4, n);
    m_Mesh.uvs.insert(m_Mesh.uvs.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    m_Mesh.colors.insert(m_Mesh.colors.end(), 4, col);
    for (const int i : {0, 1, 2, 0, 2, 3})
        m_Mesh.indices.push_back(static_cast<std::uint16_t>(base + i));
}

Builder& Builder::Box(float x, float y0, float z, float sx, float sy, float sz, Color c) {
    const float x0 = x - sx / 2, x1 = x + sx / 2, y1 = y0 + sy, z0 = z - sz / 2, z1 = z + sz / 2;
    Quad({x0, y1, z0}, {x0, y1, z1}, {x1, y1, z1}, {x1, y1, z0}, c);  // top
    // Sides a shade darker than the top, so the boxes read from above.
    const Color s = c * 0.92f;
    const Color side{s.r, s.g, s.b, c.a};
    Quad({x0, y0, z0}, {x0, y1, z0}, {x1, y1, z0}, {x1, y0, z0}, side);
    Quad({x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}, {x0, y0, z1}, side);
    Quad({x0, y0, z1}, {x0, y1, z1}, {x0, y1, z0}, {x0, y0, z0}, side);
    Quad({x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}, side);
    return *this;
}

Builder& Builder::Gable(float x, float y0, float z, float sx, float sz, float h, Color c) {
    const float x0 = x - sx / 2, x1 = x + sx / 2, z0 = z - sz / 2, z1 = z + sz / 2, y1 = y0 + h;
    Quad({x0, y0, z0}, {x0, y1, z}, {x1, y1, z}, {x1, y0, z0}, c);
    Quad({x1, y0, z1}, {x1, y1, z}, {x0, y1, z}, {x0, y0, z1}, c);
    const Color e = c * 0.85f;
    Tri({x0, y0, z1}, {x0, y1, z}, {x0, y0, z0}, {e.r, e.g, e.b, c.a});
    Tri({x1, y0, z0}, {x1, y1, z}, {x1, y0, z1}, {e.r, e.g, e.b, c.a});
    return *this;
}

Builder& Builder::Pyramid(float x, float y0, float z, float sx, float sz, float h, Color c) {
    const float x0 = x - sx / 2, x1 = x + sx / 2, z0 = z - sz / 2, z1 = z + sz / 2;
    const Vec3 top{x, y0 + h, z};
    Tri({x0, y0, z0}, top, {x1, y0, z0}, c);
    Tri({x1, y0, z0}, top, {x1, y0, z1}, c * 0.9f);
    Tri({x1, y0, z1}, top, {x0, y0, z1}, c);
    Tri({x0, y0, z1}, top, {x0, y0, z0}, c * 0.9f);
    return *this;
}

Builder& Builder::Cone(float x, float y0, float z, float r, float h, Color c, int n) {
    const Vec3 top{x, y0 + h, z};
    for (int i = 0; i < n; ++i) {
        const float a0 = 2 * engine::kPi * i / n, a1 = 2 * engine::kPi * (i + 1) / n;
        const Vec3 p0{x + r * std::cos(a0), y0, z + r * std::sin(a0)};
        const Vec3 p1{x + r * std::cos(a1), y0, z + r * std::sin(a1)};
        Tri(p1, top, p0, (i % 2) != 0 ? c * 0.9f : c);
    }
    return *this;
}

Builder& Builder::Cylinder(float x, float y0, float z, float r, float h, Color c, int n) {
    const float y1 = y0 + h;
    for (int i = 0; i < n; ++i) {
        const float a0 = 2 * engine::kPi * i / n, a1 = 2 * engine::kPi * (i + 1) / n;
        const Vec3 p0{x + r * std::cos(a0), y0, z + r * std::sin(a0)};
        const Vec3 p1{x + r * std::cos(a1), y0, z + r * std::sin(a1)};
        Quad(p1, {p1.x, y1, p1.z}, {p0.x, y1, p0.z}, p0, c * 0.92f);
        Tri({x, y1, z}, {p0.x, y1, p0.z}, {p1.x, y1, p1.z}, c);
    }
    return *this;
}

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
