/*
 * Reads the save slots into their buttons and runs the save, load, retry and return flows. SetMode
 * picks a flow and rewinds it, and each Update call then advances it by at most one step, waiting
 * while a dialog or a fade is running. The flows share m_Step, m_SelectSlotNo and the request ids
 * that UpdateSaveSlot stores, so the slots must have been read before a save or load starts. A
 * flow ends either through Reset, which unblocks touches and stays on the screen, or with CLOSE
 * after the game status has been switched.
 */
#include "screens/slots/CSaveLoadCommon.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/save/CSaveLoad.h"
#include "foundation/text/CStringParam.h"
#include "foundation/text/StringFormat.h"
#include "game/CGameManager.h"
#include "game/CMission.h"
#include "game/CSystemData.h"
#include "screens/dialogs/CGIndCommonDialog.h"
#include "screens/dialogs/CGIndManager.h"
#include "screens/overlays/CFade.h"
#include "world/map/CMapSettingParam.h"

namespace {

using eSTRING = CStringParam::eSTRING;
using eRESULT = CSaveLoad::eRESULT;
using eSAVEDATATYPE = CSaveLoad::eSAVEDATATYPE;
using sSaveDataHeader = CSceneManager::sSaveDataHeader;
using DialogType = CGIndCommonDialog::eTYPE;
using DialogFlag = CGIndCommonDialog::eFLAG;

// The steps as plain integers, so that they can be case labels for m_Step next to 1 and 101. Their
// meaning depends on the flow: EXIT deletes a broken file in the load flow but waits for the fade
// in the retry and return flows.
constexpr std::int32_t STEP_INIT = static_cast<std::int32_t>(CSaveLoadCommon::eSTEP::INIT);
constexpr std::int32_t STEP_ASKED = 1;
constexpr std::int32_t STEP_MAIN = static_cast<std::int32_t>(CSaveLoadCommon::eSTEP::MAIN);
constexpr std::int32_t STEP_REPORTED = 101;
constexpr std::int32_t STEP_EXIT = static_cast<std::int32_t>(CSaveLoadCommon::eSTEP::EXIT);

constexpr float FADE_TIME = 30.0f;

const std::string& Str(const eSTRING id) {
    return CGameManager::StringParam().GetString(id);
}

eSAVEDATATYPE SlotType(const std::int32_t slot) {
    return static_cast<eSAVEDATATYPE>(slot);
}

bool IsSlot(const std::int32_t slot) {
    return slot >= 0 && slot < CSaveLoadCommon::SLOT_NUM;
}

// Gives null when the root, the path or the component is absent, so a button laid out without some
// part just goes without that part.
template <class T>
T* FindIn(engine::Object* root, const std::string& path) {
    engine::Object* const o = root != nullptr ? root->Find(path) : nullptr;
    return o != nullptr ? o->GetComponent<T>() : nullptr;
}

void SetText(engine::Object* root, const std::string& path, std::string text) {
    if (engine::Text* const t = FindIn<engine::Text>(root, path)) t->SetText(std::move(text));
}

void SetShown(engine::Object* root, const char* path, const bool shown) {
    if (engine::Object* const o = root != nullptr ? root->Find(path) : nullptr) o->SetActive(shown);
}

// The header of a load buffer when it is one of our saves: long enough, our key code and a map
// the game knows. Anything else is shown as a broken save rather than read further.
std::optional<sSaveDataHeader> GoodHeader(const CSaveLoad::LoadBuffer& buffer) {
    if (!buffer) return std::nullopt;
    const std::optional<sSaveDataHeader> header = CSceneManager::ReadHeader(*buffer);
    if (!header || header->m_KeyCode != CSystemData::KEYCODE) return std::nullopt;
    if (CMapSettingParam::Get().Row(header->m_MapNo) == nullptr) return std::nullopt;
    return header;
}

void OpenDialog(const DialogType type, const DialogFlag flag, const eSTRING text) {
    if (CGIndCommonDialog* const dialog = CGIndManager::CommonDialog())
        dialog->Open(type, flag, "", Str(text), false, false);
}

// A screen without the shared dialog counts it as closed with a No.
bool IsDialogOpen() {
    const CGIndCommonDialog* const dialog = CGIndManager::CommonDialog();
    return dialog != nullptr && dialog->IsRuning();
}

// Ask this only once IsDialogOpen is false. Without a shared dialog both are false, so a question
// that could not be shown cancels the flow.
bool IsDialogYes() {
    const CGIndCommonDialog* const dialog = CGIndManager::CommonDialog();
    return dialog != nullptr && dialog->GetResult() == CGIndCommonDialog::eRESULT::YES;
}

void FadeToBlack() {
    // Runs on real time: the slide menu and the ATS window keep the game paused meanwhile.
    CFade::SetFade(CFade::eTYPE::NORMAL, engine::Color{0, 0, 0, 0}, engine::Color{0, 0, 0, 1}, FADE_TIME,
                   true);
}

void SwitchGameStatus(const CGameManager::eGAMESTATUS status, const CGameManager::eOUTGAMEMENUOPENTYPE type) {
    if (CGameManager* const game = CGameManager::Instance()) game->SetGameStatus(status, type);
}

}  // namespace

