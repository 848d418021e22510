#include "engine/render/RenderFrame.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Bits.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/BlurEffect.h"
#include "engine/render/Camera.h"
#include "engine/render/WorldBend.h"

namespace engine {

bool RenderStats::CameraPass::Sees(const Object* o) const {
    return std::find(visible.begin(), visible.end(), o) != visible.end();
}

const RenderStats::CameraPass* RenderStats::Find(const Camera* camera) const {
    for (const CameraPass& p : cameras)
        if (p.camera == camera) return &p;
    return nullptr;
}

int RenderStats::DrawCalls() const {
    int n = 0;
    for (const CameraPass& p : cameras)
        n += p.drawCalls;
    return n;
}

namespace {

// A renderer that may be drawn this frame, with its culling box made once for every camera.
struct Candidate {
    Renderable* renderer;
    Bounds bounds;
    std::uint64_t stamp;  // the renderer's culling stamp for this box
    int layer;
};

bool IsEmpty(const Bounds& b) {
    // An empty renderer has nothing to draw.
    return b.extents == Vec3{} && b.center == Vec3{};
}

// The frame's working lists, kept between frames so that culling allocates nothing once warm.
struct Scratch {
    std::vector<Candidate> candidates;
    std::vector<DrawItem> collected;
    struct Keyed {
        int queue;
        int layer;
        int order;
        float depth;
        std::uint64_t seq;
        std::uint32_t item;  // index in collected
    };
    std::vector<Keyed> keyed;
    std::vector<Keyed> sorted;
    // An open-addressing set of the objects listed so far in a view.
    std::vector<const Object*> listed;
    // Per camera (by its creation number, never reused): the view placement its frustum
    // answers were kept for, and the order its items were sorted into last time.
    struct ViewMemo {
        std::uint64_t camera = 0;
        Mat4 viewProjection;
        std::uint64_t view = 0;
        std::vector<std::uint32_t> order;
    };
    std::vector<ViewMemo> views;
    std::uint64_t lastView = 0;
    // The renderers switched on, in the registry's order (so candidates, and with them the
    // draw order, come out as a walk of every renderer would give), and the activation
    // state they were listed at. Most renderers sit switched off (closed windows, parked cars).
    std::vector<Renderable*> switchedOn;
    std::uint64_t listedAt = ~std::uint64_t{0};
};

Scratch& Work() {
    static Scratch s_Scratch;
    return s_Scratch;
}

// Whether the switched-on list still holds exactly the renderers that are active and enabled.
bool SwitchedOnKnown(const Scratch& w) {
    return w.listedAt == Component::ActivationVersion();
}

const std::vector<Renderable*>& SwitchedOn(Scratch& w) {
    if (SwitchedOnKnown(w)) return w.switchedOn;
    w.switchedOn.clear();
    for (Renderable* r : Renderable::All())
        if (r->IsActiveAndEnabled()) w.switchedOn.push_back(r);
    w.listedAt = Component::ActivationVersion();
    return w.switchedOn;
}

void Candidates(std::vector<Candidate>& out) {
    out.clear();
    for (Renderable* r : SwitchedOn(Work())) {
        const Bounds b = r->CullingBounds();
        if (!IsEmpty(b)) out.push_back({r, b, r->CullingStamp(), r->GetObject().Layer()});
    }
}

// Lists each object once, in the order of its first draw item.
void ListVisible(const std::vector<DrawItem>& items, std::vector<const Object*>& visible, Scratch& w) {
    std::size_t capacity = 16;
    while (capacity < items.size() * 2)
        capacity *= 2;
    w.listed.assign(capacity, nullptr);
    visible.reserve(items.size());
    const std::size_t mask = capacity - 1;
    for (const DrawItem& d : items) {
        const Object* o = &d.source->GetObject();
        std::size_t at = (reinterpret_cast<std::uintptr_t>(o) >> 4) * 0x9E3779B97F4A7C15ull >> 20 & mask;
        while (w.listed[at] && w.listed[at] != o)
            at = (at + 1) & mask;
        if (w.listed[at]) continue;
        w.listed[at] = o;
        visible.push_back(o);
    }
}

bool DrawsBefore(const Scratch::Keyed& a, const Scratch::Keyed& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    const bool transparent = a.queue >= 2500;
    if (transparent) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.depth != b.depth) return a.depth > b.depth;  // far first
    } else if (a.depth != b.depth) {
        return a.depth < b.depth;  // near first saves fill
    }
    return a.seq < b.seq;
}

// Sorts starting from last frame's order, which a still view keeps nearly right. Only an order
// with no two items tied is taken (it is then the one order a full sort gives); anything else,
// or too much left to move, goes to the full sort.
bool SortFromLastOrder(const std::vector<Scratch::Keyed>& keyed, const std::vector<std::uint32_t>& order,
                       std::vector<Scratch::Keyed>& out) {
    if (order.size() != keyed.size()) return false;
    out.clear();
    for (const std::uint32_t i : order)
        out.push_back(keyed[i]);
    std::size_t budget = 4 * out.size() + 64;
    for (std::size_t i = 1; i < out.size(); ++i) {
        if (DrawsBefore(out[i - 1], out[i])) continue;
        const Scratch::Keyed moving = out[i];
        std::size_t j = i;
        for (; j > 0 && !DrawsBefore(out[j - 1], moving); --j) {
            if (budget-- == 0) return false;
            out[j] = out[j - 1];
        }
        out[j] = moving;
    }
    for (std::size_t i = 1; i < out.size(); ++i)
        if (!DrawsBefore(out[i - 1], out[i])) return false;
    return true;
}

