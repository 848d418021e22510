/*
 * Turns the first touch into button-like state once per frame. UpdatePad samples it through
 * MakeRowPad, compares it with the previous frame to find presses and releases, and times long
 * presses; the static queries then read m_Pad and answer false when no manager exists.
 */
#include "foundation/input/CInputManager.h"

#include <algorithm>

#include "engine/input/Touches.h"
#include "foundation/lib/libdef.h"

namespace {

bool Any(ePAD pad, ePAD state) {
    // One shared bit is enough, so a query with several pads combined asks whether any of them is
    // set.
    return static_cast<std::int32_t>(pad & state) > 0;
}

}  // namespace

bool CInputManager::IsPadTrigger(ePAD pad) {
    const CInputManager* m = Instance();
    return m && Any(pad, m->m_Pad.trigger);
}

bool CInputManager::IsPadEndTrigger(ePAD pad) {
    const CInputManager* m = Instance();
    return m && Any(pad, m->m_Pad.endt);
}

bool CInputManager::IsPadNormal(ePAD pad) {
    const CInputManager* m = Instance();
    return m && Any(pad, m->m_Pad.normal);
}

bool CInputManager::IsPadPress(ePAD pad) {
    const CInputManager* m = Instance();
    return m && Any(pad, m->m_Pad.press);
}

bool CInputManager::IsPadPressOld(ePAD pad) {
    const CInputManager* m = Instance();
    return m && Any(pad, m->m_Pad.pressOld);
}

// Ended or cancelled touches count as no touch, which is what lets a release show up. touchPos is
// written only for a live touch, so the last position survives the release.
ePAD CInputManager::MakeRowPad(engine::Vec3& touchPos) {
    if (engine::Touches::Count() == 0) return ePAD::NONE;
    const engine::Touch t = engine::Touches::Get(0);
    if (t.phase != engine::TouchPhase::Began && t.phase != engine::TouchPhase::Moved &&
        t.phase != engine::TouchPhase::Stationary)
        return ePAD::NONE;
    touchPos = {t.position.x, t.position.y, 0.0f};
    return ePAD::TOUCH;
}

void CInputManager::UpdatePad() {
    sPAD& p = m_Pad;
    // Saved before normal is overwritten; trigger and endt depend on this order.
    p.old = p.normal;
    p.low = p.normal = MakeRowPad(p.m_TouchPos);
    p.allt = p.normal ^ p.old;
    // Touching down sets trigger for one frame, holding sets neither, and lifting sets endt for
    // one frame.
    p.trigger = p.normal & ~p.old;
    p.endt = p.old & ~p.normal;
    p.pressOld = p.press;
    if (p.normal != ePAD::NONE) {
        // Real time, so a long press also works while the game is paused.
        p.pressCnt = std::clamp(p.pressCnt + lib::libdef::GetUnscaledTimeCount(), 0.0f, PRESS_TIME);
        // The exact comparison holds because clamp returns PRESS_TIME itself once the count
        // reaches it.
        if (p.pressCnt == PRESS_TIME) p.press = p.normal;
    } else {
        p.press = ePAD::NONE;
        p.pressCnt = 0.0f;
    }
}

void CInputManager::Awake() {
    SetupSingleton();
}

void CInputManager::Update() {
    UpdatePad();
}

void CInputManager::OnDestroy() {
    // Only the registered instance clears the singleton, so destroying a duplicate leaves the
    // active one in place.
    if (Instance() == this) ClearSingleton();
}
