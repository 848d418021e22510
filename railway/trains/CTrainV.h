#pragma once
// The Velmo train (id 11): the single car that drives the player's plan and lays the
// rails. Set-up, sound, ATS and the record: CTrainV.cpp; the plan's execution:
// CTrainVExec.cpp.
#include <cstdint>

#include "game/CPaymentParam.h"
#include "railway/rail/CRailManager.h"
#include "railway/stations/CStaition.h"
#include "railway/trains/CTrainBase.h"

class CEffectInstance;

class CTrainV : public CTrainBase {
  public:
    // The per-slice update and the build-material operations stay those of the base.
    using CTrainBase::AddBuildMaterial;
    using CTrainBase::UpdateFrame;

    std::int32_t m_VelmoExecIdx = 0;
    bool m_bBuild = false;
    bool m_bStartRotFix = false;
    std::int32_t m_LastX = -1;
    std::int32_t m_LastY = -1;
    engine::Ref<engine::Object> m_ContainerGameObject;
    engine::Ref<CEffectInstance> m_RailSetEftInstance;

    // --- CTrainV.cpp
    // Starts the train's own looped running sound, silent.
    void AwakeObject() override;
    // The running sound follows the camera's distance; silent while the clock stands.
    void UpdateFrame() override;
    void Setup(std::int32_t id, eTRAINTYPE type, std::int32_t num, eVEHICLETYPE vehicleType,
               std::int32_t towNo, std::int32_t modelTowNo, std::int32_t x, std::int32_t y, std::int32_t nx,
               std::int32_t ny, std::int32_t watchRailStopIdx, CTrainBase* topTrain) override;
    void SetStartPos(std::int32_t x, std::int32_t y, std::int32_t nx, std::int32_t ny) override;
    void SetupRetryATS() override;
    void SetATS() override;
    void StopVelmoStepExec() override;
    bool IsEndVelmoStepExec() const override { return m_bStop; }
    std::int32_t GetVelmoExecIdx() const override { return m_VelmoExecIdx; }
    // The load shows while the game holds build material.
    void UpdateContainer() override;
    // The Velmo head (14 bytes), then the base record.
    void SaveLoad(CMemoryStream& memStream, CMemoryStream::eTYPE type) override;
    // The rail-laying effect, made hidden and kept across effect clears.
    void SetupEffect();
    void SetEftActive(bool bActive);

    // --- CTrainVExec.cpp
    // The look-ahead runs along the plan instead of the rails.
    void CalcATSPosArray() override;
    // One slice of the plan: the step's work once, the run along it, its end.
    float UpdateTrainPosition(float spd) override;
    void StartVelmoStepExec() override;
    void UpdateVelmoLocus() override;
    // True (and the plan stopped) when an ERASE step would bring material over the cap.
    bool CheckBuildMaterialOver();
    void SetEftPosActive(const CRailManager::sVelmoStep& step);
    // Takes the current step's cells and length; always true.
    bool SetNextVStep();
    // The current step's work, done once.
    void BuildExec();
    void FixProgress();
    void PlayStaitionBuildSe(CStaition::eTYPE type) const;
    void AddBuildMaterialImm(std::int32_t num, bool bEcho);
    void AddBuildMaterial(CPaymentParam::eTYPE paymentType, bool bEcho);
    void CreatePopupEffect(std::int32_t num) const;

  private:
    void BuildCreate(const CRailManager::sVelmoStep& step);
    void BuildStaition(const CRailManager::sVelmoStep& step);
    // The end of the current step; the distance of the slice, corrected.
    float EndStep(float spd, float d, float b);
    // After an erase at the plan's end the train faces a piece it can go on along.
    void TurnAfterErase(const CRailManager::sVelmoStep& erased);
    void JoinPlan();
};
