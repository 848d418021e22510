#include "screens/dialogs/CGIndCommonDialog.h"

#include "game/CGameManager.h"

void CGIndCommonDialog::Open(eTYPE type, eFLAG flag, const std::string& /*title*/, const std::string& text,
                             bool bPuase, bool /*bKelbrinAnim*/) {
    m_Type = type;
    m_Flag = flag;
    m_Text = text;
    m_bPuase = bPuase;
    m_bRuning = true;
    if (bPuase) CGameManager::SetPause(true, false);
}

void CGIndCommonDialog::Close() {
    if (!m_bRuning) return;
    m_bRuning = false;
    if (m_bPuase) CGameManager::SetPause(false, false);
}
