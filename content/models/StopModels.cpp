// Buffer stops: the train base's buffer, the dead-end stop and the special
// stop. A stop faces back along its track (local +z toward the faced point).
#include "content/models/RailModelKit.h"

namespace {

using engine::Color;
using engine::Vec2;

constexpr Color kRed{0.86f, 0.2f, 0.18f, 1};
constexpr Color kWhite{0.94f, 0.94f, 0.92f, 1};
constexpr Color kYellow{0.98f, 0.82f, 0.16f, 1};
constexpr Color kDark{0.16f, 0.16f, 0.18f, 1};
constexpr Color kBlue{0.2f, 0.42f, 0.86f, 1};
constexpr Color kConcrete{0.7f, 0.69f, 0.66f, 1};

// A striped beam across the track at height y.
void Beam(engine::Mesh& m, float y, float width, Color a, Color b) {
    const int stripes = 5;
    const float w = width / stripes;
    for (int i = 0; i < stripes; ++i) {
        const float x = -width * 0.5f + w * (static_cast<float>(i) + 0.5f);
        railkit::AddBox(m, {x, y, 0}, {w, 0.12f, 0.08f}, 0, i % 2 == 0 ? a : b);
    }
}

void Posts(engine::Mesh& m, float height, Color color) {
    for (const float x : {-railkit::kGauge, railkit::kGauge}) {
        railkit::AddBox(m, {x, height * 0.5f, -0.03f}, {0.08f, height, 0.08f}, 0, color);
        // Struts leaning back from the beam.
        railkit::AddBox(m, {x, height * 0.35f, -0.12f}, {0.05f, 0.05f, 0.2f}, 0, color);
    }
}

struct Register {
    Register() {
        railkit::RegisterMeshTemplate("StopBase", [](engine::Mesh& m) {
            // The base's buffer stands back from the point; track runs up to it.
            railkit::AddTrack(m, {Vec2{0, 0}, Vec2{0, 0.32f}}, railkit::kSteel);
            railkit::AddBox(m, {0, 0.09f, -0.16f}, {0.62f, 0.18f, 0.22f}, 0, kConcrete);
            Posts(m, 0.36f, kDark);
            Beam(m, 0.3f, 0.62f, kRed, kWhite);
        });
        railkit::RegisterMeshTemplate("StopNormal", [](engine::Mesh& m) {
            Posts(m, 0.3f, kDark);
            Beam(m, 0.24f, 0.56f, kYellow, kDark);
        });
        railkit::RegisterMeshTemplate("StopSp", [](engine::Mesh& m) {
            Posts(m, 0.3f, kDark);
            Beam(m, 0.24f, 0.56f, kBlue, kWhite);
            // A sign on a pole beside the track.
            railkit::AddBox(m, {0.36f, 0.3f, 0}, {0.04f, 0.6f, 0.04f}, 0, kDark);
            railkit::AddBox(m, {0.36f, 0.62f, 0}, {0.22f, 0.22f, 0.03f}, 0, kBlue);
            railkit::AddBox(m, {0.36f, 0.62f, 0.02f}, {0.12f, 0.05f, 0.01f}, 0, kWhite);
        });
    }
} g_Register;

}  // namespace
