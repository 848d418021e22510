#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventHandlers.h"

#include <vector>

namespace engine {

// Sends pointer events to the handler components of an object or of the nearest ancestor that has
// one. Only active, enabled components receive events.
namespace ExecuteEvents {

template <class H>
std::vector<H*> HandlersOn(Object& o) {
    std::vector<H*> out;
    if (!o.ActiveInHierarchy()) return out;
    for (Component* c : o.GetComponents<Component>()) {
        if (!c->IsActiveAndEnabled()) continue;
        if (H* h = dynamic_cast<H*>(c)) out.push_back(h);
    }
    return out;
}

template <class H>
bool CanHandle(Object* o) {
    return o && !HandlersOn<H>(*o).empty();
}

// Calls fn on every handler H on target; true when there was one.
template <class H>
bool Execute(Object* target, PointerEventData& e, void (H::*fn)(PointerEventData&)) {
    if (!target) return false;
    const Ref<Object> keep(target);
    const std::vector<H*> handlers = HandlersOn<H>(*target);
    for (H* h : handlers) {
        if (!keep) break;  // a handler may have destroyed the object
        (h->*fn)(e);
    }
    return !handlers.empty();
}

// The first object from root upward that has a handler H, or null.
template <class H>
Object* GetEventHandler(Object* root) {
    for (Object* o = root; o; o = o->Parent()) {
        if (CanHandle<H>(o)) return o;
    }
    return nullptr;
}

// Sends to the first object from root upward that handles H; returns it, or null.
template <class H>
Object* ExecuteHierarchy(Object* root, PointerEventData& e, void (H::*fn)(PointerEventData&)) {
    Object* target = GetEventHandler<H>(root);
    if (target) Execute<H>(target, e, fn);
    return target;
}

}  // namespace ExecuteEvents

}  // namespace engine
