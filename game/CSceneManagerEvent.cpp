// The event sequences: the automatic train stop, the hidden landmarks, the clear, the game
// over and the two prompts. Each is a small step machine run once a frame while its mode is
// on; every flight, effect and window is skipped when its target is missing, so a sequence
// always reaches its end.
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "foundation/audio/CSoundManager.h"
#include "foundation/effects/CEffectManager.h"
#include "game/CCalcParam.h"
#include "game/CGameManager.h"
#include "game/CSceneManager.h"
#include "game/CSystemData.h"
#include "game/GameTables.h"
#include "railway/rail/CRailManager.h"
#include "railway/stations/CStaition.h"
#include "railway/trains/CTrainBase.h"
#include "railway/trains/CTrainManager.h"
#include "screens/dialogs/CGIndCommonDialog.h"
#include "screens/dialogs/CGIndManager.h"
#include "screens/hud/CGIndMainIndicator.h"
#include "screens/hud/CGIndNaviTypeA.h"
#include "screens/overlays/CFade.h"
#include "screens/results/CGIndATSDialog.h"
#include "screens/results/CGIndATSPlateDialog.h"
#include "screens/results/CGIndGameOverDialog.h"
#include "world/camera/CCamera.h"
#include "world/map/CMapObjectManager.h"
#include "world/terrain/CTerrainObject.h"

namespace {

using eLABEL = CNaviParam::eLABEL;
using eSE = CSoundManager::eID;
using eRESULT = CGIndCommonDialog::eRESULT;
using eMODE = CSceneManager::eMODE;

// Steps are compared and set as plain numbers because the machines below use many values eSTEP
// does not name, such as 3, 101 or 204.
constexpr std::int32_t No(const CSceneManager::eSTEP step) {
    return static_cast<std::int32_t>(step);
}
// The inverse of No. eSTEP has std::int32_t as its fixed underlying type, so a number without an
// enumerator, for example 203, is still a valid value and comes back unchanged through No.
constexpr CSceneManager::eSTEP At(const std::int32_t no) {
    return static_cast<CSceneManager::eSTEP>(no);
}

// Shared by the camera flight, the field-of-view changes and the screen fades, so a change here
// shifts the pace of all three.
constexpr float kFlightTime = 30.0f;
constexpr float kWideFov = 60.0f;
constexpr float kZoomFov = 40.0f;
// Both colours are black and differ only in alpha, so a fade between them changes opacity and
// never tints the picture.
const engine::Color kClear{0, 0, 0, 0};
const engine::Color kBlack{0, 0, 0, 1};

void Portrait() {
    engine::Screen::SetOrientation(engine::Orientation::Portrait);
}

CCamera* Camera() {
    return CCamera::Instance();
}
// A missing camera counts as arrived. The steps that wait on this therefore go on instead of
// holding the sequence forever.
bool PosFlying() {
    return Camera() != nullptr && Camera()->IsPosAnim();
}
// As with PosFlying, no camera means no zoom is running and the waiting step passes at once.
bool Zooming() {
    return Camera() != nullptr && Camera()->IsFovAnim();
}

void ZoomTo(const float fov) {
    if (CCamera* camera = Camera()) camera->SetFovAnim(fov, kFlightTime);
}

// Flies to a world point; without one the view only widens and holds still.
void FlyTo(const engine::Vec3* target) {
    CCamera* camera = Camera();
    if (camera == nullptr) return;
    if (target != nullptr) camera->SetPosAnim(*target, kFlightTime);
    camera->SetFovAnim(kWideFov, kFlightTime);
    camera->SetState(CCamera::eCAMERASTATE::FIX);
}

// Copies the position out of the target before the flight starts; a null target becomes the
// widen-only case of FlyTo. Callers can pass the result of a lookup unchecked.
void FlyToObject(const engine::Component* target) {
    if (target == nullptr) {
        FlyTo(nullptr);
        return;
    }
    const engine::Vec3 pos = target->GetTransform().Position();
    FlyTo(&pos);
}

// The last two parameters carry a number along with the line; the new-landmark sequence uses them
// for a day count. Callers then poll NaviDone in a later step.
void SayNavi(const eLABEL label, const bool bAdData = false, const std::int32_t addData = 0) {
    if (CNavi* navi = CSceneManager::Navi()) navi->AddNavi(label, false, true, bAdData, addData);
}

// True also when the message window does not exist, so a step that waits for a line to finish
// cannot hang on a missing window.
bool NaviDone() {
    const CGIndNaviTypeA* naviA = CGIndNaviTypeA::Instance();
    return naviA == nullptr || !naviA->IsRunning();
}

void Fade(const engine::Color from, const engine::Color to) {
    CFade::SetFade(CFade::eTYPE::NORMAL, from, to, kFlightTime, true);
}

CGIndCommonDialog* Dialog() {
    return CGIndManager::CommonDialog();
}
// False without a dialog. A waiting step then moves on and reads DialogAnswer, which supplies the
// fallback answer.
bool DialogOpen() {
    return Dialog() != nullptr && Dialog()->IsRuning();
}
// Without a dialog there is nobody to say yes: the answer is no.
eRESULT DialogAnswer() {
    return Dialog() != nullptr ? Dialog()->GetResult() : eRESULT::NO;
}

void OpenWarning(const CStringParam::eSTRING text) {
    const CStringParam& strings = GameTables::Get().m_StringParam;
    if (CGIndCommonDialog* dialog = Dialog())
        dialog->Open(CGIndCommonDialog::eTYPE::WARNING, CGIndCommonDialog::eFLAG::YESNO,
                     strings.GetString(CStringParam::eSTRING::DIALOG_TITLE_WARNING), strings.GetString(text),
                     false, false);
}

void Mask(const bool bEnable) {
    if (CGIndMainIndicator* hud = CGIndMainIndicator::Instance()) hud->EnableClickMask(bEnable);
}

// Callers move to kLeaving straight after this. No switch has a case for that number, so the
// request is made once and not again on every later frame.
void LeaveGame(const CGameManager::eGAMESTATUS status, const CGameManager::eOUTGAMEMENUOPENTYPE type) {
    if (CGameManager* game = CGameManager::Instance()) {
        game->SetGameStatus(status, type);
    } else {
        engine::Log::Info("CSceneManager: no game manager to leave the game through; the scene waits");
    }
}

}  // namespace

