// Game set-up and the per-frame dispatch over the game modes.
#include <iterator>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "foundation/audio/CSoundManager.h"
#include "foundation/effects/CEffectManager.h"
#include "foundation/sprites/CSpriteManager.h"
#include "game/CGameManager.h"
#include "game/CSceneManager.h"
#include "game/CSystemData.h"
#include "game/GameTables.h"
#include "railway/rail/CRailManager.h"
#include "railway/rail/CRailPointGrid.h"
#include "railway/trains/CTrainBase.h"
#include "railway/trains/CTrainManager.h"
#include "screens/dialogs/CGIndCommonDialog.h"
#include "screens/dialogs/CGIndManager.h"
#include "screens/slidemenu/CSlideMenu.h"
#include "screens/hud/CGIndMainIndicator.h"
#include "screens/hud/CGIndNaviTypeA.h"
#include "screens/hud/CGIndNaviTypeB.h"
#include "screens/overlays/CFade.h"
#include "screens/results/CGIndATSDialog.h"
#include "screens/results/CGIndATSPlateDialog.h"
#include "screens/results/CGIndGameOverDialog.h"
#include "screens/slots/CGIndSaveLoadDialog.h"
#include "screens/overlays/CNowLoading.h"
#include "world/camera/CCamera.h"
#include "world/map/CGrid.h"
#include "world/map/CMapObjectManager.h"
#include "world/map/CMapSettingParam.h"

namespace {

using eFLAG = CGameManagerDefs::eFLAG;
using eRESULT = CGIndCommonDialog::eRESULT;

// Steps inside a mode, as numbers: the set-up runs through 0 to 4, the new-game start
// through 0 to 3 and 100, 101.
constexpr std::int32_t StepNo(CSceneManager::eSTEP step) {
    // Being constexpr lets a named step such as eSTEP::MAIN stand as a case label beside plain
    // numbers in the same switch.
    return static_cast<std::int32_t>(step);
}
// The inverse cast stores numbers that may have no named enumerator, so m_SubStep can hold values
// such as 100 or 900.
constexpr CSceneManager::eSTEP StepOf(std::int32_t no) {
    return static_cast<CSceneManager::eSTEP>(no);
}

// Steps of a failed set-up: the player reads why, then the game goes back to the menu.
constexpr std::int32_t kSetupFailed = 900;
// UpdateLoad has no case for this value, so the scene idles here after asking for the menu until
// InitGame sets a new mode and step.
constexpr std::int32_t kSetupFailedLeft = 901;

// A missing dialog counts as closed, so a step waiting on it moves on instead of hanging.
bool DialogRunning() {
    const CGIndCommonDialog* dialog = CGIndManager::CommonDialog();
    return dialog != nullptr && dialog->IsRuning();
}

// Without a dialog the answer is NO, which makes the new-game start skip the tutorial.
eRESULT DialogResult() {
    const CGIndCommonDialog* dialog = CGIndManager::CommonDialog();
    return dialog != nullptr ? dialog->GetResult() : eRESULT::NO;
}

// With no dialog object the request is dropped without a sign to the caller. The step that follows
// then sees DialogRunning() return false and carries on.
void OpenDialog(CGIndCommonDialog::eTYPE type, CGIndCommonDialog::eFLAG flag, const std::string& text,
                bool bPause) {
    if (CGIndCommonDialog* dialog = CGIndManager::CommonDialog())
        dialog->Open(type, flag, "", text, bPause, false);
}

void SetClickMask(bool bEnable) {
    if (CGIndMainIndicator* hud = CGIndMainIndicator::Instance()) hud->EnableClickMask(bEnable);
}

bool CameraAnimating() {
    const CCamera* camera = CCamera::Instance();
    return camera != nullptr && camera->IsPosAnim();
}

const char* ModeName(CSceneManager::eMODE mode) {
    // The names are indexed by the numeric value of eMODE, so they must stay in enum order. A mode
    // added or moved in the enum needs the same change here.
    static constexpr const char* kNames[] = {
        "LOAD",     "INIT",       "GAMESTART",      "SERVICE",           "VIEW",
        "VELMO",    "ATS",        "HIDDENLANDMARK", "NEWHIDDENLAMDMARK", "CLEAR",
        "GAMEOVER", "MONEYMINUS", "DAY365"};
    // This catches a differing count as long as DAY365 stays the last mode. It cannot notice two
    // names that have swapped places.
    static_assert(std::size(kNames) == static_cast<std::size_t>(CSceneManager::eMODE::DAY365) + 1);
    const auto i = static_cast<std::int32_t>(mode);
    // A value outside the table gives "?" rather than reading past the array.
    return i >= 0 && i < static_cast<std::int32_t>(std::size(kNames)) ? kNames[i] : "?";
}

// Mode switches are rare and tell a test run what the game went through.
void LogMode(CSceneManager::eMODE mode) {
    engine::Log::Info(std::string("scene mode ") + ModeName(mode));
}

// A set-up that cannot go on (a map number outside the table, a damaged save) tells the
// player, as an unreadable save does, instead of running a game on undefined data.
void AbandonSetup() {
    // The loading screen goes first so that it does not stay up behind the message. The caller
    // puts m_SubStep on kSetupFailed itself, and that step waits for the dialog to close.
    if (CNowLoading* loading = CNowLoading::Instance()) loading->Close();
    OpenDialog(CGIndCommonDialog::eTYPE::NORMAL, CGIndCommonDialog::eFLAG::NONE,
               GameTables::Get().m_StringParam.GetString(CStringParam::eSTRING::BROKEN_SAVEDATA_TEXT), false);
}

// Used once the failure dialog has closed. Without a game manager nothing happens, and the scene
// stays idle.
void ReturnToMenu() {
    if (CGameManager* game = CGameManager::Instance())
        game->SetGameStatus(CGameManager::eGAMESTATUS::MENU, CGameManager::eOUTGAMEMENUOPENTYPE::RETURNMENU);
}

}  // namespace

