/*
 * Feeds the UI's press, move and drag handling from one pointer: a followed finger, or the left
 * mouse button when touch is unsupported. UpdateModule samples the mouse, and ShouldActivateModule
 * compares the last two samples or looks at the first touch. Process does the work, and m_bFinger
 * with m_FingerId carries the followed finger from one call to the next.
 */
#include "foundation/input/SingleTouchInputModule.h"

#include <sstream>

#include "engine/input/Touches.h"

namespace {

bool IsDown(engine::TouchPhase phase) {
    return phase == engine::TouchPhase::Began || phase == engine::TouchPhase::Moved ||
           phase == engine::TouchPhase::Stationary;
}

}  // namespace

void SingleTouchInputModule::UpdateModule() {
    m_LastMousePosition = m_MousePosition;
    m_MousePosition = engine::Touches::MousePosition();
}

bool SingleTouchInputModule::IsModuleSupported() {
    return m_ForceModuleActive || engine::Touches::TouchSupported();
}

bool SingleTouchInputModule::ShouldActivateModule() {
    if (!PointerInputModule::ShouldActivateModule()) return false;
    if (m_ForceModuleActive) return true;
    if (!engine::Touches::TouchSupported()) {
        const float dx = m_MousePosition.x - m_LastMousePosition.x;
        const float dy = m_MousePosition.y - m_LastMousePosition.y;
        // The squared distance is enough to detect movement, so no root is taken.
        return engine::Touches::MouseButtonDown() || dx * dx + dy * dy > 0.0f;
    }
    return engine::Touches::Count() > 0 && IsDown(engine::Touches::Get(0).phase);
}

void SingleTouchInputModule::DeactivateModule() {
    PointerInputModule::DeactivateModule();
    ClearSelection();
}

void SingleTouchInputModule::Process() {
    if (!engine::Touches::TouchSupported()) {
        FakeTouches();
        return;
    }
    // The lock outlives the followed finger's own release. If fingers 3 and 5 are down and 3
    // lifts, 5 stays ignored until a pass finds no touches.
    if (engine::Touches::Count() == 0) m_bFinger = false;
    for (const engine::Touch& t : engine::Touches::All()) {
        if (m_bFinger) {
            if (t.fingerId != m_FingerId) continue;
        } else {
            // The first touch in the list takes the lock, so later ones in this same loop already
            // fail the id test.
            m_FingerId = t.fingerId;
            m_bFinger = true;
        }
        bool pressed = false;
        bool released = false;
        engine::PointerEventData& e = GetTouchPointerEventData(t, pressed, released);
        ProcessTouchPress(e, pressed, released);
        // The release is processed before its pointer data is removed, because e refers to that
        // data.
        if (released) {
            RemovePointerData(e);
        } else {
            ProcessMove(e);
            ProcessDrag(e);
        }
    }
}

void SingleTouchInputModule::FakeTouches() {
    MouseButtonEventData m = GetLeftMouseButtonData();
    // Travel made before the button went down must not count towards the drag.
    if (m.pressedThisFrame) m.buttonData->delta = {0.0f, 0.0f};
    ProcessTouchPress(*m.buttonData, m.pressedThisFrame, m.releasedThisFrame);
    if (engine::Touches::MouseButton()) {
        ProcessMove(*m.buttonData);
        ProcessDrag(*m.buttonData);
    }
}

std::string SingleTouchInputModule::ToString() {
    std::ostringstream out;
    if (!engine::Touches::TouchSupported()) {
        out << "Input: Faked\n";
        engine::PointerEventData* data = nullptr;
        // data can stay null, in which case the heading is the whole text.
        GetPointerData(kMouseLeftId, data, false);
        if (data)
            out << "pointer " << data->pointerId << " at " << data->position.x << "," << data->position.y
                << "\n";
    } else {
        out << "Input: Touch\n";
        for (const auto& [id, data] : m_PointerData)
            out << "pointer " << id << " at " << data.position.x << "," << data.position.y << "\n";
    }
    return out.str();
}
