// The camera's train side: standing over a train, and the head car the train view rides.
#include "railway/trains/CTrainBase.h"
#include "railway/trains/CTrainManager.h"
#include "world/camera/CCamera.h"

// Stands the camera over the train at once: HEIGHT above it and, in RUN, lower in z by
// CURVED_ZOFFSET, the same shift SetMode makes on entering RUN.
void CCamera::SetPos(const CTrainBase* train) {
    if (train == nullptr) return;
    engine::Vec3 pos = train->GetTransform().Position() + engine::Vec3{0.0f, HEIGHT, 0.0f};
    if (m_CamMode == eMODE::RUN) pos.z -= CURVED_ZOFFSET;
    SetPos(pos);
}

void CCamera::SetPosAnim(const CTrainBase* train, const float time) {
    if (train == nullptr) return;
    // Passed raw, because the Vec3 overload adds the height and the RUN shift itself.
    SetPosAnim(train->GetTransform().Position(), time);
}

// Copies the head car (tow number 0) into car. It returns false and leaves car untouched without a
// manager, without such a train, or while the train is being destroyed.
bool CCamera::FindViewCar(const std::int32_t trainId, sViewCar& car) const {
    const CTrainManager* trains = CTrainManager::Instance();
    const CTrainBase* head = trains != nullptr ? trains->GetTrainFromTowNo(trainId, 0) : nullptr;
    if (head == nullptr || head->IsDestroying()) return false;
    car.X = head->X();
    car.Y = head->Y();
    car.Nx = head->Nx();
    car.Ny = head->Ny();
    car.Progress = head->Progress();
    const engine::Transform& t = head->GetTransform();
    car.Position = t.Position();
    car.Rotation = t.Rotation();
    car.Scale = t.LossyScale();
    return true;
}