// The common way out of a sequence: it undoes the HUD mask and the pause, then restarts SERVICE
// from its INIT step. The prompts do not use it, because they go back to whichever mode they
// interrupted.
void CSceneManager::BackToService() {
    Mask(false);
    SetGamePause(false);
    SetMode(eMODE::SERVICE, eSTEP::INIT, false, false);
    SetModeCam(eMODE::SERVICE, true);
}

// Covers two steps of the caller. Step 1 starts the flight and moves m_SubStep to 2 itself; step 2
// returns false until the flight ends, then starts the zoom and returns true. The caller must
// leave step 2 on that true, or the zoom would be restarted on the next frame. Call it only in
// steps 1 and 2, since any other number is treated as step 2.
bool CSceneManager::FlyInAndZoom(const eMODE camMode,
                                 const std::function<const engine::Component*()>& target) {
    if (No(m_SubStep) == 1) {
        SetModeCam(camMode, false);
        // The target is looked up only here, once per flight, so it may vanish during the flight
        // without leaving a dangling pointer.
        FlyToObject(target());
        m_SubStep = At(2);
        return false;
    }
    if (PosFlying()) return false;
    ZoomTo(kZoomFov);
    return true;
}

// Runs one step of the sequence that belongs to the current mode. Modes without a sequence fall
// through to default and do nothing, and the two prompts share one machine that tells them apart
// by m_Mode.
void CSceneManager::UpdateEvent() {
    switch (m_Mode) {
        case eMODE::ATS:
            UpdateATS();
            break;
        case eMODE::HIDDENLANDMARK:
            UpdateHiddenLandmark();
            break;
        case eMODE::NEWHIDDENLAMDMARK:
            UpdateNewHiddenLandmark();
            break;
        case eMODE::CLEAR:
            UpdateClear();
            break;
        case eMODE::GAMEOVER:
            UpdateGameOver();
            break;
        case eMODE::MONEYMINUS:
        case eMODE::DAY365:
            UpdatePrompt();
            break;
        default:
            break;
    }
}

