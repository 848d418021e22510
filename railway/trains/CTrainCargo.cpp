/*
 * Keeps the build material aboard a cargo train and shows the container on the car to match. The
 * setter and the adder both end in UpdateContainer, which finds the container by name on first
 * use, so amount and display change together. Saving puts the amount in front of the base record,
 * and a good read refreshes the display.
 */
#include "railway/trains/CTrainCargo.h"

#include "engine/core/Object.h"

void CTrainCargo::Setup(const std::int32_t id, const eTRAINTYPE type, const std::int32_t num,
                        const eVEHICLETYPE vehicleType, const std::int32_t towNo,
                        const std::int32_t modelTowNo, const std::int32_t x, const std::int32_t y,
                        const std::int32_t nx, const std::int32_t ny, const std::int32_t /*watchRailStopIdx*/,
                        CTrainBase* topTrain) {
    // The load belongs to the head, so that one is emptied when a top train is given.
    if (CTrainCargo* head = dynamic_cast<CTrainCargo*>(topTrain != nullptr ? topTrain : this))
        head->m_BuildMaterial = 0;
    if (m_ContainerGameObject.Get() == nullptr)
        m_ContainerGameObject = engine::Ref<engine::Object>(GetObject().Find(CONTAINER_NAME));
    if (engine::Object* o = m_ContainerGameObject.Get()) o->SetActive(false);
    CTrainBase::Setup(id, type, num, vehicleType, towNo, modelTowNo, x, y, nx, ny, -1, topTrain);
}

void CTrainCargo::SetBuildMaterial(const std::int32_t num) {
    m_BuildMaterial = num;
    UpdateContainer();
}

// No lower bound is kept here; the caller must not take off more than is aboard.
void CTrainCargo::AddBuildMaterial(const std::int32_t add) {
    m_BuildMaterial += add;
    UpdateContainer();
}

void CTrainCargo::UpdateContainer() {
    if (m_ContainerGameObject.Get() == nullptr)
        m_ContainerGameObject = engine::Ref<engine::Object>(GetObject().Find(CONTAINER_NAME));
    if (engine::Object* o = m_ContainerGameObject.Get()) o->SetActive(m_BuildMaterial != 0);
}

void CTrainCargo::SaveLoad(CMemoryStream& memStream, const CMemoryStream::eTYPE type) {
    const auto t = type == CMemoryStream::eTYPE::WRITE ? type : CMemoryStream::eTYPE::READ;
    memStream.ReadorWrite(m_BuildMaterial, t);
    if (t == CMemoryStream::eTYPE::READ && m_BuildMaterial < 0) memStream.Fail();
    // Runs after the amount in both directions, because reading must follow the order of writing.
    SaveLoadBase(memStream, type);
    if (t == CMemoryStream::eTYPE::READ && !memStream.IsFailed()) UpdateContainer();
}
