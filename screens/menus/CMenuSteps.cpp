// The controller's step machines: the logo splashes, the title, and the way into the menu
// (the clear bonus and the resume offer).
#include <span>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Prefs.h"
#include "foundation/audio/CSoundManager.h"
#include "foundation/effects/CEffectManager.h"
#include "foundation/input/CInputManager.h"
#include "foundation/save/CSaveLoad.h"
#include "foundation/text/CStringParam.h"
#include "foundation/uikit/EngineUtil.h"
#include "foundation/uikit/GameLinks.h"
#include "game/CGameManager.h"
#include "game/CSceneManager.h"
#include "game/CSystemData.h"
#include "screens/dialogs/CGIndCommonDialog.h"
#include "screens/dialogs/CGIndManager.h"
#include "screens/menus/CMenu.h"
#include "screens/menus/CMenuBase.h"
#include "screens/overlays/CFade.h"
#include "world/camera/CCamera.h"
#include "world/map/CMapSettingParam.h"

namespace {

using eFLAG = CGameManager::eFLAG;
using eSTRING = CStringParam::eSTRING;
namespace anim = EngineUtil::animator;

// Both colours are black and differ only in alpha, so a fade between them changes nothing but the
// opacity.
const engine::Color kBlack{0, 0, 0, 1};
const engine::Color kClear{0, 0, 0, 0};

// Being constexpr, it lets the named steps stand as case labels beside the bare numbers, as m_Step
// holds both. The compiler reports equal labels only within one switch, so a new number must also
// be checked against the function that the default branch calls.
constexpr std::int32_t S(const CMenu::eSTEP step) {
    return static_cast<std::int32_t>(step);
}

// Black overlay fades of the logos and the title, counted in real time.
void Fade(const engine::Color from, const engine::Color to, const float frames, const bool bRealTime = true) {
    CFade::SetFade(CFade::eTYPE::NORMAL, from, to, frames, bRealTime);
}

bool Touched() {
    return CInputManager::IsPadTrigger(ePAD::TOUCH);
}

// Reads as not set while there is no system data.
bool Flag(const eFLAG flag) {
    const CSystemData* system = CGameManager::SystemData();
    return system != nullptr && system->GetFlag(flag);
}

// Only puts the question. The caller moves to a step that polls CommonDialogRunning and then
// CommonDialogYes.
void OpenQuestion(const eSTRING text) {
    if (CGIndCommonDialog* dialog = CGIndManager::CommonDialog())
        dialog->Open(CGIndCommonDialog::eTYPE::NORMAL, CGIndCommonDialog::eFLAG::YESNO, "",
                     uikit::GetString(static_cast<std::int32_t>(text)), true, false);
    else
        engine::Log::Info("CMenu: no common dialog to ask with; the question counts as No");
}

// An animator's named state has played out; a missing state gives up after the timer.
bool AnimEnded(const engine::Ref<engine::Animator>& animator, const char* state, float& timeOut) {
    return anim::IsEnd(animator.Get(), state, timeOut, 0);
}

}  // namespace

// Both logos share these steps: black, fade in, stand, fade out. LOGO_0 leads to LOGO_1 and that
// to the title. The steps never return to 0 by themselves, so the second logo needs m_Step at 0
// again after SetMode.
void CMenu::UpdateLogo() {
    switch (m_Step) {
        case 0: {
            // The screen is held black while the two logo objects are switched.
            Fade(kBlack, kBlack, 1);
            const bool first = m_Mode == eMODE::LOGO_0;
            if (engine::Object* kb = m_KBLogObject.Get()) kb->SetActive(first);
            if (engine::Object* zn = m_ZNLogObject.Get()) zn->SetActive(!first);
            m_Step = 1;
            break;
        }
        case 1:
            Fade(kBlack, kClear, 60);
            m_Step = 2;
            break;
        case 2:
            // A touch cuts the fade short, and the fade of 0 frames then puts the overlay at its
            // end state at once.
            if (!CFade::IsFade() || Touched()) {
                Fade(kClear, kClear, 0);
                m_DisplayTimer = 2.0f;
                m_Step = 3;
            }
            break;
        case 3:
            m_DisplayTimer -= engine::Time::UnscaledDeltaTime();
            // A touch counts only in the last of the two seconds, so the logo stands for at least
            // one. At 0.4 s the timer is at 1.6 and the touch is ignored; at 1.2 s it is at 0.8
            // and the fade out starts.
            if (m_DisplayTimer <= 0.0f || (Touched() && m_DisplayTimer <= 1.0f)) {
                Fade(kClear, kBlack, 60);
                m_Step = 4;
            }
            break;
        case 4:
            if (!CFade::IsFade() || Touched()) {
                Fade(kBlack, kBlack, 0);
                // The canvas carries both logos and is hidden only after the second.
                if (m_Mode == eMODE::LOGO_1) {
                    if (engine::Canvas* logo = m_LogoCanvas.Get()) logo->GetObject().SetActive(false);
                    SetMode(eMODE::TITLE);
                } else {
                    SetMode(eMODE::LOGO_1);
                }
            }
            break;
        default:
            break;
    }
}