// Only records the request and arms the LOAD mode; the work is spread over later Update calls by
// UpdateLoad. Empty loadData means a new game built from the seed and map index, while a filled
// buffer means a saved game, for which the map index is replaced by the one in the save's header.
void CSceneManager::InitGame(const std::int32_t rndSeed, const std::int32_t mapSettingIdx,
                             std::vector<std::uint8_t> loadData) {
    // m_rndSeed holds the requested seed until _InitGame runs. m_RndSeed, differing only in case,
    // is the seed of the running game, and _InitGame copies one into the other for a new game.
    m_rndSeed = rndSeed;
    m_mapSettingIdx = mapSettingIdx;
    m_loadData = std::move(loadData);
    m_OldMode = m_Mode;
    m_Mode = eMODE::LOAD;
    m_SubStep = eSTEP::INIT;
    LogMode(m_Mode);
    // ExitScene deactivates this object, so it has to be activated again for the next game.
    GetObject().SetActive(true);
}

// Changes mode and step together, so a handler does not see the new mode with the old step. The
// camera is touched only when bCam is set; the event modes and the set-up pass false and keep the
// current view.
void CSceneManager::SetMode(const eMODE mode, const eSTEP subStep, const bool bAnim, const bool bCam) {
    m_OldMode = m_Mode;
    m_Mode = mode;
    m_SubStep = subStep;
    LogMode(mode);
    if (bCam) SetModeCam(mode, bAnim);
}

// Modes without a case leave the camera as it is. bAnim matters only for SERVICE: VELMO always
// animates and the ATS, CLEAR and GAMEOVER group always cuts over at once.
void CSceneManager::SetModeCam(const eMODE mode, const bool bAnim) {
    CCamera* const camera = CCamera::Instance();
    switch (mode) {
        case eMODE::SERVICE:
            if (camera != nullptr) {
                camera->SetMode(CCamera::eMODE::RUN, bAnim);
                camera->SetState(CCamera::eCAMERASTATE::DRAG);
            }
            break;
        case eMODE::VELMO:
            if (CRailManager* rail = CRailManager::Instance())
                rail->SetVelmoMode(CRailManager::eVELMOMODE::CREATE);
            // The animation started here is what step 1 of UpdateVelmo waits for before editing
            // begins.
            if (camera != nullptr) camera->SetMode(CCamera::eMODE::EDIT, true);
            break;
        case eMODE::ATS:
        case eMODE::CLEAR:
        case eMODE::GAMEOVER:
            // The HUD is put back in its view mode along with the camera, so an edit screen does
            // not remain open over the event.
            if (CGIndMainIndicator* hud = CGIndMainIndicator::Instance()) hud->ReturnViewMode();
            if (camera != nullptr) {
                camera->SetMode(CCamera::eMODE::RUN, false);
                camera->SetState(CCamera::eCAMERASTATE::DRAG);
            }
            break;
        default:
            break;
    }
}

