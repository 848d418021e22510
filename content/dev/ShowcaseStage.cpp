#include "content/dev/ShowcaseStage.h"

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/WorldBend.h"
#include "game/CSceneManager.h"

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

}  // namespace showcase
