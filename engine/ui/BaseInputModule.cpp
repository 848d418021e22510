/*
 * Sends enter and exit events as the pointer moves between UI objects, keeping e.pointerEnter as
 * the deepest target and e.hovered as the objects that have been told of an enter. The two must
 * change together, since the next call works out its exits from them.
 */
#include "engine/ui/BaseInputModule.h"

#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"

#include <algorithm>

namespace engine {

EventSystem* BaseInputModule::GetEventSystem() {
    return GetObject().GetComponent<EventSystem>();
}

RaycastResult BaseInputModule::FindFirstRaycast(const std::vector<RaycastResult>& hits) {
    for (const RaycastResult& r : hits) {
        if (r.IsValid()) return r;
    }
    return {};
}

namespace {
bool IsAncestorOrSelf(Object* ancestor, Object* o) {
    for (Object* p = o; p; p = p->Parent()) {
        if (p == ancestor) return true;
    }
    return false;
}
}  // namespace

void BaseInputModule::HandlePointerExitAndEnter(PointerEventData& e, Object* newEnter) {
    if (!newEnter || !e.pointerEnter) {
        // The loop runs over a copy because the handlers receive e and could change its list.
        const std::vector<Ref<Object>> hovered = e.hovered;
        for (const Ref<Object>& h : hovered) {
            if (h)
                ExecuteEvents::Execute<IPointerExitHandler>(h.Get(), e, &IPointerExitHandler::OnPointerExit);
        }
        e.hovered.clear();
        if (!newEnter) {
            e.pointerEnter.Reset();
            return;
        }
    }
    if (e.pointerEnter.Get() == newEnter) return;

    // The deepest common ancestor of the old and the new target.
    Object* common = nullptr;
    // With none entered before, common stays null and the whole chain up to the root gets enter.
    // Moving from A/B/C to A/D finds A, so C then B get exit, D gets enter, and A hears nothing.
    for (Object* p = e.pointerEnter.Get(); p && !common; p = p->Parent()) {
        if (IsAncestorOrSelf(p, newEnter)) common = p;
    }
    for (Object* p = e.pointerEnter.Get(); p && p != common; p = p->Parent()) {
        ExecuteEvents::Execute<IPointerExitHandler>(p, e, &IPointerExitHandler::OnPointerExit);
        std::erase_if(e.hovered, [p](const Ref<Object>& h) { return h.Get() == p; });
    }
    e.pointerEnter = Ref<Object>(newEnter);
    for (Object* p = newEnter; p && p != common; p = p->Parent()) {
        ExecuteEvents::Execute<IPointerEnterHandler>(p, e, &IPointerEnterHandler::OnPointerEnter);
        e.hovered.push_back(Ref<Object>(p));
    }
}

}  // namespace engine
