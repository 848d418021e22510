/*
 * Walks from an object to the top of its hierarchy and folds the enabled groups it meets into one
 * answer.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/Object.h"

namespace engine {

namespace {
template <class F>
void ForEachGroup(Object& o, F&& f) {
    for (Object* p = &o; p; p = p->Parent()) {
        for (const auto& c : p->Components()) {
            auto* g = ComponentCast<CanvasGroup>(c.get());
            if (!g || g->IsDestroying() || !g->Enabled()) continue;
            // The callback runs before the ignore test, so a group that ignores its parents still
            // counts itself.
            if (!f(*g)) return;
            if (g->IgnoreParentGroups()) return;
        }
    }
}
}  // namespace

float CanvasGroup::AlphaAt(Object& o) {
    float a = 1.0f;
    ForEachGroup(o, [&](CanvasGroup& g) {
        // Two nested groups at 0.5 give 0.25.
        a *= g.Alpha();
        return true;
    });
    return a;
}

bool CanvasGroup::BlocksRaycastsAt(Object& o) {
    bool blocks = true;
    ForEachGroup(o, [&](CanvasGroup& g) {
        blocks = g.BlocksRaycasts();
        // The first group that says no settles the answer and ends the walk.
        return blocks;
    });
    return blocks;
}

bool CanvasGroup::InteractableAt(Object& o) {
    bool on = true;
    ForEachGroup(o, [&](CanvasGroup& g) {
        on = g.Interactable();
        return on;
    });
    return on;
}

}  // namespace engine