void CSaveLoadCommon::Setup(const SlotButtons& slotButtonObjects,
                            engine::Ref<engine::CanvasGroup> canvasGroup) {
    m_ReqIds.fill(0);
    m_SlotButtonObjects = slotButtonObjects;
    m_CanvasGroup = std::move(canvasGroup);
    m_AtsLoadMapNo = -1;
    InitLocalize(m_SlotButtonObjects);
}

void CSaveLoadCommon::InitLocalize(const SlotButtons& slotButtonObjects) {
    for (const engine::Ref<engine::Button>& ref : slotButtonObjects) {
        engine::Button* const button = ref.Get();
        if (button == nullptr) continue;
        engine::Object* const root = &button->GetObject();
        SetText(root, "Gage_No_Data/Text_NoData", Str(eSTRING::SAVE_NO_DATA));
        SetText(root, "Gage_No_Data/Text_Broken", Str(eSTRING::BROKEN_SAVEDATA_TEXT));
    }
}

// Rewinding the step matters because the flows use the same numbers: a step left at 100 by one
// flow would let the next skip its question.
void CSaveLoadCommon::SetMode(const eMODE mode) {
    m_Mode = mode;
    m_Step = STEP_INIT;
}

void CSaveLoadCommon::UpdateSaveSlot(const int slotNo) {
    UpdateSaveSlot(slotNo, m_SlotButtonObjects, m_ReqIds, m_Type == eTYPE::SAVE, m_AtsLoadMapNo);
}

