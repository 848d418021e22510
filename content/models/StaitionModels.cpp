// The five station models. A station's origin stands a quarter cell toward its rail; in
// model space the rail runs along z at x = -0.75, so the platform edge faces -x and the
// building stands behind it. Small and cargo stations fill one cell along z, the others
// three. Each has a "Container" child (a stack of freight boxes) shown while material is
// stored there. Colours and heights are picked to read from the tilted run camera.
#include <functional>
#include <memory>
#include <string>

#include "content/models/ModelKit.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "railway/stations/CStaition.h"

namespace {

using engine::Color;
using ModelKit::Builder;

constexpr Color kPlatform{0.78f, 0.76f, 0.72f};
constexpr Color kEdge{0.98f, 0.86f, 0.2f};
constexpr Color kWall{0.96f, 0.94f, 0.88f};
constexpr Color kPost{0.3f, 0.3f, 0.34f};
constexpr Color kRoofSml{0.22f, 0.5f, 0.78f};
constexpr Color kRoofBig{0.2f, 0.36f, 0.62f};
constexpr Color kRoofCargo{0.5f, 0.36f, 0.22f};
constexpr Color kRoofStart{0.85f, 0.26f, 0.2f};
constexpr Color kRoofGoal{0.2f, 0.62f, 0.32f};
constexpr Color kWindow{0.35f, 0.5f, 0.65f};
constexpr Color kClock{0.98f, 0.98f, 0.95f};
constexpr Color kCrate0{0.85f, 0.45f, 0.15f};
constexpr Color kCrate1{0.2f, 0.45f, 0.7f};
constexpr Color kCrate2{0.3f, 0.6f, 0.3f};

using Shape = std::function<void(Builder&)>;

// Platform along z of the given length, with its yellow safety edge on the rail side.
void Platform(Builder& b, float length) {
    b.Box(-0.1f, 0.0f, 0.0f, 0.42f, 0.14f, length, kPlatform);
    b.Box(-0.3f, 0.14f, 0.0f, 0.03f, 0.01f, length, kEdge);
}

// A canopy on posts over the platform.
void Canopy(Builder& b, float length, Color roof) {
    for (float z = -length * 0.5f + 0.15f; z <= length * 0.5f - 0.1f; z += 0.45f)
        b.Box(-0.05f, 0.14f, z, 0.04f, 0.42f, 0.04f, kPost);
    b.Box(-0.1f, 0.56f, 0.0f, 0.46f, 0.05f, length, roof);
}

// The station house behind the platform.
void House(Builder& b, float sz, float height, Color roof) {
    b.Box(0.38f, 0.0f, 0.0f, 0.48f, height, sz, kWall);
    for (float z = -sz * 0.5f + 0.12f; z < sz * 0.5f - 0.06f; z += 0.22f)
        b.Box(0.135f, height * 0.45f, z, 0.01f, 0.12f, 0.1f, kWindow);
    b.Gable(0.38f, height, 0.0f, 0.56f, sz + 0.08f, 0.22f, roof);
}

// Freight boxes in two rows and layers behind the building.
void Crates(Builder& b, float z0) {
    const Color colors[] = {kCrate0, kCrate1, kCrate2, kCrate1};
    for (int i = 0; i < 4; ++i) {
        const float z = z0 + static_cast<float>(i % 2) * 0.3f;
        const float y = static_cast<float>(i / 2) * 0.2f;
        b.Box(0.52f, y, z, 0.22f, 0.19f, 0.28f, colors[i]);
    }
}

void Model(const std::string& name, const Shape& shape, const float containerZ) {
    engine::Templates::Register(name, [name, shape, containerZ](engine::Object* parent) {
        engine::Object* root = engine::Object::Create(name, parent);
        auto mesh = std::make_shared<engine::Mesh>();
        Builder b(*mesh);
        shape(b);
        b.Done();
        ModelKit::AddPart(root, "model", mesh, ModelKit::MapMaterial("BuildingNoon"));
        auto crates = std::make_shared<engine::Mesh>();
        Builder c(*crates);
        Crates(c, containerZ);
        c.Done();
        engine::Object* container =
            ModelKit::AddPart(root, "Container", crates, ModelKit::MapMaterial("BuildingNoon"));
        container->SetActive(false);
        root->AddComponent<CStaition>()->m_ContainerGameObject = container;
        return root;
    });
}

struct Register {
    Register() {
        Model(
            "Staition_SML",
            [](Builder& b) {
                Platform(b, 0.92f);
                Canopy(b, 0.7f, kRoofSml);
                House(b, 0.42f, 0.34f, kRoofSml);
            },
            0.2f);
        Model(
            "Staition_BIG",
            [](Builder& b) {
                Platform(b, 2.9f);
                Canopy(b, 2.4f, kRoofBig);
                House(b, 1.3f, 0.52f, kRoofBig);
                // A clock tower over the entrance.
                b.Box(0.42f, 0.52f, 0.0f, 0.26f, 0.5f, 0.26f, kWall);
                b.Box(0.285f, 0.8f, 0.0f, 0.01f, 0.14f, 0.14f, kClock);
                b.Pyramid(0.42f, 1.02f, 0.0f, 0.3f, 0.3f, 0.22f, kRoofBig);
            },
            0.9f);
        Model(
            "Staition_CARGO",
            [](Builder& b) {
                Platform(b, 0.92f);
                // An open freight shed and a gantry crane.
                for (const float z : {-0.36f, 0.36f})
                    b.Box(0.3f, 0.0f, z, 0.06f, 0.5f, 0.06f, kPost);
                b.Gable(0.3f, 0.5f, 0.0f, 0.6f, 0.86f, 0.16f, kRoofCargo);
                b.Box(-0.42f, 0.0f, 0.42f, 0.05f, 0.8f, 0.05f, kEdge);
                b.Box(0.1f, 0.0f, 0.42f, 0.05f, 0.8f, 0.05f, kEdge);
                b.Box(-0.16f, 0.8f, 0.42f, 0.6f, 0.06f, 0.06f, kEdge);
            },
            -0.15f);
        Model(
            "Staition_START",
            [](Builder& b) {
                Platform(b, 2.9f);
                Canopy(b, 2.6f, kRoofStart);
                House(b, 1.6f, 0.62f, kRoofStart);
                // Twin towers flank the main hall.
                for (const float z : {-0.7f, 0.7f}) {
                    b.Box(0.42f, 0.62f, z, 0.24f, 0.42f, 0.24f, kWall);
                    b.Pyramid(0.42f, 1.04f, z, 0.28f, 0.28f, 0.26f, kRoofStart);
                }
            },
            1.05f);
        Model(
            "Staition_GOAL",
            [](Builder& b) {
                Platform(b, 2.9f);
                Canopy(b, 2.6f, kRoofGoal);
                House(b, 1.4f, 0.5f, kRoofGoal);
                // A chequered arch over the platform's middle.
                for (const float z : {-0.3f, 0.3f})
                    b.Box(-0.1f, 0.14f, z, 0.06f, 0.9f, 0.06f, kPost);
                for (int i = 0; i < 6; ++i)
                    b.Box(-0.1f, 1.0f, -0.25f + 0.1f * static_cast<float>(i), 0.08f, 0.1f, 0.1f,
                          i % 2 == 0 ? kClock : kPost);
            },
            1.0f);
    }
} g_Register;

}  // namespace
