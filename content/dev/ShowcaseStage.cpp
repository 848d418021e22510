/*
 * Sets up what the showcase scenes share: a map size, a tilted camera, light, ground and a way to
 * lay rails. BuildStage and the ground functions create objects while a scene is being built.
 * LayRails instead works on a live CRailManager, so its callers run it from a component some
 * frames later.
 */
#include "content/dev/ShowcaseStage.h"

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/WorldBend.h"
#include "game/CSceneManager.h"
#include "railway/rail/CRailManager.h"

namespace showcase {

using namespace engine;

void BuildStage(const int width, const int height, const Vec3 cameraPosition, const Color sky) {
    Object::Create("SceneManager")->AddComponent<CSceneManager>()->InitScene(width, height);
    Object* cam = Object::Create("Main Camera");
    cam->SetTag("MainCamera");
    auto* c = cam->AddComponent<Camera>();
    c->SetBackgroundColor(sky);
    c->SetClipPlanes(0.3f, 200);
    cam->GetTransform().SetPosition(cameraPosition);
    cam->GetTransform().SetRotation(Quat::Euler(45, 0, 0));
    WorldBend::SetAmounts(-4, -4);
    // The bend is measured from the camera, so the camera object must exist by now.
    WorldBend::SetPivotObject(cam);
    RenderSettings::SetAmbientColor({0.45f, 0.47f, 0.52f, 1});
    Object* sun = Object::Create("Sun");
    sun->AddComponent<Light>()->SetColor({1.0f, 0.96f, 0.88f, 1});
    sun->GetTransform().SetRotation(Quat::Euler(50, -30, 0));
}

Object* AddGround(std::shared_ptr<Mesh> mesh) {
    Object* g = Object::Create("Ground");
    g->AddComponent<MeshFilter>()->SetSharedMesh(std::move(mesh));
    g->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Create("Standard"));
    return g;
}

Object* AddGrassGround(const int width, const int height) {
    auto mesh = std::make_shared<Mesh>();
    MeshBuilder b(*mesh);
    for (int y = 0; y < height; ++y)
        for (int x = -8; x < width + 8; ++x) {
            // Left of the map x is negative and an odd sum leaves -1, but the test is against 0,
            // so the checks carry on unbroken.
            const Color c = (x + y) % 2 == 0 ? Color{0.45f, 0.7f, 0.32f, 1} : Color{0.42f, 0.67f, 0.3f, 1};
            // Cell (2, 3) covers x 2 to 3 and z -4 to -3, just under height 0.
            b.GroundQuad(static_cast<float>(x), -static_cast<float>(y + 1), static_cast<float>(x + 1),
                         -static_cast<float>(y), -0.01f, c);
        }
    b.Done();
    return AddGround(mesh);
}

// Joins each point to the next: three points give two rails, one or none gives nothing. Points
// need not be neighbours, so a bridge can be a single long piece.
void LayRails(const std::initializer_list<std::array<int, 2>> points, const int color) {
    CRailManager* rail = CRailManager::Instance();
    if (rail == nullptr) return;
    const std::array<int, 2>* prev = nullptr;
    for (const auto& p : points) {
        if (prev != nullptr)
            rail->SetRail((*prev)[0], (*prev)[1], p[0], p[1], color, false, true, true, false, true);
        prev = &p;
    }
}

}  // namespace showcase
