// "train_showcase": the fleet's cars on a short laid network, seen from the run
// camera: a passenger train rounding a curve, the special train, the cargo train
// and the Velmo train.
#include <array>
#include <initializer_list>
#include <memory>

#include "content/Palette.h"
#include "content/SceneRegistration.h"
#include "content/dev/ShowcaseStage.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "game/CSceneManager.h"
#include "railway/rail/CRailManager.h"
#include "railway/trains/CTrainBase.h"

namespace {

using namespace engine;
using RM = CRailManager;
using TT = CTrainManager::eTRAINTYPE;

constexpr int kW = 16;
constexpr int kH = 24;
constexpr Color kSky = Palette::Sky;

// Drives a head car along the laid track for a while, as the run control would.
void Drive(CTrainBase* head, const std::vector<CTrainBase*>& tows, float distance) {
    const RM* rail = RM::Instance();
    for (float done = 0.0f; done < distance; done += 1.0f / 60.0f) {
        head->m_Progress += 1.0f / 60.0f;
        if (head->m_Progress >= head->m_ProgressMax) {
            const RM::CRailNode* node = rail->GetRailNode(head->m_X, head->m_Y, head->m_Nx, head->m_Ny);
            const std::int32_t oldIdx = rail->POINT2ARRAYIDX(head->m_X, head->m_Y);
            std::int32_t x = head->m_Nx;
            std::int32_t y = head->m_Ny;
            bool rev = head->m_bRev;
            if (!rail->SetNextPos(node, oldIdx, x, y, rev, head->ID())) return;
            head->m_Progress -= head->m_ProgressMax;
            head->m_X = head->m_Nx;
            head->m_Y = head->m_Ny;
            head->m_Nx = x;
            head->m_Ny = y;
            head->m_ProgressMax = rail->GetProgressMax(head->m_X, head->m_Y, x, y);
        }
        head->m_MoveSpdRate = 1.0f;
        head->SetProgressPosition(1.0f, false);
        for (CTrainBase* t : tows)
            t->UpdateTrainPosition(1.0f);
    }
}

// A train of cars from the templates, placed on its start step.
std::vector<CTrainBase*> MakeTrain(TT type, std::int32_t id, const char* prefix, std::int32_t cars,
                                   std::int32_t x, std::int32_t y, std::int32_t nx, std::int32_t ny) {
    std::vector<CTrainBase*> train;
    for (std::int32_t no = 0; no < cars; ++no) {
        Object* o = Templates::Instantiate(std::string(prefix) + std::to_string(no));
        if (o == nullptr) return train;
        CTrainBase* car = o->GetComponent<CTrainBase>();
        if (car == nullptr) return train;
        car->Setup(id, type, cars, no == 0 ? CTrainBase::eVEHICLETYPE::TOP : CTrainBase::eVEHICLETYPE::TOW,
                   no, no, x, y, nx, ny, -1, no == 0 ? nullptr : train[0]);
        train.push_back(car);
    }
    for (std::size_t i = 1; i < train.size(); ++i)
        train[i]->UpdateTrainPosition_Tow(true);
    return train;
}

class CTrainShowcase : public showcase::SetupOnSecondFrame {
  protected:
    void Setup() override {
        RM* rail = RM::Instance();
        if (rail == nullptr) return;
        rail->Setup(false);
        // A line along row 14 that curves north-east and runs up column 10.
        // clang-format off
        showcase::LayRails({{1, 14}, {2, 14}, {3, 14}, {4, 14}, {5, 14}, {6, 14}, {7, 14}, {8, 14}, {9, 13},
                            {10, 12}, {10, 11}, {10, 10}, {10, 9}, {10, 8}, {10, 7}});
        // clang-format on
        // A line along row 11 and one along row 8.
        showcase::LayRails({{0, 11}, {1, 11}, {2, 11}, {3, 11}, {4, 11}, {5, 11}, {6, 11}, {7, 11}});
        showcase::LayRails({{0, 8}, {1, 8}, {2, 8}, {3, 8}, {4, 8}, {5, 8}, {6, 8}, {7, 8}, {8, 8}});
        auto passenger = MakeTrain(TT::PASSENGER, 2, "TrainPassenger_", 3, 3, 14, 4, 14);
        if (passenger.size() == 3) Drive(passenger[0], {passenger[1], passenger[2]}, 4.9f);
        MakeTrain(TT::SPECIAL, 0, "TrainSpecial_", 3, 5, 11, 4, 11);
        MakeTrain(TT::CARGO, 1, "TrainCargo_", 1, 6, 8, 7, 8);
        MakeTrain(TT::VELMO, 11, "TrainVelmo_", 1, 3, 8, 4, 8);
    }
};

const content::SceneRegistration g_TrainShowcase("train_showcase", [](Scene&) {
    // The run camera: 16 above its ground point, 14 toward -z, tilted 45 degrees;
    // closer in than the game's so the cars read.
    showcase::BuildStage(kW, kH, {7.0f, 7, -11.5f - 7.0f}, kSky);
    showcase::AddGrassGround(kW, kH);
    Object::Create("RailManager")->AddComponent<RM>();
    Object::Create("Showcase")->AddComponent<CTrainShowcase>();
});

}  // namespace