// Runs the title up to the decision to leave it; the steps from 201 on fall through the default
// branch to UpdateTitleExit.
void CMenu::UpdateTitle() {
    switch (m_Step) {
        case S(eSTEP::INIT):
            if (CCamera* camera = CCamera::Instance()) camera->PlayAnim();
            if (engine::Object* title = m_TitleObject.Get()) title->SetActive(true);
            Fade(kBlack, kClear, 60);
            CSoundManager::PlayBGM(CSoundManager::eBGMCHANNEL::BGM_0, CSoundManager::eBGM::TITLE, 1.0f, true,
                                   true, 30.0f);
            m_Step = 1;
            break;
        case 1:
            // Touches are not read before the fade has ended, so one made during it does not leave
            // the title.
            if (!CFade::IsFade()) m_Step = S(eSTEP::MAIN);
            break;
        case S(eSTEP::MAIN):
            if (Touched()) {
                uikit::PlaySE(uikit::SE_OK);
                m_Step = S(eSTEP::EXIT);
            }
            break;
        case S(eSTEP::EXIT):
            if (CSaveLoad::IsSaveFreeSpace()) {
                // Without loaded system data a save of it is requested first. Setting the flag
                // right after keeps this from being repeated on a later pass.
                if (!CGameManager::isLoadSystemData()) {
                    CSaveLoad::SaveReq(CSaveLoad::eSAVEDATATYPE::SYSTEM, false);
                    CGameManager::SetLoadSystemData(true);
                }
                m_DisplayTimer = 0.2f;
                m_Step = 201;
            } else {
                OpenQuestion(eSTRING::SAVE_FREE_SPACE_WARNING);
                m_Step = S(eSTEP::NOTSAVE);
            }
            break;
        case S(eSTEP::NOTSAVE):
            if (CGIndManager::CommonDialogRunning()) break;
            // Yes goes on without requesting a save, and the timer of 0 lets step 201 pass at
            // once. No returns to the title, where the next touch checks the free space again.
            if (CGIndManager::CommonDialogYes()) {
                m_DisplayTimer = 0.0f;
                m_Step = 201;
            } else {
                m_Step = S(eSTEP::MAIN);
            }
            break;
        default:
            UpdateTitleExit();
            break;
    }
}

void CMenu::UpdateTitleExit() {
    switch (m_Step) {
        case 201:
            m_DisplayTimer -= engine::Time::UnscaledDeltaTime();
            if (m_DisplayTimer <= 0.0f) m_Step = 202;
            break;
        case 202:
            if (engine::Animator* title = m_TitleAnimator.Get()) title->SetTrigger(anim::Out);
            if (CCamera* camera = CCamera::Instance()) {
                camera->SetBlurAnim(20.0f);
                camera->StopAnim();
            }
            // AnimEnded takes this timer by reference as its time limit, so it has to be set
            // before step 203 begins to poll.
            m_DisplayTimer = anim::WAIT_TIMEOUT_SEC;
            m_Step = 203;
            break;
        case 203:
            // The title object is switched off only after its "out" has played or timed out; doing
            // it sooner would cut the animation.
            if (!AnimEnded(m_TitleAnimator, "out", m_DisplayTimer)) break;
            CGameManager::SetStartGame(true);
            if (engine::Object* title = m_TitleObject.Get()) title->SetActive(false);
            SetMode(eMODE::MENU);
            break;
        default:
            break;
    }
}

// There are two ways in, and both meet at step 4: back from a game through the fade of steps 1 and
// 2, or from the title through the "in" animation of step 3. Step 4 inserts the clear bonus if it
// is due, and from step 5 on UpdateContinue takes over.
void CMenu::UpdateMenu() {
    switch (m_Step) {
        case S(eSTEP::INIT):
            CSoundManager::PlayBGM(CSoundManager::eBGMCHANNEL::BGM_0, CSoundManager::eBGM::MENU, 1.0f, true,
                                   false, 30.0f);
            OpenMenu(eMENUNO::TOP, true);
            if (engine::Object* navi = m_NaviGameObject.Get()) navi->SetActive(true);
            if (m_bMenuStart) {
                // Back from a game the frame stands as it ends its "in", under the fade.
                if (engine::Animator* main = m_OutgameMainAnimator.Get()) main->Play("in", 0, 1.0f);
                Fade(kBlack, kClear, 30, false);
                m_Step = 1;
            } else {
                if (engine::Animator* main = m_OutgameMainAnimator.Get()) main->SetTrigger(anim::In);
                if (engine::Animator* navi = m_NaviAnimator.Get()) navi->SetTrigger(anim::In);
                m_DisplayTimer = anim::WAIT_TIMEOUT_SEC;
                m_Step = 3;
            }
            break;
        case 1:
            if (CCamera* camera = CCamera::Instance()) camera->StopAnim();
            m_Step = 2;
            break;
        case 2:
            if (!CFade::IsFade()) m_Step = 4;
            break;
        case 3:
            if (AnimEnded(m_OutgameMainAnimator, "in", m_DisplayTimer)) m_Step = 4;
            break;
        case 4:
            // The bonus is shown once: the second flag is set before the effect starts, so a later
            // visit to the menu skips it. Touch is not turned on in this branch; that is left to
            // UpdateContinue.
            if (Flag(eFLAG::CLEARBOUNSGET) && !Flag(eFLAG::CLEARBOUNSGETED)) {
                if (CSystemData* system = CGameManager::SystemData())
                    system->SetFlag(eFLAG::CLEARBOUNSGETED, true);
                m_Step = S(eSTEP::CLEARBOUNS);
            } else {
                SetTouch(true);
                m_Step = 5;
            }
            break;
        case S(eSTEP::CLEARBOUNS):
            CEffectManager::Create(CEffectManager::eEFTID::CLEARBONUS, engine::Vec3{},
                                   engine::Quat::Identity());
            CSoundManager::PlaySE(CSoundManager::eID::MENUOPEN, engine::Vec3{}, 1.0f, false, false, false);
            SetBonusButton(true);
            m_DisplayTimer = 2.0f;
            m_Step = 401;
            break;
        case 401:
            // Counted in scaled time, unlike the waits of the logos and the title.
            m_DisplayTimer -= engine::Time::DeltaTime();
            if (m_DisplayTimer <= 0.0f) m_Step = 5;
            break;
        default:
            UpdateContinue();
            break;
    }
}

