/*
 * Keeps one event record per pointer id across frames and turns its position and raycast into
 * enter, press, click, drag and drop calls on objects. The touch and mouse getters refresh a
 * record first, because the press, move and drag steps read the position, delta and raycast stored
 * there. A release clears the press and drag targets, so a drag step run after it for the same
 * pointer does nothing. The records live in m_PointerData, and pointers or references to them last
 * until their entry is erased.
 */
#include "engine/ui/PointerInputModule.h"

#include "engine/core/Time.h"
#include "engine/input/Touches.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/UiSystem.h"

#include <sstream>

namespace engine {

namespace {
constexpr float kDoubleClickSeconds = 0.3f;

// Compares squared lengths, which needs no square root: with a threshold of 10, a move of (6, 8)
// gives 100 >= 100 and starts the drag.
bool ShouldStartDrag(Vec2 press, Vec2 current, float threshold, bool useThreshold) {
    if (!useThreshold) return true;
    const float dx = current.x - press.x, dy = current.y - press.y;
    return dx * dx + dy * dy >= threshold * threshold;
}
}  // namespace

// The result tells whether an entry was made by this call, not whether one was found: an existing
// id returns false with data set, and a missing id without create returns false with data null.
bool PointerInputModule::GetPointerData(int id, PointerEventData*& data, bool create) {
    auto it = m_PointerData.find(id);
    if (it == m_PointerData.end() && create) {
        it = m_PointerData.emplace(id, PointerEventData{}).first;
        it->second.pointerId = id;
        data = &it->second;
        return true;
    }
    data = it == m_PointerData.end() ? nullptr : &it->second;
    return false;
}

// The record is destroyed here, so the caller's reference must not be used afterwards.
void PointerInputModule::RemovePointerData(PointerEventData& data) {
    m_PointerData.erase(data.pointerId);
}

void PointerInputModule::Raycast(PointerEventData& e) {
    std::vector<RaycastResult> hits;
    UiSystem::RaycastAll(e.position, hits);
    e.pointerCurrentRaycast = FindFirstRaycast(hits);
}

PointerEventData& PointerInputModule::GetTouchPointerEventData(const Touch& t, bool& pressed,
                                                               bool& released) {
    PointerEventData* data = nullptr;
    const bool created = GetPointerData(t.fingerId, data, true);
    data->Reset();
    // Only a finger that began presses: the wheel's pinch fingers appear moving and press nothing.
    pressed = t.phase == TouchPhase::Began;
    released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    // A new record has no earlier position; seeding it makes the first delta zero instead of the
    // distance from the origin.
    if (created) data->position = t.position;
    // Needs the previous position, so it comes before the overwrite below: from (100, 50) to (104,
    // 47) gives (4, -3).
    data->delta =
        pressed ? Vec2{0, 0} : Vec2{t.position.x - data->position.x, t.position.y - data->position.y};
    data->position = t.position;
    data->button = PointerEventData::InputButton::Left;
    Raycast(*data);
    return *data;
}

PointerInputModule::MouseButtonEventData PointerInputModule::GetLeftMouseButtonData() {
    PointerEventData* data = nullptr;
    const bool created = GetPointerData(kMouseLeftId, data, true);
    data->Reset();
    const Vec2 pos = Touches::MousePosition();
    if (created) data->position = pos;
    data->delta = {pos.x - data->position.x, pos.y - data->position.y};
    data->position = pos;
    data->button = PointerEventData::InputButton::Left;
    Raycast(*data);
    MouseButtonEventData out;
    out.pressedThisFrame = Touches::MouseButtonDown();
    out.releasedThisFrame = Touches::MouseButtonUp();
    out.buttonData = data;
    return out;
}

void PointerInputModule::DeselectIfSelectionChanged(Object* currentOverGo) {
    EventSystem* es = GetEventSystem();
    if (!es) return;
    Object* selectHandler = currentOverGo;  // any object under the pointer may take the selection
    // Pressing the selected object keeps the selection; pressing another object, or empty space
    // while something is selected, clears it.
    if (selectHandler != es->CurrentSelectedGameObject()) es->SetSelectedGameObject(nullptr);
}

void PointerInputModule::ClearSelection() {
    // Every pointer leaves its hovered objects while its record still exists; clearing the map
    // first would lose them.
    for (auto& [id, data] : m_PointerData)
        HandlePointerExitAndEnter(data, nullptr);
    m_PointerData.clear();
    if (EventSystem* es = GetEventSystem()) es->SetSelectedGameObject(nullptr);
}

// The press part stores the targets that the release part later compares. If both flags are set in
// one call, the press runs first, so a press and release within one frame can still click.
void PointerInputModule::ProcessTouchPress(PointerEventData& e, bool pressed, bool released) {
    Object* currentOverGo = e.pointerCurrentRaycast.gameObject.Get();
    if (pressed) {
        e.eligibleForClick = true;
        e.delta = {0, 0};
        e.dragging = false;
        e.useDragThreshold = true;
        e.pressPosition = e.position;
        e.pointerPressRaycast = e.pointerCurrentRaycast;
        DeselectIfSelectionChanged(currentOverGo);
        // A touch can land without an earlier move step, so the enter is sent here, ahead of the
        // pointer-down.
        if (e.pointerEnter.Get() != currentOverGo) {
            HandlePointerExitAndEnter(e, currentOverGo);
            e.pointerEnter = Ref<Object>(currentOverGo);
        }
        Object* newPressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
            currentOverGo, e, &IPointerDownHandler::OnPointerDown);
        // When nothing handles the pointer-down, the click handler becomes the press target, so an
        // object that handles clicks alone can still be clicked.
        if (!newPressed) newPressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOverGo);
        const float time = Time::RealtimeSinceStartup();
        if (newPressed && newPressed == e.lastPress.Get()) {
            // The time runs from press to press: presses on one target at 1.0, 1.2 and 1.6 s count
            // 1, 2 and then 1 again.
            const float diff = time - e.clickTime;
            e.clickCount = diff < kDoubleClickSeconds ? e.clickCount + 1 : 1;
        } else {
            e.clickCount = 1;
        }
        e.SetPointerPress(newPressed);
        e.rawPointerPress = Ref<Object>(currentOverGo);
        e.clickTime = time;
        e.pointerDrag = Ref<Object>(ExecuteEvents::GetEventHandler<IDragHandler>(currentOverGo));
        if (e.pointerDrag) {
            ExecuteEvents::Execute<IInitializePotentialDragHandler>(
                e.pointerDrag.Get(), e, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
        }
    }
    if (released) {
        ExecuteEvents::Execute<IPointerUpHandler>(e.pointerPress.Get(), e, &IPointerUpHandler::OnPointerUp);
        Object* upHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOverGo);
        // A click needs the release to be over the same click handler that was pressed. The drop
        // is tried only when no click is sent, so one release never gives both.
        if (e.pointerPress && e.pointerPress.Get() == upHandler && e.eligibleForClick) {
            ExecuteEvents::Execute<IPointerClickHandler>(e.pointerPress.Get(), e,
                                                         &IPointerClickHandler::OnPointerClick);
        } else if (e.pointerDrag && e.dragging) {
            ExecuteEvents::ExecuteHierarchy<IDropHandler>(currentOverGo, e, &IDropHandler::OnDrop);
        }
        e.eligibleForClick = false;
        e.SetPointerPress(nullptr);
        e.rawPointerPress.Reset();
        // Ends the drag after the drop, so drop handlers run while the drag target and the
        // dragging flag are still set.
        if (e.pointerDrag && e.dragging) {
            ExecuteEvents::Execute<IEndDragHandler>(e.pointerDrag.Get(), e, &IEndDragHandler::OnEndDrag);
        }
        e.dragging = false;
        e.pointerDrag.Reset();
        // A lifted finger hovers over nothing; once pointerEnter is reset, IsPointerOverGameObject
        // returns false for this pointer.
        ExecuteEvents::ExecuteHierarchy<IPointerExitHandler>(e.pointerEnter.Get(), e,
                                                             &IPointerExitHandler::OnPointerExit);
        e.pointerEnter.Reset();
        e.hovered.clear();
    }
}