void CSaveLoadCommon::UpdateSaveSlot(const int no, const SlotButtons& slotButtonObjects, ReqIds& reqIds,
                                     const bool bSave, const int activeMapNo) {
    enum class eSLOT { EMPTY, BROKEN, GOOD };
    CGameManager* const game = CGameManager::Instance();
    const int first = no == -1 ? 0 : no;
    const int last = no == -1 ? SLOT_NUM - 1 : no;
    // With -1 this covers slots 0 to 2, with 1 just slot 1. A number outside the range, such as 3,
    // fails IsSlot at once and touches no slot, though the record clean-up below still runs.
    for (int i = first; i <= last && IsSlot(i); ++i) {
        const auto index = static_cast<std::size_t>(i);
        const std::int32_t reqId = CSaveLoad::LoadReq(SlotType(i));
        // The new id replaces the old one, so the flows later ask for the result of this read and
        // not of an earlier one.
        reqIds[index] = reqId;
        engine::Button* const button = slotButtonObjects[index].Get();
        engine::Object* const root = button != nullptr ? &button->GetObject() : nullptr;

        eSLOT slot = eSLOT::EMPTY;
        bool bLoadable = false;
        switch (CSaveLoad::GetResult(reqId)) {
            case eRESULT::BROKEN:
                CSaveLoad::SetResult(reqId, eRESULT::BROKEN);
                slot = eSLOT::BROKEN;
                break;
            case eRESULT::SUCCESS:
                // The store's result stays SUCCESS for a foreign header; the load flow tests again.
                if (const auto header = GoodHeader(CSaveLoad::GetLoadBuffer(reqId))) {
                    SetDataHeader(root != nullptr ? root->Find("Gage_Data") : nullptr, i, *header);
                    if (game != nullptr) game->SetLoadGameUniqueIds(i, header->m_GameUniqueId);
                    slot = eSLOT::GOOD;
                    // With activeMapNo 2, a good save of map 3 is shown with its data but cannot
                    // be tapped for loading; with -1 it can.
                    bLoadable = activeMapNo == -1 || activeMapNo == header->m_MapNo;
                } else {
                    slot = eSLOT::BROKEN;
                }
                break;
            default:
                // A result that is neither SUCCESS nor BROKEN counts as an empty slot. Its game id
                // becomes 0, so the clean-up below no longer finds the old game here.
                if (game != nullptr) game->SetLoadGameUniqueIds(i, 0);
                break;
        }

        if (button != nullptr) {
            // When saving, every slot is a valid target. When loading, a broken slot stays enabled
            // because tapping it leads to the step that deletes the file, while an empty slot has
            // nothing to offer.
            const bool bEnable = bSave || slot == eSLOT::BROKEN || (slot == eSLOT::GOOD && bLoadable);
            button->SetInteractable(bEnable);
        }
        SetShown(root, "Gage_Data", slot == eSLOT::GOOD);
        SetShown(root, "Gage_No_Data", slot != eSLOT::GOOD);
        SetShown(root, "Gage_No_Data/Text_Broken", slot == eSLOT::BROKEN);
        SetShown(root, "Gage_No_Data/Text_NoData", slot != eSLOT::BROKEN);
    }

    // Records of games that are in no slot any more are dropped.
    CSystemData* const system = CGameManager::SystemData();
    // Runs after the loop so that the ids of the slots just read are already up to date. Doing it
    // earlier would judge the records by the previous contents of the slots.
    const std::array<std::uint32_t, 3>* const ids = CGameManager::LoadGameUniqueIds();
    if (system != nullptr && ids != nullptr) {
        system->UpdateCleargameUniqueId(*ids);
        system->UpdateMissionClearData(*ids);
    }
}

void CSaveLoadCommon::SetDataHeader(engine::Object* obj, const int no, const sSaveDataHeader& header) {
    if (obj == nullptr) return;
    SetText(obj, "Text_Date", text::Format(Str(eSTRING::SAVELOAD_DATANO), {no + 1}));

    const CMapSettingParamData* const row = CMapSettingParam::Get().Row(header.m_MapNo);
    // A map without a row counts as difficulty 0, so all five stars get icon 1. With difficulty 3,
    // stars 0 to 2 get icon 0 and stars 3 and 4 get icon 1.
    const std::int32_t difficulty = row != nullptr ? row->m_Diffcult : 0;
    if (const CGIndManager* const ind = CGIndManager::Instance()) {
        for (int i = 0; i < 5; ++i) {
            if (auto* const star =
                    FindIn<engine::Image>(obj, "Bg_Line/Icon_Star/Icon_Star_" + std::to_string(i)))
                star->SetSprite(ind->GetIconStar(i >= difficulty ? 1 : 0));
        }
    }

    // The stored day counts from 0 and is shown from 1. It is widened before the addition so that
    // the largest day value in a file cannot overflow.
    SetText(obj, "Bg_Butoon/Gauge_Time/Text_365",
            std::to_string(static_cast<std::int64_t>(header.m_Day) + 1));
    // The file decides the float; keep the truncation inside the int range.
    const float dayTime = std::isfinite(header.m_DayTime) ? std::clamp(header.m_DayTime, 0.0f, 1.0e9f) : 0.0f;
    const auto t = static_cast<std::int32_t>(dayTime);
    // What is left after the whole hours counts quarter hours: a remainder of 2 gives 30 minutes.
    // Both parts are padded to two digits.
    SetText(obj, "Bg_Butoon/Gauge_Time/Text_Time",
            text::Format("{0:D2}:{1:D2}", {t / CSceneManager::ONE_HOUR, (t % CSceneManager::ONE_HOUR) * 15}));
    SetText(obj, "Bg_Butoon/Gauge_Money/Text_Money", std::to_string(header.m_Money));
}

CSaveLoadCommon::eRETURN CSaveLoadCommon::Update() {
    switch (m_Mode) {
        case eMODE::SAVE:
            return UpdateSave();
        case eMODE::LOAD:
            return UpdateLoad();
        case eMODE::RETRY:
        case eMODE::RETURN_MENU:
            return UpdateLeave();
        case eMODE::NONE:
            break;
    }
    return eRETURN::NONE;
}

