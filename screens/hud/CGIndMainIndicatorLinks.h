#pragma once
// Every call the HUD makes into the other managers, gathered so that the HUD's own files
// read as the HUD. Calls whose owner has not joined yet log one line and answer as an
// empty game would (no steps, no cargo train, nothing to undo).
#include <cstdint>

namespace hudlinks {

// --- route planning (rail manager)
void StartVelmoMode();
void EndVelmoMode();
void CancelVelmoMode();
// True when a step was taken back.
bool UndoVelmoStep();
// The plan's pending total, with its move, other, rail and station sums.
std::int32_t CalcVStepCost(std::int32_t& move, std::int32_t& other, std::int32_t& rail,
                           std::int32_t& station);
void WriteLandmarkVStep();
bool HasVelmoSteps();
std::int32_t VelmoMode();
void SetVelmoMode(std::int32_t mode);
std::int32_t TmpUseBuilMaterial();
void UpdatePointPopupDisplay(bool bForceOff);

// --- trains
// The Velmo train has driven its whole step list (true with no Velmo train).
bool IsEndVelmoStepExec();
void StartVelmoStepExec();
bool HasCargoTrain();
bool IsCargoStopped();
std::int32_t CargoBuildMaterial();
void ReleaseCargoStop();
void GiveCargoBuildMaterial(std::int32_t num);
void SetTrainDrawEnable(std::int32_t trainId, bool bEnable);
void EnableTrainStencilShader(bool bEnable);

// --- map and world
bool HasCargoStation();
bool CheckEffectivCargo();
void UpdateStaitionLandIndicator(bool bCreateLand);
void SetGridEnable(bool bEnable);
void SetSkyModel(int no);
// Money and material popups, and the little people of towns and stations.
void ClearPopupEffects();
void ClearDotHumanEffects();

// --- screens
void OpenSlideMenu();
// The riding view's overlays (tunnel and reversed-view screens).
void ClearViewOverlays();

}  // namespace hudlinks
