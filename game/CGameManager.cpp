// Creation, boot and the system file.
#include "game/CGameManager.h"

#include <climits>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/BackgroundWriter.h"
#include "engine/platform/Screen.h"
#include "foundation/audio/CSoundManager.h"
#include "foundation/save/CSaveLoad.h"
#include "game/CSceneLoader.h"
#include "game/CSceneManager.h"
#include "game/CSystemData.h"
#include "game/GameTables.h"
#include "railway/trains/CTrainManager.h"
#include "screens/dialogs/CGIndCommonDialog.h"
#include "screens/dialogs/CGIndManager.h"
#include "screens/menus/CMenuNaviParam.h"
#include "world/map/ColorArray.h"

namespace {

using eSAVEDATATYPE = CSaveLoad::eSAVEDATATYPE;
using eRESULT = CSaveLoad::eRESULT;

// Boot steps as numbers: 0 to 4, then MAIN.
std::int32_t StepNo(CGameManager::eSTEP step) {
    return static_cast<std::int32_t>(step);
}
// eSTEP names only 0 and 100, but its underlying type is fixed as a 32-bit integer, so the unnamed
// boot steps 1 to 4 are well-defined values to store and compare.
CGameManager::eSTEP StepOf(std::int32_t no) {
    return static_cast<CGameManager::eSTEP>(no);
}

}  // namespace

CGameManager::CGameManager() : m_SystemData(std::make_unique<CSystemData>()) {}

// Defined here because the header only forward-declares CSystemData, and the unique_ptr needs the
// complete type to delete it.
CGameManager::~CGameManager() = default;

void CGameManager::Awake() {
    SetupSingleton();
    engine::Quality::SetLevel(2);
    engine::Quality::SetTargetFrameRate(30);
    engine::Quality::SetVSync(false);
    m_GameStatus = eGAMESTATUS::NONE;
    m_NextGameStatus = eGAMESTATUS::NONE;

    engine::Object* loader = engine::Object::Create("SceneLoader");
    loader->AddComponent<CSceneLoader>();
    loader->MarkPersistent();
    engine::Object* save = engine::Object::Create("SaveLoad");
    save->AddComponent<CSaveLoad>();
    save->MarkPersistent();

    // Both sources look up their object when called, not now, so they follow a scene manager that
    // comes and goes; nullopt means there is nothing to save.
    CSaveLoad::SetSystemDataSource([]() -> std::optional<std::vector<std::uint8_t>> {
        CSystemData* system = SystemData();
        if (system == nullptr) return std::nullopt;
        return system->SaveData();
    });
    CSaveLoad::SetGameDataSource([]() -> std::optional<std::vector<std::uint8_t>> {
        CSceneManager* scene = CSceneManager::Instance();
        if (scene == nullptr) return std::nullopt;
        return scene->SaveGameData();
    });
}

void CGameManager::Start() {
    // The defaults go in before the boot reads the file: a read that ends neither in SUCCESS nor
    // in BROKEN moves on without touching them.
    m_SystemData->Init();
    m_UpdateStep = eSTEP::INIT;
}

void CGameManager::OnDestroy() {
    // Quitting waits for a save still being written, so the files on disk are whole.
    engine::BackgroundWriter::WaitIdle();
    // Takes the outcome of the last key clear, which the wait above has settled; a failed one gets
    // its second try here, before the manager is gone.
    CheckResumeKeyCleared(true);
    CSaveLoad::SetSystemDataSource({});
    CSaveLoad::SetGameDataSource({});
    // Another instance that holds the singleton stays registered.
    if (Instance() == this) ClearSingleton();
}

void CGameManager::Update() {
    // The status machine and the storage messages stay idle until the boot is over, so a status
    // queued earlier waits for MAIN.
    if (m_UpdateStep == eSTEP::MAIN) {
        UpdateGameStatus();
        UpdateStorageProblem();
        return;
    }
    UpdateBoot();
}

