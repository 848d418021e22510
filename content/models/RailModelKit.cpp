/*
 * Builds track meshes from ground points and registers mesh-building callbacks as templates. Curve
 * samples a piece's centre line, AddTrack stacks ballast, sleepers and rails along it as turned
 * boxes, and RegisterMeshTemplate runs a callback on first use and shares its mesh with later
 * objects. Ground points are Vec2 values whose y holds world z.
 */
#include "content/models/RailModelKit.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/Templates.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace railkit {

using engine::Vec2;
using engine::Vec3;

void AddBox(engine::Mesh& mesh, const Vec3 centre, const Vec3 size, const float yawDeg,
            const engine::Color color) {
    engine::MeshBuilder(mesh).TurnedBox(centre, size, yawDeg, color);
}

namespace {

// Measured from +z towards +x, hence x before y: (0, 1) gives 0 degrees and (1, 0) gives 90.
float YawOf(const Vec2 d) {
    return std::atan2(d.x, d.y) * 57.29578f;
}

Vec2 Side(const Vec2 d) {
    return {d.y, -d.x};
}  // right-hand side on the ground, (x, z)

// A box lying on the ground between two points.
void Segment(engine::Mesh& mesh, const Vec2 a, const Vec2 b, const float width, const float y0,
             const float y1, const float extend, const engine::Color color) {
    const Vec2 d = b - a;
    const float len = engine::Length(d);
    // A zero-length step has no direction to turn the box to, so it adds nothing.
    if (len <= 0) return;
    const Vec2 m = (a + b) * 0.5f;
    // Half of extend goes past each end, to help cover the wedge that opens between boxes at a
    // bend.
    AddBox(mesh, {m.x, (y0 + y1) * 0.5f, m.y}, {width, y1 - y0, len + extend}, YawOf(d), color);
}

}  // namespace

void AddTrack(engine::Mesh& mesh, const std::vector<Vec2>& line, const engine::Color railColor) {
    if (line.size() < 2) return;
    float total = 0;
    for (std::size_t i = 1; i < line.size(); ++i)
        total += engine::Length(line[i] - line[i - 1]);
    for (std::size_t i = 1; i < line.size(); ++i) {
        Segment(mesh, line[i - 1], line[i], 0.62f, 0.0f, 0.02f, 0.02f, kBallast);
    }
    // Sleepers about every quarter cell, spaced along the whole line.
    const int sleepers = std::max(1, static_cast<int>(std::lround(total / 0.25f)));
    // Starting half a spacing in keeps the rhythm across joints: a line of length 1 gets four
    // sleepers, at 0.125, 0.375, 0.625 and 0.875.
    for (int k = 0; k < sleepers; ++k) {
        float at = (static_cast<float>(k) + 0.5f) * total / static_cast<float>(sleepers);
        for (std::size_t i = 1; i < line.size(); ++i) {
            const Vec2 d = line[i] - line[i - 1];
            const float len = engine::Length(d);
            // Here at is the distance still to walk. The last segment takes whatever remains, so
            // rounding cannot drop the final sleeper.
            if (at <= len || i + 1 == line.size()) {
                const Vec2 p = line[i - 1] + d * (std::min(at, len) / len);
                // Fills y 0.02 to 0.05, between the ballast's top and the rails' underside.
                AddBox(mesh, {p.x, 0.035f, p.y}, {0.5f, 0.03f, 0.09f}, YawOf(d), kSleeper);
                break;
            }
            at -= len;
        }
    }
    for (const float side : {-kGauge, kGauge}) {
        for (std::size_t i = 1; i < line.size(); ++i) {
            const Vec2 d0 = engine::Normalize(line[i] - line[i - 1]);
            const Vec2 a = line[i - 1] + Side(d0) * side;
            const Vec2 b = line[i] + Side(d0) * side;
            Segment(mesh, a, b, 0.045f, 0.05f, 0.1f, 0.03f, railColor);
        }
    }
}

std::vector<Vec2> Curve(const float length, const Vec2 t0, const Vec2 t1, const int segments) {
    const Vec2 p0{0, 0};
    const Vec2 p3{0, length};
    // With handles a third of the length, two forward tangents give a straight, evenly spaced
    // line.
    const Vec2 p1 = p0 + t0 * (length / 3.0f);
    const Vec2 p2 = p3 - t1 * (length / 3.0f);
    std::vector<Vec2> out;
    for (int i = 0; i <= segments; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(segments);
        const float u = 1 - t;
        // The weights give exactly p0 at t = 0 and p3 at t = 1, so pieces meet at their ends. The
        // divisor above requires at least one segment.
        out.push_back(p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t));
    }
    return out;
}

std::shared_ptr<engine::Material> RailMaterial() {
    auto material = engine::Resources::Load<engine::Material>("RailMaterial");
    return material ? material : engine::Material::Create("Standard");
}

void RegisterMeshTemplate(const std::string& name, std::function<void(engine::Mesh&)> build) {
    // The extra pointer level lets the const lambda fill the cache and gives copies of it one
    // common slot.
    auto cache = std::make_shared<std::shared_ptr<engine::Mesh>>();
    engine::Templates::Register(name, [name, build = std::move(build), cache](engine::Object* parent) {
        if (!*cache) {
            *cache = std::make_shared<engine::Mesh>();
            build(**cache);
            (*cache)->MarkChanged();
        }
        engine::Object* object = engine::Object::Create(name, parent);
        object->AddComponent<engine::MeshFilter>()->SetSharedMesh(*cache);
        object->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(RailMaterial());
        return object;
    });
}

namespace {
struct RegisterMaterial {
    RegisterMaterial() {
        engine::Resources::Register<engine::Material>("RailMaterial", [] {
            auto material = engine::Material::Create("Standard");
            material->SetName("RailMaterial");
            return material;
        });
    }
} g_RegisterMaterial;
}  // namespace

}  // namespace railkit
