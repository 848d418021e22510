#pragma once
// The cargo train (id 1): one car that carries bought build material from its base to
// the cargo stations, with its load shown on the car.
#include "railway/trains/CTrainBase.h"

class CTrainCargo : public CTrainBase {
  public:
    static constexpr const char* CONTAINER_NAME = "Container";

    std::int32_t m_BuildMaterial = 0;
    engine::Ref<engine::Object> m_ContainerGameObject;

    void AwakeObject() override {}
    // Starts empty with its load hidden; a cargo train never watches a stop.
    void Setup(std::int32_t id, eTRAINTYPE type, std::int32_t num, eVEHICLETYPE vehicleType,
               std::int32_t towNo, std::int32_t modelTowNo, std::int32_t x, std::int32_t y, std::int32_t nx,
               std::int32_t ny, std::int32_t watchRailStopIdx, CTrainBase* topTrain) override;
    bool IsBuildMaterial() const override { return m_BuildMaterial > 0; }
    void SetBuildMaterial(std::int32_t num) override;
    void AddBuildMaterial(std::int32_t add) override;
    std::int32_t GetBuildMaterial() const override { return m_BuildMaterial; }
    // The load shows while there is material aboard.
    void UpdateContainer() override;
    // The material aboard, then the base record.
    void SaveLoad(CMemoryStream& memStream, CMemoryStream::eTYPE type) override;
};