// Returns NONE so that a flow can end with "return Reset()" and the screen stays open. Touches
// were blocked by the screen when it started the flow; without this call the page would stay dead
// to taps.
CSaveLoadCommon::eRETURN CSaveLoadCommon::Reset() {
    if (engine::CanvasGroup* const group = m_CanvasGroup.Get()) group->SetBlocksRaycasts(true);
    m_Mode = eMODE::NONE;
    m_Step = STEP_INIT;
    return eRETURN::NONE;
}

CSaveLoadCommon::eRETURN CSaveLoadCommon::UpdateSave() {
    if (!IsSlot(m_SelectSlotNo)) return Reset();
    const auto index = static_cast<std::size_t>(m_SelectSlotNo);
    switch (m_Step) {
        case STEP_INIT:
            // Only a slot that was read successfully asks before it is overwritten. That path runs
            // through steps 0, 1, 100 and 101; an empty or broken slot goes from 0 straight to
            // 100.
            if (CSaveLoad::GetResult(m_ReqIds[index]) == eRESULT::SUCCESS) {
                OpenDialog(DialogType::NORMAL, DialogFlag::YESNO, eSTRING::SAVELOAD_OVERWRITE_SAVE_QUESTION);
                m_Step = STEP_ASKED;
            } else {
                m_Step = STEP_MAIN;
            }
            break;
        case STEP_ASKED:
            if (IsDialogOpen()) break;
            if (!IsDialogYes()) return Reset();
            m_Step = STEP_MAIN;
            break;
        case STEP_MAIN: {
            const std::int32_t saveId = CSaveLoad::SaveReq(SlotType(m_SelectSlotNo), false);
            // The refresh loads the slot again and so replaces the store's result: keep the save's.
            const bool bSaved = CSaveLoad::GetResult(saveId) == eRESULT::SUCCESS;
            UpdateSaveSlot(m_SelectSlotNo);
            // The refresh above drops records of games that are in no slot, so this game's mission
            // results are entered after it, when the newly saved slot has already been read back.
            if (CSystemData* const system = CGameManager::SystemData()) {
                if (const CSceneManager* const scene = CSceneManager::Instance()) {
                    const CMission* const mission = CSceneManager::Mission();
                    system->SetMissionClearData(scene->GameUniqueId(), mission && mission->IsAchievement(0),
                                                mission && mission->IsAchievement(1),
                                                mission && mission->IsAchievement(2));
                }
            }
            // The system data is written last so that the file holds both the cleaned-up records
            // and the new mission results. Completion is reported only if both writes succeeded.
            const std::int32_t systemId = CSaveLoad::SaveReq(eSAVEDATATYPE::SYSTEM, false);
            const bool bSystemSaved = CSaveLoad::GetResult(systemId) == eRESULT::SUCCESS;
            OpenDialog(DialogType::NORMAL, DialogFlag::NONE,
                       bSaved && bSystemSaved ? eSTRING::SAVELOAD_SAVE_COMPLETE : eSTRING::SAVE_ERROR);
            m_Step = STEP_REPORTED;
            break;
        }
        case STEP_REPORTED:
            // The flow stays here until the message is closed; only then do the slots take taps
            // again.
            if (!IsDialogOpen()) return Reset();
            break;
        default:
            return Reset();
    }
    return eRETURN::NONE;
}

