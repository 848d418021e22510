#pragma once
// The slot logic shared by the three screens that list the save slots: fills the slot buttons
// from the files, enables the ones that may be tapped, and runs the save, load, delete, retry
// and return-to-menu flows as a step machine that the screen polls once a frame.
#include <array>
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/CSceneManager.h"

class CSaveLoadCommon {
  public:
    enum class eTYPE : std::int32_t { SAVE = 0, LOAD = 1 };
    enum class eMODE : std::int32_t { NONE = -1, LOAD = 0, SAVE = 1, RETRY = 2, RETURN_MENU = 3 };
    // The flows also use the plain steps 1 and 101.
    enum class eSTEP : std::int32_t { INIT = 0, MAIN = 100, EXIT = 200 };
    enum class eRETURN : std::int32_t { NONE = 0, CLOSE = 1 };

    static constexpr std::int32_t SLOT_NUM = 3;
    using SlotButtons = std::array<engine::Ref<engine::Button>, SLOT_NUM>;
    using ReqIds = std::array<std::int32_t, SLOT_NUM>;

    eTYPE m_Type = eTYPE::SAVE;
    eMODE m_Mode = eMODE::NONE;
    std::int32_t m_Step = static_cast<std::int32_t>(eSTEP::INIT);
    ReqIds m_ReqIds{};
    std::int32_t m_SelectSlotNo = 0;
    engine::Ref<engine::CanvasGroup> m_CanvasGroup;
    SlotButtons m_SlotButtonObjects{};
    // -1: saves of every map may be loaded; otherwise only saves of this map number.
    std::int32_t m_AtsLoadMapNo = -1;

    // Keeps the screen's slot buttons and canvas group and writes the fixed labels.
    void Setup(const SlotButtons& slotButtonObjects, engine::Ref<engine::CanvasGroup> canvasGroup);
    // Writes the NO DATA and BROKEN labels of every slot button.
    static void InitLocalize(const SlotButtons& slotButtonObjects);
    // Starts a flow at its first step.
    void SetMode(eMODE mode);
    // One step of the running flow; CLOSE once the game status has been switched.
    eRETURN Update();
    // Refreshes one slot (0 to 2) or all three (-1) with this screen's settings.
    void UpdateSaveSlot(int slotNo);
    // Refreshes one slot or all three from the files, then drops the system data's records of
    // games that are in no slot any more.
    static void UpdateSaveSlot(int no, const SlotButtons& slotButtonObjects, ReqIds& reqIds, bool bSave,
                               int activeMapNo);
    // Fills a slot's header display (date line, stars, day, time of day, money).
    static void SetDataHeader(engine::Object* obj, int no, const CSceneManager::sSaveDataHeader& header);

  private:
    // Taps back on and the flow idle.
    eRETURN Reset();
    eRETURN UpdateSave();
    eRETURN UpdateLoad();
    eRETURN UpdateLeave();
};
