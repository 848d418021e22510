#include "game/CNavi.h"

void CNavi::Setup() {
    m_Requests.clear();
}
void CNavi::StartScene() {}
void CNavi::UpdateService() {}
void CNavi::UpdateVelmo() {}
void CNavi::AddNavi(CNaviParam::eLABEL label) {
    m_Requests.push_back(label);
}

// Placeholder: the navigator block joins the save with the navigator.
void CNavi::SaveLoad(lib::libdef::CMemoryStream& /*stream*/, lib::libdef::CMemoryStream::eTYPE /*type*/) {}