// Shows the stopped train, then offers a retry. Steps 0 to 6 are the flight, the plate and the
// message, 100 waits for the player's choice, and 200 to 203 carry out the retry behind a fade.
// One case runs per call, and an early return leaves m_SubStep as it is, so the same step is tried
// again next frame.
void CSceneManager::UpdateATS() {
    // Counts down on every frame whatever the step, and may go below zero. Each step that needs a
    // delay sets m_Wait afresh before moving to the step that tests it.
    m_Wait -= engine::Time::DeltaTime();
    CTrainManager* const trains = CTrainManager::Instance();
    switch (No(m_SubStep)) {
        case 0:
            // This sequence stops the clock itself. The retry path starts it again through
            // BackToService; the game-over path leaves it stopped here.
            SetGamePause(true);
            Portrait();
            m_SubStep = At(1);
            break;
        case 1:
        case 2:
            if (!FlyInAndZoom(eMODE::ATS, [&]() -> const engine::Component* {
                    return trains != nullptr ? trains->GetTrain(m_ATSTrainId) : nullptr;
                }))
                return;
            // The second runs alongside the zoom that has just begun. Step 3 waits for the time
            // and step 4 for the zoom, so the plate appears after whichever takes longer.
            m_Wait = 1.0f;
            m_SubStep = At(3);
            break;
        case 3:
            if (m_Wait <= 0) m_SubStep = At(4);
            break;
        case 4:
            if (Zooming()) return;
            if (CGIndATSPlateDialog* plate = CGIndATSPlateDialog::Instance()) plate->Open();
            CSoundManager::PlayOneShotSE(eSE::ATS);
            m_Wait = 1.0f;
            m_SubStep = At(5);
            break;
        case 5:
            if (m_Wait > 0) return;
            SayNavi(eLABEL::NAVI_ATS);
            m_SubStep = At(6);
            break;
        case 6:
            if (!NaviDone()) return;
            if (CGIndATSPlateDialog* plate = CGIndATSPlateDialog::Instance()) plate->Close();
            if (CGIndATSDialog* window = CGIndATSDialog::Instance()) window->Open();
            m_SubStep = At(100);
            break;
        case 100: {
            // The window is fetched again each frame rather than kept between steps, as it can be
            // absent at any call.
            const CGIndATSDialog* window = CGIndATSDialog::Instance();
            if (window != nullptr && window->IsRuning()) return;
            // Without the window there is no way to retry: the stop ends the game.
            if (window != nullptr && window->GetResult() == CGIndATSDialog::eRESULT::RETRY) {
                Fade(kClear, kBlack);
                m_SubStep = At(200);
            } else {
                // The stop is counted here or in RetryATS, once for either outcome. The ATS flag
                // is cleared on both paths too, so a new path out of this step has to do both.
                AddATSNum();
                clrFLG(FLAG::ATS);
                SetMode(eMODE::GAMEOVER, eSTEP::INIT, false, false);
                SetModeCam(eMODE::GAMEOVER, true);
            }
            break;
        }
        case 200:
            if (CFade::IsFade()) return;
            SayNavi(eLABEL::NAVI_ATS_RETRY);
            // The extra line is said only when no penalty is running yet. The test has to come
            // before step 202, because RetryATS sets the penalty time there.
            if (m_ATSPenaltyTime <= 0) SayNavi(eLABEL::NAVI_ATS_RETRY2);
            m_SubStep = At(201);
            break;
        case 201:
            if (!NaviDone()) return;
            Fade(kBlack, kClear);
            m_SubStep = At(202);
            break;
        case 202:
            // The reset has a step of its own so that it runs exactly once, on the frame after the
            // fade back has started. Step 203 then holds the game until that fade is over.
            RetryATS();
            m_SubStep = At(203);
            break;
        case 203:
            if (CFade::IsFade()) return;
            BackToService();
            break;
        default:
            break;
    }
}

