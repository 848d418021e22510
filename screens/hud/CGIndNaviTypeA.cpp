/*
 * Plays queued messages as a run, driven by a step machine that Update advances. A run starts when
 * the INIT step finds the queue filled: the first message is taken off and shown, the window
 * animates in, and each tap then brings the next message or, with the queue empty, starts the way
 * out. The game pause and the portrait lock are shared with the rest of the game, so both the
 * normal end and a cut-short Clear have to give them back. Setup must switch the object on after
 * Start or Exit has switched it off.
 */
#include "screens/hud/CGIndNaviTypeA.h"

#include <array>
#include <cstdio>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/audio/CSoundManager.h"
#include "foundation/effects/CEffectManager.h"
#include "foundation/input/CInputManager.h"
#include "foundation/uikit/EngineUtil.h"
#include "foundation/uikit/GameLinks.h"
#include "game/CMissionParam.h"
#include "game/CSceneManager.h"

namespace {

// One row per eARROWTYPE value from TIMER to SLIDEMENU, looked up by that value, so the table and
// the enum must keep the same order. The frame is an index into m_ForcusSprites; SPEED and PLAY
// share frame 3.
struct ArrowPlace {
    engine::Vec2 pos;
    engine::Vec2 anchor;
    float angle;
    std::size_t frame;
};

// Where the arrow points at each HUD part, in reference units of the portrait canvas.
constexpr std::array<ArrowPlace, 7> kArrows{{
    {{272, -279}, {0, 1}, 45, 0},    // TIMER
    {{-574, -219}, {1, 1}, 0, 1},    // MATERIAL
    {{-288, -244}, {1, 1}, -45, 2},  // MONEY
    {{267, -317}, {0, 1}, 90, 3},    // SPEED
    {{267, -461}, {0, 1}, 90, 3},    // PLAY
    {{0, 491}, {0.5f, 0}, 180, 4},   // VELMOMODE
    {{-230, -280}, {1, 1}, -90, 5},  // SLIDEMENU
}};

void SetActive(const engine::Ref<engine::Object>& o, const bool bActive) {
    if (engine::Object* obj = o.Get()) obj->SetActive(bActive);
}

// For a component reference the switch acts on the object that carries it, so hiding m_Forcus or
// m_DialogAnimator hides that whole object.
template <class T>
void SetActive(const engine::Ref<T>& c, const bool bActive) {
    if (T* comp = c.Get()) comp->GetObject().SetActive(bActive);
}

bool IsActive(const engine::Ref<engine::Object>& o) {
    return o.Get() != nullptr && o->ActiveSelf();
}

void Fire(const engine::Ref<engine::Animator>& a, const int trigger) {
    if (engine::Animator* animator = a.Get()) animator->SetTrigger(trigger);
}

// Gives null for an index outside the list, -1 included. Callers use that both as "none", as for
// the mission, and to leave the current sprite in place.
template <class T>
const T* At(const std::vector<T>& v, const std::int32_t i) {
    return i >= 0 && static_cast<std::size_t>(i) < v.size() ? &v[static_cast<std::size_t>(i)] : nullptr;
}

bool InViewMode() {
    const CSceneManager* scene = CSceneManager::Instance();
    return scene != nullptr && scene->Mode() == CSceneManager::eMODE::VIEW;
}

}  // namespace

void CGIndNaviTypeA::Awake() {
    SetupSingleton();
    // An animator set in the editor wins; the one on this object is only the fallback.
    if (!m_Animator) m_Animator = engine::Ref<engine::Animator>(GetObject().GetComponent<engine::Animator>());
}

// Exit also empties the queue, so a message added before Start has run is lost.
void CGIndNaviTypeA::Start() {
    SetArrowPos(-1);
    Exit();
}

