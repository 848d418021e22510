// The first scene the program loads: the game manager that boots the app, and the game
// scene's managers, which stay off until a game is set up.
#include "content/SceneRegistration.h"
#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/render/BlurEffect.h"
#include "engine/render/Camera.h"
#include "engine/render/WorldBend.h"
#include "foundation/input/CInputManager.h"
#include "game/CGameManager.h"
#include "game/CSceneData.h"
#include "game/CSceneManager.h"
#include "railway/rail/CRailManager.h"
#include "railway/rail/CRailPointGrid.h"
#include "content/models/TrainModels.h"
#include "railway/trains/CTrainData.h"
#include "railway/trains/CTrainManager.h"
#include "world/camera/CCamera.h"
#include "world/camera/CCurvedController.h"
#include "world/map/CBlockCombine.h"
#include "world/map/CGrid.h"
#include "world/map/CMapObjectManager.h"
#include "world/map/CObjectDataArray.h"

namespace {

// The map camera: the main camera, with its title animation and blur, both off until used.
void BuildCamera() {
    engine::Object* object = engine::Object::Create("Camera");
    object->SetTag("MainCamera");
    auto* camera = object->AddComponent<engine::Camera>();
    camera->SetClipPlanes(0.3f, 200.0f);
    object->AddComponent<engine::Animator>()->SetEnabled(false);
    object->AddComponent<engine::BlurEffect>()->SetEnabled(false);
    auto* cam = object->AddComponent<CCamera>();
    cam->Mode = CCamera::ElasticMode::Spring;
    cam->ElasticPower = 0.92f;
    cam->ElasticPower_Edit = 0.85f;
    // A finger's move carries the flat EDIT view with it; the RUN view pans a quarter more.
    cam->m_DragScale = 0.0096f;
    engine::WorldBend::SetPivotObject(object);
}

// The fleet's manager with its car templates on the child the manager looks for.
void BuildTrainManager() {
    engine::Object* trains = engine::Object::Create("TrainManager");
    auto* data = engine::Object::Create(CTrainManager::TRAIN_DATA_NAME, trains)->AddComponent<CTrainData>();
    TrainModels::FillTrainData(*data);
    trains->AddComponent<CTrainManager>();
}

void BuildBoot(engine::Scene&) {
    engine::Object::Create("GameManager")->AddComponent<CGameManager>();
    engine::Templates::Instantiate("SoundManager");
    engine::Object::Create("InputManager")->AddComponent<CInputManager>();

    engine::Object* scene = engine::Object::Create("SceneManager");
    scene->AddComponent<CSceneManager>();
    engine::Object::Create("SceneDataK", scene)->AddComponent<CSceneData>();

    engine::Object* map = engine::Object::Create("MapObjectManager");
    map->AddComponent<CMapObjectManager>();
    // No map of ours places a special landmark yet (terrain numbers 15 and up): the list is empty.
    engine::Object::Create("SpLandmarkData", map)->AddComponent<CObjectDataArray>();
    engine::Object* rail = engine::Object::Create("RailManager");
    rail->AddComponent<CBlockCombine>();
    rail->AddComponent<CRailManager>();
    engine::Object::Create("RailPointGrid")->AddComponent<CRailPointGrid>();
    BuildTrainManager();
    engine::Object::Create("Grid")->AddComponent<CGrid>();
    BuildCamera();
    engine::Object::Create("CurvedController")->AddComponent<CCurvedController>();
    engine::Templates::Instantiate("EffectManager");
    engine::Templates::Instantiate("SpriteManager");
}

const content::SceneRegistration g_Boot("boot", BuildBoot);

}  // namespace
