#pragma once
// Shared pieces for the rail, stop and span models: oriented boxes, track laid
// along a curve, the one rail material and template registration.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/Palette.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace railkit {

inline constexpr engine::Color kSleeper{0.36f, 0.25f, 0.17f, 1};
inline constexpr engine::Color kBallast{0.56f, 0.53f, 0.49f, 1};
inline constexpr engine::Color kSteel = Palette::Steel;
inline constexpr float kGauge = 0.16f;  // half the distance between the rails

// A box of size about centre, turned by yawDeg about the up axis.
void AddBox(engine::Mesh& mesh, engine::Vec3 centre, engine::Vec3 size, float yawDeg, engine::Color color);
// Ballast, sleepers and two rails along a polyline of ground points (x, z).
void AddTrack(engine::Mesh& mesh, const std::vector<engine::Vec2>& line, engine::Color railColor);
// Points of the cubic curve from (0, 0) to (0, length) leaving along t0 and arriving along t1.
std::vector<engine::Vec2> Curve(float length, engine::Vec2 t0, engine::Vec2 t1, int segments);

// The material every rail piece, stop and span is drawn with (vertex colours).
std::shared_ptr<engine::Material> RailMaterial();
// Registers a template of one mesh object; the mesh is built once on first use.
void RegisterMeshTemplate(const std::string& name, std::function<void(engine::Mesh&)> build);

}  // namespace railkit