// Only appends. The message appears when a later Update takes it, either to open a run or after a
// tap in a running one.
void CGIndNaviTypeA::AddMessage(const std::string& message, const std::int32_t facialNo,
                                const std::int32_t effect, const std::int32_t plateNo,
                                const std::int32_t imageNo, const std::int32_t missionIdx,
                                const bool bNotPause, const std::int32_t naviIdx,
                                const std::int32_t arrowNo) {
    CMessageDesc d;
    d.m_Message = message;
    d.m_FaicalNo = facialNo;
    d.m_Effect = effect;
    d.m_PlateNo = plateNo;
    d.m_ImageNo = imageNo;
    d.m_MissionIdx = missionIdx;
    d.m_bNotPause = bNotPause;
    d.m_NaviIdx = naviIdx;
    d.m_ArrowNo = arrowNo;
    m_MessageDescs.push_back(std::move(d));
}

// Reads the window's active flag and not m_Step or the queue. Right after AddMessage it is still
// false, until Update has shown the first message.
bool CGIndNaviTypeA::IsRunning() const {
    return IsActive(m_NaviGameObject);
}

// Unlike Clear, this forgets the effect number and the pause mark without ending the effect or
// releasing the pause, and it leaves the queue alone so that messages added earlier still play.
void CGIndNaviTypeA::Setup() {
    GetObject().SetActive(true);
    SetActive(m_NaviGameObject, false);
    SetActive(m_ClickMask, false);
    SetActive(m_DialogAnimator, false);
    SetArrowPos(-1);
    m_bDialogOn = false;
    m_Step = eSTEP::INIT;
    m_CurrentEft = -1;
    m_bPauseTaken = false;
}

// -1 stands for no effect, so a second call does nothing.
void CGIndNaviTypeA::ClearEffect() {
    if (m_CurrentEft != -1) {
        CEffectManager::Clear(m_CurrentEft, m_CurrentEft);
        m_CurrentEft = -1;
    }
}

void CGIndNaviTypeA::Clear() {
    ClearEffect();
    m_MessageDescs.clear();
    // A banner in the riding view held the screen upright; a cut-short run lets it turn again.
    if (IsRunning() && IsBannerShown() && InViewMode())
        engine::Screen::SetOrientation(engine::Orientation::AutoRotation);
    // Must come after the orientation check above: IsRunning reads this object's flag and would be
    // false once it is hidden.
    SetActive(m_NaviGameObject, false);
    SetActive(m_ClickMask, false);
    // The clock hold belongs to the run that was cut short.
    if (m_bPauseTaken) {
        if (CSceneManager* scene = CSceneManager::Instance()) scene->SetGamePause(false);
        m_bPauseTaken = false;
    }
    m_Step = eSTEP::INIT;
}

void CGIndNaviTypeA::Exit() {
    Clear();
    GetObject().SetActive(false);
    m_Step = eSTEP::INIT;
}

// The banner keeps its own flag when the window around it is hidden, so after a run this can still
// be true. That is why Clear asks IsRunning as well.
bool CGIndNaviTypeA::IsBannerShown() const {
    return IsActive(m_MissionGameObject);
}

void CGIndNaviTypeA::SetArrowPos(const std::int32_t arrowNo) {
    engine::RectTransform* arrow = m_ArrowTransfrom.Get();
    // The bound is SLIDEMENU + 1 = 7, the size of kArrows. Type 4 (PLAY), for example, gives
    // position (267, -461) from anchor (0, 1), angle 90 and frame 3.
    const ArrowPlace* place = arrowNo >= 0 && arrowNo < static_cast<std::int32_t>(eARROWTYPE::SLIDEMENU) + 1
                                  ? &kArrows[static_cast<std::size_t>(arrowNo)]
                                  : nullptr;
    if (place == nullptr) {
        if (arrow != nullptr) arrow->GetObject().SetActive(false);
        SetActive(m_Forcus, false);
        return;
    }
    if (arrow != nullptr) {
        arrow->SetAnchors(place->anchor, place->anchor);
        arrow->SetAnchoredPosition(place->pos);
        arrow->SetZRotation(place->angle);
        arrow->GetObject().SetActive(true);
    }
    if (engine::Image* forcus = m_Forcus.Get()) {
        if (const auto* sprite = At(m_ForcusSprites, static_cast<std::int32_t>(place->frame)))
            forcus->SetSprite(*sprite);
        forcus->GetObject().SetActive(true);
    }
}

