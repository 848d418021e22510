// "rail_showcase": a small laid network seen from the run camera, to look at the
// rail, stop and span models together: a base buffer, a switch, a dead end, a
// coloured branch, a bridge over a stream and a tunnel into a hill.
#include <memory>

#include "content/Palette.h"
#include "content/SceneRegistration.h"
#include "content/models/RailModelKit.h"
#include "content/dev/ShowcaseStage.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "game/CSceneManager.h"
#include "railway/rail/CRailManager.h"

namespace {

using namespace engine;
using RM = CRailManager;

constexpr int kW = 16;
constexpr int kH = 24;
constexpr Color kSky = Palette::Sky;

// Lays the network once the rail manager has had its first frame.
class CRailShowcase : public showcase::SetupOnSecondFrame {
  protected:
    void Setup() override {
        RM* rail = RM::Instance();
        if (rail == nullptr) return;
        rail->Setup(false);
        // The main line north from the base, over the stream and into the hill.
        showcase::LayRails(
            {{6, 19}, {6, 18}, {6, 17}, {6, 16}, {6, 15}, {6, 14}, {6, 13}, {6, 12}, {6, 11}, {6, 10}}, 0);
        showcase::LayRails({{6, 10}, {6, 7}}, 0);  // across the bridge site
        showcase::LayRails({{6, 7}, {6, 6}, {6, 5}}, 0);
        showcase::LayRails({{6, 5}, {6, 2}}, 0);  // through the tunnel
        // A switch at (6, 14) to a siding that ends at a stop.
        showcase::LayRails({{6, 14}, {7, 13}, {8, 12}, {8, 11}, {8, 10}, {8, 9}}, 0);
        // A green branch from a second switch, curving west.
        showcase::LayRails({{6, 18}, {5, 17}, {4, 16}, {4, 15}, {4, 14}, {3, 13}}, 1);
        rail->SetRailStop(RM::eRAILSTOPTYPE::BASE, 6, 18, 6, 19, 0);
        rail->SetRailStop(RM::eRAILSTOPTYPE::NORMAL, 8, 10, 8, 9, 0);
        rail->SetRailStop(RM::eRAILSTOPTYPE::SP, 4, 14, 3, 13, 0);
        rail->SetSpRailPoint(RM::eSPPOINTTYPE::BRIDGE, 6, 10, 6, 7);
        rail->SetSpRailPoint(RM::eSPPOINTTYPE::TUNNEL, 6, 5, 6, 2);
        rail->SetSpRailPoint(RM::eSPPOINTTYPE::OPEN_TUNNEL, 6, 5, 6, 2);
    }
};

void Ground() {
    auto mesh = std::make_shared<Mesh>();
    MeshBuilder b(*mesh);
    for (int y = 0; y < kH; ++y) {
        for (int x = -8; x < kW + 8; ++x) {
            const bool stream = y == 8 || y == 9;
            const Color c =
                stream ? Color{0.3f, 0.55f, 0.85f, 1}
                       : ((x + y) % 2 == 0 ? Color{0.45f, 0.7f, 0.32f, 1} : Color{0.42f, 0.67f, 0.3f, 1});
            b.GroundQuad(static_cast<float>(x), -static_cast<float>(y + 1), static_cast<float>(x + 1),
                         -static_cast<float>(y), stream ? -0.25f : -0.01f, c);
        }
    }
    // Banks of the stream.
    b.Box({static_cast<float>(kW) * 0.5f, -0.13f, -8.0f}, {kW + 16.0f, 0.24f, 0.06f}, {0.5f, 0.42f, 0.3f, 1});
    b.Box({static_cast<float>(kW) * 0.5f, -0.13f, -10.0f}, {kW + 16.0f, 0.24f, 0.06f},
          {0.5f, 0.42f, 0.3f, 1});
    // The hill the tunnel runs into.
    b.Box({6.5f, 0.7f, -3.0f}, {7.0f, 1.4f, 4.2f}, {0.38f, 0.55f, 0.3f, 1});
    b.Box({6.5f, 1.6f, -2.6f}, {4.5f, 0.6f, 3.0f}, {0.42f, 0.58f, 0.33f, 1});
    b.Done();
    showcase::AddGround(mesh);
}

const content::SceneRegistration g_RailShowcase("rail_showcase", [](Scene&) {
    // The run camera: 16 above its ground point, 14 toward -z, tilted 45 degrees.
    showcase::BuildStage(kW, kH, {6.5f, 16, -12.0f - 14.0f}, kSky);
    Ground();
    Object::Create("RailManager")->AddComponent<RM>();
    Object::Create("Showcase")->AddComponent<CRailShowcase>();
});

}  // namespace
