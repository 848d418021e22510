#include "railway/rail/CRailManager.h"

// Placeholders until the rail network is built: the set-up and clear leave the test data alone.
void CRailManager::Setup(bool /*bInit*/) {}
void CRailManager::Clear() {}
void CRailManager::SetVelmoMode(eVELMOMODE /*mode*/) {}
void CRailManager::UpdatePointPopupDisplay(bool /*bDisp*/) {}
void CRailManager::SaveLoad(lib::libdef::CMemoryStream& /*stream*/,
                            lib::libdef::CMemoryStream::eTYPE /*type*/) {}