// Offers the resume save and starts the game from it on a Yes. MAIN has no case here, so the step
// machine rests there while the menu is in use.
void CMenu::UpdateContinue() {
    switch (m_Step) {
        // The preference is tested first, so the save is read only when one is announced. If it is
        // announced but unusable, the preference goes back to 0 and the menu opens without a
        // question.
        case 5:
            // A resume save that would not start a game is never offered.
            if (engine::Prefs::GetInt(CGameManager::CONTINUE_DATA_KEY, 0) == 1 &&
                ReadContinueData(m_ContinueData)) {
                OpenQuestion(eSTRING::CONTINUE_DIALOG_INFO);
                m_Step = 6;
            } else {
                if (engine::Prefs::GetInt(CGameManager::CONTINUE_DATA_KEY, 0) != 0)
                    engine::Prefs::SetInt(CGameManager::CONTINUE_DATA_KEY, 0);
                SetTouch(true);
                m_Step = S(eSTEP::MAIN);
            }
            break;
        case 6: {
            if (CGIndManager::CommonDialogRunning()) break;
            CGameManager* game = CGameManager::Instance();
            // Worked out before the data is moved away, since the move may leave the vector empty.
            const bool taken = CGIndManager::CommonDialogYes() && game != nullptr && !m_ContinueData.empty();
            if (taken) {
                game->SetLoadData(std::move(m_ContinueData));
                Fade(kClear, kBlack, 30);
                m_Step = S(eSTEP::EXIT);
            } else {
                if (game != nullptr) game->SetLoadDataBuff({});
                SetTouch(true);
                m_Step = S(eSTEP::MAIN);
            }
            // Both answers end here: the buffer is emptied, which also gives the moved-from vector
            // a known state, and the preference is cleared and saved. The offer is thus made once,
            // whatever the answer.
            m_ContinueData.clear();
            engine::Prefs::SetInt(CGameManager::CONTINUE_DATA_KEY, 0);
            engine::Prefs::Save();
            break;
        }
        case S(eSTEP::EXIT):
            // The game status changes only once the screen is fully black.
            if (CFade::IsFade()) break;
            if (CGameManager* game = CGameManager::Instance())
                game->SetGameStatus(CGameManager::eGAMESTATUS::GAME,
                                    CGameManager::eOUTGAMEMENUOPENTYPE::NORMAL);
            m_Step = S(eSTEP::MAIN);
            break;
        default:
            break;
    }
}

// Fills out only when it returns true; on every failure out stays empty. The result is read
// straight after the request, so LoadReq has to be finished when it returns.
bool CMenu::ReadContinueData(std::vector<std::uint8_t>& out) {
    out.clear();
    const std::int32_t id = CSaveLoad::LoadReq(CSaveLoad::eSAVEDATATYPE::CONTINUE);
    const CSaveLoad::LoadBuffer bytes =
        CSaveLoad::GetResult(id) == CSaveLoad::eRESULT::SUCCESS ? CSaveLoad::GetLoadBuffer(id) : nullptr;
    // The request is removed on success and failure alike, and only after its result and buffer
    // have been fetched.
    CSaveLoad::RemoveRequest(id);
    if (!bytes) return false;
    const auto header = CSceneManager::ReadHeader(*bytes);
    // A header that cannot be read or carries another key code rejects the save before its map
    // number is used.
    if (!header || header->m_KeyCode != CSystemData::KEYCODE) return false;
    // The game would be set up from the map of the header: it must be one of ours.
    if (CMapSettingParam::Get().Row(header->m_MapNo) == nullptr) return false;
    out = *bytes;
    return true;
}
