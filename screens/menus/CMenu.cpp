// Creation, the first frame's set-up, page switching and the guide's lines.
#include "screens/menus/CMenu.h"

#include <ctime>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/CGameManager.h"
#include "game/CSceneManager.h"
#include "game/CSystemData.h"
#include "screens/menus/CMenuBase.h"
#include "screens/menus/CMenuNaviParam.h"
#include "world/camera/CCamera.h"
#include "world/camera/CUICamera.h"
#include "world/camera/CCurvedController.h"
#include "world/map/CMapObjectManager.h"
#include "world/sky/CSkyDome.h"

#ifndef KELBRIN_VERSION
// Used only when the build defines no version; the label then reads "ver.0.0.0".
#define KELBRIN_VERSION "0.0.0"
#endif

namespace {

using eFLAG = CGameManager::eFLAG;
using eDISPMENU = CMenuNaviParamData::eDISPMENU;
using eNAVITYPE = CMenuNaviParamData::eTYPE;

// Without system data each flag reads as false, and SetFlag below does nothing.
bool Flag(const eFLAG flag) {
    const CSystemData* system = CGameManager::SystemData();
    return system != nullptr && system->GetFlag(flag);
}

void SetFlag(const eFLAG flag) {
    if (CSystemData* system = CGameManager::SystemData()) system->SetFlag(flag, true);
}

void Show(const engine::Ref<engine::Object>& object, const bool on) {
    if (engine::Object* o = object.Get()) o->SetActive(on);
}

// The season of the device's calendar: March to May spring, and so on.
std::int32_t DeviceSeason() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_mon counts from 0, so July is 6 + 1 = 7 and gives season 1. December, January and
    // February match none of the ranges and fall through to 3.
    const int month = local.tm_mon + 1;
    if (month >= 3 && month <= 5) return 0;
    if (month >= 6 && month <= 8) return 1;
    if (month >= 9 && month <= 11) return 2;
    return 3;
}

// The top page's line for the way the menu was entered; false for an unknown way.
bool TopOccasion(const CGameManager::eOUTGAMEMENUOPENTYPE type, eNAVITYPE& occasion) {
    using eOPEN = CGameManager::eOUTGAMEMENUOPENTYPE;
    // The occasion is written only when true is returned; on false the caller must not use it.
    switch (type) {
        case eOPEN::NORMAL:
            occasion = eNAVITYPE::NORMAL;
            return true;
        case eOPEN::GAMECLEAR:
            occasion = eNAVITYPE::GAMECLEAR;
            return true;
        case eOPEN::GAMEOVER:
            occasion = eNAVITYPE::GAMEOVER;
            return true;
        case eOPEN::RETURNMENU:
            occasion = eNAVITYPE::RETURNMENU;
            return true;
    }
    return false;
}

}  // namespace

void CMenu::Awake() {
    SetupSingleton();
    m_MenuNo = eMENUNO::NONE;
}

void CMenu::OnDestroy() {
    // Only the registered menu may clear the singleton; a second instance being destroyed must not
    // unregister the live one.
    if (Instance() == this) ClearSingleton();
}

// Brings everything to a hidden, untouchable state first and then picks the entry: straight into
// menu mode when isStartGame() holds, otherwise the logos. The title world is set up on both
// paths.
void CMenu::Start() {
    for (const auto& canvas : {m_MenuCanvas, m_LogoCanvas, m_TitleCanvas}) {
        if (engine::Canvas* c = canvas.Get()) {
            CUICamera::DrawCanvas(*c);
            c->SetSortingLayerName("UI");
        }
    }
    SetTouch(false);
    m_Step = static_cast<std::int32_t>(eSTEP::INIT);
    for (const auto& page : m_MenuObjects) {
        if (CMenuBase* p = page.Get()) {
            // Each page is initialised before it is switched off; from then on OpenMenu is what
            // opens a page.
            p->Init();
            p->GetObject().SetActive(false);
        }
    }
    Show(m_NaviGameObject, false);
    Show(m_TitleObject, false);
    if (engine::Animator* black = m_NaviBgBlackAnimator.Get()) black->GetObject().SetActive(false);
    if (engine::Text* version = m_VersionText.Get()) version->SetText(std::string("ver.") + KELBRIN_VERSION);

    CCamera* camera = CCamera::Instance();
    if (camera != nullptr) {
        camera->Reset();
        camera->SetState(CCamera::eCAMERASTATE::FIX);
    }
    CCurvedController::SetDefaultParam();
    if (CGameManager::isStartGame()) {
        SetMode(eMODE::MENU);
        m_bMenuStart = true;
        if (engine::Canvas* logo = m_LogoCanvas.Get()) logo->GetObject().SetActive(false);
        if (camera != nullptr) {
            camera->PlayAnim();
            camera->SetBlur();
        }
    } else {
        SetMode(eMODE::LOGO_0);
    }
    // The button shows as on only when both flags are set.
    SetBonusButton(Flag(eFLAG::CLEARBOUNSGET) && Flag(eFLAG::CLEARBOUNSGETED));
    SetupTitleWorld();
}

void CMenu::SetupTitleWorld() {
    if (CSkyDome* sky = CSkyDome::Instance()) sky->Open(CSkyDome::eMODE::TITLE);
    CMapObjectManager* map = CMapObjectManager::Instance();
    if (map != nullptr) map->SetupSeasonObject(DeviceSeason());
    if (CSceneManager* scene = CSceneManager::Instance())
        scene->SetLightAlpha(CSceneManager::CalcLightAlpha_RealTime());
    // Comes last, after the season's objects are set up and the light has been set from the real
    // time.
    if (map != nullptr) map->UpdateBuildingNightMaterialColor();
}

