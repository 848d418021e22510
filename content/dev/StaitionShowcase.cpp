// "staition_showcase": a station of every kind beside laid rails, seen from the run camera.
// Along an east-west line a small, a big and a cargo station on the south side; along a
// north-south line the start station to the west and the goal station to the east, so
// both axes and all four turns are on screen.
#include "content/Palette.h"
#include "content/SceneRegistration.h"
#include "content/dev/ShowcaseStage.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "game/CSceneManager.h"
#include "railway/rail/CRailManager.h"
#include "railway/stations/CStaition.h"
#include "world/map/CMapObjectManager.h"

namespace {

using namespace engine;
using RM = CRailManager;
using eTYPE = CStaition::eTYPE;

constexpr int kW = 16;
constexpr int kH = 24;
constexpr Color kSky = Palette::Sky;

class CStaitionShowcase : public showcase::SetupOnSecondFrame {
  protected:
    void Setup() override {
        RM* rail = RM::Instance();
        CMapObjectManager* map = CMapObjectManager::Instance();
        if (rail == nullptr || map == nullptr) return;
        map->Setup(false);
        rail->Setup(false);
        showcase::LayRails({{0, 10},
                            {1, 10},
                            {2, 10},
                            {3, 10},
                            {4, 10},
                            {5, 10},
                            {6, 10},
                            {7, 10},
                            {8, 10},
                            {9, 10},
                            {10, 10},
                            {11, 10},
                            {12, 10}});
        showcase::LayRails({{8, 2}, {8, 3}, {8, 4}, {8, 5}, {8, 6}, {8, 7}, {8, 8}, {8, 9}});
        const auto make = [map](eTYPE type, int no, int rx, int ry, int sx, int sy) {
            CStaition* st =
                map->CreateStaition(type, true, no, rx, ry, sx, sy, false, true, false, false, false);
            if (st != nullptr && (type == eTYPE::START || type == eTYPE::CARGO)) {
                st->m_BuildMaterial = 30;
                st->UpdateContainer();
            }
        };
        make(eTYPE::SML, -1, 2, 10, 2, 11);
        make(eTYPE::BIG, -1, 5, 10, 5, 11);
        make(eTYPE::CARGO, -1, 10, 10, 10, 11);
        make(eTYPE::START, CStaition::STARTSTAITION_NO, 8, 4, 7, 4);
        make(eTYPE::GOAL, CStaition::GOALSTAITION_NO, 8, 7, 9, 7);
    }
};

const content::SceneRegistration g_StaitionShowcase("staition_showcase", [](Scene&) {
    showcase::BuildStage(kW, kH, {6.5f, 12, -8.0f - 12.0f}, kSky);
    showcase::AddGrassGround(kW, kH);
    Object::Create("MapObjectManager")->AddComponent<CMapObjectManager>();
    Object::Create("RailManager")->AddComponent<RM>();
    Object::Create("Showcase")->AddComponent<CStaitionShowcase>();
});

}  // namespace