// Puts the world back into a playable state after a stop: effects, rail stops, trains and waiting
// passengers are reset, the penalty starts and the camera returns to the train. Managers that are
// missing are skipped one by one. It does not change the mode; UpdateATS does that afterwards
// through BackToService.
void CSceneManager::RetryATS() {
    clrFLG(FLAG::ATS);
    AddATSNum();
    CEffectManager::Clear(true);
    if (CRailManager* rail = CRailManager::Instance()) rail->RestoreDefaultRailStop();
    CTrainManager* const trains = CTrainManager::Instance();
    if (trains != nullptr) trains->SetupRetryATSTrain();
    // Fetched after SetupRetryATSTrain, so that the pointer used below is the one valid after the
    // trains were set up again. It may be null.
    CTrainBase* const velmo = trains != nullptr ? trains->GetVelmo() : nullptr;
    if (velmo != nullptr) velmo->StopVelmoStepExec();
    if (CMapObjectManager* map = CMapObjectManager::Instance()) map->ClearStaitionWaitPassenger();
    // The clock counts quarter hours and ONE_DAY is 96 of them, so a table value of 2 days gives a
    // penalty of 192.
    m_ATSPenaltyTime = static_cast<float>(ONE_DAY) *
                       static_cast<float>(CityLvupParam().GetInt(CCalcParam::eCITYLVUP::ATSPENALTY_DAY));
    // Called after m_ATSPenaltyTime is set, so that the HUD's check sees the new penalty and not
    // the old one.
    if (CGIndMainIndicator* hud = CGIndMainIndicator::Instance()) hud->CheckATSpenaltyObject();
    if (CCamera* camera = Camera()) {
        camera->Reset();
        camera->SetState(CCamera::eCAMERASTATE::DRAG);
        camera->SetMode(CCamera::eMODE::RUN, false);
        // Set last, after Reset and the state and mode changes, so that none of them can override
        // the position. Without the train the camera stays where those calls left it.
        if (velmo != nullptr) camera->SetPos(velmo->GetTransform().Position());
    }
    CSoundManager::PlayBGM(CSoundManager::eBGMCHANNEL::BGM_0, CSoundManager::eBGM::STG1, 1.0f, true, false,
                           30.0f);
}

// Flies to the piece at the recorded grid point, reveals it, says the line and zooms back out. If
// no piece is found there, the flight only widens the view and the reveal is skipped, but the
// message still comes and the sequence ends as usual.
void CSceneManager::UpdateHiddenLandmark() {
    m_Wait -= engine::Time::DeltaTime();
    CMapObjectManager* const map = CMapObjectManager::Instance();
    // Searches anew on each call, so the reveal in step 3 does not rely on a pointer held since
    // the flight began many frames earlier.
    const auto piece = [&]() -> CTerrainObject* {
        return map != nullptr ? map->FindTerrainFromArea(m_HiddenLandmarkX, m_HiddenLandmarkY) : nullptr;
    };
    switch (No(m_SubStep)) {
        case 0:
            Portrait();
            m_SubStep = At(1);
            break;
        case 1:
        case 2:
            if (!FlyInAndZoom(eMODE::CLEAR, piece)) return;
            m_SubStep = At(3);
            break;
        case 3:
            if (Zooming()) return;
            // The mission statistic and the player score count only together with an actual
            // reveal. The step is left at once, so one landmark is counted once.
            if (CTerrainObject* terrain = piece()) {
                terrain->ShowHiddenLandmark();
                if (m_Mission) m_Mission->AddStatistics(CMissionParam::eTYPE::HIDE_LANDMARK, 1.0f);
                if (CSystemData* system = CGameManager::SystemData())
                    system->AddPlayerScore(CSystemData::ePLAYERSCORE::HIDDENLANDMARK, 1);
            }
            m_Wait = 1.0f;
            m_SubStep = At(100);
            break;
        case 100:
            if (m_Wait > 0) return;
            SayNavi(eLABEL::NAVI_HIDDEN_LANDMARK_OPEN);
            m_SubStep = At(101);
            break;
        case 101:
            if (!NaviDone()) return;
            // Widens the view again before play resumes; step 200 waits for this zoom, so control
            // is not handed back in the middle of it.
            ZoomTo(kWideFov);
            m_SubStep = At(200);
            break;
        case 200:
            if (Zooming()) return;
            BackToService();
            clrFLG(FLAG::HIDDENLANDMARK);
            break;
        default:
            break;
    }
}