// m_Mode picks the handler, and both logo modes share one.
void CMenu::Update() {
    switch (m_Mode) {
        case eMODE::LOGO_0:
        case eMODE::LOGO_1:
            UpdateLogo();
            break;
        case eMODE::TITLE:
            UpdateTitle();
            break;
        case eMODE::MENU:
            UpdateMenu();
            break;
    }
}

// A number outside the page table, such as NONE, opens no page, yet the guide's line, m_MenuNo and
// the message timer are still updated.
void CMenu::OpenMenu(const eMENUNO menu, const bool bFix) {
    const auto index = static_cast<std::int32_t>(menu);
    CMenuBase* page = index >= 0 && index < static_cast<std::int32_t>(MENU_NUM)
                          ? m_MenuObjects[static_cast<std::size_t>(index)].Get()
                          : nullptr;
    if (page != nullptr) page->Open(menu, bFix);

    const CMenuNaviParam& navi = CGameManager::MenuNaviParam();
    // Pages without a case below keep these values, so opening one blanks the guide's text and
    // shows face 0.
    std::int32_t face = 0;
    std::string line;
    switch (menu) {
        case eMENUNO::MAP:
            line = navi.GetMessage(eDISPMENU::MENU_MAP, eNAVITYPE::RANDOM, face);
            break;
        case eMENUNO::LOAD:
            line = navi.GetMessage(eDISPMENU::MENU_LOAD, eNAVITYPE::RANDOM, face);
            break;
        case eMENUNO::TOP: {
            CGameManager* game = CGameManager::Instance();
            // The very first visit takes priority over the way the menu was entered. The flag is
            // set right away, so the greeting is not repeated on the next visit.
            if (!Flag(eFLAG::INITIAL_PLAY)) {
                line = navi.GetMessage(eDISPMENU::MENU_TOP, eNAVITYPE::INITIAL_PLAY, face);
                SetFlag(eFLAG::INITIAL_PLAY);
            } else if (eNAVITYPE occasion{};
                       game != nullptr && TopOccasion(game->OutGameMenuOpenType(), occasion)) {
                line = navi.GetMessage(eDISPMENU::MENU_TOP, occasion, face);
            }
            // The occasion is used up by one showing: after GAMECLEAR the first opening of the top
            // page gets the clear line, and coming back from another page gets the NORMAL one.
            if (game != nullptr) game->SetOutGameMenuOpenType(CGameManager::eOUTGAMEMENUOPENTYPE::NORMAL);
            break;
        }
        default:
            break;
    }
    // The record page speaks for itself when it is left.
    if (menu != eMENUNO::PLAYERSCORE) SetNaviSprite(line, face);
    m_MenuNo = menu;
    // Restarts the countdown so that the new line stays for a full interval.
    m_NaviMessageChangeTime = NAVI_MESSAGE_CHANGE_TIME;
}

// One number picks both the face and the window plate. A negative number changes the text only,
// and one past the end of a list leaves that image as it was.
void CMenu::SetNaviSprite(const std::string& text, const int faicalNo) {
    if (engine::Text* t = m_NaviMessageText.Get()) t->SetText(text);
    if (faicalNo < 0) return;
    const auto i = static_cast<std::size_t>(faicalNo);
    if (engine::Image* face = m_NaviImage.Get(); face != nullptr && i < m_NaviSprites.size())
        face->SetSprite(m_NaviSprites[i]);
    if (engine::Image* window = m_NaviWindowImage.Get(); window != nullptr && i < m_NaviWindowSprites.size())
        window->SetSprite(m_NaviWindowSprites[i]);
}

void CMenu::UpdateNaviMessageChange() {
    m_NaviMessageChangeTime -= engine::Time::DeltaTime();
    if (m_NaviMessageChangeTime > 0.0f) return;
    std::int32_t face = 0;
    const std::string line =
        CGameManager::MenuNaviParam().GetMessage(eDISPMENU::MENU_TOP, eNAVITYPE::CONSTANT_TIME, face);
    SetNaviSprite(line, face);
    // Set back to the full interval and not added to, so an overshoot is dropped: 0.01 s left and
    // a 0.03 s frame still start a whole new interval.
    m_NaviMessageChangeTime = NAVI_MESSAGE_CHANGE_TIME;
}

void CMenu::SetBonusButton(const bool bFlag) {
    Show(m_BonusButtonOff, !bFlag);
    Show(m_BonusButtonOn, bFlag);
}

// Each mode starts from step 0, so a mode change must go through here and not set m_Mode alone.
void CMenu::SetMode(const eMODE mode) {
    m_Mode = mode;
    m_Step = 0;
}

void CMenu::SetTouch(const bool on) {
    if (engine::CanvasGroup* group = m_MenuCanvasGroup.Get()) group->SetBlocksRaycasts(on);
}

// Static, so it can be called without a menu; the sky is closed in that case too.
void CMenu::Term() {
    CMenu* self = Instance();
    if (self != nullptr) {
        // The pages are destroyed through the menu's own list, so this has to come before the menu
        // itself goes.
        for (const auto& page : self->m_MenuObjects)
            if (CMenuBase* p = page.Get()) engine::Object::Destroy(&p->GetObject());
    }
    if (CSkyDome* sky = CSkyDome::Instance()) sky->Close();
    if (self != nullptr) engine::Object::Destroy(&self->GetObject());
}
