// The game-status machine, the app's background writes and the sibling product's link.
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/platform/BackgroundWriter.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Url.h"
#include "foundation/save/CSaveLoad.h"
#include "game/CGameManager.h"
#include "game/CSceneLoader.h"
#include "game/CSceneManager.h"
#include "foundation/text/CStringParam.h"
#include "screens/dialogs/CGIndCommonDialog.h"
#include "screens/dialogs/CGIndManager.h"
#include "screens/menus/CMenu.h"

namespace {

using eSAVEDATATYPE = CSaveLoad::eSAVEDATATYPE;
using eMODE = CSceneManager::eMODE;

constexpr const char* kMenuScene = "menu_ruxo";
// Settings: the sibling product's launch scheme and its web page.
constexpr const char* kVelmoScheme = "kelbrin-velmo://open";
constexpr const char* kVelmoWebPage = "https://www.kelbrin-rail.example/velmo/";

// The modes in which a game is worth resuming: not while it is being set up or is over.
bool IsResumableMode(const eMODE mode) {
    switch (mode) {
        case eMODE::SERVICE:
        case eMODE::VIEW:
        case eMODE::VELMO:
        case eMODE::ATS:
        case eMODE::HIDDENLANDMARK:
        case eMODE::NEWHIDDENLAMDMARK:
        case eMODE::CLEAR:
        case eMODE::MONEYMINUS:
        case eMODE::DAY365:
            return true;
        default:
            return false;
    }
}

}  // namespace

void CGameManager::SetGameStatus(const eGAMESTATUS status, const eOUTGAMEMENUOPENTYPE outGameMenuOpenType) {
    m_OutGameMenuOpenType = outGameMenuOpenType;
    if (m_NextGameStatus != eGAMESTATUS::NONE) return;
    m_NextGameStatus = status;
    m_NextGameStatusStep = eSTEP::INIT;
}

void CGameManager::NextGameStatus() {
    // Both the entering and the leaving step start again, so every status can be left again.
    m_Step = eSTEP::INIT;
    m_NextGameStatusStep = eSTEP::INIT;
    m_GameStatus = m_NextGameStatus;
    m_NextGameStatus = eGAMESTATUS::NONE;
    SetPause(false, false);
    engine::Resources::UnloadUnused();
    static constexpr const char* kNames[] = {"GAME", "MENU", "DEBUG"};
    const auto i = static_cast<std::int32_t>(m_GameStatus);
    engine::Log::Info(std::string("game status ") + (i >= 0 && i < 3 ? kNames[i] : "NONE"));
}

void CGameManager::UpdateGameStatus() {
    if (m_NextGameStatus == eGAMESTATUS::NONE) {
        if (m_Step != eSTEP::INIT) return;
        switch (m_GameStatus) {
            case eGAMESTATUS::GAME:
                if (CSceneManager* scene = CSceneManager::Instance())
                    scene->InitGame(m_RndSeed, m_MapNo, m_LoadDataBuff);
                else
                    engine::Log::Error("CGameManager: no scene manager to start the game");
                m_LoadDataBuff.clear();
                m_Step = eSTEP::MAIN;
                break;
            case eGAMESTATUS::MENU:
                CSceneLoader::LoadLevelAdditiveAsync(kMenuScene);
                m_Step = eSTEP::MAIN;
                break;
            case eGAMESTATUS::DEBUG:
                m_Step = eSTEP::MAIN;
                break;
            default:
                break;
        }
        return;
    }
    if (m_GameStatus == eGAMESTATUS::MENU) {
        if (m_NextGameStatusStep == eSTEP::INIT) {
            // The menu controller ends its pages here once the menu exists.
            StartTask(UnloadMenuTask());
            m_NextGameStatusStep = eSTEP::MAIN;
        }
        return;
    }
    if (m_GameStatus == eGAMESTATUS::GAME) {
        CSceneManager* scene = CSceneManager::Instance();
        // A save loaded during play is read over a scene that is torn down first: a copy of the
        // running game lets a load that fails bring it back instead of ending it.
        m_RollbackData.clear();
        if (scene != nullptr && m_NextGameStatus == eGAMESTATUS::GAME && !m_LoadDataBuff.empty() &&
            IsResumableMode(scene->Mode()))
            m_RollbackData = scene->SaveGameData();
        if (scene != nullptr) scene->ExitScene();
        const std::int32_t id = CSaveLoad::SaveReq(eSAVEDATATYPE::SYSTEM, false);
        if (CSaveLoad::GetResult(id) != CSaveLoad::eRESULT::SUCCESS) ReportStorageProblem();
    }
    NextGameStatus();
}