void CSceneManager::EnterEvent(const eMODE mode) {
    // SetATS has masked the HUD already and the ATS sequence pauses on its own.
    if (mode == eMODE::ATS)
        SetMode(mode, eSTEP::INIT, false, false);
    else
        PauseForEvent(mode);
}

// VIEW is not counted although UpdateService runs it too. The opening steps of SERVICE and VELMO,
// while the camera is still moving, are not counted either.
bool CSceneManager::IsMain() const {
    return (m_Mode == eMODE::SERVICE || m_Mode == eMODE::VELMO) && m_SubStep == eSTEP::MAIN;
}

// True while the year-end or the debt event is still owed. A balance of 0 is not debt, but -1 is,
// and m_Day equal to ONE_YEAR already counts. Once the game is cleared neither event is due.
// UpdateService stops the clock on this result, so both must use the same conditions.
bool CSceneManager::IsDay365orMoneyMinus() const {
    if (tstFLG(FLAG::CLEAR)) return false;
    return (!m_bDay365 && m_Day >= ONE_YEAR) || (!m_bMoenyMinus && m_Money < 0);
}

// Setting up the tutorial means writing false: a tutorial flag that is true marks that part as
// finished. ClearTutorialFlag does the reverse and is used when the tutorial is skipped.
void CSceneManager::SetTutorialFlag() {
    if (CSystemData* system = CGameManager::SystemData()) {
        // Both ends are included, so the flags from TUTORIAL_00 to TUTORIAL_50 must stay
        // contiguous in eFLAG. An unrelated flag placed between them would be overwritten here and
        // in ClearTutorialFlag.
        for (std::int32_t i = static_cast<std::int32_t>(eFLAG::TUTORIAL_00);
             i <= static_cast<std::int32_t>(eFLAG::TUTORIAL_50); ++i)
            system->SetFlag(i, false);
        system->SetFlag(eFLAG::TUTORIAL_END, false);
    }
}

// Marks all tutorial parts and the end flag as done, for scenario maps and for players who decline
// the tutorial.
void CSceneManager::ClearTutorialFlag() {
    if (CSystemData* system = CGameManager::SystemData()) {
        for (std::int32_t i = static_cast<std::int32_t>(eFLAG::TUTORIAL_00);
             i <= static_cast<std::int32_t>(eFLAG::TUTORIAL_50); ++i)
            system->SetFlag(i, true);
        system->SetFlag(eFLAG::TUTORIAL_END, true);
    }
}

// Resets the values of a new game. _InitGame must have set m_MapNo before this, because the
// mission is set up from it. Loaded games do not pass through here and get their state from
// LoadData.
void CSceneManager::InitScene(const std::int32_t width, const std::int32_t height) {
    CSystemData* const system = CGameManager::SystemData();
    m_GameUniqueId = system != nullptr ? system->GetGameUniqueId() : 0;
    m_Flag = 0;
    m_Width = width;
    m_Height = height;
    m_Day = 0;
    // A new game starts at seven o'clock, not at midnight, so its first day is seven hours shorter
    // than the others.
    m_DayTime = static_cast<float>(7 * ONE_HOUR);
    // The old values start equal to the current ones, as for money below, so that a comparison
    // before the first clock step shows no change.
    m_OldDayTime = m_DayTime;
    m_ATSPenaltyTime = 0;
    const CMapSettingParamData* row = MapRow();
    m_Money = row != nullptr ? row->m_StartMoney : 0;
    m_OldMoney = m_Money;
    m_BuildMaterial = row != nullptr ? row->m_StartBuildMaterial : 0;
    m_FreeRailSetNum = 0;
    m_FreeBuildMaterialBuyNum = 0;
    m_bDay365 = false;
    m_bMoenyMinus = false;
    if (m_Mission) m_Mission->Setup(m_MapNo);
    if (m_Navi) m_Navi->Setup();
    m_DayCostArray.fill(0);
    m_PrevDayCostArray.fill(0);
}

