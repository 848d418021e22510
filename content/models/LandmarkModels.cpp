// Models of the landmark rows and the station rows. The table gives these rows no cell
// template (a landmark comes with its terrain piece, a station with its own set-up), so
// these are registered for those owners by name: "Landmark_" + row name, "Station_" + kind.
// Each spans about 2 x 2 cells about its origin.
#include <memory>
#include <string>

#include "content/models/ModelKit.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"

namespace {

using engine::Color;
using ModelKit::Builder;

// These colours are shared between models, so a change can reach further than its name suggests:
// kTrunk also paints the zoo fences, and kWindow the tower's deck.
constexpr Color kGrass{0.4f, 0.72f, 0.3f};
constexpr Color kTurf{0.3f, 0.62f, 0.28f};
constexpr Color kSand{0.82f, 0.66f, 0.44f};
constexpr Color kLine{0.97f, 0.97f, 0.95f};
constexpr Color kConcrete{0.72f, 0.72f, 0.74f};
constexpr Color kWall{0.93f, 0.9f, 0.84f};
constexpr Color kWindow{0.35f, 0.5f, 0.65f};
constexpr Color kWater{0.3f, 0.55f, 0.85f};
constexpr Color kRed{0.85f, 0.25f, 0.2f};
constexpr Color kLeaf{0.2f, 0.55f, 0.25f};
constexpr Color kTrunk{0.45f, 0.3f, 0.18f};

// Registers a builder that runs shape anew for each object, filling one mesh for the structure and
// one for the trees. Name and shape are captured by value because the builder runs after Model has
// returned. The captured shape is const, so it can't be a mutable lambda.
template <class F>
void Model(const std::string& name, F shape) {
    engine::Templates::Register(name, [name, shape](engine::Object* parent) {
        engine::Object* root = engine::Object::Create(name, parent);
        auto mesh = std::make_shared<engine::Mesh>();
        auto trees = std::make_shared<engine::Mesh>();
        Builder b(*mesh);
        Builder t(*trees);
        shape(b, t);
        b.Done();
        t.Done();
        // The trees are a separate part because they use another material. Models that draw none
        // leave that mesh empty and get no "trees" part.
        ModelKit::AddPart(root, "model", mesh, ModelKit::MapMaterial("BuildingNoon"));
        if (trees->VertexCount() > 0) ModelKit::AddPart(root, "trees", trees, ModelKit::MapMaterial("WoodL"));
        return root;
    });
}

// Sized by s from the ground up. The crown starts at 0.15 and the trunk ends at 0.2, so they
// overlap without a gap; at s = 1 the tip is at 0.85.
void Tree(Builder& t, float x, float z, float s) {
    t.Cylinder(x, 0, z, 0.05f * s, 0.2f * s, kTrunk, 5).Cone(x, 0.15f * s, z, 0.25f * s, 0.7f * s, kLeaf);
}

// Length stretches the platform, canopy and post spacing, while the station house keeps its size.
// Parts stack by their base heights: platform top 0.12, plus house 0.3, puts the gable at 0.42.
void Station(Builder& b, Color roof, float length) {
    b.Box(0, 0, 0, 0.7f, 0.12f, length, kConcrete);  // platform
    b.Box(0, 0.12f, 0.1f, 0.5f, 0.3f, 0.6f, kWall);  // station house
    b.Gable(0, 0.42f, 0.1f, 0.6f, 0.7f, 0.16f, roof);
    // Runs from -0.475 to -0.025 of the length, which covers both posts at -0.4 and -0.1. The
    // posts stand on the platform and end at 0.12 + 0.33 = 0.45, exactly under it.
    b.Box(0, 0.45f, -length * 0.25f, 0.6f, 0.04f, length * 0.45f, roof);  // platform canopy
    for (float z : {-length * 0.4f, -length * 0.1f})
        b.Cylinder(0, 0.12f, z, 0.025f, 0.33f, kConcrete, 5);
}

// The value itself carries nothing; initialising it at program start-up is what runs the
// registrations below.
const bool kRegistered = [] {
    Model("Landmark_BASEBALL", [](Builder& b, Builder&) {
        b.Cylinder(0, 0, 0, 1.0f, 0.02f, kTurf, 16);
        b.Pyramid(0, 0.02f, 0.25f, 0.7f, 0.7f, 0.01f, kSand);
        for (float x : {-0.95f, 0.95f})
            b.Box(x, 0, -0.2f, 0.15f, 0.25f, 1.2f, kConcrete);  // stands
        b.Box(0, 0, -0.95f, 1.6f, 0.3f, 0.15f, kConcrete);
        for (float x : {-0.9f, 0.9f}) {
            b.Cylinder(x, 0, 0.85f, 0.03f, 1.0f, kConcrete, 5);
            b.Box(x, 1.0f, 0.85f, 0.25f, 0.12f, 0.05f, kLine);  // floodlights
        }
    });
    Model("Landmark_PARK", [](Builder& b, Builder& t) {
        b.Box(0, 0, 0, 1.9f, 0.02f, 1.9f, kGrass);
        b.Cylinder(0.3f, 0.02f, -0.2f, 0.45f, 0.02f, kWater, 12);
        b.Box(-0.5f, 0.02f, 0, 0.15f, 0.01f, 1.8f, kSand);  // path
        // Only the first pair names its type and the others take theirs from it, so the first
        // entry must stay written out.
        for (const auto& p :
             {std::pair{-0.8f, 0.7f}, {-0.2f, 0.75f}, {0.75f, 0.7f}, {-0.85f, -0.6f}, {0.8f, -0.75f}})
            Tree(t, p.first, p.second, 1.0f);
    });
    Model("Landmark_SOCCER", [](Builder& b, Builder&) {
        b.Box(0, 0, 0, 1.3f, 0.02f, 1.8f, kTurf);
        b.Box(0, 0.02f, 0, 1.2f, 0.005f, 0.03f, kLine);
        for (float z : {-0.82f, 0.82f})
            b.Box(0, 0.02f, z, 0.4f, 0.2f, 0.04f, kLine);  // goals
        for (float x : {-0.85f, 0.85f})
            b.Box(x, 0, 0, 0.3f, 0.35f, 1.8f, {0.3f, 0.45f, 0.8f});
    });
    Model("Landmark_TENNIS", [](Builder& b, Builder&) {
        b.Box(0, 0, 0, 1.9f, 0.02f, 1.9f, kConcrete);
        for (float x : {-0.45f, 0.45f}) {
            // The sign of x picks the colour: the left court is blue, the right one green.
            b.Box(x, 0.02f, 0, 0.7f, 0.01f, 1.5f,
                  x < 0 ? Color{0.3f, 0.5f, 0.8f} : Color{0.3f, 0.62f, 0.35f});
            b.Box(x, 0.03f, 0, 0.72f, 0.12f, 0.02f, kLine);  // net
        }
        for (float x : {-0.92f, 0.92f})
            b.Box(x, 0, 0, 0.02f, 0.3f, 1.9f, {0.3f, 0.4f, 0.3f});  // fence
    });
    Model("Landmark_SCHOOL", [](Builder& b, Builder& t) {
        b.Box(0, 0, 0.5f, 1.8f, 0.02f, 0.9f, kSand);  // ground
        b.Box(0, 0, -0.45f, 1.7f, 0.8f, 0.45f, kWall);
        // Each strip is 0.02 deeper than the wall and shares its centre, so it stands out by 0.01
        // front and back instead of lying in the same plane.
        for (float y : {0.15f, 0.4f, 0.65f})
            b.Box(0, y, -0.45f, 1.6f, 0.08f, 0.47f, kWindow);
        b.Box(0, 0.8f, -0.45f, 0.3f, 0.45f, 0.3f, kWall);  // clock tower
        b.Cylinder(0, 1.05f, -0.62f, 0.1f, 0.02f, kLine, 10);
        b.Pyramid(0, 1.25f, -0.45f, 0.34f, 0.34f, 0.2f, {0.4f, 0.45f, 0.6f});
        Tree(t, -0.8f, 0.85f, 0.8f);
        Tree(t, 0.8f, 0.85f, 0.8f);
    });
    Model("Landmark_RACE", [](Builder& b, Builder&) {
        b.Cylinder(0, 0, 0, 1.0f, 0.02f, kSand, 20);
        // Both discs start at height 0, but the inner one is 0.01 taller and so covers the middle,
        // leaving a sand ring 0.25 wide as the track.
        b.Cylinder(0, 0, 0, 0.75f, 0.03f, kTurf, 20);
        b.Box(-0.95f, 0, 0, 0.25f, 0.4f, 1.1f, kWall);  // grandstand
        b.Box(-0.95f, 0.4f, 0, 0.35f, 0.04f, 1.2f, kRed);
    });
    Model("Landmark_ZOO", [](Builder& b, Builder& t) {
        b.Box(0, 0, 0, 1.9f, 0.02f, 1.9f, kGrass);
        b.Cylinder(-0.45f, 0.02f, 0.45f, 0.35f, 0.02f, kWater, 12);
        for (float x : {-0.95f, 0.95f})
            b.Box(x, 0, 0, 0.03f, 0.15f, 1.9f, kTrunk);  // fences
        b.Box(0.45f, 0, -0.45f, 0.6f, 0.3f, 0.5f, kWall);
        b.Gable(0.45f, 0.3f, -0.45f, 0.66f, 0.56f, 0.2f, {0.35f, 0.6f, 0.3f});
        // An elephant by the pond.
        b.Box(0.3f, 0.1f, 0.4f, 0.3f, 0.18f, 0.16f, {0.6f, 0.6f, 0.62f});
        // The head starts at x 0.44 and the body ends at 0.45, so the two join. The legs are 0.1
        // high, which is where the body begins.
        b.Box(0.5f, 0.16f, 0.4f, 0.12f, 0.14f, 0.14f, {0.6f, 0.6f, 0.62f});
        for (float x : {0.2f, 0.4f})
            b.Box(x, 0, 0.4f, 0.06f, 0.1f, 0.12f, {0.55f, 0.55f, 0.57f});
        Tree(t, -0.75f, -0.7f, 1.0f);
        Tree(t, -0.2f, -0.75f, 0.8f);
    });
    Model("Landmark_SUPER", [](Builder& b, Builder&) {
        b.Box(0, 0, 0.45f, 1.9f, 0.02f, 1.0f, {0.45f, 0.45f, 0.48f});  // car park
        // Draws six lines, from -0.75 to 0.75. The limit of 0.8 leaves room for rounding in the
        // repeated additions, which could otherwise drop the last line.
        for (float x = -0.75f; x <= 0.8f; x += 0.3f)
            b.Box(x, 0.02f, 0.45f, 0.02f, 0.005f, 0.6f, kLine);
        b.Box(0, 0, -0.5f, 1.8f, 0.45f, 0.85f, {0.96f, 0.94f, 0.9f});
        // Slightly larger than the building on both axes, so the band shows on all four sides.
        b.Box(0, 0.3f, -0.5f, 1.82f, 0.12f, 0.87f, {0.95f, 0.5f, 0.1f});  // sign band
    });
    Model("Landmark_TOWER", [](Builder& b, Builder&) {
        b.Box(0, 0, 0, 1.0f, 0.05f, 1.0f, kConcrete);
        const float heights[] = {0.0f, 0.8f, 1.6f, 2.4f, 3.2f};
        for (int i = 0; i < 4; ++i) {
            // Sections narrow from 0.6 to 0.48, 0.36 and 0.24. Each is 0.8 high, matching the step
            // between heights, so they stack without gaps up to 3.2, where the mast begins.
            const float w = 0.6f - 0.12f * i;
            b.Box(0, heights[i], 0, w, 0.8f, w, i % 2 == 0 ? kRed : kLine);
        }
        // Spans 2.3 to 2.5 and so hides the joint between the third and fourth sections at 2.4.
        b.Cylinder(0, 2.3f, 0, 0.35f, 0.2f, kWindow, 10);  // observation deck
        b.Cylinder(0, 3.2f, 0, 0.03f, 0.6f, kRed, 5);
    });
    // The three stations share one shape and differ in roof colour, with the last one shorter at
    // 1.2.
    Model("Station_START", [](Builder& b, Builder&) { Station(b, {0.2f, 0.5f, 0.85f}, 1.8f); });
    Model("Station_GOAL", [](Builder& b, Builder&) { Station(b, {0.85f, 0.3f, 0.25f}, 1.8f); });
    Model("Station_STAITION", [](Builder& b, Builder&) { Station(b, {0.3f, 0.6f, 0.35f}, 1.2f); });
    return true;
}();

}  // namespace
