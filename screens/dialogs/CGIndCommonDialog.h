#pragma once
// The shared message dialog. Placeholder until the window layer lands: Open records the
// request and the dialog counts as running until Close; the panels and their buttons come
// with the window layer.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"

class CGIndCommonDialog : public engine::Component {
  public:
    enum class eTYPE : std::int32_t {
        NORMAL = 0,
        WARNING = 1,
        BUY = 2,
        MISSION = 3,
        SAVELOAD = 4,
        STORE = 5,
        LANDMARK = 6,
        KELBRIN = 7,
    };
    enum class eFLAG : std::int32_t { NONE = 0, YESNO = 1, BUY = 2, NBUTTON = 4 };
    enum class eRESULT : std::int32_t { NO = 0, YES = 1, CONTINUE = 2, RETRY = 3, NEXT = 4, RETURN = 5 };

    void Open(eTYPE type, eFLAG flag, const std::string& title, const std::string& text, bool bPuase,
              bool bKelbrinAnim);
    // True from Open until the dialog has closed.
    bool IsRuning() const { return m_bRuning; }
    eRESULT GetResult() const { return m_Result; }
    void SetReuslt(eRESULT result) { m_Result = result; }
    // Ends the dialog as an answer would.
    void Close();

    eRESULT m_Result = eRESULT::NO;
    eTYPE m_Type = eTYPE::NORMAL;
    eFLAG m_Flag = eFLAG::NONE;
    std::string m_Text;
    bool m_bPuase = false;

  private:
    bool m_bRuning = false;
};
