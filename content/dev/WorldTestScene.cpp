// A generated test map seen from the run camera: every kind of building, field and wood
// on a bent world, combined per block as the game does. Run with --scene world_test.
#include <cstdint>
#include <memory>
#include <string>

#include "content/SceneRegistration.h"
#include "content/models/ModelKit.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/WorldBend.h"
#include "world/camera/CCurvedController.h"
#include "world/map/CBlockCombine.h"
#include "world/map/CMapObjectManager.h"
#include "world/map/CObjectParam.h"
#include "world/sky/CSkyDome.h"

namespace {

using engine::Color;
using engine::Object;
using eOBJIDX = CMapObjectManager::eOBJIDX;

constexpr int kW = 32;
constexpr int kH = 48;
constexpr Color kSky{0.55f, 0.74f, 0.93f, 1};

std::uint32_t Hash(int x, int y) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    return h ^ (h >> 15);
}

// The row a cell of the test map holds: bands of each kind across the map, so the run
// camera sees all of them, with a road every 8 rows and every 8 columns.
// Landmarks and stations stand in two strips of rows, in front of the camera.
constexpr int kShowcaseRows[2] = {25, 33};

bool InShowcase(int y) {
    for (const int y0 : kShowcaseRows)
        if (y >= y0 && y <= y0 + 2) return true;
    return false;
}

eOBJIDX RowAt(int x, int y) {
    if (x % 8 == 3 || y % 8 == 4) return eOBJIDX::NONE;
    if (InShowcase(y)) return eOBJIDX::NONE;
    const std::uint32_t h = Hash(x, y);
    if (h % 7 == 0) return eOBJIDX::NONE;
    static const eOBJIDX kBands[] = {eOBJIDX::WOOD_L,      eOBJIDX::FIELD,       eOBJIDX::HOUSE_0,
                                     eOBJIDX::HOUSE_1,     eOBJIDX::HOUSE_2,     eOBJIDX::FACILITY_0,
                                     eOBJIDX::APARTMENT_0, eOBJIDX::FACILITY_1,  eOBJIDX::APARTMENT_1,
                                     eOBJIDX::FACILITY_2,  eOBJIDX::APARTMENT_2, eOBJIDX::FACILITY,
                                     eOBJIDX::WOOD_S,      eOBJIDX::ENV0};
    const int band = (x / 8 + (y / 4) * 2 + static_cast<int>(h % 2)) % 14;
    return kBands[band];
}

void BuildView() {
    Object* cam = Object::Create("Main Camera");
    cam->SetTag("MainCamera");
    auto* c = cam->AddComponent<engine::Camera>();
    c->SetBackgroundColor(kSky);
    c->SetClipPlanes(0.3f, 200);
    // The run camera: 16 above its ground point and 14 back, tilted 45 degrees.
    const engine::Vec3 ground{kW * 0.5f, 0, -30};
    cam->GetTransform().SetPosition(ground + engine::Vec3{0, 16, -14});
    cam->GetTransform().SetRotation(engine::Quat::Euler(45, 0, 0));
    engine::WorldBend::SetPivotObject(cam);

    engine::RenderSettings::SetAmbientColor({0.45f, 0.47f, 0.52f, 1});
    engine::RenderSettings::SetFogEnabled(true);
    engine::RenderSettings::SetFogMode(engine::RenderSettings::FogMode::Linear);
    engine::RenderSettings::SetFogColor(kSky);
    engine::RenderSettings::SetFogRange(30, 80);

    Object::Create("CurvedController")
        ->AddComponent<CCurvedController>()
        ->SetMode(CCurvedController::eMODE::CURVE, false);
}

void BuildGround() {
    auto mesh = std::make_shared<engine::Mesh>();
    ModelKit::Builder b(*mesh);
    // Small tiles, so the bend has vertices to curve; roads a shade of grey.
    for (int y = -8; y < kH + 8; ++y)
        for (int x = -8; x < kW + 8; ++x) {
            const bool road = x >= 0 && y >= 0 && x < kW && y < kH && (x % 8 == 3 || y % 8 == 4);
            const Color c = road ? Color{0.5f, 0.5f, 0.52f} : Color{0.45f, 0.7f, 0.32f};
            b.Box(x + 0.5f, -0.05f, -(y + 0.5f), 1.0f, 0.05f, 1.0f, c);
        }
    b.Done();
    ModelKit::AddPart(Object::Create("BaseGround"), "ground", mesh, engine::Material::Create("Standard"));
}