// m_bDialogOn tells whether a picture is currently in, while the frame object may stay active
// after its Out trigger. With -1, a picture that is in gets the Out trigger, and otherwise the
// frame is switched off. With a number, an active frame whose picture has left gets the In
// trigger; in the other cases the frame is just made active.
void CGIndNaviTypeA::ShowPicture(const std::int32_t imageNo) {
    engine::Animator* frame = m_DialogAnimator.Get();
    if (imageNo == -1) {
        if (m_bDialogOn) {
            Fire(m_DialogAnimator, EngineUtil::animator::Out);
            m_bDialogOn = false;
        } else if (frame != nullptr) {
            frame->GetObject().SetActive(false);
        }
        return;
    }
    if (frame != nullptr) {
        if (frame->GetObject().ActiveSelf() && !m_bDialogOn) {
            frame->SetTrigger(EngineUtil::animator::In);
        } else {
            frame->GetObject().SetActive(true);
        }
    }
    char name[32];
    // Image 3 looks for the sprite named "tutorial_ss_03_kb". Even the longest 32-bit number needs
    // 27 characters with the terminator, so the buffer holds it.
    std::snprintf(name, sizeof name, "tutorial_ss_%02d_kb", imageNo);
    std::shared_ptr<engine::Sprite> picture;
    for (const auto& sprite : m_DialogImageSprites) {
        // The search runs through the whole list, so with duplicate names the last one is used.
        if (sprite != nullptr && sprite->name == name) picture = sprite;
    }
    // A number without a picture shows an empty frame.
    if (engine::Image* image = m_DialogImage.Get()) {
        image->SetSprite(picture);
        image->SetEnabled(picture != nullptr);
    }
    m_bDialogOn = true;
}

void CGIndNaviTypeA::ShowMessage() {
    if (m_MessageDescs.empty()) return;
    // Taken as a copy because the erase on the next line destroys the queue's own element.
    const CMessageDesc d = m_MessageDescs.front();
    m_MessageDescs.erase(m_MessageDescs.begin());

    SetActive(m_NaviGameObject, true);
    SetActive(m_ClickMask, true);
    if (engine::Text* text = m_Message.Get()) text->SetText(d.m_Message);

    const auto& missions = CSceneManager::MissionParam().m_Param;
    // A mission index of -1 or past the table gives null, which hides the banner left by the
    // message before.
    const CMissionParamData* mission = At(missions, d.m_MissionIdx);
    if (mission == nullptr) {
        SetActive(m_MissionGameObject, false);
    } else {
        if (engine::Text* text = m_MissionText.Get()) text->SetText(mission->m_Name);
        SetActive(m_MissionGameObject, true);
        Fire(m_MissionAnimator, EngineUtil::animator::In);
    }

    ShowPicture(d.m_ImageNo);
    if (engine::Image* face = m_NaviImage.Get()) {
        if (const auto* sprite = At(m_NaviSprites, d.m_FaicalNo)) face->SetSprite(*sprite);
    }
    if (engine::Image* plate = m_WindowImage.Get()) {
        if (const auto* sprite = At(m_WindowSprites, d.m_PlateNo)) plate->SetSprite(*sprite);
    }
    SetArrowPos(d.m_ArrowNo);

    CNavi* navi = CSceneManager::Navi();
    // The number is kept so that ClearEffect can end this effect if the run is cut short.
    m_CurrentEft = navi != nullptr ? navi->NaviEffect(static_cast<CNaviParamData::eEFFECT>(d.m_Effect)) : -1;
    m_bNotPause = d.m_bNotPause;
    // Marked as used when shown and not when queued, so a message that Clear throws away stays
    // unmarked.
    if (d.m_NaviIdx != -1 && navi != nullptr) navi->SetUsed(d.m_NaviIdx);
}