// Builds the game in one call, either from the map table or from a save. It returns false when the
// map has no row or the save cannot be read, and may then have changed part of the state, so the
// caller must abandon the set-up rather than go on.
bool CSceneManager::_InitGame(const std::int32_t rndSeed, const std::int32_t mapSettingIdx,
                              const std::vector<std::uint8_t>& loadData) {
    CSystemData* const system = CGameManager::SystemData();
    CMapObjectManager* const map = CMapObjectManager::Instance();
    CRailManager* const rail = CRailManager::Instance();
    CTrainManager* const trains = CTrainManager::Instance();
    const bool bLoad = !loadData.empty();

    if (!bLoad) {
        m_ATSNum = 0;
        m_MapNo = mapSettingIdx;
        m_RndSeed = rndSeed;
        // The generator is seeded before the first draw. The random season and the map generated
        // later then follow from the seed, and moving a draw ahead of this line would change both.
        RndSetup(rndSeed);
        const CMapSettingParamData* row = MapRow();
        if (row == nullptr) return false;
        std::int32_t season = row->m_StartSeason;
        // A fixed season in the table uses no random number. The draw happens before map
        // generation and so shifts the sequence that follows it.
        if (season == static_cast<std::int32_t>(eSEASONNO::RANDOM)) season = RndRange(0, 4);
        static constexpr std::int32_t kSeasonOfs[] = {0, 92, 183, 274};
        // The offset is a day within the year: season 2, for example, gives 183. A season outside
        // 0 to 3 leaves the previous offset in place.
        if (season >= 0 && season <= 3) m_SeasonDayOfs = kSeasonOfs[season];
        // The table gives the size in blocks, and a block is 8 cells wide and high. A map of 16 by
        // 12 blocks becomes 128 by 96.
        InitScene(8 * row->m_BlockW, 8 * row->m_BlockH);
        if (map != nullptr) map->Setup(false);
        if (rail != nullptr) rail->Setup(false);
        if (trains != nullptr) trains->Setup();
    }

    // Speed, time scale and ATS train are reset for both kinds of game, before LoadData, so values
    // it restores are not overwritten here.
    SetGameSpdNo(0);
    m_GameTimeScale = 1.0f;
    m_ATSTrainId = -1;

    if (bLoad) {
        if (!LoadData(loadData)) return false;
        if (CGameManager* game = CGameManager::Instance()) {
            // The save has been consumed, so the manager's copy is replaced by an empty buffer.
            game->SetLoadDataBuff({});
            // A retry after a loaded game rebuilds the same map.
            game->KeepGameSeed(m_RndSeed, m_MapNo);
        }
        if (system != nullptr) system->SetFlag(eFLAG::NAVI_LOADGAME, true);
    } else {
        // The row needs no null check, since the new-game branch above has already returned false
        // for a map without one.
        const CMapSettingParamData* row = MapRow();
        if (map != nullptr)
            map->GenerateRandomMap(row->m_BaseTerrainIdx, row->m_RndMapParamIdx, row->m_SettingScripteIdx,
                                   row->m_StartPaternIdx, row->m_GoalPaternIdx);
        if (system != nullptr) system->SetFlag(eFLAG::NAVI_LOADGAME, false);
        // Rail points are set up after the terrain and its start and goal patterns have been
        // generated.
        if (CRailPointGrid* points = CRailPointGrid::Instance()) points->SetupRailPoint();
        // The play is counted during set-up, before UpdateGameStart reads the score. A first game
        // therefore reads 1 and gets the tutorial unasked, while the second reads 2 and is asked.
        if (system != nullptr) system->AddPlayerScore(CSystemData::ePLAYERSCORE::PLAY, 1);
    }

    if (m_Navi) m_Navi->StartScene();
    if (CCamera* camera = CCamera::Instance()) {
        // Width and height are known by now on both paths, from InitScene or from the save. The
        // limits are given to the camera before it is reset and placed.
        camera->SetClampSize(m_Width, m_Height);
        camera->Reset();
        camera->SetState(CCamera::eCAMERASTATE::DRAG);
        camera->SetMode(CCamera::eMODE::RUN, false);
        // A game opens over the Velmo train's start.
        if (trains != nullptr) camera->SetPos(trains->GetVelmo());
    }
    CSoundManager::PlayBGM(CSoundManager::eBGMCHANNEL::BGM_0, CSoundManager::eBGM::STG1, 1.0f, true, false,
                           30.0f);
    if (CGIndMainIndicator* hud = CGIndMainIndicator::Instance()) hud->Open();
    if (CGIndNaviTypeA* naviA = CGIndNaviTypeA::Instance()) naviA->Setup();
    if (CGIndNaviTypeB* naviB = CGIndNaviTypeB::Instance()) naviB->Setup();
    if (CGrid* grid = CGrid::Instance()) grid->Setup(m_Width, m_Height);
    if (rail != nullptr) rail->UpdatePointPopupDisplay(false);
    // The light is worked out once here so the opening fade does not show a stale value; after
    // that AdvanceClock keeps it current.
    m_LightAlpha = CalcLightAlpha();
    return true;
}

