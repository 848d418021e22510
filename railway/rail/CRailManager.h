#pragma once
// The rail graph on the grid points. Placeholder: it holds the pieces and the switch count
// that the day settlement reads, and the operations the game set-up calls do nothing yet;
// laying, planning and touches are filled in with the rail network.
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/lib/CMemoryStream.h"
#include "foundation/lib/Singleton.h"

class CRailManager : public lib::Singleton<CRailManager> {
  public:
    enum class eVELMOMODE : std::int32_t {
        NONE = -1,
        CREATE = 0,
        ERASE = 1,
        MOVE = 2,
        STAITION = 3,
        STAITION_ERASE = 4,
        STAITION_EXTENSION = 5,
        TRAIN_EXTENSION = 6,
    };

    // One rail piece between two grid points.
    class CRailNode {
      public:
        std::int32_t m_Idx0 = -1;
        std::int32_t m_Idx1 = -1;
        std::int32_t m_Tax = 0;  // daily tax, fixed when the piece was laid
    };

    // Empties the network and sizes it for the grid of the scene manager.
    void Setup(bool bInit);
    // Removes every piece, stop, span and plan step (the game scene is cleared).
    void Clear();
    // Enters the route planning with the given tool.
    void SetVelmoMode(eVELMOMODE mode);
    void UpdatePointPopupDisplay(bool bDisp);
    // The rail section of the game save.
    void SaveLoad(lib::libdef::CMemoryStream& stream, lib::libdef::CMemoryStream::eTYPE type);

    std::int32_t SwitchPointNum() const { return m_CachSwitchPointNum; }

    std::vector<std::unique_ptr<CRailNode>> m_RailNodeList;
    std::int32_t m_CachSwitchPointNum = 0;

  protected:
    void Awake() override { SetupSingleton(); }
};