// False means nothing is queued and Update stops for this frame; true lets Update go straight on
// with the step chosen here.
bool CGIndNaviTypeA::StepInit() {
    if (m_MessageDescs.empty()) return false;
    ShowMessage();
    // Asked after ShowMessage, which has just switched the banner on or off for this message.
    if (IsBannerShown()) {
        m_Step = eSTEP::MISSION_INIT;
        if (InViewMode()) engine::Screen::SetOrientation(engine::Orientation::Portrait);
    } else {
        m_Step = eSTEP::NAVI_INIT;
    }
    // Only the first message of a run decides about the pause; the flags of later ones are stored
    // but not looked at again during the run.
    if (!m_bNotPause) {
        // Hold the clock only when nothing else holds it, so the run's end frees no one else's.
        CSceneManager* scene = CSceneManager::Instance();
        // With the time scale already 0, m_bPauseTaken stays false and StepExit leaves the other
        // holder's pause in force.
        if (scene != nullptr && scene->GameTimeScale() != 0.0f) {
            scene->SetGamePause(true);
            m_bPauseTaken = true;
        }
    }
    return true;
}

void CGIndNaviTypeA::StepMain() {
    if (!CInputManager::IsPadTrigger(ePAD::TOUCH)) return;
    uikit::PlaySE(static_cast<std::int32_t>(CSoundManager::eID::TOUCH));
    // Further messages replace the contents in place: the step stays NAVI_MAIN and the window gets
    // no new In or Out trigger.
    if (!m_MessageDescs.empty()) {
        ShowMessage();
        return;
    }
    SetArrowPos(-1);
    Fire(m_Animator, EngineUtil::animator::Out);
    if (IsBannerShown()) {
        Fire(m_MissionAnimator, EngineUtil::animator::Out);
        if (InViewMode()) engine::Screen::SetOrientation(engine::Orientation::AutoRotation);
    }
    if (engine::Animator* frame = m_DialogAnimator.Get();
        frame != nullptr && frame->GetObject().ActiveSelf()) {
        frame->SetTrigger(EngineUtil::animator::Out);
        m_bDialogOn = false;
    }
    m_Step = eSTEP::NAVI_EXIT;
}

// Waits for the Out animation fired by StepMain. The queue is not looked at here, so messages
// added meanwhile open a new run from INIT.
void CGIndNaviTypeA::StepExit() {
    if (!EngineUtil::animator::IsEnd(m_Animator.Get(), 0)) return;
    // Forgets the effect without ending it, so a later Clear no longer touches it.
    m_CurrentEft = -1;
    if (m_bPauseTaken) {
        if (CSceneManager* scene = CSceneManager::Instance()) scene->SetGamePause(false);
        m_bPauseTaken = false;
    }
    SetActive(m_DialogAnimator, false);
    SetActive(m_NaviGameObject, false);
    SetActive(m_ClickMask, false);
    m_Step = eSTEP::INIT;
}

// Without a banner, INIT, NAVI_INIT and the In trigger all happen in one frame. With a banner, the
// first frame ends at MISSION_WAIT and the window's In trigger follows in the next one.
void CGIndNaviTypeA::Update() {
    // A step that goes on does so in the same frame; the loop is bounded by the steps.
    for (int guard = 0; guard < 8; ++guard) {
        switch (m_Step) {
            case eSTEP::INIT:
                if (!StepInit()) return;
                // Inside the switch this continues the for loop, which reads the new m_Step.
                continue;
            case eSTEP::MISSION_INIT:
                m_Step = eSTEP::MISSION_WAIT;
                return;
            case eSTEP::MISSION_WAIT:
                m_Step = eSTEP::NAVI_INIT;
                continue;
            case eSTEP::NAVI_INIT:
                Fire(m_Animator, EngineUtil::animator::In);
                m_Step = eSTEP::NAVI_IN;
                return;
            case eSTEP::NAVI_IN:
                // Taps are read only from the frame after the In animation has ended, so an early
                // tap cannot skip a message.
                if (EngineUtil::animator::IsEnd(m_Animator.Get(), 0)) m_Step = eSTEP::NAVI_MAIN;
                return;
            case eSTEP::NAVI_MAIN:
                StepMain();
                return;
            case eSTEP::NAVI_EXIT:
                StepExit();
                return;
        }
        // Reached only when m_Step holds a value with no case; returning keeps the loop from
        // spinning on it.
        return;
    }
}