// A pause skips the whole dispatch, including loading steps and events. Otherwise one handler runs
// per call, and a mode set inside it takes effect on the next call.
void CSceneManager::Update() {
    if (CGameManager::TstPause()) return;
    switch (m_Mode) {
        case eMODE::LOAD:
            UpdateLoad();
            break;
        case eMODE::INIT:
            UpdateInit();
            break;
        case eMODE::GAMESTART:
            UpdateGameStart();
            break;
        case eMODE::SERVICE:
        case eMODE::VIEW:
            UpdateService();
            break;
        case eMODE::VELMO:
            UpdateVelmo();
            break;
        // The remaining modes are the events, from ATS to DAY365, which share one handler.
        default:
            UpdateEvent();
            break;
    }
}

// Runs one step per call so that frames can be drawn between them. The order is terrain request,
// wait, _InitGame, map objects, then closing the loading screen. Either failure goes to
// kSetupFailed.
void CSceneManager::UpdateLoad() {
    switch (StepNo(m_SubStep)) {
        case 0: {
            if (!m_loadData.empty()) {
                // The terrain must be requested before the save is read in full, so just the
                // header is read for its map number. An unreadable header gives -1, which the row
                // check below has to reject.
                const auto header = ReadHeader(m_loadData);
                m_mapSettingIdx = header ? header->m_MapNo : -1;
            }
            const CMapSettingParamData* row = CMapSettingParam::Get().Row(m_mapSettingIdx);
            if (row == nullptr) {
                engine::Log::Error("CSceneManager: map " + std::to_string(m_mapSettingIdx) +
                                   " has no settings");
                m_loadData.clear();
                m_SubStep = StepOf(kSetupFailed);
                AbandonSetup();
                return;
            }
            m_Request = engine::Resources::LoadAsync<BaseTerrainAsset>("BaseTerrainObject_" +
                                                                       std::to_string(row->m_BaseTerrainIdx));
            if (CNowLoading* loading = CNowLoading::Instance()) loading->Open();
            m_SubStep = StepOf(1);
            break;
        }
        case 1:
            // A missing request counts as finished and leaves m_BaseTerrainData null, so this step
            // cannot wait forever on nothing.
            if (!m_Request || m_Request->IsDone()) {
                m_BaseTerrainData = m_Request ? m_Request->Asset() : nullptr;
                m_Request.reset();
                m_SubStep = StepOf(2);
            }
            break;
        case 2: {
            const bool ok = _InitGame(m_rndSeed, m_mapSettingIdx, m_loadData);
            // _InitGame takes the buffer by reference, so it is emptied only after the call,
            // whether that succeeded or not.
            m_loadData.clear();
            if (!ok) {
                m_SubStep = StepOf(kSetupFailed);
                AbandonSetup();
                return;
            }
            if (CMapObjectManager* map = CMapObjectManager::Instance()) map->SetupLoadObjectInit();
            m_SubStep = StepOf(3);
            break;
        }
        case 3: {
            CMapObjectManager* const map = CMapObjectManager::Instance();
            // SetupLoadObject is called again on each frame until it returns true. The blocks are
            // combined only then, when the objects they are built from are in place.
            if (map == nullptr || map->SetupLoadObject()) {
                if (map != nullptr) map->UpdateObjectBlockCombine();
                m_SubStep = StepOf(4);
            }
            break;
        }
        case 4:
            if (CNowLoading* loading = CNowLoading::Instance()) loading->Close();
            SetMode(eMODE::INIT, eSTEP::INIT, false, false);
            break;
        case kSetupFailed:
            if (DialogRunning()) return;
            ReturnToMenu();
            // Moving on from the failed step makes the menu request happen once instead of on each
            // frame.
            m_SubStep = StepOf(kSetupFailedLeft);
            break;
        default:
            break;
    }
}

