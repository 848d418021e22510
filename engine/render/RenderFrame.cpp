#include "engine/render/RenderFrame.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/BlurEffect.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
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
    std::vector<const Object*> objects;  // sorted, to find each object's first item
    std::vector<char> listed;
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
        if (!IsEmpty(b)) out.push_back({r, b, r->GetObject().Layer()});
    }
}

// Lists each object once, in the order of its first draw item.
void ListVisible(const std::vector<DrawItem>& items, std::vector<const Object*>& visible, Scratch& w) {
    w.objects.clear();
    for (const DrawItem& d : items)
        w.objects.push_back(&d.source->GetObject());
    std::sort(w.objects.begin(), w.objects.end());
    w.objects.erase(std::unique(w.objects.begin(), w.objects.end()), w.objects.end());
    w.listed.assign(w.objects.size(), 0);
    visible.reserve(w.objects.size());
    for (const DrawItem& d : items) {
        const Object* o = &d.source->GetObject();
        const auto at = static_cast<std::size_t>(std::lower_bound(w.objects.begin(), w.objects.end(), o) -
                                                 w.objects.begin());
        if (w.listed[at]) continue;
        w.listed[at] = 1;
        visible.push_back(o);
    }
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
    for (const Candidate& c : candidates) {
        Renderable* r = c.renderer;
        if (!camera.SeesLayer(c.layer) || !Camera::InFrustum(viewProjection, c.bounds)) continue;
        // A renderer switched off by an earlier draw is skipped as the per-camera test would.
        if (!SwitchedOnKnown(w) && !r->IsActiveAndEnabled()) continue;
        const std::size_t first = w.collected.size();
        r->CollectDraws(camera, w.collected);
        if (w.collected.size() == first) continue;
        const float depth = Dot(c.bounds.center - camPos, camFwd);
        const int layer = RenderSettings::SortingLayerOrder(r->SortingLayerName());
        for (std::size_t i = first; i < w.collected.size(); ++i) {
            w.keyed.push_back({w.collected[i].material->RenderQueue(), layer, r->SortingOrder(), depth,
                               r->Sequence(), static_cast<std::uint32_t>(i)});
        }
    }
    std::sort(w.keyed.begin(), w.keyed.end(), [](const Scratch::Keyed& a, const Scratch::Keyed& b) {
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
    });
    view.items.reserve(w.keyed.size());
    for (const Scratch::Keyed& k : w.keyed) {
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