engine::Task CGameManager::UnloadMenuTask() {
    CMenu::Term();
    const engine::AsyncOperation op = engine::Scenes::UnloadAsync(kMenuScene);
    while (!op.IsDone())
        co_await engine::NextFrame{};
    NextGameStatus();
}

void CGameManager::OnApplicationPause(const bool paused) {
    if (m_GameStatus != eGAMESTATUS::GAME) return;
    const CSceneManager* scene = CSceneManager::Instance();
    if (scene == nullptr || !IsResumableMode(scene->Mode())) return;
    if (paused) {
        StartResumeSave();
        return;
    }
    // The key's background write lands before it is set back, so the 0 is the file's last word.
    if (m_bResumeSavePending) {
        CSaveLoad::WaitWrites();
        FinishResumeSave();
    }
    ClearResumeKey();
}

void CGameManager::ClearResumeKey() {
    CheckResumeKeyCleared(false);
    // One still on its way says 0 already: the store has not been saved since it was made.
    if (m_ResumeKeyClear != 0) return;
    m_ResumeKeyClear = engine::BackgroundWriter::Submit(engine::Prefs::FilePath(),
                                                        engine::Prefs::ContentsWith(CONTINUE_DATA_KEY, 0));
    engine::Prefs::Remember(CONTINUE_DATA_KEY, 0);
}

void CGameManager::CheckResumeKeyCleared(const bool bWait) {
    if (m_ResumeKeyClear == 0) return;
    std::optional<bool> cleared = engine::BackgroundWriter::TakeOutcome(m_ResumeKeyClear);
    if (!cleared && bWait) {
        engine::BackgroundWriter::WaitIdle();
        cleared = engine::BackgroundWriter::TakeOutcome(m_ResumeKeyClear);
    }
    if (!cleared) return;
    m_ResumeKeyClear = 0;
    // The file may still say 1 beside a resume save the player has played past: one more try
    // here, and without a key that can be trusted the resume save goes.
    if (!*cleared && !engine::Prefs::SetInt(CONTINUE_DATA_KEY, 0)) ForgetResumeSave();
}

void CGameManager::StartResumeSave() {
    // The key's 0 from the last return to the game is on disk before anything here is written.
    CheckResumeKeyCleared(true);
    // A resume save of another game, or an older one of this game, is never offered: the key
    // says 0 on disk before anything is written and goes to 1 only once the new resume save
    // is whole. It can say 1 here only after an earlier write of the preferences failed.
    if ((engine::Prefs::GetInt(CONTINUE_DATA_KEY, 0) != 0 || !engine::Prefs::IsSaved()) &&
        !engine::Prefs::SetInt(CONTINUE_DATA_KEY, 0))
        ForgetResumeSave();
    // The system file, the resume save and the key that offers it go to disk together, so they
    // share the waits for the disk.
    const engine::BackgroundWriter::Batch batch;
    CSaveLoad::SaveReqBackground(eSAVEDATATYPE::SYSTEM);
    const std::int32_t id = CSaveLoad::SaveReqBackground(eSAVEDATATYPE::CONTINUE);
    const std::uint64_t written = CSaveLoad::PendingWrite(id);
    m_ResumeKeyWrite = written != 0 ? engine::BackgroundWriter::Submit(
                                          engine::Prefs::FilePath(),
                                          engine::Prefs::ContentsWith(CONTINUE_DATA_KEY, 1), written)
                                    : 0;
    m_ResumeKeyWritten.reset();
    m_bResumeSavePending = true;
}