// Lets one frame pass, fades in from black, and then sends a loaded game straight to SERVICE and a
// new one to GAMESTART.
void CSceneManager::UpdateInit() {
    switch (StepNo(m_SubStep)) {
        case 0:
            m_SubStep = StepOf(1);
            break;
        case 1:
            CFade::SetFade(CFade::eTYPE::NORMAL, engine::Color{0, 0, 0, 1}, engine::Color{0, 0, 0, 0}, 30.0f,
                           false);
            m_SubStep = eSTEP::MAIN;
            break;
        case StepNo(eSTEP::MAIN): {
            // The mode does not change until the fade has ended, so no dialog or event opens over
            // a dark screen.
            if (CFade::IsFade()) return;
            if (CTrainManager* trains = CTrainManager::Instance()) trains->EnableStencilShader(true);
            const CSystemData* system = CGameManager::SystemData();
            // _InitGame sets this flag on both paths, so it tells which kind of game was just
            // built.
            if (system != nullptr && system->GetFlag(eFLAG::NAVI_LOADGAME)) {
                const std::int32_t pending = static_cast<std::int32_t>(FLAG::HIDDENLANDMARK) |
                                             static_cast<std::int32_t>(FLAG::NEWHIDDENLANDMARK) |
                                             static_cast<std::int32_t>(FLAG::ATS);
                // A save may hold an event that has not been shown yet. The mask is then left
                // alone, because UpdateService is about to enter that event and a click in between
                // could disturb it.
                if (!tstFLG(pending) && !IsDay365orMoneyMinus()) SetClickMask(false);
                // A loaded game enters at MAIN and so does not wait for the camera, unlike the new
                // game, which enters SERVICE at INIT.
                SetMode(eMODE::SERVICE, eSTEP::MAIN, true, true);
            } else {
                SetMode(eMODE::GAMESTART, eSTEP::INIT, false, false);
            }
            break;
        }
        default:
            break;
    }
}

// Steps 0 to 3 decide on and play the tutorial, and 100 and 101 show the mission. Paths without a
// tutorial jump directly to 100, so the mission text appears in all cases.
void CSceneManager::UpdateGameStart() {
    switch (StepNo(m_SubStep)) {
        case 0: {
            if (ScenarioMapNo() != 0) {
                ClearTutorialFlag();
                m_SubStep = StepOf(100);
                break;
            }
            const CSystemData* system = CGameManager::SystemData();
            const std::int64_t plays =
                system != nullptr ? system->GetPlayerScore(CSystemData::ePLAYERSCORE::PLAY) : 0;
            // The current game is already included in the count, so 2 means there was at least one
            // earlier game. With no system data the count is 0 and the tutorial starts without a
            // question.
            if (plays >= 2) {
                OpenDialog(CGIndCommonDialog::eTYPE::NORMAL, CGIndCommonDialog::eFLAG::YESNO,
                           GameTables::Get().m_StringParam.GetString(CStringParam::eSTRING::TUTORIAL_DIALOG),
                           false);
                m_SubStep = StepOf(1);
            } else {
                SetTutorialFlag();
                m_SubStep = StepOf(2);
            }
            break;
        }
        case 1:
            if (DialogRunning()) return;
            if (DialogResult() == eRESULT::YES) {
                SetTutorialFlag();
                m_SubStep = StepOf(2);
            } else {
                ClearTutorialFlag();
                m_SubStep = StepOf(100);
            }
            break;
        case 2:
            if (m_Navi) {
                // The labels are queued in numeric order with both ends included, so they must
                // stay contiguous and in reading order in the enum.
                for (std::int32_t l = static_cast<std::int32_t>(CNaviParam::eLABEL::NAVI_FIRST_GAME_TUT_1_0);
                     l <= static_cast<std::int32_t>(CNaviParam::eLABEL::NAVI_FIRST_GAME_TUT_1_13); ++l)
                    m_Navi->AddNavi(static_cast<CNaviParam::eLABEL>(l));
            }
            m_SubStep = StepOf(3);
            break;
        case 3: {
            const CGIndNaviTypeA* naviA = CGIndNaviTypeA::Instance();
            // The mission waits until the guide has finished. If that window is missing, the step
            // moves on at once.
            if (naviA == nullptr || !naviA->IsRunning()) m_SubStep = StepOf(100);
            break;
        }
        case 100:
            OpenDialog(CGIndCommonDialog::eTYPE::MISSION, CGIndCommonDialog::eFLAG::NONE,
                       m_Mission ? m_Mission->GetMissionString() : std::string(), true);
            m_SubStep = StepOf(101);
            break;
        case 101:
            if (DialogRunning()) return;
            // The HUD accepts clicks only after the mission text has been closed.
            SetClickMask(false);
            SetMode(eMODE::SERVICE, eSTEP::INIT, true, true);
            break;
        default:
            break;
    }
}