void PointerInputModule::ProcessMove(PointerEventData& e) {
    HandlePointerExitAndEnter(e, e.pointerCurrentRaycast.gameObject.Get());
}

void PointerInputModule::ProcessDrag(PointerEventData& e) {
    // A finger held still sends no OnDrag, even in the middle of a drag.
    if (!e.IsPointerMoving() || !e.pointerDrag) return;
    EventSystem* es = GetEventSystem();
    const float threshold = es ? es->PixelDragThreshold() : 10.0f;
    if (!e.dragging && ShouldStartDrag(e.pressPosition, e.position, threshold, e.useDragThreshold)) {
        ExecuteEvents::Execute<IBeginDragHandler>(e.pointerDrag.Get(), e, &IBeginDragHandler::OnBeginDrag);
        e.dragging = true;
    }
    if (e.dragging && e.pointerDrag) {
        // Once a drag starts, the press no longer counts as a click.
        if (e.pointerPress.Get() != e.pointerDrag.Get()) {
            // Dragging a scroll view by a button inside it: the button gets its pointer-up and
            // loses the click, and the view takes the drag. If one object takes both press and
            // drag, the press is kept and can still end as a click.
            ExecuteEvents::Execute<IPointerUpHandler>(e.pointerPress.Get(), e,
                                                      &IPointerUpHandler::OnPointerUp);
            e.eligibleForClick = false;
            e.SetPointerPress(nullptr);
            e.rawPointerPress.Reset();
        }
        ExecuteEvents::Execute<IDragHandler>(e.pointerDrag.Get(), e, &IDragHandler::OnDrag);
    }
}

bool PointerInputModule::IsPointerOverGameObject(int pointerId) {
    PointerEventData* data = nullptr;
    // Passing false for create keeps a mere query from adding a record; an unknown id reports
    // false.
    GetPointerData(pointerId, data, false);
    return data && data->pointerEnter;
}

std::string PointerInputModule::ToString() {
    std::ostringstream s;
    for (const auto& [id, d] : m_PointerData) {
        s << "Pointer " << id << ": position (" << d.position.x << ", " << d.position.y << ") press "
          << (d.pointerPress ? d.pointerPress->Name() : std::string("none")) << "\n";
    }
    return s.str();
}

}  // namespace engine