// Tours every piece the map reports as newly shown, then says one line for them all. Steps 1, 2
// and 100 form the loop: look up the piece at the index, fly there, play the sound, wait half a
// second and raise the index. The first lookup that returns null ends the loop and leads to step
// 200.
void CSceneManager::UpdateNewHiddenLandmark() {
    m_Wait -= engine::Time::DeltaTime();
    CMapObjectManager* const map = CMapObjectManager::Instance();
    switch (No(m_SubStep)) {
        case 0:
            Portrait();
            m_NewHiddenLandmarkIdx = 0;
            // A run that finds no piece must not report the day of an earlier run's piece.
            m_tmpNewHiddenLandmarkDay = -1;
            m_SubStep = At(1);
            break;
        case 1: {
            // The camera mode is set for the first piece only; later pieces fly on from where the
            // camera stands. An empty list still passes here once with index 0.
            if (m_NewHiddenLandmarkIdx == 0) SetModeCam(eMODE::CLEAR, false);
            CTerrainObject* const terrain =
                map != nullptr ? map->FindTerrainNewDisplayDayFromIdx(m_NewHiddenLandmarkIdx) : nullptr;
            if (terrain == nullptr) {
                m_SubStep = At(200);
                break;
            }
            // Each piece overwrites the value, so the last one visited picks the closing line.
            // With an EVENT piece at 12 days followed by one of another type, the value ends at -1
            // and the normal line is said; in the reverse order the event line is said with 12.
            m_tmpNewHiddenLandmarkDay =
                terrain->HiddenLandmarkType() == CTerrainObject::eHIDDENLANDMARKTYPE::EVENT
                    ? terrain->DisplayDayNow()
                    : -1;
            FlyToObject(terrain);
            m_SubStep = At(2);
            break;
        }
        case 2:
            if (PosFlying()) return;
            m_Wait = 0.5f;
            CSoundManager::PlayOneShotSE(eSE::HIDDEN_POPUP);
            m_SubStep = At(100);
            break;
        case 100:
            if (m_Wait > 0) return;
            ++m_NewHiddenLandmarkIdx;
            m_SubStep = At(1);
            break;
        case 200:
            if (m_tmpNewHiddenLandmarkDay == -1)
                SayNavi(eLABEL::NAVI_HIDDEN_LANDMARK_NORMAL);
            else
                SayNavi(eLABEL::NAVI_HIDDEN_LANDMARK_EVENT, true, m_tmpNewHiddenLandmarkDay);
            m_SubStep = At(201);
            break;
        case 201:
            if (!NaviDone()) return;
            BackToService();
            // Cleared only after the whole tour, since step 1 finds the pieces through these marks
            // by a running index.
            if (map != nullptr) map->ClearTerrainNewDisplayDay();
            clrFLG(FLAG::NEWHIDDENLANDMARK);
            break;
        default:
            break;
    }
}