// The new mode begins at INIT with the camera untouched, so the event opens over the place the
// player was looking at. The pause and the mask are set here and not lifted again in this method.
void CSceneManager::PauseForEvent(const eMODE mode) {
    SetGamePause(true);
    SetClickMask(true);
    SetMode(mode, eSTEP::INIT, false, false);
}

// add is frame time already scaled by the game speed, in the unit of m_DayTime. UpdateService does
// not call this while a year-end or debt event is owed.
void CSceneManager::AdvanceClock(const float add) {
    // The previous values are saved before anything changes, so the old and new pair describes
    // exactly this step, including money paid at the end of the day.
    m_OldMoney = m_Money;
    m_OldDayTime = m_DayTime;
    m_DayTime += add;
    if (m_ATSPenaltyTime > 0) {
        m_ATSPenaltyTime -= add;
        if (CGIndMainIndicator* hud = CGIndMainIndicator::Instance()) {
            // The penalty object is closed once: with 5 left and add at 8 the rest becomes -3, and
            // the outer test fails from the next call on.
            if (m_ATSPenaltyTime <= 0)
                hud->CloseATSPenaltyObject();
            else
                hud->CheckATSpenaltyObject();
        }
    }
    m_LightAlpha = CalcLightAlpha();
    // The excess is carried over, so a time of ONE_DAY plus 3 becomes 3. One call ends at most one
    // day; if more than a day were left, the next call would end another.
    if (m_DayTime >= static_cast<float>(ONE_DAY)) {
        // The revenue is settled before the time wraps and m_Day rises, so it is booked while the
        // finished day is still the current one.
        PaymentDayRevenue();
        m_DayTime -= static_cast<float>(ONE_DAY);
        // At DAY_MAX the counter stands still, but revenue, the day score and the daily map
        // updates go on.
        if (m_Day < DAY_MAX) ++m_Day;
        if (CSystemData* system = CGameManager::SystemData())
            system->AddPlayerScore(CSystemData::ePLAYERSCORE::DAY, 1);
        if (CMapObjectManager* map = CMapObjectManager::Instance()) {
            map->UpdateTerrainDay();
            map->UpdateStaitionDay();
            map->ClearTrainApproachArray();
        }
    }
}

// After the camera has settled, a running frame goes in a fixed order: pending event, clock,
// year-end or debt, then mission, guide and delayed effects. Entering an event ends the frame, so
// the later parts do not run in a mode that has already been left.
void CSceneManager::UpdateService() {
    switch (StepNo(m_SubStep)) {
        case 0:
            m_SubStep = StepOf(1);
            return;
        case 1:
            if (!CameraAnimating()) m_SubStep = eSTEP::MAIN;
            return;
        case StepNo(eSTEP::MAIN):
            break;
        default:
            return;
    }
    const float spd = GetGameSpd();
    // At speed zero even flagged events wait, and they are picked up when time runs again.
    if (spd == 0.0f) return;
    // The order sets the priority when several flags are up: clearing the game comes before
    // landmarks, and landmarks before ATS. CLEARGAME keeps the clear event from being entered
    // again while CLEAR stays set.
    const auto due = [this]() -> eMODE {
        if (tstFLG(FLAG::CLEAR) && !tstFLG(FLAG::CLEARGAME)) return eMODE::CLEAR;
        if (tstFLG(FLAG::HIDDENLANDMARK)) return eMODE::HIDDENLANDMARK;
        // STARTED is set below, on the first running frame without an event. A new landmark
        // flagged at the very start therefore waits for one normal frame, and an ATS flag would go
        // ahead of it in that frame.
        if (tstFLG(FLAG::STARTED) && tstFLG(FLAG::NEWHIDDENLANDMARK)) return eMODE::NEWHIDDENLAMDMARK;
        if (tstFLG(FLAG::ATS)) return eMODE::ATS;
        return eMODE::SERVICE;
    };
    if (const eMODE event = due(); event != eMODE::SERVICE) {
        EnterEvent(event);
        return;
    }
    orFLG(FLAG::STARTED);
    // With a frame of 0.02 seconds at speed 2 the clock gets 0.04. It is held while an event is
    // owed, so a loaded game already in debt does not gain time before the player is told.
    if (!IsDay365orMoneyMinus()) AdvanceClock(engine::Time::DeltaTime() * spd);

    // Checked after the clock, so the frame that completes the year also opens the event. If money
    // is negative as well, the year-end goes first and the debt follows on a later frame, once
    // m_bDay365 is set.
    if (!tstFLG(FLAG::CLEAR) && !m_bDay365 && m_Day >= ONE_YEAR) {
        EnterEvent(eMODE::DAY365);
        return;
    }
    if (!tstFLG(FLAG::CLEAR) && !m_bMoenyMinus && m_Money < 0) {
        EnterEvent(eMODE::MONEYMINUS);
        return;
    }
    if (m_Mission) m_Mission->Update();
    if (m_Navi) m_Navi->UpdateService();
    UpdateDelayEffect();
}

