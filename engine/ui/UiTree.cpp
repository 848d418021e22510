/*
 * Turns each object the UI walk visits into one line of JSON and works out whether a tap at its
 * centre would land on something that responds. Write drives the walk and, per element, gathers
 * the path, the rect, the first enabled text and the tap answer. That answer is not read from the
 * element but found by a fresh raycast through the whole UI, so it takes covering objects into
 * account.
 */
#include "engine/ui/UiTree.h"

#include <cstdio>
#include <ostream>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine::UiTree {

namespace {

std::string Escape(const std::string& s) {
    std::string out;
    out.reserve(s.size() + 2);
    for (char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be
                // negative, compare below 0x20 and be escaped one by one instead of passing
                // through unchanged.
                if (static_cast<unsigned char>(c) < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned char>(c));
                    out += buf;
                } else {
                    out += c;
                }
        }
    }
    return out;
}

// One decimal at most, with a bare ".0" cut: 12.34 gives "12.3" and 12 gives "12". A tiny negative
// such as -0.04 prints as "-0.0", is cut to "-0" and ends as "0".
std::string Number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(v));
    std::string s = buf;
    if (s.size() > 2 && s.compare(s.size() - 2, 2, ".0") == 0) s.resize(s.size() - 2);
    if (s == "-0") s = "0";
    return s;
}

std::string PathOf(const Object& o) {
    std::string path = o.Name();
    for (const Object* p = o.Parent(); p; p = p->Parent())
        path = p->Name() + "/" + path;
    return path;
}

// A control that a tap reaches on this object: an enabled pointer handler, interactable if it is a
// selectable.
bool HasControl(Object& o) {
    for (Component* c : o.GetComponents<Component>()) {
        if (!c->IsActiveAndEnabled()) continue;
        const bool handles = dynamic_cast<IPointerClickHandler*>(c) ||
                             dynamic_cast<IPointerDownHandler*>(c) || dynamic_cast<IDragHandler*>(c);
        if (!handles) continue;
        // A selectable that is not interactable is passed over, not taken as a "no", so another
        // handler on the same object can still count.
        if (auto* s = dynamic_cast<Selectable*>(c); s && !s->IsInteractable()) continue;
        return true;
    }
    return false;
}

}  // namespace

bool Taps(Object& o) {
    RectTransform* rt = o.GetComponent<RectTransform>();
    if (!rt || !o.ActiveInHierarchy()) return false;
    const engine::Rect r = rt->ScreenRect();
    std::vector<RaycastResult> hits;
    UiSystem::RaycastAll({r.x + r.w * 0.5f, r.y + r.h * 0.5f}, hits);
    if (hits.empty()) return false;
    // Only the top-most hit is followed. Climbing from it lets a label inside a button lead to the
    // button.
    for (Object* p = hits.front().gameObject.Get(); p; p = p->Parent()) {
        if (!HasControl(*p)) continue;
        // The control the tap reaches must be this object or hold it.
        return p == &o || o.IsChildOf(p);
    }
    return false;
}

void Write(std::ostream& out) {
    UiSystem::Walk([&](const UiSystem::Element& e) {
        const engine::Rect r = e.rect->ScreenRect();
        out << "{\"path\": \"" << Escape(PathOf(*e.object)) << "\", \"rect\": [" << Number(r.x) << ", "
            << Number(r.y) << ", " << Number(r.w) << ", " << Number(r.h) << "]";
        // Stops at the first enabled text, so the key appears at most once in a line.
        for (Text* t : e.object->GetComponents<Text>()) {
            if (!t->Enabled()) continue;
            out << ", \"text\": \"" << Escape(t->GetText()) << "\"";
            break;
        }
        out << ", \"taps\": " << (Taps(*e.object) ? "true" : "false") << "}\n";
    });
}

}  // namespace engine::UiTree
