#pragma once
// The shared message dialog: one of eight panels with a title, a text and a button set chosen by
// flags. Callers open it, poll IsRuning once a frame and read the answer once it has closed.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/ui/Text.h"
#include "screens/dialogs/CGIndCommonDialogBase.h"

#include "game/CSceneManager.h"

class CGIndCommonDialog : public engine::Component {
  public:
    enum class eTYPE : std::int32_t {
        NORMAL = 0,
        WARNING = 1,
        BUY = 2,
        SAVELOAD = 3,
        RESULT_RECORD = 4,
        RESULT = 5,
        PLAYERSCORE = 6,
        MISSION = 7,
    };
    static constexpr int TYPE_NUM = 8;

    // Button flags, a bit set.
    enum class eFLAG : std::int32_t {
        NONE = 0,
        YESNO = 1,
        BUY = 2,
        NBUTTON = 4,
    };

    enum class eRESULT : std::int32_t {
        NO = 0,
        YES = 1,
        CONTINUE = 2,
        RETRY = 3,
        NEXT = 4,
        RETURN = 5,
    };

    eFLAG m_Flag = eFLAG::NONE;
    eRESULT m_Result = eRESULT::NO;
    bool m_bPuase = false;
    // Editor-set: the layout builder fills these.
    std::array<engine::Ref<CGIndCommonDialogBase>, TYPE_NUM> m_DialogObjects{};
    engine::Ref<engine::Object> m_FreeMaterialObject;
    bool m_bNotStartDisable = false;
    bool m_bOpened = false;  // Open has run: the first-frame hide no longer applies
    engine::Ref<CGIndCommonDialogBase> m_CurrentDialog;
    engine::Ref<engine::Text> m_MaterialPriceText;
    engine::Ref<engine::Text> m_FreeMaterialText;
    engine::Ref<engine::Text> m_ResultContinueText;
    engine::Ref<engine::Text> m_ResultRetryText;
    engine::Ref<engine::Text> m_ResultHomeText;
    engine::Ref<engine::Text> m_ResultOverrideText;
    engine::Ref<engine::Text> m_ResultOldRecordText;
    engine::Ref<engine::Text> m_ResultReturnText;

    // Shows panel type with its title, text and the buttons of flag; pauses the game when bPuase.
    void Open(eTYPE type, eFLAG flag, std::string_view title, std::string_view text, bool bPuase,
              bool bKelbrinAnim);
    // Open from its opening until its closing animation has ended.
    bool IsRuning() const;
    eRESULT GetResult() const { return m_Result; }
    void SetReuslt(eRESULT result) { m_Result = result; }
    // Hides the dialog at once, without animation; lifts the pause it took.
    void Close();
    // The BUY panel's figures: free purchases left (num != 0) or the price (num == 0).
    void SetFreeNum(int num);
    // Relabels the current panel's Yes button.
    void SetYesButtonName(std::string_view name);
    // Fills the SAVELOAD panel's slot header.
    void SetSaveDataHeader(const CSceneManager::sSaveDataHeader& header, int no);

    // Button handlers, bound by the layout.
    void OnClick_Ok();
    void OnClick_Yes();
    void OnClick_No();
    void OnClick_Continue();
    void OnClick_Retry();
    void OnClick_Next();
    void OnClick_Return();
    void OnClick_Store();
    void OnClick_Common(std::int32_t seId);

  protected:
    void Start() override;

  private:
    engine::Task OpenSequence(engine::Ref<CGIndCommonDialogBase> panel, bool bKelbrinAnim);
};
