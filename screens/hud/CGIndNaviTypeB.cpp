/*
 * Shows queued toasts on a timer, with no input and no game pause. Update moves from INIT through
 * the In animation to MAIN, where the time is counted, and then to EXIT for the Out animation.
 * ShowMessage is the one place that takes from the queue, and it restarts the timer for each
 * toast. The object is off after Start or Exit until Setup switches it on.
 */
#include "screens/hud/CGIndNaviTypeB.h"

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/uikit/EngineUtil.h"
#include "game/CSceneManager.h"

void CGIndNaviTypeB::Awake() {
    SetupSingleton();
    if (!m_Animator) m_Animator = engine::Ref<engine::Animator>(GetObject().GetComponent<engine::Animator>());
}

void CGIndNaviTypeB::Start() {
    Exit();
}

// The plate, picture, arrow and mission fields keep their defaults; this window does not read
// them.
void CGIndNaviTypeB::AddMessage(const std::string& message, const std::int32_t facialNo,
                                const std::int32_t effect, const bool bAchievement,
                                const std::int32_t naviIdx) {
    CMessageDesc d;
    d.m_Message = message;
    d.m_FaicalNo = facialNo;
    d.m_Effect = effect;
    d.m_bAchievement = bAchievement;
    d.m_NaviIdx = naviIdx;
    m_MessageDescs.push_back(std::move(d));
}

bool CGIndNaviTypeB::IsRunning() const {
    const engine::Object* window = m_NaviGameObject.Get();
    return window != nullptr && window->ActiveSelf();
}

void CGIndNaviTypeB::Setup() {
    GetObject().SetActive(true);
    if (engine::Object* window = m_NaviGameObject.Get()) window->SetActive(false);
    m_Step = eSTEP::INIT;
}

// Leaves m_Step as it is; Setup and Exit are the ones that put it back to INIT.
void CGIndNaviTypeB::Clear() {
    m_MessageDescs.clear();
    if (engine::Object* window = m_NaviGameObject.Get()) window->SetActive(false);
}

void CGIndNaviTypeB::Exit() {
    Clear();
    GetObject().SetActive(false);
    m_Step = eSTEP::INIT;
}

void CGIndNaviTypeB::ShowMessage() {
    // Needs a queue that is not empty; both calls in Update check that first.
    const CMessageDesc d = m_MessageDescs.front();
    m_MessageDescs.erase(m_MessageDescs.begin());
    m_Time = 0.0f;
    if (engine::Text* text = m_Message.Get()) text->SetText(d.m_Message);
    m_bAchievement = d.m_bAchievement;
    if (engine::Image* face = m_NaviImage.Get()) {
        if (d.m_FaicalNo >= 0 && static_cast<std::size_t>(d.m_FaicalNo) < m_NaviSprites.size())
            face->SetSprite(m_NaviSprites[static_cast<std::size_t>(d.m_FaicalNo)]);
    }
    if (CNavi* navi = CSceneManager::Navi()) {
        navi->NaviEffect(static_cast<CNaviParamData::eEFFECT>(d.m_Effect));
        if (d.m_NaviIdx != -1) navi->SetUsed(d.m_NaviIdx);
    }
    if (engine::Object* window = m_NaviGameObject.Get()) window->SetActive(true);
}

void CGIndNaviTypeB::Update() {
    switch (m_Step) {
        case eSTEP::INIT:
            if (m_MessageDescs.empty()) return;
            ShowMessage();
            if (engine::Animator* a = m_Animator.Get()) a->SetTrigger(EngineUtil::animator::In);
            m_Step = eSTEP::IN;
            return;
        case eSTEP::IN:
            // Time is not counted during this step, so the In animation does not shorten the
            // toast's two seconds.
            if (EngineUtil::animator::IsEnd(m_Animator.Get(), 0)) m_Step = eSTEP::MAIN;
            return;
        case eSTEP::MAIN:
            m_Time += engine::Time::DeltaTime();
            // Tested before the queue, so an expired toast leaves through EXIT even if others
            // wait. An achievement with a message queued at 0.5 s still stays until m_Time reaches
            // 2.0.
            if (m_Time >= DISP_TIME) {
                if (engine::Animator* a = m_Animator.Get()) a->SetTrigger(EngineUtil::animator::Out);
                m_Step = eSTEP::EXIT;
            } else if (!m_MessageDescs.empty() && !m_bAchievement) {
                // Swaps the contents without a new In trigger. Several plain toasts queued
                // together go by one per Update, and only the last keeps its full time.
                ShowMessage();
            }
            return;
        case eSTEP::EXIT:
            // A waiting message cuts the Out animation short; INIT shows it on the next Update
            // with a fresh In trigger.
            if (!m_MessageDescs.empty()) {
                m_Step = eSTEP::INIT;
                return;
            }
            if (!EngineUtil::animator::IsEnd(m_Animator.Get(), 0)) return;
            if (engine::Object* window = m_NaviGameObject.Get()) window->SetActive(false);
            m_Step = eSTEP::INIT;
            return;
    }
}
