#pragma once
// The navigator's hints. Placeholder: requests are recorded so callers can be followed; the
// trigger rules, the windows and the navigator block of the save are filled in with the
// navigator.
#include <vector>

#include "foundation/lib/CMemoryStream.h"
#include "game/CNaviParam.h"

class CNavi {
  public:
    void Setup();
    // At the start of every game scene, new or loaded.
    void StartScene();
    // Per-frame checks in SERVICE and VIEW, and in VELMO.
    void UpdateService();
    void UpdateVelmo();
    // Asks for a line.
    void AddNavi(CNaviParam::eLABEL label);

    // The navigator block of the game save.
    void SaveLoad(lib::libdef::CMemoryStream& stream, lib::libdef::CMemoryStream::eTYPE type);

    // Lines asked for since the set-up, oldest first.
    const std::vector<CNaviParam::eLABEL>& Requests() const { return m_Requests; }

  private:
    std::vector<CNaviParam::eLABEL> m_Requests;
};