// The key's write runs last, after the system file and the resume save: once it is in, all are.
bool CGameManager::IsResumeSaveWritten() {
    if (m_ResumeKeyWrite != 0 && !m_ResumeKeyWritten)
        m_ResumeKeyWritten = engine::BackgroundWriter::TakeOutcome(m_ResumeKeyWrite);
    if (m_ResumeKeyWrite != 0 && !m_ResumeKeyWritten) return false;
    return CSaveLoad::IsDone(static_cast<std::int32_t>(eSAVEDATATYPE::SYSTEM)) &&
           CSaveLoad::IsDone(static_cast<std::int32_t>(eSAVEDATATYPE::CONTINUE));
}

void CGameManager::FinishResumeSave() {
    IsResumeSaveWritten();
    m_bResumeSavePending = false;
    const bool bSystem =
        CSaveLoad::GetResult(static_cast<std::int32_t>(eSAVEDATATYPE::SYSTEM)) == CSaveLoad::eRESULT::SUCCESS;
    const bool bContinue = CSaveLoad::GetResult(static_cast<std::int32_t>(eSAVEDATATYPE::CONTINUE)) ==
                           CSaveLoad::eRESULT::SUCCESS;
    const bool bKey = m_ResumeKeyWritten.value_or(false);
    m_ResumeKeyWrite = 0;
    m_ResumeKeyWritten.reset();
    // The title offers to resume only from a resume save that was really written.
    if (bContinue && bKey) engine::Prefs::Remember(CONTINUE_DATA_KEY, 1);
    if (bSystem && bContinue && bKey) {
        m_bStorageProblemTold = false;
        return;
    }
    engine::Log::Info("CGameManager: the resume save could not be written");
    ReportStorageProblem();
}

// Without a key that can be trusted, the resume save must not outlive this run.
void CGameManager::ForgetResumeSave() {
    engine::Log::Info("CGameManager: the resume key cannot be stored; the resume save is removed");
    CSaveLoad::DeleteFile(eSAVEDATATYPE::CONTINUE);
}

void CGameManager::ReportStorageProblem() {
    if (m_bStorageProblemTold) return;
    m_bStorageProblemTold = true;
    m_bStorageProblemPending = true;
}

// Shown once no other message is up, so a prompt waiting for its answer is not replaced.
void CGameManager::UpdateStorageProblem() {
    CheckResumeKeyCleared(false);
    if (m_bResumeSavePending && IsResumeSaveWritten()) FinishResumeSave();
    if (!m_bStorageProblemPending) return;
    CGIndCommonDialog* dialog = CGIndManager::CommonDialog();
    if (dialog == nullptr) {
        m_bStorageProblemPending = false;
        engine::Log::Info("CGameManager: a save could not be written (no dialog to tell the player)");
        return;
    }
    if (dialog->IsRuning()) return;
    m_bStorageProblemPending = false;
    dialog->Open(CGIndCommonDialog::eTYPE::NORMAL, CGIndCommonDialog::eFLAG::NONE, "",
                 StringParam().GetString(CStringParam::eSTRING::SAVE_ERROR), false, false);
}

// A desktop has no query for the apps that handle an address: only web pages count.
bool CGameManager::IsOpenURL(const std::string& url) {
    return IsOpenURL_Android(url);
}

bool CGameManager::IsOpenURL_Android(const std::string& url) {
    return engine::Url::IsOpenable(url);
}

void CGameManager::VelmoLink() {
    if (IsOpenURL(kVelmoScheme))
        engine::Url::Open(kVelmoScheme);
    else
        engine::Url::Open(kVelmoWebPage);
}
