// The clear and game-over screens: both open the scoring panel, and both close through the
// optional replace question; the clear screen then asks how to go on.
#include "foundation/audio/CSoundManager.h"
#include "foundation/effects/CEffectManager.h"
#include "foundation/uikit/EngineUtil.h"
#include "foundation/uikit/GameLinks.h"
#include "game/CSceneManager.h"
#include "game/GameTables.h"
#include "screens/dialogs/CGIndManager.h"
#include "screens/results/CGIndGameOverDialog.h"
#include "screens/results/CGIndResultDialog.h"

namespace {

using eEFT = CEffectManager::eEFTID;
using eRESULT = CGIndCommonDialog::eRESULT;
namespace anim = EngineUtil::animator;

// Waits until a dialog has closed (at once without one).
engine::Task AskAndWait(engine::Ref<CGIndCommonDialog> dialog) {
    while (dialog.Get() != nullptr && dialog.Get()->IsRuning())
        co_await engine::NextFrame{};
}

// A missing dialog answers NEXT, so the clear sequence goes on instead of asking again.
eRESULT AnswerOf(const engine::Ref<CGIndCommonDialog>& dialog) {
    return dialog.Get() != nullptr ? dialog.Get()->GetResult() : eRESULT::NEXT;
}

// OpenCommon locks input before the task starts. The task runs on the screen, not on the panel, so
// hiding the screen also stops an opening still under way.
void StartPanel(CGIndResultCommon* panel, engine::Component& owner, const bool bClear) {
    if (panel == nullptr) return;
    panel->OpenCommon();
    owner.StartTask(panel->WaitOpen(bClear));
}

// The replace question; false when the player chose to go back to the screen.
engine::Task ReplaceQuestion(engine::Ref<CGIndResultCommon> panel, bool& bCancelled) {
    bCancelled = false;
    if (CGIndResultCommon* p = panel.Get()) co_await p->OverrideRecrodDialog();
    const engine::Ref<CGIndCommonDialog> shared(CGIndManager::CommonDialog());
    // YES was already handled in OverrideRecrodDialog, so only RETURN matters here and other
    // answers let the screen close. The next button had blocked touch, and without this the panel
    // would stay locked after going back.
    if (shared.Get() != nullptr && shared.Get()->GetResult() == eRESULT::RETURN) {
        bCancelled = true;
        if (CGIndResultCommon* p = panel.Get()) p->SetTouch(true);
    }
}

}  // namespace

// --- game clear ------------------------------------------------------------------------

void CGIndResultDialog::Awake() {
    m_Animator = engine::Ref<engine::Animator>(GetObject().GetComponent<engine::Animator>());
}

void CGIndResultDialog::Start() {
    if (CGIndResultCommon* panel = m_ResultCommon.Get()) panel->InitLocalize();
    if (CGIndCommonDialog* k = m_KelbrinDialog.Get()) k->GetObject().SetActive(false);
    GetObject().SetActive(false);
}

// The screen goes active before StartPanel, since the opening task runs on this component. Passing
// true grades the result by the rules of a clear.
void CGIndResultDialog::Open() {
    CEffectManager::Create(eEFT::DIRECT_GAMECLEAR_1, engine::Vec3{}, engine::Quat{});
    CEffectManager::Create(eEFT::DIRECT_GAMECLEAR_2, engine::Vec3{}, engine::Quat{});
    GetObject().SetActive(true);
    StartPanel(m_ResultCommon.Get(), *this, true);
}

void CGIndResultDialog::Clear() {
    CEffectManager::Clear(eEFT::DIRECT_GAMECLEAR_1, eEFT::DIRECT_GAMECLEAR_2);
    // Going inactive stops the screen's tasks; a closing task that calls this finishes its step.
    GetObject().SetActive(false);
}

// UpdateRecord comes first because its answer decides whether the replace question is asked. Touch
// goes off before the task starts, so that a second press does not begin a second closing.
void CGIndResultDialog::OnClick_NextButton() {
    CGIndResultCommon* panel = m_ResultCommon.Get();
    const bool bOverride = panel != nullptr && panel->UpdateRecord();
    if (panel != nullptr) panel->SetTouch(false);
    StartTask(WaitGameClearNextDialog(bOverride));
    uikit::PlaySE(uikit::SE_OK);
}

