/*
 * Reads the touch position once when opened, so the marker stays put while the finger moves; the
 * object's active flag is its only state.
 */
#include "screens/hud/CGIndStopSignal.h"

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "foundation/input/CInputManager.h"
#include "screens/hud/CGIndMouseClickCanvas.h"

void CGIndStopSignal::Start() {
    GetObject().SetActive(false);
}

void CGIndStopSignal::Open() {
    const CInputManager* input = CInputManager::Instance();
    const engine::Vec3 touch = input != nullptr ? input->m_Pad.m_TouchPos : engine::Vec3{};
    const engine::Vec2 p = CGIndMouseClickCanvas::ToCanvas({touch.x, touch.y});
    // A touch that maps to (40, -100) puts the marker at (40, 80).
    if (auto* rect = GetObject().GetComponent<engine::RectTransform>())
        rect->SetAnchoredPosition({p.x, p.y + OFFSET_Y});
    GetObject().SetActive(true);
}

void CGIndStopSignal::Close() {
    GetObject().SetActive(false);
}

bool CGIndStopSignal::IsRunning() const {
    return GetObject().ActiveSelf();
}
