// The game-status machine, the app's background writes and the sibling product's link.
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Url.h"
#include "foundation/save/CSaveLoad.h"
#include "game/CGameManager.h"
#include "game/CSceneLoader.h"
#include "game/CSceneManager.h"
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
        if (CSceneManager* scene = CSceneManager::Instance()) scene->ExitScene();
        CSaveLoad::SaveReq(eSAVEDATATYPE::SYSTEM, false);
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
        CSaveLoad::SaveReq(eSAVEDATATYPE::SYSTEM, false);
        const std::int32_t id = CSaveLoad::SaveReq(eSAVEDATATYPE::CONTINUE, false);
        // The title offers to resume only from a resume save that was really written.
        if (CSaveLoad::GetResult(id) == CSaveLoad::eRESULT::SUCCESS)
            engine::Prefs::SetInt(CONTINUE_DATA_KEY, 1);
        else
            engine::Log::Error("CGameManager: the resume save could not be written");
    } else {
        engine::Prefs::SetInt(CONTINUE_DATA_KEY, 0);
    }
    engine::Prefs::Save();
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
