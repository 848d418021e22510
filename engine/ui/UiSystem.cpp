#include "engine/ui/UiSystem.h"

#include "engine/core/Object.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBatcher.h"
#include "engine/ui/WorldText.h"

#include <algorithm>

namespace engine {

namespace {

engine::Rect Intersect(engine::Rect a, engine::Rect b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

struct State {
    engine::Rect clip;
    float alpha = 1;
    bool blocks = true;
    bool interactable = true;
};

void Visit(Object& o, State state, Canvas* batch, bool isBatchRoot, int& depth,
           const std::function<void(const UiSystem::Element&)>& visit) {
    if (!o.ActiveSelf()) return;
    if (!isBatchRoot) {
        if (Canvas* c = o.GetComponent<Canvas>(); c && c->Enabled() && c->OverrideSorting()) return;
    }
    RectTransform* rt = o.GetComponent<RectTransform>();
    if (!rt) return;
    for (CanvasGroup* g : o.GetComponents<CanvasGroup>()) {
        if (!g->Enabled()) continue;
        if (g->IgnoreParentGroups()) {
            state.alpha = g->Alpha(), state.blocks = g->BlocksRaycasts(),
            state.interactable = g->Interactable();
        } else {
            state.alpha *= g->Alpha();
            state.blocks = state.blocks && g->BlocksRaycasts();
            state.interactable = state.interactable && g->Interactable();
        }
    }
    UiSystem::Element e;
    e.object = &o;
    e.rect = rt;
    e.canvas = batch;
    rt->Resolve(e.localRect, e.toScreen);
    if (RectMask* m = o.GetComponent<RectMask>(); m && m->Enabled()) {
        state.clip = Intersect(state.clip, rt->ScreenRect());
    }
    for (Graphic* g : o.GetComponents<Graphic>()) {
        if (g->Enabled()) {
            e.graphic = g;
            break;
        }
    }
    e.clip = state.clip;
    e.alpha = state.alpha;
    e.blocksRaycasts = state.blocks;
    e.interactable = state.interactable;
    e.depth = depth++;
    visit(e);
    // Copy: a visitor may not change the tree, but be safe against reallocation of the list.
    const std::vector<Object*> children = o.Children();
    for (Object* child : children)
        Visit(*child, state, batch, false, depth, visit);
}

}  // namespace

void UiSystem::Walk(const std::function<void(const Element&)>& visit) {
    int depth = 0;
    for (Canvas* canvas : Canvas::SortedRoots()) {
        Object& root = canvas->GetObject();
        if (!root.ActiveInHierarchy()) continue;
        State s;
        s.clip = {0, 0, Canvas::ScreenWidth(), Canvas::ScreenHeight()};
        if (Object* parent = root.Parent()) {
            s.alpha = CanvasGroup::AlphaAt(*parent);
            s.blocks = CanvasGroup::BlocksRaycastsAt(*parent);
            s.interactable = CanvasGroup::InteractableAt(*parent);
            for (Object* p = parent; p; p = p->Parent()) {
                RectMask* m = p->GetComponent<RectMask>();
                RectTransform* prt = p->GetComponent<RectTransform>();
                if (m && m->Enabled() && prt) s.clip = Intersect(s.clip, prt->ScreenRect());
            }
        }
        Visit(root, s, canvas, true, depth, visit);
    }
}

void UiSystem::BuildDrawList(UiDrawList& list) {
    list.Clear();
    UiBatcher batcher(list);
    // World labels first: every canvas draws over them.
    WorldText::PopulateAll(batcher, {0, 0, Canvas::ScreenWidth(), Canvas::ScreenHeight()});
    Walk([&](const Element& e) {
        if (!e.graphic || e.alpha <= 0) return;
        e.graphic->Populate(batcher, e.toScreen, Color{1, 1, 1, e.alpha}, e.clip);
    });
}

void UiSystem::RaycastAll(Vec2 screen, std::vector<RaycastResult>& out) {
    out.clear();
    Walk([&](const Element& e) {
        if (!e.graphic || !e.graphic->RaycastTarget() || !e.blocksRaycasts) return;
        if (screen.x < e.clip.x || screen.y < e.clip.y || screen.x > e.clip.x + e.clip.w ||
            screen.y > e.clip.y + e.clip.h) {
            return;
        }
        if (!e.graphic->HitTest(screen)) return;
        RaycastResult r;
        r.gameObject = Ref<Object>(e.object);
        r.screenPosition = screen;
        r.depth = e.depth;
        out.push_back(r);
    });
    std::reverse(out.begin(), out.end());
}

bool UiSystem::IsPointerOverUi(Vec2 screen) {
    std::vector<RaycastResult> hits;
    RaycastAll(screen, hits);
    return !hits.empty();
}

}  // namespace engine
