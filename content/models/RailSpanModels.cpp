// Bridge and tunnel spans. A tunnel mouth stands at the span's first end facing
// out of the tunnel (local +z); a bridge is one cell long along z and is
// stretched to its span's length.
#include "content/models/RailModelKit.h"

namespace {

using engine::Color;

constexpr Color kStone{0.62f, 0.6f, 0.56f, 1};
constexpr Color kStoneDark{0.48f, 0.46f, 0.43f, 1};
constexpr Color kHole{0.05f, 0.05f, 0.06f, 1};
constexpr Color kBoards{0.45f, 0.32f, 0.2f, 1};
constexpr Color kGirder{0.8f, 0.24f, 0.2f, 1};
constexpr Color kDeck{0.5f, 0.47f, 0.44f, 1};

void Portal(engine::Mesh& m) {
    // The face in the hillside, with a keystone course over the opening.
    railkit::AddBox(m, {-0.5f, 0.42f, -0.05f}, {0.24f, 0.84f, 0.14f}, 0, kStone);
    railkit::AddBox(m, {0.5f, 0.42f, -0.05f}, {0.24f, 0.84f, 0.14f}, 0, kStone);
    railkit::AddBox(m, {0, 0.76f, -0.05f}, {1.24f, 0.18f, 0.14f}, 0, kStone);
    railkit::AddBox(m, {0, 0.68f, 0.0f}, {0.8f, 0.05f, 0.1f}, 0, kStoneDark);
    // Wing walls holding back the slope.
    railkit::AddBox(m, {-0.7f, 0.25f, -0.2f}, {0.14f, 0.5f, 0.45f}, 0, kStoneDark);
    railkit::AddBox(m, {0.7f, 0.25f, -0.2f}, {0.14f, 0.5f, 0.45f}, 0, kStoneDark);
}

struct Register {
    Register() {
        railkit::RegisterMeshTemplate("RailTunnel", [](engine::Mesh& m) {
            Portal(m);
            // Not yet dug through: boarded up.
            for (int i = 0; i < 4; ++i) {
                railkit::AddBox(m, {0, 0.08f + 0.16f * static_cast<float>(i), -0.08f}, {0.76f, 0.13f, 0.05f},
                                0, kBoards);
            }
        });
        railkit::RegisterMeshTemplate("RailOpenTunnel", [](engine::Mesh& m) {
            Portal(m);
            railkit::AddBox(m, {0, 0.34f, -0.2f}, {0.76f, 0.68f, 0.2f}, 0, kHole);
        });
        railkit::RegisterMeshTemplate("RailBridge", [](engine::Mesh& m) {
            railkit::AddBox(m, {0, -0.03f, 0}, {0.8f, 0.06f, 1.0f}, 0, kDeck);
            railkit::AddBox(m, {0, -0.14f, 0}, {0.5f, 0.16f, 1.0f}, 0, kGirder);
            for (const float x : {-0.38f, 0.38f}) {
                railkit::AddBox(m, {x, 0.16f, 0}, {0.04f, 0.04f, 1.0f}, 0, kGirder);
                railkit::AddBox(m, {x, 0.04f, 0}, {0.05f, 0.08f, 1.0f}, 0, kGirder);
            }
            // Rails on longitudinal timbers: they stretch with the span.
            for (const float x : {-railkit::kGauge, railkit::kGauge}) {
                railkit::AddBox(m, {x, 0.025f, 0}, {0.1f, 0.05f, 1.0f}, 0, railkit::kSleeper);
                railkit::AddBox(m, {x, 0.075f, 0}, {0.045f, 0.05f, 1.0f}, 0, railkit::kSteel);
            }
        });
    }
} g_Register;

}  // namespace
