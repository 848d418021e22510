#pragma once
// The objects of a bare game scene: the scene manager with its data child, the world managers,
// the camera and the HUD; with the game manager first when asked. Shared by the unit-test
// fixture and the fuzz targets, so both read saves into the same scene.
#include "engine/core/Object.h"
#include "game/CGameManager.h"
#include "game/CSceneData.h"
#include "game/CSceneManager.h"
#include "railway/rail/CRailManager.h"
#include "railway/trains/CTrainManager.h"
#include "screens/hud/CGIndMainIndicator.h"
#include "world/camera/CCamera.h"
#include "world/map/CMapObjectManager.h"

namespace testsupport {

inline void CreateGameSceneObjects(bool withGameManager) {
    if (withGameManager) engine::Object::Create("GameManager")->AddComponent<CGameManager>();
    engine::Object* scene = engine::Object::Create("SceneManager");
    scene->AddComponent<CSceneManager>();
    engine::Object::Create("SceneDataK", scene)->AddComponent<CSceneData>();
    engine::Object::Create("MapObjectManager")->AddComponent<CMapObjectManager>();
    engine::Object::Create("RailManager")->AddComponent<CRailManager>();
    engine::Object::Create("TrainManager")->AddComponent<CTrainManager>();
    engine::Object::Create("Camera")->AddComponent<CCamera>();
    engine::Object::Create("Hud")->AddComponent<CGIndMainIndicator>();
}

}  // namespace testsupport