void BuildMap() {
    Object* root = Object::Create("MapObjectManager");
    auto* combine = root->AddComponent<CBlockCombine>();
    auto* manager = root->AddComponent<CMapObjectManager>();
    manager->SetObjectBlockCombine(combine);
    manager->CreateObjectArray(kW, kH);
    // The manager switches itself off until a game sets it up, so the blocks hang elsewhere.
    Object* blocks = Object::Create("MapBlocks");
    combine->InitBlocks(kW / 8, kH / 8, 4, true, &blocks->GetTransform(), "");
    combine->SetMaterial(0, ModelKit::MapMaterial("BuildingNoon"), 1.5f);
    combine->SetMaterial(1, ModelKit::MapMaterial("BuildingNight"), 1.0f);
    combine->SetMaterial(2, ModelKit::MapMaterial("WoodL"), 1.0f);
    combine->SetMaterial(3, ModelKit::MapMaterial("WoodS"), 1.0f);
    const CObjectParam& table = manager->ObjectParam();
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const eOBJIDX row = RowAt(x, y);
            const auto r = static_cast<std::size_t>(row);
            if (row == eOBJIDX::NONE || r >= table.m_Param.size()) continue;
            const CObjectParamData& param = table.m_Param[r];
            if (param.m_PrefabNameArray.empty()) continue;
            CMapObjectManager::CMapObject& cell = *manager->GetMapObject(x, y);
            cell.m_Param = param;
            cell.m_ObjIdx = static_cast<std::int16_t>(row);
            const std::string& name = param.m_PrefabNameArray[Hash(y, x) % param.m_PrefabNameArray.size()];
            const int block = (y / 8) * (kW / 8) + x / 8;
            Object* parent = &combine->GetBlockCombin(block)->GetObject();
            const engine::Quat turn = engine::Quat::Euler(0, 90.0f * static_cast<float>(cell.m_BaseRot), 0);
            Object* o = engine::Templates::Instantiate(name, {x + 0.5f, 0, -(y + 0.5f)}, turn, parent);
            cell.m_GameObject = o;
            combine->AddCombainNode(block, o, false);
        }
    // The rows whose objects come with terrain pieces and stations: one of each.
    const char* showcase[] = {"Station_START",   "Landmark_BASEBALL", "Landmark_PARK",    "Landmark_SOCCER",
                              "Landmark_TENNIS", "Landmark_SCHOOL",   "Station_STAITION", "Landmark_RACE",
                              "Landmark_ZOO",    "Landmark_SUPER",    "Landmark_TOWER",   "Station_GOAL"};
    for (int i = 0; i < 12; ++i) {
        const float x = kW * 0.5f + 2.7f * (static_cast<float>(i % 6) - 2.5f);
        const float y = static_cast<float>(kShowcaseRows[i / 6]) + 1.5f;
        const int block = (static_cast<int>(y) / 8) * (kW / 8) + static_cast<int>(x) / 8;
        Object* o = engine::Templates::Instantiate(showcase[i], {x, 0, -y}, engine::Quat::Identity(),
                                                   &combine->GetBlockCombin(block)->GetObject());
        combine->AddCombainNode(block, o, false);
    }
    combine->Combain(-1, false);
}

// Stands in for the game clock: keeps the sky open at a fixed time of day and day, the
// way the sky follows the scene manager in a game, and lights the windows by night.
class SkyClock : public engine::Component {
  public:
    float m_DayTime = 48;
    std::int32_t m_Day = 0;

  protected:
    void Update() override {
        CSkyDome* sky = CSkyDome::Instance();
        if (sky == nullptr) return;
        if (!sky->GetObject().ActiveSelf()) sky->Open(CSkyDome::eMODE::SCENE);
        if (sky->m_State != nullptr)
            sky->m_State->SetTime(CSkyDome::SceneClipTime(sky->m_State->Length(), m_DayTime));
        if (sky->m_MoonMaterial)
            sky->m_MoonMaterial->SetTextureOffset("_MainTex", CSkyDome::MoonOffset(m_Day));
        const bool night = m_DayTime < 5 * 4 || m_DayTime >= 19 * 4;
        ModelKit::MapMaterial("BuildingNight")->SetColor("_TintColor", {1, 1, 1, night ? 1.0f : 0.0f});
    }
};

void Build(float dayTime, std::int32_t day) {
    BuildView();
    BuildGround();
    BuildMap();
    auto* clock = Object::Create("SkyClock")->AddComponent<SkyClock>();
    clock->m_DayTime = dayTime;
    clock->m_Day = day;
    engine::Scenes::LoadAsync("sky_dome");
}

const content::SceneRegistration g_Day("world_test", [](engine::Scene&) { Build(12 * 4, 0); });
const content::SceneRegistration g_Night("world_test_night", [](engine::Scene&) { Build(22 * 4, 12); });

}  // namespace
