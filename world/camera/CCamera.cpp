#include "world/camera/CCamera.h"

void CCamera::Reset() {
    m_CamMode = eMODE::NONE;
    m_State = eCAMERASTATE::NONE;
}
void CCamera::SetMode(eMODE mode, bool /*bAnim*/) {
    m_CamMode = mode;
}
void CCamera::SetState(eCAMERASTATE state) {
    m_State = state;
}
// Placeholder until the camera's bounds are built.
void CCamera::SetClampSize(std::int32_t /*width*/, std::int32_t /*height*/) {}