Scratch::ViewMemo& MemoFor(Scratch& w, const Camera& camera, const Mat4& viewProjection) {
    Scratch::ViewMemo* memo = nullptr;
    for (Scratch::ViewMemo& v : w.views)
        if (v.camera == camera.Sequence()) memo = &v;
    if (!memo) {
        // Cameras come and go with scenes; a handful are live at a time.
        if (w.views.size() >= 16) w.views.clear();
        memo = &w.views.emplace_back();
        memo->camera = camera.Sequence();
    }
    if (memo->view == 0 || !SameBits(memo->viewProjection, viewProjection)) {
        memo->viewProjection = viewProjection;
        memo->view = ++w.lastView;
    }
    return *memo;
}

bool InView(const Candidate& c, const Mat4& viewProjection, std::uint64_t view) {
    Renderable::FrustumMemo& f = c.renderer->Frustum();
    if (f.view != view || f.stamp != c.stamp) {
        f.inside = Camera::InFrustum(viewProjection, c.bounds);
        f.view = view, f.stamp = c.stamp;
    }
    return f.inside;
}

CameraView BuildView(Camera& camera, const std::vector<Candidate>& candidates) {
    CameraView view;
    view.camera = &camera;
    view.pass.camera = &camera;
    Scratch& w = Work();
    w.collected.clear();
    w.keyed.clear();
    const Transform& ct = camera.GetTransform();
    const Vec3 camPos = ct.Position(), camFwd = ct.Forward();
    const Mat4 viewProjection = camera.ViewProjection();
    Scratch::ViewMemo& memo = MemoFor(w, camera, viewProjection);
    bool unordered = false;  // a depth that compares with nothing
    const std::uint32_t mask = camera.CullingMask();
    for (const Candidate& c : candidates) {
        Renderable* r = c.renderer;
        // As SeesLayer: layers outside 0..31 are never drawn.
        if (c.layer < 0 || c.layer >= 32 || ((mask >> c.layer) & 1u) == 0) continue;
        if (!InView(c, viewProjection, memo.view)) continue;
        // A renderer switched off by an earlier draw is skipped as the per-camera test would.
        if (!SwitchedOnKnown(w) && !r->IsActiveAndEnabled()) continue;
        const std::size_t first = w.collected.size();
        r->CollectDraws(camera, w.collected);
        if (w.collected.size() == first) continue;
        const float depth = Dot(c.bounds.center - camPos, camFwd);
        unordered = unordered || depth != depth;
        const int layer = r->SortingLayerOrder();
        for (std::size_t i = first; i < w.collected.size(); ++i) {
            w.keyed.push_back({w.collected[i].material->RenderQueue(), layer, r->SortingOrder(), depth,
                               r->Sequence(), static_cast<std::uint32_t>(i)});
        }
    }
    if (unordered || !SortFromLastOrder(w.keyed, memo.order, w.sorted)) {
        w.sorted = w.keyed;
        std::sort(w.sorted.begin(), w.sorted.end(), DrawsBefore);
    }
    memo.order.clear();
    for (const Scratch::Keyed& k : w.sorted)
        memo.order.push_back(k.item);
    view.items.reserve(w.sorted.size());
    for (const Scratch::Keyed& k : w.sorted) {
        const DrawItem& item = w.collected[k.item];
        view.items.push_back(item);
        ++view.pass.drawCalls;
        view.pass.triangles += item.mesh->TriangleCount();
    }
    ListVisible(view.items, view.pass.visible, w);
    if (const BlurEffect* blur = camera.GetObject().GetComponent<BlurEffect>();
        blur && blur->IsActiveAndEnabled() && blur->Alpha() > 0) {
        view.pass.blurred = true;
        view.pass.blurAlpha = blur->Alpha();
    }
    return view;
}

}  // namespace

bool RenderFrame::IsVisible(const Camera& camera, const Renderable& r) {
    if (!r.IsActiveAndEnabled() || !camera.SeesLayer(r.GetObject().Layer())) return false;
    const Bounds b = r.CullingBounds();
    if (IsEmpty(b)) return false;
    return camera.InFrustum(b);
}

CameraView RenderFrame::BuildCamera(Camera& camera) {
    std::vector<Candidate> candidates;
    Candidates(candidates);
    return BuildView(camera, candidates);
}

std::vector<CameraView> RenderFrame::Build() {
    WorldBend::Refresh();
    std::vector<CameraView> views;
    const std::vector<Camera*> cameras = Camera::AllInDrawOrder();
    if (cameras.empty()) return views;
    std::vector<Candidate>& candidates = Work().candidates;
    Candidates(candidates);
    views.reserve(cameras.size());
    for (Camera* c : cameras)
        views.push_back(BuildView(*c, candidates));
    return views;
}

}  // namespace engine