// Runs at most one step a frame. The usual path is 0, 1, 2, 4, MAIN; a broken system file makes it
// 0, 1, 2, 3, 2, 4, MAIN.
void CGameManager::UpdateBoot() {
    switch (StepNo(m_UpdateStep)) {
        case 0:
            CSceneLoader::LoadLevelAdditiveAsync("indicator_ruxo");
            CSceneLoader::LoadLevelAdditiveAsync("sky_dome");
            m_UpdateStep = StepOf(1);
            break;
        case 1:
            // The step repeats each frame until the loader's count is 0, so the third scene is
            // requested only after the first two are through; step 2 waits for the third in the
            // same way.
            if (CSceneLoader::GetNum() == 0) {
                CSceneLoader::LoadLevelAdditiveAsync("ui_landmark");
                m_UpdateStep = StepOf(2);
            }
            break;
        case 2:
            // ReadSystemData picks the next step itself: 3 for a first broken file, otherwise 4.
            if (CSceneLoader::GetNum() == 0) ReadSystemData();
            break;
        case 3: {
            const CGIndCommonDialog* dialog = CGIndManager::CommonDialog();
            // The file stays on disk until the player has closed the message; without a dialog the
            // deletion follows on the next frame.
            if (dialog != nullptr && dialog->IsRuning()) break;
            CSaveLoad::DeleteFile(eSAVEDATATYPE::SYSTEM);
            m_bSystemDataRetried = true;
            m_UpdateStep = StepOf(2);
            break;
        }
        case 4:
            m_OutGameMenuOpenType = eOUTGAMEMENUOPENTYPE::NORMAL;
            // A status queued during the boot is kept; the menu is only the fallback.
            if (m_NextGameStatus == eGAMESTATUS::NONE) {
                m_NextGameStatus = eGAMESTATUS::MENU;
                m_NextGameStatusStep = eSTEP::INIT;
            }
            m_UpdateStep = eSTEP::MAIN;
            break;
        default:
            break;
    }
}

void CGameManager::ReadSystemData() {
    const std::int32_t id = CSaveLoad::LoadReq(eSAVEDATATYPE::SYSTEM);
    eRESULT result = CSaveLoad::GetResult(id);
    if (result == eRESULT::SUCCESS) {
        const CSaveLoad::LoadBuffer bytes = CSaveLoad::GetLoadBuffer(id);
        // A file that was read but whose content LoadData refuses is treated like one the loader
        // itself found broken. The request is removed on both paths, and only after its bytes have
        // been used.
        if (bytes && m_SystemData->LoadData(*bytes)) {
            m_bLoadSystemData = true;
            CSaveLoad::RemoveRequest(id);
            m_UpdateStep = StepOf(4);
            return;
        }
        CSaveLoad::SetResult(id, eRESULT::BROKEN);
        result = eRESULT::BROKEN;
    }
    CSaveLoad::RemoveRequest(id);
    // The broken file was already shown and deleted once: whatever the second read gives,
    // the defaults stay, so a file that cannot be deleted cannot hold the boot in a loop.
    if (result == eRESULT::BROKEN && !m_bSystemDataRetried) {
        if (CGIndCommonDialog* dialog = CGIndManager::CommonDialog())
            dialog->Open(CGIndCommonDialog::eTYPE::NORMAL, CGIndCommonDialog::eFLAG::NONE, "",
                         BROKEN_SYSTEMDATA_TEXT, false, false);
        else
            engine::Log::Info(BROKEN_SYSTEMDATA_TEXT);
        m_UpdateStep = StepOf(3);
        return;
    }
    // Reached only when the second read is broken too: the defaults are set again, so nothing from
    // a refused LoadData remains.
    if (result == eRESULT::BROKEN) m_SystemData->Init();
    m_UpdateStep = StepOf(4);
}

// ---------------------------------------------------------------------------------------
// Accessors

CSystemData* CGameManager::SystemData() {
    CGameManager* const self = Instance();
    return self != nullptr ? self->m_SystemData.get() : nullptr;
}