// The callback is taken by value so that the coroutine frame owns a copy; a reference to the
// caller's temporary would dangle after the first wait. The sounds fall at 0, 1, 1.5, 2.5, 3, 4,
// 4.5 and 5.5 seconds.
engine::Task CSceneManager::FireworksTask(const std::function<void(std::int32_t)> play) {
    for (int i = 0; i < 4; ++i) {
        play(static_cast<std::int32_t>(eSE::FIREWORKS1));
        co_await engine::WaitRealSeconds{1.0f};
        play(static_cast<std::int32_t>(eSE::FIREWORKS2));
        // Ends straight after the eighth sound, leaving out a half-second wait that nothing would
        // follow.
        if (i == 3) co_return;
        co_await engine::WaitRealSeconds{0.5f};
    }
}

// Celebrates the clear and then splits on the dialog's answer. CONTINUE goes through 201 to 204
// back into play; any other answer goes to 200 and leaves the game. Both branches start behind the
// same fade to black.
void CSceneManager::UpdateClear() {
    m_Wait -= engine::Time::DeltaTime();
    CTrainManager* const trains = CTrainManager::Instance();
    switch (No(m_SubStep)) {
        case 0:
            Portrait();
            m_SubStep = At(1);
            break;
        case 1:
        case 2: {
            if (!FlyInAndZoom(eMODE::CLEAR, [&]() -> const engine::Component* {
                    return trains != nullptr ? trains->GetSpecial() : nullptr;
                }))
                return;
            const CMapObjectManager* map = CMapObjectManager::Instance();
            // The effect needs the goal's position, and the sounds go with it, so both are left
            // out when there is no goal. The music and the wait below happen either way.
            if (const CStaition* goal =
                    map != nullptr ? map->FindStaition(CStaitionDefs::eTYPE::GOAL) : nullptr) {
                CEffectManager::Create(CEffectManager::eEFTID::INGAMEDIRECT_FIREWORK,
                                       goal->GetTransform().Position(), engine::Quat{});
                StartTask(FireworksTask(
                    [](const std::int32_t id) { CSoundManager::PlayOneShotSE(static_cast<eSE>(id)); }));
            }
            CSoundManager::PlayBGM(CSoundManager::eBGMCHANNEL::BGM_0, CSoundManager::eBGM::GAMECLEAR, 1.0f,
                                   true, false, 0.0f);
            // Longer than the 5.5 seconds of firework sounds, so the clear window does not open
            // over them at normal speed. Keep it above that length if FireworksTask changes.
            m_Wait = 6.0f;
            m_SubStep = At(3);
            break;
        }
        case 3:
            if (Zooming() || m_Wait > 0) return;
            CEffectManager::Clear(CEffectManager::eEFTID::INGAMEDIRECT_FIREWORK,
                                  CEffectManager::eEFTID::INGAMEDIRECT_FIREWORK);
            if (CGIndManager* ind = CGIndManager::Instance())
                ind->OpenGameClear(ScenarioMapNo() == 2 ? CGIndManager::eGAMECLEAR::ALLCLEAR
                                                        : CGIndManager::eGAMECLEAR::NORMAL);
            m_SubStep = At(100);
            break;
        case 100: {
            const CGIndManager* ind = CGIndManager::Instance();
            if (ind != nullptr && ind->IsGameClearRunning()) return;
            Fade(kClear, kBlack);
            // The answer chooses the branch here, but step 200 reads it again to tell RETRY from
            // the rest. The dialog must therefore keep its result until the fade has ended. With
            // no dialog the answer is NO, which leads to the menu.
            m_SubStep = At(DialogAnswer() == eRESULT::CONTINUE ? 201 : 200);
            break;
        }
        case 200:
            if (CFade::IsFade()) return;
            if (DialogAnswer() == eRESULT::RETRY)
                LeaveGame(CGameManager::eGAMESTATUS::GAME, CGameManager::eOUTGAMEMENUOPENTYPE::NORMAL);
            else
                LeaveGame(CGameManager::eGAMESTATUS::MENU, CGameManager::eOUTGAMEMENUOPENTYPE::GAMECLEAR);
            m_SubStep = At(kLeaving);
            break;
        case 201:
            if (CFade::IsFade()) return;
            SayNavi(eLABEL::NAVI_GAMECLEAR_CONTINUE);
            m_SubStep = At(202);
            break;
        case 202:
            if (NaviDone()) m_SubStep = At(203);
            break;
        case 203:
            // Done while the screen is still black, before the fade back starts, so the jump from
            // the zoomed view is not seen.
            if (CCamera* camera = Camera()) camera->SetDefaultFov();
            Fade(kBlack, kClear);
            CSoundManager::PlayBGM(CSoundManager::eBGMCHANNEL::BGM_0, CSoundManager::eBGM::STG1, 1.0f, true,
                                   false, 30.0f);
            if (trains != nullptr) {
                trains->UpdateTrainModeAll();
                trains->DisableTrain(0);
            }
            m_SubStep = At(204);
            break;
        case 204:
            if (CFade::IsFade()) return;
            BackToService();
            break;
        default:
            break;
    }
}

