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

// The rect and screen map of the object a walk is at: its parent's for the objects below it, so
// that no element resolves the chain above it again.
struct Space {
    engine::Rect rect;
    Affine2 toScreen;
};

// given: the batch root's own space, or for any other object its parent's.
void Visit(Object& o, State state, Canvas* batch, bool isBatchRoot, const Space& given, int& depth,
           const std::function<void(const UiSystem::Element&)>& visit) {
    if (!o.ActiveSelf()) return;
    // What the walk reached can change what is drawn (a nested canvas leaving its own sorting, a
    // rect transform added): its changes are told from now on.
    o.WatchChanges();
    if (!isBatchRoot) {
        if (Canvas* c = o.GetComponent<Canvas>(); c && c->Enabled() && c->OverrideSorting()) return;
    }
    RectTransform* rt = o.GetComponent<RectTransform>();
    if (!rt) return;
    UiSystem::Element e;
    RectMask* mask = nullptr;
    for (const auto& c : o.Components()) {
        Component* raw = c.get();
        if (raw->IsDestroying()) continue;
        if (auto* g = ComponentCast<CanvasGroup>(raw)) {
            if (!g->Enabled()) continue;
            if (g->IgnoreParentGroups()) {
                state.alpha = g->Alpha(), state.blocks = g->BlocksRaycasts(),
                state.interactable = g->Interactable();
            } else {
                state.alpha *= g->Alpha();
                state.blocks = state.blocks && g->BlocksRaycasts();
                state.interactable = state.interactable && g->Interactable();
            }
        } else if (auto* graphic = dynamic_cast<Graphic*>(raw)) {
            if (!e.graphic && graphic->Enabled()) e.graphic = graphic;
        } else if (!mask) {
            mask = ComponentCast<RectMask>(raw);
        }
    }
    e.object = &o;
    e.rect = rt;
    e.canvas = batch;
    if (isBatchRoot) {
        e.localRect = given.rect, e.toScreen = given.toScreen;
    } else {
        rt->ResolveIn(given.rect, given.toScreen, e.localRect, e.toScreen);
    }
    if (mask && mask->Enabled()) {
        state.clip = Intersect(state.clip, RectTransform::ScreenBoundsOf(e.localRect, e.toScreen));
    }
    e.clip = state.clip;
    e.alpha = state.alpha;
    e.blocksRaycasts = state.blocks;
    e.interactable = state.interactable;
    e.depth = depth++;
    visit(e);
    const Space own{e.localRect, e.toScreen};
    // By index: a visitor may not change the tree, but be safe against the list growing.
    const std::vector<Object*>& children = o.Children();
    for (std::size_t i = 0; i < children.size(); ++i)
        Visit(*children[i], state, batch, false, own, depth, visit);
}

// What the objects above a sorting root give it: the screen clipped by their masks, and their
// groups' effect (on taps too unless only drawing).
State InheritedState(Canvas& canvas, bool forTaps) {
    State s;
    s.clip = {0, 0, Canvas::ScreenWidth(), Canvas::ScreenHeight()};
    if (Object* parent = canvas.GetObject().Parent()) {
        s.alpha = CanvasGroup::AlphaAt(*parent);
        if (forTaps) {
            s.blocks = CanvasGroup::BlocksRaycastsAt(*parent);
            s.interactable = CanvasGroup::InteractableAt(*parent);
        }
        for (Object* p = parent; p; p = p->Parent()) {
            RectMask* m = p->GetComponent<RectMask>();
            RectTransform* prt = p->GetComponent<RectTransform>();
            if (m && m->Enabled() && prt) s.clip = Intersect(s.clip, prt->ScreenRect());
        }
    }
    return s;
}

void WalkRoot(Canvas& canvas, const State& s, const Space& own, int& depth,
              const std::function<void(const UiSystem::Element&)>& visit) {
    Visit(canvas.GetObject(), s, &canvas, true, own, depth, visit);
}

bool RootSpace(Canvas& canvas, Space& own) {
    RectTransform* rt = canvas.GetObject().GetComponent<RectTransform>();
    if (!rt) return false;
    rt->Resolve(own.rect, own.toScreen);
    return true;
}

bool SameMap(const Affine2& l, const Affine2& r) {
    return l.a == r.a && l.b == r.b && l.c == r.c && l.d == r.d && l.tx == r.tx && l.ty == r.ty;
}

// Appends a canvas's kept quads, merging its first command into the last one as one batcher
// filling both would have.
void Append(UiDrawList& list, const UiDrawList& part) {
    if (part.cmds.empty()) return;
    const auto base = static_cast<std::uint32_t>(list.vertices.size());
    const auto firstIndex = static_cast<std::uint32_t>(list.indices.size());
    list.vertices.insert(list.vertices.end(), part.vertices.begin(), part.vertices.end());
    list.indices.reserve(list.indices.size() + part.indices.size());
    for (std::uint32_t i : part.indices)
        list.indices.push_back(base + i);
    std::size_t from = 0;
    if (!list.cmds.empty() && list.cmds.back().texture == part.cmds[0].texture &&
        list.cmds.back().clip == part.cmds[0].clip) {
        list.cmds.back().indexCount += part.cmds[0].indexCount;
        from = 1;
    }
    for (std::size_t i = from; i < part.cmds.size(); ++i) {
        UiDrawCmd cmd = part.cmds[i];
        cmd.firstIndex += firstIndex;
        list.cmds.push_back(std::move(cmd));
    }
}

}  // namespace

void UiSystem::Walk(const std::function<void(const Element&)>& visit) {
    int depth = 0;
    for (Canvas* canvas : Canvas::SortedRoots()) {
        if (!canvas->GetObject().ActiveInHierarchy()) continue;
        Space own;
        if (!RootSpace(*canvas, own)) continue;
        WalkRoot(*canvas, InheritedState(*canvas, true), own, depth, visit);
    }
}

void UiSystem::BuildDrawList(UiDrawList& list) {
    list.Clear();
    UiBatcher batcher(list);
    // World labels first: every canvas draws over them.
    WorldText::PopulateAll(batcher, {0, 0, Canvas::ScreenWidth(), Canvas::ScreenHeight()});
    int depth = 0;
    for (Canvas* canvas : Canvas::SortedRoots()) {
        if (!canvas->GetObject().ActiveInHierarchy()) continue;
        Space own;
        if (!RootSpace(*canvas, own)) continue;
        const State s = InheritedState(*canvas, false);
        Canvas::Drawn& drawn = canvas->DrawnQuads();
        // Kept quads stand while nothing under the canvas told of a change and it lies in the
        // same place under the same groups and masks.
        if (drawn.dirty || !(drawn.rect == own.rect) || !SameMap(drawn.toScreen, own.toScreen) ||
            !(drawn.clip == s.clip) || drawn.alpha != s.alpha) {
            drawn.list.Clear();
            drawn.dirty = false;
            UiBatcher part(drawn.list);
            WalkRoot(*canvas, s, own, depth, [&](const Element& e) {
                if (!e.graphic || e.alpha <= 0) return;
                e.graphic->Populate(part, e.toScreen, e.localRect, Color{1, 1, 1, e.alpha}, e.clip);
            });
            drawn.rect = own.rect, drawn.toScreen = own.toScreen;
            drawn.clip = s.clip, drawn.alpha = s.alpha;
        }
        Append(list, drawn.list);
    }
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
