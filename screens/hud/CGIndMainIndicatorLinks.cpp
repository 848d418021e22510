// Every call the HUD makes into the other managers, in one place.
#include "screens/slidemenu/CSlideMenu.h"
#include "screens/dialogs/CGIndManager.h"
#include "screens/hud/CGIndMainIndicatorLinks.h"

#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "foundation/effects/CEffectManager.h"
#include "foundation/sprites/CSpriteManager.h"
#include "railway/rail/CRailManager.h"
#include "railway/stations/CStaition.h"
#include "railway/trains/CTrainBase.h"
#include "railway/trains/CTrainManager.h"
#include "screens/overlays/CGIndTunnelScreen.h"
#include "screens/overlays/CGIndViewRevScreen.h"
#include "world/map/CGrid.h"
#include "world/map/CMapObjectManager.h"
#include "world/sky/CSkyDome.h"

namespace hudlinks {
namespace {

// May be null, so the wrappers test it on each call and do nothing, or give a neutral answer, when
// there is no rail manager.
CRailManager* Rail() {
    return CRailManager::Instance();
}

CTrainManager* Trains() {
    return CTrainManager::Instance();
}

// Null both without a train manager and without a cargo train; the callers need not tell the two
// apart.
CTrainBase* Cargo() {
    return Trains() != nullptr ? Trains()->GetCargo() : nullptr;
}

CTrainBase* Velmo() {
    return Trains() != nullptr ? Trains()->GetVelmo() : nullptr;
}

}  // namespace

void StartVelmoMode() {
    if (CRailManager* rail = Rail()) rail->StartVelmoMode();
}

void EndVelmoMode() {
    if (CRailManager* rail = Rail()) rail->EndVelmoMode();
}

void CancelVelmoMode() {
    if (CRailManager* rail = Rail()) rail->CancelVelmoMode();
}

bool UndoVelmoStep() {
    CRailManager* rail = Rail();
    return rail != nullptr && rail->UndoVelmoStep(true);
}

// The four sums are cleared first, so the caller reads zeros and not unset values when there is no
// rail manager.
std::int32_t CalcVStepCost(std::int32_t& move, std::int32_t& other, std::int32_t& rail,
                           std::int32_t& station) {
    move = other = rail = station = 0;
    const CRailManager* manager = Rail();
    return manager != nullptr ? manager->CalcVStepCost(move, other, rail, station) : 0;
}

void WriteLandmarkVStep() {
    if (CRailManager* rail = Rail()) rail->WriteLandmarkVStep();
}

bool HasVelmoSteps() {
    const CRailManager* rail = Rail();
    return rail != nullptr && !rail->m_VelmoStepList.empty();
}

// Without a rail manager the answer is -1. OnClick_VelmoModeCommon compares it with the tapped
// tool to ignore a repeated tap.
std::int32_t VelmoMode() {
    const CRailManager* rail = Rail();
    return rail != nullptr ? static_cast<std::int32_t>(rail->VelmoMode()) : -1;
}

// The number is cast without a range check, so pass only values that come from eVELMOMODE.
void SetVelmoMode(const std::int32_t mode) {
    if (CRailManager* rail = Rail()) rail->SetVelmoMode(static_cast<CRailManager::eVELMOMODE>(mode));
}

std::int32_t TmpUseBuilMaterial() {
    const CRailManager* rail = Rail();
    return rail != nullptr ? rail->TmpUseBuilMaterial() : 0;
}

// The HUD passes true on entering planning or the train view, and false once it is back in
// service.
void UpdatePointPopupDisplay(const bool bForceOff) {
    if (CRailManager* rail = Rail()) rail->UpdatePointPopupDisplay(bForceOff);
}

// A true answer lets OnClick_VelmoModeButton enter planning without asking.
bool IsEndVelmoStepExec() {
    // With no Velmo train there is no plan being driven.
    const CTrainBase* velmo = Velmo();
    return velmo == nullptr || velmo->IsEndVelmoStepExec();
}

void StartVelmoStepExec() {
    if (CTrainBase* velmo = Velmo()) velmo->StartVelmoStepExec();
}

bool HasCargoTrain() {
    return Cargo() != nullptr;
}

// False also covers a missing train, so the buy button checks HasCargoTrain() first; otherwise it
// would show the "not stopped" warning for a train that does not exist.
bool IsCargoStopped() {
    const CTrainBase* cargo = Cargo();
    return cargo != nullptr && cargo->Stop();
}

// A missing train reads the same as an empty one, 0. The purchase step takes 0 or less as room for
// a new load.
std::int32_t CargoBuildMaterial() {
    const CTrainBase* cargo = Cargo();
    return cargo != nullptr ? cargo->GetBuildMaterial() : 0;
}

// Stop() without an argument reads the state; with false it clears it.
void ReleaseCargoStop() {
    if (CTrainBase* cargo = Cargo()) cargo->Stop(false);
}

// Hands the amount to a setter, not an adder. The purchase step calls it only when the load is 0
// or less, so no remaining material is overwritten.
void GiveCargoBuildMaterial(const std::int32_t num) {
    if (CTrainBase* cargo = Cargo()) cargo->SetBuildMaterial(num);
}

void SetTrainDrawEnable(const std::int32_t trainId, const bool bEnable) {
    if (CTrainManager* trains = Trains()) trains->SetDrawEnable(trainId, bEnable);
}

void EnableTrainStencilShader(const bool bEnable) {
    if (CTrainManager* trains = Trains()) trains->EnableStencilShader(bEnable);
}

bool HasCargoStation() {
    const CMapObjectManager* map = CMapObjectManager::Instance();
    return map != nullptr && map->FindStaition(CStaitionDefs::eTYPE::CARGO) != nullptr;
}

// False without a map manager, which sends the buy button to its question and not straight to the
// purchase.
bool CheckEffectivCargo() {
    const CMapObjectManager* map = CMapObjectManager::Instance();
    return map != nullptr && map->CheckEffectivCargo();
}

// The HUD passes true only while the station tool is chosen.
void UpdateStaitionLandIndicator(const bool bCreateLand) {
    if (CMapObjectManager* map = CMapObjectManager::Instance()) map->UpdateStaitionLandIndicator(bCreateLand);
}

void SetGridEnable(const bool bEnable) {
    if (CGrid* grid = CGrid::Instance()) grid->SetEnable(bEnable);
}

// The train view uses model 1; leaving it sets model 0 again.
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
    if (CSlideMenu* menu = CGIndManager::SlideMenu()) menu->Open(CSlideMenu::eTYPE::INGAME);
}

// Each overlay is tested on its own, so one that is missing does not keep the other from being
// cleared.
void ClearViewOverlays() {
    if (CGIndTunnelScreen* tunnel = CGIndTunnelScreen::Instance()) tunnel->Clear();
    if (CGIndViewRevScreen* rev = CGIndViewRevScreen::Instance()) rev->Clear();
}

}  // namespace hudlinks
