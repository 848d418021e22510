// Car templates of the fleet: the passenger head and tow cars, the cargo loco and
// wagon, the special train and the Velmo train. Low-poly boxes in the firm's
// livery: navy with the orange stripe for passenger trains. A car faces local +z
// and fits the 1.05 spacing of a train. Each template holds:
//   ModelBase / NormalTrain and ReverseTrain (the same car turned end for end),
//   each with DefaultTrain (livery before the clear) and ClearNormalTrain (the
//   gold livery after it); a "Collider" child on the train layer with the car's
//   box; for cargo, the "Container" load; and the car component of its kind.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/Palette.h"
#include "content/models/ModelKit.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "content/models/TrainModels.h"
#include "railway/trains/CTrainCargo.h"
#include "railway/trains/CTrainData.h"
#include "railway/trains/CTrainPassengerKinds.h"
#include "railway/trains/CTrainV.h"

namespace {

using engine::Color;
using ModelKit::Builder;

// The firm's palette (as the windows use it) and the cars' own colours.
constexpr Color kNavy = Palette::Navy;
constexpr Color kNavyDark = Palette::NavyDark;
constexpr Color kOrange = Palette::Orange;
constexpr Color kCream = Palette::Cream;
constexpr Color kGold{0.93f, 0.76f, 0.25f, 1};
constexpr Color kGlass{0.18f, 0.26f, 0.36f, 1};
constexpr Color kRoof{0.62f, 0.65f, 0.70f, 1};
constexpr Color kUnder{0.17f, 0.17f, 0.19f, 1};
constexpr Color kLamp{1.0f, 0.93f, 0.62f, 1};
constexpr Color kRust{0.62f, 0.25f, 0.16f, 1};
constexpr Color kYellow{0.98f, 0.80f, 0.16f, 1};
constexpr Color kSteel = Palette::Steel;

constexpr float kW = 0.44f;    // car width
constexpr float kLen = 0.94f;  // car length (cars stand 1.05 apart)
constexpr float kFloor = 0.1f;

// The three meshes of a car: body, livery before the clear, livery after it.
struct Meshes {
    std::shared_ptr<engine::Mesh> body = std::make_shared<engine::Mesh>();
    std::shared_ptr<engine::Mesh> livery = std::make_shared<engine::Mesh>();
    std::shared_ptr<engine::Mesh> clear = std::make_shared<engine::Mesh>();
};

struct Parts {
    Builder& body;
    Builder& livery;
    Builder& clear;
};

// A livery stripe round the car, slightly proud of the body on every side so it reads and its
// ends do not share a plane with the car's end faces (which would flicker as the car moves).
void Stripe(Builder& b, float y, float h, float z, float len, float width, Color c) {
    b.Box(0, y, z, width + 0.012f, h, len + 0.012f, c);
}

// Wheels and frame under a car of the given length.
void Underframe(Builder& b, float len) {
    b.Box(0, 0.02f, 0, kW - 0.1f, kFloor - 0.02f, len - 0.06f, kUnder);
    for (const float z : {-len * 0.32f, len * 0.32f})
        b.Box(0, 0.0f, z, kW - 0.06f, 0.07f, 0.2f, kUnder);
}

// A passenger car body in navy with its cream window band.
void Coach(Parts& p, float z0, float z1, Color body, Color band) {
    const float len = z1 - z0;
    const float zc = (z0 + z1) * 0.5f;
    p.body.Box(0, kFloor, zc, kW, 0.3f, len, body);
    p.body.Box(0, 0.25f, zc, kW + 0.01f, 0.09f, len - 0.1f, band);
    // Windows as dark panes on the band.
    for (float z = z0 + 0.1f; z + 0.08f < z1 - 0.04f; z += 0.15f)
        p.body.Box(0, 0.265f, z + 0.04f, kW + 0.02f, 0.06f, 0.09f, kGlass);
    // The roof in the body colour with a grey equipment strip down its middle.
    p.body.Box(0, kFloor + 0.3f, zc, kW - 0.04f, 0.03f, len - 0.02f, body);
    p.body.Box(0, kFloor + 0.33f, zc, kW - 0.26f, 0.015f, len - 0.12f, kRoof);
}

// Livery lines along both roof edges, so the colours read from the tilted camera.
void RoofLines(Builder& b, float z, float len, Color c) {
    for (const float x : {-(kW * 0.5f - 0.045f), kW * 0.5f - 0.045f})
        b.Box(x, kFloor + 0.33f, z, 0.035f, 0.008f, len, c);
}

// A rounded-off cab nose at the +z end from zStart to the car's end.
void Nose(Parts& p, float zStart, float zEnd, Color body) {
    const float len = zEnd - zStart;
    p.body.Box(0, kFloor, zStart + len * 0.5f, kW, 0.2f, len, body);
    p.body.Box(0, kFloor + 0.2f, zStart + len * 0.3f, kW - 0.06f, 0.08f, len * 0.6f, kGlass);
    for (const float x : {-0.13f, 0.13f})
        p.body.Box(x, kFloor + 0.06f, zEnd + 0.005f, 0.07f, 0.04f, 0.01f, kLamp);
}

void PassengerHead(Parts& p) {
    Underframe(p.body, kLen);
    Coach(p, -kLen * 0.5f, kLen * 0.5f - 0.2f, kNavy, kCream);
    Nose(p, kLen * 0.5f - 0.2f, kLen * 0.5f, kNavy);
    // The pantograph over the cab end.
    p.body.Box(0, 0.43f, 0.1f, 0.16f, 0.03f, 0.12f, kUnder);
    Stripe(p.livery, 0.15f, 0.06f, 0, kLen, kW, kOrange);
    Stripe(p.clear, 0.15f, 0.06f, 0, kLen, kW, kGold);
    RoofLines(p.livery, -0.1f, kLen - 0.24f, kOrange);
    RoofLines(p.clear, -0.1f, kLen - 0.24f, kGold);
}

void PassengerTow(Parts& p) {
    Underframe(p.body, kLen);
    Coach(p, -kLen * 0.5f, kLen * 0.5f, kNavy, kCream);
    Stripe(p.livery, 0.15f, 0.06f, 0, kLen, kW, kOrange);
    Stripe(p.clear, 0.15f, 0.06f, 0, kLen, kW, kGold);
    RoofLines(p.livery, 0, kLen - 0.02f, kOrange);
    RoofLines(p.clear, 0, kLen - 0.02f, kGold);
}

// The special train: cream with a navy band and a gold line, a long observation nose.
void SpecialHead(Parts& p) {
    Underframe(p.body, kLen);
    Coach(p, -kLen * 0.5f, kLen * 0.5f - 0.26f, kCream, kNavy);
    Nose(p, kLen * 0.5f - 0.26f, kLen * 0.5f, kCream);
    p.body.Box(0, kFloor, kLen * 0.5f - 0.03f, kW - 0.1f, 0.12f, 0.06f, kNavy);
    Stripe(p.livery, 0.14f, 0.03f, 0, kLen, kW, kOrange);
    Stripe(p.clear, 0.14f, 0.05f, 0, kLen, kW, kGold);
    RoofLines(p.livery, -0.13f, kLen - 0.3f, kNavy);
    RoofLines(p.clear, -0.13f, kLen - 0.3f, kGold);
}

void SpecialTow(Parts& p) {
    Underframe(p.body, kLen);
    Coach(p, -kLen * 0.5f, kLen * 0.5f, kCream, kNavy);
    Stripe(p.livery, 0.14f, 0.03f, 0, kLen, kW, kOrange);
    Stripe(p.clear, 0.14f, 0.05f, 0, kLen, kW, kGold);
    RoofLines(p.livery, 0, kLen - 0.02f, kNavy);
    RoofLines(p.clear, 0, kLen - 0.02f, kGold);
}

// The cargo loco: an orange cab at the front and a flat deck carrying the load.
void CargoLoco(Parts& p) {
    Underframe(p.body, kLen);
    p.body.Box(0, kFloor, 0.0f, kW, 0.05f, kLen, kNavyDark);
    p.body.Box(0, kFloor + 0.05f, kLen * 0.5f - 0.16f, kW, 0.28f, 0.3f, kOrange);
    p.body.Box(0, kFloor + 0.22f, kLen * 0.5f - 0.05f, kW + 0.01f, 0.08f, 0.06f, kGlass);
    p.body.Box(0, kFloor + 0.33f, kLen * 0.5f - 0.16f, kW - 0.06f, 0.03f, 0.28f, kRoof);
    p.body.Box(0, kFloor + 0.05f, kLen * 0.5f + 0.005f, 0.07f, 0.04f, 0.01f, kLamp);
    Stripe(p.livery, kFloor + 0.1f, 0.04f, kLen * 0.5f - 0.16f, 0.3f, kW, kNavy);
    Stripe(p.clear, kFloor + 0.1f, 0.04f, kLen * 0.5f - 0.16f, 0.3f, kW, kGold);
}

void CargoWagon(Parts& p) {
    Underframe(p.body, kLen);
    p.body.Box(0, kFloor, 0, kW, 0.05f, kLen, kNavyDark);
    for (const float z : {-kLen * 0.5f + 0.03f, kLen * 0.5f - 0.03f})
        p.body.Box(0, kFloor + 0.05f, z, kW, 0.08f, 0.04f, kRust);
    Stripe(p.livery, kFloor + 0.01f, 0.03f, 0, kLen, kW, kOrange);
    Stripe(p.clear, kFloor + 0.01f, 0.03f, 0, kLen, kW, kGold);
}

// The load: two containers in the firm's colours.
std::shared_ptr<engine::Mesh> ContainerMesh(float z0, float z1) {
    auto mesh = std::make_shared<engine::Mesh>();
    Builder b(*mesh);
    const float len = (z1 - z0) * 0.5f - 0.02f;
    const float za = z0 + len * 0.5f;
    const float zb = z1 - len * 0.5f;
    b.Box(0, kFloor + 0.05f, za, kW - 0.04f, 0.24f, len, kOrange);
    b.Box(0, kFloor + 0.05f, zb, kW - 0.04f, 0.24f, len, kNavy);
    b.Box(0, kFloor + 0.2f, za, kW - 0.02f, 0.02f, len + 0.005f, kCream);
    b.Box(0, kFloor + 0.2f, zb, kW - 0.02f, 0.02f, len + 0.005f, kCream);
    b.Done();
    return mesh;
}

// The Velmo train: a yellow track-laying machine with hazard ends, a crane arm and
// rails stacked on its deck.
void Velmo(Parts& p) {
    Underframe(p.body, kLen);
    p.body.Box(0, kFloor, 0, kW, 0.07f, kLen, kNavyDark);
    p.body.Box(0, kFloor + 0.07f, kLen * 0.5f - 0.17f, kW, 0.27f, 0.32f, kYellow);
    p.body.Box(0, kFloor + 0.24f, kLen * 0.5f - 0.04f, kW + 0.01f, 0.08f, 0.08f, kGlass);
    p.body.Box(0, kFloor + 0.34f, kLen * 0.5f - 0.17f, 0.06f, 0.05f, 0.06f, kOrange);  // beacon
    // Hazard bars on both ends.
    for (int i = 0; i < 5; ++i) {
        const float x = -kW * 0.5f + kW * (static_cast<float>(i) + 0.5f) / 5.0f;
        const Color c = i % 2 == 0 ? kYellow : kUnder;
        p.body.Box(x, kFloor + 0.02f, kLen * 0.5f + 0.01f, kW / 5.0f, 0.05f, 0.02f, c);
        p.body.Box(x, kFloor + 0.02f, -kLen * 0.5f - 0.01f, kW / 5.0f, 0.05f, 0.02f, c);
    }
    // Rails and sleepers stacked on the deck.
    for (int layer = 0; layer < 3; ++layer) {
        const float y = kFloor + 0.07f + static_cast<float>(layer) * 0.035f;
        for (const float x : {-0.12f, 0.0f, 0.12f})
            p.body.Box(x, y, -0.12f, 0.05f, 0.025f, 0.48f, layer % 2 == 0 ? kSteel : kRust);
    }
    // The crane: a post and an arm reaching forward over the track.
    p.body.Box(0.14f, kFloor + 0.07f, -0.36f, 0.06f, 0.34f, 0.06f, kOrange);
    p.body.Box(0.14f, kFloor + 0.38f, -0.1f, 0.04f, 0.04f, 0.56f, kOrange);
    p.body.Box(0.14f, kFloor + 0.24f, 0.16f, 0.015f, 0.14f, 0.015f, kUnder);
    Stripe(p.livery, kFloor + 0.12f, 0.04f, kLen * 0.5f - 0.17f, 0.32f, kW, kNavy);
    Stripe(p.clear, kFloor + 0.12f, 0.04f, kLen * 0.5f - 0.17f, 0.32f, kW, kGold);
}

std::shared_ptr<engine::Material> TrainMaterial() {
    static const std::shared_ptr<engine::Material> material = [] {
        auto m = engine::Material::Create("Standard");
        m->SetName("TrainNoon");
        return m;
    }();
    return material;
}

// One facing of the car: its body with the two liveries below it.
void Facing(engine::Object* parent, const char* name, const Meshes& m, bool bTurned) {
    engine::Object* o = engine::Object::Create(name, parent);
    if (bTurned) o->GetTransform().SetLocalEulerAngles({0, 180, 0});
    ModelKit::AddPart(o, "Body", m.body, TrainMaterial());
    ModelKit::AddPart(o, "DefaultTrain", m.livery, TrainMaterial());
    engine::Object* clear = ModelKit::AddPart(o, "ClearNormalTrain", m.clear, TrainMaterial());
    clear->SetActive(false);
}

// The car component of each kind, added once the model's parts are in place.
using AddCar = void (*)(engine::Object*);
template <class T>
void Car(engine::Object* o) {
    o->AddComponent<T>();
}

// loadZ0 < loadZ1: the car carries a load over that stretch of its deck.
void Register(const std::string& name, AddCar addCar, std::function<void(Parts&)> shape, float loadZ0 = 0,
              float loadZ1 = 0) {
    auto cache = std::make_shared<std::shared_ptr<Meshes>>();
    auto loadCache = std::make_shared<std::shared_ptr<engine::Mesh>>();
    engine::Templates::Register(name, [name, addCar, shape = std::move(shape), cache, loadCache, loadZ0,
                                       loadZ1](engine::Object* parent) {
        if (!*cache) {
            auto m = std::make_shared<Meshes>();
            Builder body(*m->body);
            Builder livery(*m->livery);
            Builder clear(*m->clear);
            Parts parts{body, livery, clear};
            shape(parts);
            body.Done();
            livery.Done();
            clear.Done();
            *cache = m;
        }
        engine::Object* root = engine::Object::Create(name, parent);
        engine::Object* base = engine::Object::Create("ModelBase", root);
        Facing(base, "NormalTrain", **cache, false);
        Facing(base, "ReverseTrain", **cache, true);
        base->Find("ReverseTrain")->SetActive(false);
        engine::Object* col = engine::Object::Create("Collider", root);
        col->SetLayer(12);  // the train layer the ATS casts look for
        auto* box = col->AddComponent<engine::BoxCollider>();
        box->SetSize({kW, 0.45f, kLen});
        box->SetCenter({0, 0.22f, 0});
        if (loadZ0 < loadZ1) {
            if (!*loadCache) *loadCache = ContainerMesh(loadZ0, loadZ1);
            ModelKit::AddPart(root, "Container", *loadCache, TrainMaterial());
        }
        addCar(root);
        return root;
    });
}

struct Registrar {
    Registrar() {
        Register("TrainPassenger_0", Car<CTrainPassenger>, PassengerHead);
        Register("TrainPassenger_1", Car<CTrainPassenger>, PassengerTow);
        Register("TrainPassenger_2", Car<CTrainPassenger>, PassengerTow);
        Register("TrainSpecial_0", Car<CTrainSpecial>, SpecialHead);
        Register("TrainSpecial_1", Car<CTrainSpecial>, SpecialTow);
        Register("TrainSpecial_2", Car<CTrainSpecial>, SpecialTow);
        Register("TrainCargo_0", Car<CTrainCargo>, CargoLoco, -kLen * 0.5f + 0.04f, 0.12f);
        Register("TrainCargo_1", Car<CTrainCargo>, CargoWagon, -kLen * 0.5f + 0.06f, kLen * 0.5f - 0.06f);
        Register("TrainVelmo_0", Car<CTrainV>, Velmo);
    }
} g_Registrar;

}  // namespace

void TrainModels::FillTrainData(CTrainData& data) {
    data.m_VelmoPerfabs = {"TrainVelmo_0"};
    data.m_PassengerPerfabs = {"TrainPassenger_0", "TrainPassenger_1", "TrainPassenger_2"};
    data.m_SpecialPerfabs = {"TrainSpecial_0", "TrainSpecial_1", "TrainSpecial_2"};
    data.m_CargoPerfabs = {"TrainCargo_0"};
}