// AdvanceClock is not called here, so the time of day, revenue and mission stand still while the
// player is in this mode.
void CSceneManager::UpdateVelmo() {
    switch (StepNo(m_SubStep)) {
        case 0:
            m_SubStep = StepOf(1);
            break;
        case 1:
            if (!CameraAnimating()) m_SubStep = eSTEP::MAIN;
            break;
        case StepNo(eSTEP::MAIN):
            if (m_Navi) m_Navi->UpdateVelmo();
            break;
        default:
            break;
    }
}

// Clears the world first, then closes the interface, and deactivates the object last. InitGame
// activates it again.
void CSceneManager::ExitScene() {
    ClearScene();
    if (CGIndMainIndicator* hud = CGIndMainIndicator::Instance()) hud->Exit();
    if (CGIndNaviTypeA* naviA = CGIndNaviTypeA::Instance()) naviA->Exit();
    if (CGIndNaviTypeB* naviB = CGIndNaviTypeB::Instance()) naviB->Exit();
    if (CSlideMenu* slide = CGIndManager::SlideMenu()) slide->Clear();
    if (CGIndManager* ind = CGIndManager::Instance()) ind->ClearGameClear();
    if (CGIndGameOverDialog* gameOver = CGIndGameOverDialog::Instance()) gameOver->Clear();
    GetObject().SetActive(false);
}

// Empties the scene but leaves this object active and the HUD open, which ExitScene handles on
// top. Managers that do not exist are skipped, so it can run after a set-up that stopped halfway.
void CSceneManager::ClearScene() {
    if (CMapObjectManager* map = CMapObjectManager::Instance()) map->Clear();
    if (CRailManager* rail = CRailManager::Instance()) rail->Clear();
    if (CTrainManager* trains = CTrainManager::Instance()) trains->Clear();
    if (CRailPointGrid* points = CRailPointGrid::Instance()) points->Clear();
    if (CGrid* grid = CGrid::Instance()) grid->SetEnable(false);
    if (CSpriteManager* sprites = CSpriteManager::Instance()) sprites->Clear();
    // The free-rail-set popup, the stop signal and the save/load, ATS, tunnel and reverse
    // windows are cleared here once they exist.
    if (CGIndSaveLoadDialog* slots = CGIndSaveLoadDialog::Instance()) slots->Clear();
    if (CGIndATSDialog* ats = CGIndATSDialog::Instance()) ats->Clear();
    if (CGIndATSPlateDialog* plate = CGIndATSPlateDialog::Instance()) plate->Close();
    CEffectManager::Clear(false);
    // Delayed effects still waiting belong to the old scene and would otherwise start in the next
    // one.
    DelayEffectClearAll();
    if (CGIndNaviTypeA* naviA = CGIndNaviTypeA::Instance()) naviA->Clear();
    if (CGIndNaviTypeB* naviB = CGIndNaviTypeB::Instance()) naviB->Clear();
    if (CCamera* camera = CCamera::Instance()) camera->Reset();
}
