/*
 * Turns the current touches, or the left mouse button where touch is unsupported, into pointer
 * presses, moves and drags. Both paths handle the press or release first, and go on to move and
 * drag only while the pointer is still down.
 */
#include "engine/ui/TouchInputModule.h"

#include "engine/input/Touches.h"

namespace engine {

bool TouchInputModule::ShouldActivateModule() {
    return IsActiveAndEnabled();
}

void TouchInputModule::DeactivateModule() {
    ClearSelection();
}

void TouchInputModule::Process() {
    if (!Touches::TouchSupported()) {
        ProcessMouse();
        return;
    }
    for (const Touch& t : Touches::All()) {
        bool pressed = false, released = false;
        PointerEventData& e = GetTouchPointerEventData(t, pressed, released);
        ProcessTouchPress(e, pressed, released);
        // The data outlives the release so that a quick second tap counts as a double click.
        if (!released) {
            ProcessMove(e);
            ProcessDrag(e);
        }
    }
}

void TouchInputModule::ProcessMouse() {
    MouseButtonEventData m = GetLeftMouseButtonData();
    // A press starts with no movement, so travel from before the button went down does not count
    // in this frame's move and drag.
    if (m.pressedThisFrame) m.buttonData->delta = {0, 0};
    ProcessTouchPress(*m.buttonData, m.pressedThisFrame, m.releasedThisFrame);
    if (Touches::MouseButton()) {
        ProcessMove(*m.buttonData);
        ProcessDrag(*m.buttonData);
    }
}

std::string TouchInputModule::ToString() {
    return std::string(Touches::TouchSupported() ? "Input: Touch\n" : "Input: Faked\n") +
           PointerInputModule::ToString();
}

}  // namespace engine
