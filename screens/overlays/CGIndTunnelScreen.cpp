/*
 * Switches the tunnel image, the loop effect and the exit effect. Open shows the in-tunnel look,
 * OutEffect starts a countdown task that hides image and loop, and ResetEffect or Clear cancels
 * that task. m_bOut records that the exit has begun and stays set after the countdown, until Open
 * or ResetEffect.
 */
#include "screens/overlays/CGIndTunnelScreen.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/CSceneManager.h"

namespace {

void Show(const engine::Ref<engine::Object>& o, const bool bShow) {
    if (engine::Object* obj = o.Get()) obj->SetActive(bShow);
}

void Show(const engine::Ref<engine::Image>& i, const bool bShow) {
    if (engine::Image* image = i.Get()) image->GetObject().SetActive(bShow);
}

}  // namespace

void CGIndTunnelScreen::Start() {
    GetObject().SetActive(false);
}

void CGIndTunnelScreen::Open() {
    GetObject().SetActive(true);
    Show(m_LoopEffect, true);
    Show(m_Image, true);
    Show(m_OutEffect, false);
    m_bOut = false;
}

void CGIndTunnelScreen::Clear() {
    StopAllTasks();
    GetObject().SetActive(false);
    Show(m_Image, false);
}

void CGIndTunnelScreen::OutEffect() {
    // Repeated calls must not restart the countdown.
    if (m_bOut) return;
    m_Timer = OUT_TIME;
    StartTask(OutEffectCoroutine());
    Show(m_OutEffect, true);
    m_bOut = true;
}

void CGIndTunnelScreen::ResetEffect() {
    // A closed screen stays closed; only Open activates it.
    if (!GetObject().ActiveSelf()) return;
    StopAllTasks();
    Show(m_Image, true);
    Show(m_LoopEffect, true);
    Show(m_OutEffect, false);
    m_bOut = false;
}

engine::Task CGIndTunnelScreen::OutEffectCoroutine() {
    while (m_Timer > 0.0f) {
        const CSceneManager* scene = CSceneManager::Instance();
        // Real time scaled by game speed: at speed 2, OUT_TIME of 0.8 passes in 0.4 seconds.
        m_Timer -= engine::Time::UnscaledDeltaTime() * (scene != nullptr ? scene->GetGameSpd() : 1.0f);
        if (m_Timer > 0.0f) co_await engine::NextFrame{};
    }
    Show(m_Image, false);
    Show(m_LoopEffect, false);
}