CSaveLoadCommon::eRETURN CSaveLoadCommon::UpdateLoad() {
    if (!IsSlot(m_SelectSlotNo)) return Reset();
    const auto index = static_cast<std::size_t>(m_SelectSlotNo);
    switch (m_Step) {
        case STEP_INIT: {
            const std::int32_t reqId = m_ReqIds[index];
            eRESULT result = CSaveLoad::GetResult(reqId);
            std::optional<sSaveDataHeader> header;
            if (result == eRESULT::SUCCESS) {
                header = GoodHeader(CSaveLoad::GetLoadBuffer(reqId));
                // A file that was read without error but whose header is rejected joins the broken
                // path, which matches how UpdateSaveSlot displays it.
                if (!header) result = eRESULT::BROKEN;
            }
            if (result == eRESULT::BROKEN) {
                OpenDialog(DialogType::NORMAL, DialogFlag::NONE, eSTRING::BROKEN_SAVEDATA_CLEAR_DIALOG_TEXT);
                m_Step = STEP_EXIT;
            } else if (result == eRESULT::SUCCESS) {
                OpenDialog(DialogType::SAVELOAD, DialogFlag::YESNO, eSTRING::SAVELOAD_LOAD_QUESTION);
                if (CGIndCommonDialog* const dialog = CGIndManager::CommonDialog())
                    dialog->SetSaveDataHeader(*header, m_SelectSlotNo);
                m_Step = STEP_ASKED;
            } else {
                // An empty slot has nothing to load or delete, so the flow ends without a dialog.
                return Reset();
            }
            break;
        }
        case STEP_ASKED: {
            if (IsDialogOpen()) break;
            if (!IsDialogYes()) return Reset();
            CGameManager* const game = CGameManager::Instance();
            if (game == nullptr) return Reset();
            // The file is read again; only a whole save of ours is handed over.
            const std::int32_t reqId = CSaveLoad::LoadReq(SlotType(m_SelectSlotNo));
            m_ReqIds[index] = reqId;
            const CSaveLoad::LoadBuffer buffer = CSaveLoad::GetLoadBuffer(reqId);
            // Emptying the game's buffer first makes the emptiness test below a test of this read.
            // Otherwise data from an earlier load could pass for the chosen save.
            game->SetLoadDataBuff({});
            if (CSaveLoad::GetResult(reqId) == eRESULT::SUCCESS && GoodHeader(buffer))
                game->SetLoadData(*buffer);
            if (game->LoadDataBuff().empty()) return Reset();
            FadeToBlack();
            m_Step = STEP_MAIN;
            break;
        }
        case STEP_MAIN:
            // The status is switched only after the screen is fully faded, so the change of scene
            // is not seen. CLOSE then tells the owner to clear and hide itself.
            if (CFade::IsFade()) break;
            SwitchGameStatus(CGameManager::eGAMESTATUS::GAME, CGameManager::eOUTGAMEMENUOPENTYPE::NORMAL);
            return eRETURN::CLOSE;
        case STEP_EXIT:
            if (IsDialogOpen()) break;
            // Reached only from the broken branch of the first step, once its message has closed.
            // The slot is read again after the deletion so that its button and request id match
            // the missing file.
            CSaveLoad::DeleteFile(SlotType(m_SelectSlotNo));
            UpdateSaveSlot(m_SelectSlotNo);
            return Reset();
        default:
            return Reset();
    }
    return eRETURN::NONE;
}

// Retry and return to the menu share one path and differ in the question asked and the status set
// at the end. Neither uses a slot, so m_SelectSlotNo is not checked here.
CSaveLoadCommon::eRETURN CSaveLoadCommon::UpdateLeave() {
    const bool bRetry = m_Mode == eMODE::RETRY;
    switch (m_Step) {
        case STEP_INIT:
            OpenDialog(DialogType::NORMAL, DialogFlag::YESNO,
                       bRetry ? eSTRING::SLIDE_MENU_DIALOG_RETRY : eSTRING::SILDE_MENU_DIALOG_RETURN_MENU);
            m_Step = STEP_MAIN;
            break;
        case STEP_MAIN:
            if (IsDialogOpen()) break;
            // Anything but a Yes unblocks touches and leaves the game as it was, since nothing has
            // been changed up to this point.
            if (!IsDialogYes()) return Reset();
            FadeToBlack();
            m_Step = STEP_EXIT;
            break;
        case STEP_EXIT:
            if (CFade::IsFade()) break;
            if (bRetry) {
                // Retry sets the same status as a load. The difference is that the load flow has
                // filled the game's load buffer beforehand, while this flow leaves that buffer
                // alone.
                SwitchGameStatus(CGameManager::eGAMESTATUS::GAME, CGameManager::eOUTGAMEMENUOPENTYPE::NORMAL);
            } else {
                SwitchGameStatus(CGameManager::eGAMESTATUS::MENU,
                                 CGameManager::eOUTGAMEMENUOPENTYPE::RETURNMENU);
            }
            return eRETURN::CLOSE;
        default:
            return Reset();
    }
    return eRETURN::NONE;
}