// The end point of the declined retry and of the declined prompts. It opens the window, waits for
// it to close, fades out and goes to the menu. There is no way back into play from here, and a
// missing window just leads on to the fade.
void CSceneManager::UpdateGameOver() {
    switch (No(m_SubStep)) {
        case 0:
            Portrait();
            m_SubStep = At(1);
            break;
        case 1:
            SetModeCam(eMODE::GAMEOVER, false);
            if (CGIndGameOverDialog* window = CGIndGameOverDialog::Instance()) window->Open();
            m_SubStep = At(100);
            break;
        case 100: {
            const CGIndGameOverDialog* window = CGIndGameOverDialog::Instance();
            if (window != nullptr && window->IsRunning()) return;
            Fade(kClear, kBlack);
            m_SubStep = At(200);
            break;
        }
        case 200:
            if (CFade::IsFade()) return;
            LeaveGame(CGameManager::eGAMESTATUS::MENU, CGameManager::eOUTGAMEMENUOPENTYPE::GAMEOVER);
            m_SubStep = At(kLeaving);
            break;
        default:
            break;
    }
}

// Serves both prompts. Money below zero has a spoken line first, in step 1's wait, while the day
// limit opens its warning at once; both meet in step 100. Without a dialog the answer is NO, so
// the prompt ends in game over.
void CSceneManager::UpdatePrompt() {
    const bool bMoney = m_Mode == eMODE::MONEYMINUS;
    switch (No(m_SubStep)) {
        case 0:
            if (bMoney) {
                SayNavi(eLABEL::NAVI_MONEYMINUS);
                m_SubStep = At(1);
            } else {
                OpenWarning(CStringParam::eSTRING::DAY356_OVER_WARNING);
                m_SubStep = At(100);
            }
            break;
        case 1:
            if (!NaviDone()) return;
            OpenWarning(CStringParam::eSTRING::MONEY_MINUS_WARNING);
            m_SubStep = At(100);
            break;
        case 100: {
            if (DialogOpen()) return;
            // The flag is set before the answer is looked at, so it records that the prompt was
            // shown, whichever way the player decides.
            if (bMoney)
                m_bMoenyMinus = true;
            else
                m_bDay365 = true;
            if (DialogAnswer() == eRESULT::YES) {
                // Swaps the two modes so that play resumes in the interrupted one, not always in
                // SERVICE. If VELMO was interrupted by MONEYMINUS, m_Mode becomes VELMO and
                // m_OldMode MONEYMINUS. The step goes back to INIT, so the resumed mode starts
                // from its first step.
                const eMODE back = m_OldMode;
                m_OldMode = m_Mode;
                m_Mode = back;
                m_SubStep = eSTEP::INIT;
                SetModeCam(back, true);
                Mask(false);
                SetGamePause(false);
            } else {
                // The camera is not switched here because step 1 of UpdateGameOver does it. The
                // mask and the pause are left as they are.
                SetMode(eMODE::GAMEOVER, eSTEP::INIT, false, false);
            }
            break;
        }
        default:
            break;
    }
}