CGameManager::eGAMESTATUS CGameManager::GameStatus() {
    const CGameManager* self = Instance();
    return self != nullptr ? self->m_GameStatus : eGAMESTATUS::NONE;
}

const CStringParam& CGameManager::StringParam() {
    return GameTables::Get().m_StringParam;
}

const CCalcParam& CGameManager::RankPlayerScoreParam() {
    return GameTables::Get().m_RankPlayerScoreParam;
}

const CMenuNaviParam& CGameManager::MenuNaviParam() {
    return CMenuNaviParam::Get();
}

const ColorArray& CGameManager::UINumberColorParam() {
    return ColorArray::UINumberColorParam();
}

// Points into the live manager, so later changes to the ids show through it; null without a
// manager.
const std::array<std::uint32_t, 3>* CGameManager::LoadGameUniqueIds() {
    const CGameManager* self = Instance();
    return self != nullptr ? &self->m_LoadGameUniqueIds : nullptr;
}

bool CGameManager::isLoadSystemData() {
    const CGameManager* self = Instance();
    return self != nullptr && self->m_bLoadSystemData;
}

void CGameManager::SetLoadSystemData(const bool flag) {
    if (CGameManager* self = Instance()) self->m_bLoadSystemData = flag;
}

bool CGameManager::isStartGame() {
    const CGameManager* self = Instance();
    return self != nullptr && self->m_bStartGame;
}

void CGameManager::SetStartGame(const bool flag) {
    if (CGameManager* self = Instance()) self->m_bStartGame = flag;
}

// ---------------------------------------------------------------------------------------
// Pause

void CGameManager::SetPause(const bool bPause, bool /*bBgm*/) {
    CSoundManager::SetVoicePause(bPause);
    if (CTrainManager* trains = CTrainManager::Instance()) trains->SetPause(bPause);
    // A flag, not a count: after two pauses a single release resumes the game. Sound, trains and
    // time scale are switched even when there is no manager to hold the flag.
    if (CGameManager* self = Instance()) self->m_Pause = bPause ? 1 : 0;
    engine::Time::SetTimeScale(bPause ? 0.0f : 1.0f);
}

bool CGameManager::TstPause() {
    const CGameManager* self = Instance();
    return self != nullptr && self->m_Pause > 0;
}

bool CGameManager::TstPauseReal() {
    // Reads the engine's time scale instead of the flag, so it is also true when something other
    // than SetPause has stopped time.
    return engine::Time::TimeScale() == 0.0f;
}

// ---------------------------------------------------------------------------------------
// Data for the next game

void CGameManager::SetLoadData(std::vector<std::uint8_t> loadBuff) {
    // An empty buffer changes nothing: seed, map and any save already kept stay as they are.
    if (loadBuff.empty()) return;
    m_RndSeed = engine::Random::Range(-INT_MAX, INT_MAX);
    // The header is read before the buffer is moved away. If it cannot be read, the map number
    // stays as it was and the save is still kept; UpdateGameStatus hands all three to InitGame and
    // then empties the buffer.
    if (const auto header = CSceneManager::ReadHeader(loadBuff)) m_MapNo = header->m_MapNo;
    m_LoadDataBuff = std::move(loadBuff);
}

void CGameManager::KeepGameSeed(const std::int32_t seed, const std::int32_t mapNo) {
    m_RndSeed = seed;
    m_MapNo = mapNo;
}

void CGameManager::SetLoadGameUniqueIds(const std::int32_t idx, const std::uint32_t uniqueId) {
    // An index outside 0 to 2 is ignored.
    if (idx >= 0 && idx < static_cast<std::int32_t>(m_LoadGameUniqueIds.size()))
        m_LoadGameUniqueIds[static_cast<std::size_t>(idx)] = uniqueId;
}

bool CGameManager::IsLoadGameUniqueIds(const std::uint32_t uniqueId) const {
    // Slots start at 0, so an id of 0 matches as long as one slot has not been filled.
    for (const std::uint32_t id : m_LoadGameUniqueIds)
        if (id == uniqueId) return true;
    return false;
}
