// Every call the HUD makes into the other managers, in one place.
#include "screens/hud/CGIndMainIndicatorLinks.h"

#include <string_view>

#include "engine/core/Log.h"
#include "foundation/effects/CEffectManager.h"
#include "foundation/sprites/CSpriteManager.h"
#include "railway/rail/CRailManager.h"
#include "railway/trains/CStaition.h"
#include "railway/trains/CTrainManager.h"
#include "world/map/CGrid.h"
#include "world/map/CMapObjectManager.h"
#include "world/sky/CSkyDome.h"

namespace hudlinks {
namespace {

// One line each time a call reaches a part of the game that has not joined yet.
void Waits(const std::string_view what, const std::string_view forWhom) {
    engine::Log::Info("HUD: " + std::string(what) + " waits for " + std::string(forWhom));
}

CRailManager* Rail() {
    return CRailManager::Instance();
}

}  // namespace

void StartVelmoMode() {
    Waits("starting the route plan", "route planning");
}

void EndVelmoMode() {
    Waits("ending the route plan", "route planning");
}

void CancelVelmoMode() {
    // Dropping the plan needs nothing from planning while it cannot add steps.
    Waits("dropping the route plan", "route planning");
}

bool UndoVelmoStep() {
    Waits("undoing a plan step", "route planning");
    return false;
}

std::int32_t CalcVStepCost(std::int32_t& move, std::int32_t& other, std::int32_t& rail,
                           std::int32_t& station) {
    move = other = rail = station = 0;
    if (HasVelmoSteps()) Waits("pricing the plan", "route planning");
    return 0;
}

void WriteLandmarkVStep() {
    Waits("marking the plan's landmark steps", "route planning");
}

bool HasVelmoSteps() {
    const CRailManager* rail = Rail();
    return rail != nullptr && !rail->m_VelmoStepList.empty();
}

std::int32_t VelmoMode() {
    const CRailManager* rail = Rail();
    return rail != nullptr ? static_cast<std::int32_t>(rail->VelmoMode()) : -1;
}

void SetVelmoMode(const std::int32_t mode) {
    if (CRailManager* rail = Rail()) rail->SetVelmoMode(static_cast<CRailManager::eVELMOMODE>(mode));
}

std::int32_t TmpUseBuilMaterial() {
    const CRailManager* rail = Rail();
    return rail != nullptr ? rail->TmpUseBuilMaterial() : 0;
}

void UpdatePointPopupDisplay(const bool bForceOff) {
    if (CRailManager* rail = Rail()) rail->UpdatePointPopupDisplay(bForceOff);
}

bool IsEndVelmoStepExec() {
    // With no Velmo train there is no plan being driven.
    return true;
}

void StartVelmoStepExec() {
    Waits("driving the plan", "the Velmo train");
}

bool HasCargoTrain() {
    Waits("finding the cargo train", "the train manager");
    return false;
}

bool IsCargoStopped() {
    return false;
}

std::int32_t CargoBuildMaterial() {
    return 0;
}

void ReleaseCargoStop() {
    Waits("restarting the cargo train", "the train manager");
}

void GiveCargoBuildMaterial(const std::int32_t /*num*/) {
    Waits("loading the cargo train", "the train manager");
}

void SetTrainDrawEnable(const std::int32_t /*trainId*/, const bool /*bEnable*/) {
    Waits("hiding the ridden train", "the train manager");
}

void EnableTrainStencilShader(const bool bEnable) {
    if (CTrainManager* trains = CTrainManager::Instance()) trains->EnableStencilShader(bEnable);
}

bool HasCargoStation() {
    const CMapObjectManager* map = CMapObjectManager::Instance();
    if (map == nullptr) return false;
    for (const CStaition* st : map->GetStaitionList()) {
        if (st != nullptr && st->m_Type == CStaition::eTYPE::CARGO) return true;
    }
    return false;
}

bool CheckEffectivCargo() {
    Waits("checking the cargo stations' room", "stations");
    return false;
}

void UpdateStaitionLandIndicator(const bool /*bCreateLand*/) {
    Waits("showing the station sites", "stations");
}

void SetGridEnable(const bool bEnable) {
    if (CGrid* grid = CGrid::Instance()) grid->SetEnable(bEnable);
}

void SetSkyModel(const int no) {
    if (CSkyDome* sky = CSkyDome::Instance()) sky->SetModel(no);
}

void ClearPopupEffects() {
    if (CSpriteManager* sprites = CSpriteManager::Instance()) sprites->ClearPopupEffect();
}

void ClearDotHumanEffects() {
    CEffectManager::Clear(CEffectManager::eEFTID::DOTHUMAN_CITY,
                          CEffectManager::eEFTID::DOTHUMAN_STATION_BIG);
}

void OpenSlideMenu() {
    Waits("opening the slide menu", "the slide menu");
}

void ClearViewOverlays() {}

}  // namespace hudlinks
