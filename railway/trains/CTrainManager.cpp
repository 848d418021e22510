#include "railway/trains/CTrainManager.h"

// Placeholders until the train manager is built; only the pause flag is kept.
void CTrainManager::Setup() {}
void CTrainManager::Clear() {}
void CTrainManager::SetPause(bool bPause) {
    m_bPause = bPause;
}
void CTrainManager::EnableStencilShader(bool /*bEnable*/) {}
void CTrainManager::DisableTrain(std::int32_t /*trainId*/) {}
void CTrainManager::SaveLoad(lib::libdef::CMemoryStream& /*stream*/,
                             lib::libdef::CMemoryStream::eTYPE /*type*/) {}
