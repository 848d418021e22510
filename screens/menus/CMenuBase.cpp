/*
 * Runs the hand-over between menu pages. OpenCommon locks the touches and starts CloseOpenAnim on
 * the page being left, which waits for its "out" and then has the controller open the page kept in
 * m_NextMenu. That page's Open starts OpenAnim, the step that unlocks the touches again, so an
 * override of it has to do the same.
 */
#include "screens/menus/CMenuBase.h"

#include "engine/core/Object.h"
#include "foundation/uikit/EngineUtil.h"
#include "foundation/uikit/GameLinks.h"

namespace anim = EngineUtil::animator;

engine::Task CMenuBase::OpenAnim(eMENUNO /*menu*/) {
    if (engine::Animator* animator = m_Animator.Get()) {
        animator->SetTrigger(anim::In);
        co_await anim::WaitAnimEnd(m_Animator, "in", 0);
    }
    SetMenuTouch(true);
}

void CMenuBase::Open(const eMENUNO menu, const bool bFix) {
    GetObject().SetActive(true);
    // With bFix no task starts, so nothing here turns the touches on; that is left to the caller.
    if (!bFix) StartTask(OpenAnim(menu));
}

bool CMenuBase::IsRuning() const {
    return GetObject().ActiveInHierarchy();
}

void CMenuBase::OnClick_ReturnButton() {
    OpenCommon(eMENUNO::TOP);
    uikit::PlaySE(uikit::SE_OK);
}

void CMenuBase::OpenCommon(const eMENUNO menu) {
    m_NextMenu = menu;
    SetMenuTouch(false);
    // An opening still in progress would turn the touches back on in the middle of the close.
    StopAllTasks();
    StartTask(CloseOpenAnim(menu));
}

engine::Task CMenuBase::CloseOpenAnim(const eMENUNO menu) {
    if (engine::Animator* animator = m_Animator.Get()) {
        CMenu* owner = Menu();
        if (menu == eMENUNO::PLAYERSCORE && owner != nullptr && owner->m_MenuNo == eMENUNO::TOP) {
            if (engine::Animator* navi = owner->m_NaviAnimator.Get()) navi->SetTrigger(anim::Out);
        }
        animator->SetTrigger(anim::Out);
        co_await anim::WaitAnimEnd(m_Animator, "out", 0);
    }
    // Deactivating the page stops this task after this step, so the rest of it still runs.
    CMenu* owner = Menu();
    if (owner != nullptr) owner->OpenMenu(m_NextMenu, false);
    GetObject().SetActive(false);
    if (owner != nullptr) {
        if (engine::Animator* black = owner->m_NaviBgBlackAnimator.Get()) black->GetObject().SetActive(false);
    }
}

void CMenuBase::SetMenuTouch(const bool on) const {
    if (CMenu* owner = Menu()) owner->SetTouch(on);
}