// Closes in steps: the replace question after a tie, the question of how to go on, the exit
// animation, then the booking. Going back from the replace question ends the task with nothing
// booked and the panel still open.
engine::Task CGIndResultDialog::WaitGameClearNextDialog(const bool bOverride) {
    const engine::Ref<CGIndResultCommon> panel = m_ResultCommon;
    if (bOverride) {
        bool bCancelled = false;
        co_await ReplaceQuestion(panel, bCancelled);
        if (bCancelled) co_return;
    }
    const engine::Ref<CGIndCommonDialog> shared(CGIndManager::CommonDialog());
    // The all-clear question needs both its own dialog and scenario 2; otherwise the shared dialog
    // asks.
    const bool bAllClear = m_KelbrinDialog.Get() != nullptr && CSceneManager::Instance() != nullptr &&
                           CSceneManager::Instance()->ScenarioMapNo() == 2;
    const engine::Ref<CGIndCommonDialog> asked = bAllClear ? m_KelbrinDialog : shared;
    eRESULT answer = eRESULT::NEXT;
    // A retry must be confirmed. RETRY then NO reopens the first question, RETRY then YES leaves
    // the loop with answer still RETRY, and other answers leave at once. Without a shared dialog
    // the retry counts as confirmed.
    for (;;) {
        if (CGIndCommonDialog* d = asked.Get()) {
            if (bAllClear)
                d->Open(CGIndCommonDialog::eTYPE::NORMAL, CGIndCommonDialog::eFLAG::NONE, "", "", false,
                        true);
            else
                d->Open(CGIndCommonDialog::eTYPE::RESULT_RECORD, CGIndCommonDialog::eFLAG::NONE, "", "",
                        false, false);
        }
        co_await AskAndWait(asked);
        answer = AnswerOf(asked);
        if (answer != eRESULT::RETRY) break;
        if (CGIndCommonDialog* d = shared.Get())
            d->Open(CGIndCommonDialog::eTYPE::NORMAL, CGIndCommonDialog::eFLAG::YESNO, "",
                    GameTables::Get().m_StringParam.GetString(CStringParam::eSTRING::GAMECLEAR_RETRY_DIALOG),
                    false, false);
        co_await AskAndWait(shared);
        if (shared.Get() == nullptr || shared.Get()->GetResult() == eRESULT::YES) break;
    }
    // The confirmation leaves YES in the shared dialog, and the all-clear question has its answer
    // in another dialog, so the real answer is written back to where the clear sequence looks for
    // it.
    if (CGIndCommonDialog* d = shared.Get()) d->SetReuslt(answer);
    CEffectManager::Clear(eEFT::DIRECT_GAMECLEAR_1, eEFT::DIRECT_GAMECLEAR_2);
    if (CGIndResultCommon* p = panel.Get()) {
        if (engine::Animator* a = p->m_Animator.Get()) a->SetTrigger(anim::Out);
        co_await anim::WaitAnimEnd(p->m_Animator, "out", 0);
    }
    CGIndResultCommon* p = panel.Get();
    // Hiding the screen stops this task at its next wait, so the steps below must not co_await.
    // CLEARGAME is raised last, when the answer and the record are already in place.
    Clear();
    if (p != nullptr) p->DataReflect();
    if (CSceneManager* scene = CSceneManager::Instance()) scene->orFLG(CSceneManager::FLAG::CLEARGAME);
}

void CGIndResultDialog::OnClick_RecordScore() {
    if (CGIndResultCommon* p = m_ResultCommon.Get()) p->OnClick_RecordScore();
}

void CGIndResultDialog::OnClick_BestScore() {
    if (CGIndResultCommon* p = m_ResultCommon.Get()) p->OnClick_BestScore();
}

// --- game over -------------------------------------------------------------------------

void CGIndGameOverDialog::Awake() {
    SetupSingleton();
    m_Animator = engine::Ref<engine::Animator>(GetObject().GetComponent<engine::Animator>());
}

void CGIndGameOverDialog::Start() {
    if (CGIndResultCommon* panel = m_ResultCommon.Get()) panel->InitLocalize();
    GetObject().SetActive(false);
}

// m_Reuslt returns to NONE so that the answer of an earlier game over is not taken for this one;
// WaitClose later sets MENU. Passing false makes the final rank E whatever the figures.
void CGIndGameOverDialog::Open() {
    m_Reuslt = eRESULT::NONE;
    CSoundManager::PlayBGM(CSoundManager::eBGMCHANNEL::BGM_0, CSoundManager::eBGM::GAMEOVER, 1.0f, true,
                           false, 0.0f);
    CEffectManager::Create(eEFT::DIRECT_PAPER, engine::Vec3{}, engine::Quat{});
    GetObject().SetActive(true);
    StartPanel(m_ResultCommon.Get(), *this, false);
}

void CGIndGameOverDialog::Clear() {
    CEffectManager::Clear(eEFT::DIRECT_PAPER, eEFT::DIRECT_PAPER);
    // Going inactive stops the screen's tasks; a closing task that calls this finishes its step.
    GetObject().SetActive(false);
}

void CGIndGameOverDialog::OnClick_NextButton() {
    CGIndResultCommon* panel = m_ResultCommon.Get();
    const bool bOverride = panel != nullptr && panel->UpdateRecord();
    if (panel != nullptr) panel->SetTouch(false);
    StartTask(WaitClose(bOverride));
    uikit::PlaySE(uikit::SE_OK);
}

// Follows the clear screen's closing without the question of how to go on, since MENU is the one
// outcome here.
engine::Task CGIndGameOverDialog::WaitClose(const bool bOverride) {
    const engine::Ref<CGIndResultCommon> panel = m_ResultCommon;
    if (bOverride) {
        bool bCancelled = false;
        co_await ReplaceQuestion(panel, bCancelled);
        if (bCancelled) co_return;
    }
    if (CGIndResultCommon* p = panel.Get()) {
        if (engine::Animator* a = p->m_Animator.Get()) a->SetTrigger(anim::Out);
        co_await anim::WaitAnimEnd(p->m_Animator, "out", 0);
    }
    // No wait lies between this line and Clear, so the result, the booking and the hiding happen
    // in one step.
    m_Reuslt = eRESULT::MENU;
    if (CGIndResultCommon* p = panel.Get()) p->DataReflect();
    Clear();
}

void CGIndGameOverDialog::OnClick_RecordScore() {
    if (CGIndResultCommon* p = m_ResultCommon.Get()) p->OnClick_RecordScore();
}

void CGIndGameOverDialog::OnClick_BestScore() {
    if (CGIndResultCommon* p = m_ResultCommon.Get()) p->OnClick_BestScore();
}
