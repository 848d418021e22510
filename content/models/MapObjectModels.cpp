// Templates of the map's cell objects, one per name in the object table. Each model fits
// its cell (1 x 1, ground at y = 0) and stands out from the tilted run camera by its
// silhouette: gable roofs on houses, height on apartments, chimneys on factories.
#include <functional>
#include <memory>
#include <string>

#include "content/models/ModelKit.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"

namespace {

using engine::Color;
using ModelKit::Builder;

constexpr Color kWall{0.95f, 0.92f, 0.84f};
constexpr Color kWallWarm{0.96f, 0.85f, 0.68f};
constexpr Color kRoofRed{0.78f, 0.25f, 0.2f};
constexpr Color kRoofBlue{0.25f, 0.42f, 0.7f};
constexpr Color kRoofBrown{0.52f, 0.32f, 0.2f};
constexpr Color kRoofGreen{0.28f, 0.52f, 0.36f};
// Window panes in the day mesh use this colour; the night mesh lays kLamp panes just in front of
// them.
constexpr Color kWindow{0.35f, 0.5f, 0.65f};
constexpr Color kConcrete{0.72f, 0.72f, 0.74f};
constexpr Color kLeafDark{0.16f, 0.45f, 0.2f};
constexpr Color kLeaf{0.3f, 0.62f, 0.25f};
constexpr Color kTrunk{0.45f, 0.3f, 0.18f};

// Colour of the panes in the night mesh. They share the BuildingNight material, whose tint alpha
// starts at 0, so they stay invisible until that alpha is raised.
constexpr Color kLamp{1.0f, 0.86f, 0.45f};

// A model's two meshes: the day body, and the lit windows that fade in at night.
struct Parts {
    // Both refer to builders local to the template's factory, so a shape must not keep them after
    // it returns.
    Builder& b;
    Builder& night;
};
using Shape = std::function<void(Parts&)>;

// Registers a template: its body drawn with the named shared material and, when the
// shape lights any windows, a "night" part drawn with the building night material.
void Model(const std::string& name, const std::string& material, const Shape& shape) {
    // The captures are copies because the factory runs after Model has returned. Each run calls
    // the shape again and builds fresh meshes, so objects made from one template share materials
    // but not geometry. MapMaterial creates a material for an unknown name, so a misspelt one
    // raises no error here.
    engine::Templates::Register(name, [name, material, shape](engine::Object* parent) {
        engine::Object* root = engine::Object::Create(name, parent);
        auto mesh = std::make_shared<engine::Mesh>();
        auto nightMesh = std::make_shared<engine::Mesh>();
        Builder b(*mesh);
        Builder night(*nightMesh);
        Parts parts{b, night};
        shape(parts);
        // Both builders are finished before the vertex count is read and the meshes are handed to
        // their parts.
        b.Done();
        night.Done();
        ModelKit::AddPart(root, "model", mesh, ModelKit::MapMaterial(material));
        // Shapes that light nothing, such as Env_Rock, Field and the woods, get no "night" child,
        // so code looking for one must allow for its absence.
        if (nightMesh->VertexCount() > 0)
            ModelKit::AddPart(root, "night", nightMesh, ModelKit::MapMaterial("BuildingNight"));
        return root;
    });
}

// Window bands on the four walls of a box of the given size, lit at night.
void Windows(Parts& p, float sx, float sz, float y0, float y1, float step) {
    // A band needs 0.08 of room below y1, and step must be positive or the loop would not end.
    // With y0 = 0.15, y1 = 0.45 and step = 0.2, bands start at 0.15 and 0.35; 0.55 no longer fits.
    for (float y = y0; y + 0.08f <= y1; y += step) {
        // Each box runs right through the building and shows only where it sticks out, so two
        // boxes serve four walls: this one the x sides, the next the z sides.
        p.b.Box(0, y, 0, sx + 0.02f, 0.07f, sz * 0.8f, kWindow);
        p.b.Box(0, y, 0, sx * 0.8f, 0.07f, sz + 0.02f, kWindow);
        // Sticks out 0.015 per side against the day band's 0.01, which keeps the lit pane in front
        // instead of flickering in the same plane.
        p.night.Box(0, y, 0, sx + 0.03f, 0.07f, sz * 0.8f, kLamp);
        p.night.Box(0, y, 0, sx * 0.8f, 0.07f, sz + 0.03f, kLamp);
    }
}

void House(Parts& p, float sx, float sy, float sz, Color wall, Color roof, float roofH) {
    p.b.Box(0, 0, 0, sx, sy, sz, wall);
    // The roof starts at the wall top and overhangs by 0.04 on each side.
    p.b.Gable(0, sy, 0, sx + 0.08f, sz + 0.08f, roofH, roof);
    p.b.Box(0, sy * 0.45f, -sz / 2 - 0.005f, sx * 0.25f, sy * 0.25f, 0.02f, kWindow);
    // The front is the -z side. This pane's outer face lies 0.007 beyond the day window's, so it
    // covers it when lit.
    p.night.Box(0, sy * 0.45f, -sz / 2 - 0.012f, sx * 0.25f, sy * 0.25f, 0.02f, kLamp);
    // The +x wall has a pane only in the night mesh, so by day it looks plain.
    p.night.Box(sx / 2 + 0.006f, sy * 0.45f, 0, 0.02f, sy * 0.25f, sz * 0.3f, kLamp);
}

// Initialising this constant registers the templates during static initialisation. Only the
// factories are stored then; the shapes run when a factory is called.
const bool kRegistered = [] {
    Model("Env_Rock", "BuildingNoon", [](Parts& p) {
        auto& b = p.b;
        b.Pyramid(-0.15f, 0, 0.1f, 0.5f, 0.45f, 0.45f, {0.55f, 0.55f, 0.52f});
        b.Pyramid(0.2f, 0, -0.15f, 0.35f, 0.4f, 0.3f, {0.62f, 0.6f, 0.56f});
        b.Pyramid(0.15f, 0, 0.25f, 0.25f, 0.25f, 0.2f, {0.5f, 0.5f, 0.48f});
    });
    Model("House_0A", "BuildingNoon", [](Parts& p) { House(p, 0.5f, 0.32f, 0.42f, kWall, kRoofRed, 0.22f); });
    Model("House_0B", "BuildingNoon",
          [](Parts& p) { House(p, 0.46f, 0.3f, 0.46f, kWallWarm, kRoofBlue, 0.2f); });
    Model("House_1", "BuildingNoon", [](Parts& p) {
        auto& b = p.b;
        House(p, 0.62f, 0.5f, 0.5f, kWall, kRoofBrown, 0.26f);
        // Tops out at 0.82, just above the roof's peak at 0.5 + 0.26 = 0.76, so it shows from
        // every side.
        b.Box(0.18f, 0.6f, 0.08f, 0.08f, 0.22f, 0.08f, {0.6f, 0.35f, 0.3f});  // chimney
    });
    Model("House_2", "BuildingNoon", [](Parts& p) {
        auto& b = p.b;
        House(p, 0.66f, 0.56f, 0.5f, kWallWarm, kRoofGreen, 0.28f);
        // Overlaps the corner of the house and reaches x = 0.45 and z = 0.43, still inside the
        // cell's half width of 0.5.
        b.Box(0.3f, 0, 0.28f, 0.3f, 0.26f, 0.3f, kWall);  // garage
        b.Box(0.3f, 0.26f, 0.28f, 0.32f, 0.03f, 0.32f, kRoofGreen);
    });
    Model("Shop_0", "BuildingNoon", [](Parts& p) {
        auto& b = p.b;
        b.Box(0, 0, 0, 0.72f, 0.36f, 0.62f, {0.98f, 0.96f, 0.9f});
        b.Box(0, 0.24f, -0.33f, 0.74f, 0.06f, 0.1f, {0.9f, 0.3f, 0.25f});  // awning
        b.Box(0, 0.36f, 0, 0.5f, 0.12f, 0.05f, {0.95f, 0.75f, 0.15f});     // sign
        b.Box(0, 0.05f, -0.315f, 0.5f, 0.16f, 0.02f, kWindow);
        p.night.Box(0, 0.05f, -0.322f, 0.5f, 0.16f, 0.02f, kLamp);
    });
    Model("Shop_1", "BuildingNoon", [](Parts& p) {
        auto& b = p.b;
        b.Box(0, 0, 0, 0.8f, 0.7f, 0.7f, {0.9f, 0.88f, 0.82f});
        b.Box(0, 0.5f, 0, 0.82f, 0.12f, 0.72f, {0.2f, 0.55f, 0.85f});  // sign band
        // The upper limit of 0.45 keeps the windows below the sign band, which starts at 0.5.
        Windows(p, 0.8f, 0.7f, 0.15f, 0.45f, 0.2f);
    });
    Model("Shop_2", "BuildingNoon", [](Parts& p) {
        auto& b = p.b;
        b.Box(0, 0, 0, 0.86f, 1.3f, 0.8f, {0.93f, 0.9f, 0.85f});
        Windows(p, 0.86f, 0.8f, 0.2f, 1.15f, 0.22f);
        b.Box(0, 1.3f, 0, 0.6f, 0.25f, 0.08f, {0.9f, 0.2f, 0.3f});  // roof sign
    });
    Model("Apartment_0", "BuildingNoon", [](Parts& p) {
        auto& b = p.b;
        b.Box(0, 0, 0, 0.7f, 0.9f, 0.55f, {0.9f, 0.85f, 0.75f});
        Windows(p, 0.7f, 0.55f, 0.15f, 0.85f, 0.2f);
        b.Box(0, 0.9f, 0, 0.74f, 0.04f, 0.59f, {0.55f, 0.5f, 0.48f});
    });
    Model("Apartment_1", "BuildingNoon", [](Parts& p) {
        auto& b = p.b;
        b.Box(0, 0, 0, 0.75f, 1.5f, 0.6f, {0.85f, 0.87f, 0.9f});
        Windows(p, 0.75f, 0.6f, 0.15f, 1.45f, 0.2f);
        b.Box(0.15f, 1.5f, 0, 0.2f, 0.15f, 0.2f, kConcrete);
    });
    Model("Apartment_2", "BuildingNoon", [](Parts& p) {
        auto& b = p.b;
        b.Box(0, 0, 0, 0.72f, 2.3f, 0.66f, {0.8f, 0.82f, 0.86f});
        Windows(p, 0.72f, 0.66f, 0.15f, 2.25f, 0.18f);
        b.Box(0, 2.3f, 0, 0.5f, 0.1f, 0.5f, {0.9f, 0.3f, 0.25f});  // helipad mark
    });
    Model("Factory", "BuildingNoon", [](Parts& p) {
        auto& b = p.b;
        b.Box(0, 0, 0.05f, 0.88f, 0.45f, 0.7f, kConcrete);
        // Three roofs 0.28 wide at a spacing of 0.3 span -0.44 to 0.44, the full width of the
        // hall.
        for (float x : {-0.3f, 0.0f, 0.3f})
            b.Gable(x, 0.45f, 0.05f, 0.28f, 0.7f, 0.14f, {0.5f, 0.55f, 0.62f});
        b.Cylinder(0.3f, 0, -0.35f, 0.07f, 1.1f, {0.85f, 0.3f, 0.25f});
        // The pale cap is slightly wider than the stack, so its sides do not coincide with the red
        // ones.
        b.Cylinder(0.3f, 1.1f, -0.35f, 0.075f, 0.12f, {0.95f, 0.95f, 0.95f});
        b.Cylinder(-0.25f, 0, -0.35f, 0.06f, 0.85f, {0.85f, 0.3f, 0.25f});
        b.Box(-0.1f, 0.2f, -0.3f, 0.4f, 0.1f, 0.02f, kWindow);
        p.night.Box(-0.1f, 0.2f, -0.307f, 0.4f, 0.1f, 0.02f, kLamp);
    });
    Model("Field", "BuildingNoon", [](Parts& p) {
        auto& b = p.b;
        b.Box(0, 0, 0, 0.92f, 0.03f, 0.92f, {0.6f, 0.45f, 0.28f});
        for (int i = 0; i < 4; ++i)
            b.Box(-0.33f + 0.22f * i, 0.03f, 0, 0.1f, 0.05f, 0.84f, {0.55f, 0.75f, 0.25f});
    });
    Model("WoodS", "WoodS", [](Parts& p) {
        auto& b = p.b;
        // The cone starts at 0.12, below the trunk's top at 0.15, so no gap shows between them.
        // Trunks use five sides instead of the default eight to save vertices.
        b.Cylinder(-0.15f, 0, 0.1f, 0.04f, 0.15f, kTrunk, 5).Cone(-0.15f, 0.12f, 0.1f, 0.2f, 0.5f, kLeaf);
        b.Cylinder(0.2f, 0, -0.15f, 0.035f, 0.12f, kTrunk, 5).Cone(0.2f, 0.1f, -0.15f, 0.16f, 0.4f, kLeaf);
    });
    Model("WoodL", "WoodL", [](Parts& p) {
        auto& b = p.b;
        const float spots[4][2] = {{-0.22f, 0.2f}, {0.22f, 0.22f}, {-0.2f, -0.22f}, {0.2f, -0.18f}};
        for (const auto& s : spots) {
            b.Cylinder(s[0], 0, s[1], 0.05f, 0.2f, kTrunk, 5);
            b.Cone(s[0], 0.15f, s[1], 0.24f, 0.8f, kLeafDark);
        }
    });
    return true;
}();

}  // namespace
