#include "engine/render/RenderFrame.h"

#include <algorithm>
#include <unordered_set>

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
};

bool IsEmpty(const Bounds& b) {
    // An empty renderer has nothing to draw.
    return b.extents == Vec3{} && b.center == Vec3{};
}

std::vector<Candidate> Candidates() {
    std::vector<Candidate> out;
    out.reserve(Renderable::All().size());
    for (Renderable* r : Renderable::All()) {
        if (!r->IsActiveAndEnabled()) continue;
        const Bounds b = r->CullingBounds();
        if (!IsEmpty(b)) out.push_back({r, b});
    }
    return out;
}

CameraView BuildView(Camera& camera, const std::vector<Candidate>& candidates) {
    CameraView view;
    view.camera = &camera;
    view.pass.camera = &camera;
    struct Keyed {
        DrawItem item;
        int queue;
        int layer;
        int order;
        float depth;
        std::uint64_t seq;
    };
    std::vector<Keyed> keyed;
    const Transform& ct = camera.GetTransform();
    const Vec3 camPos = ct.Position(), camFwd = ct.Forward();
    const Mat4 viewProjection = camera.ViewProjection();
    std::vector<DrawItem> items;
    for (const Candidate& c : candidates) {
        Renderable* r = c.renderer;
        // A renderer switched off by an earlier camera's draw is skipped as the per-camera test would.
        if (!camera.SeesLayer(r->GetObject().Layer()) || !r->IsActiveAndEnabled()) continue;
        if (!Camera::InFrustum(viewProjection, c.bounds)) continue;
        items.clear();
        r->CollectDraws(camera, items);
        if (items.empty()) continue;
        const float depth = Dot(c.bounds.center - camPos, camFwd);
        const int layer = RenderSettings::SortingLayerOrder(r->SortingLayerName());
        for (const DrawItem& d : items)
            keyed.push_back({d, d.material->RenderQueue(), layer, r->SortingOrder(), depth, r->Sequence()});
    }
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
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
    view.items.reserve(keyed.size());
    std::unordered_set<const Object*> seen;
    for (const Keyed& k : keyed) {
        view.items.push_back(k.item);
        const Object* o = &k.item.source->GetObject();
        if (seen.insert(o).second) view.pass.visible.push_back(o);
        ++view.pass.drawCalls;
        view.pass.triangles += k.item.mesh->TriangleCount();
    }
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
    return BuildView(camera, Candidates());
}

std::vector<CameraView> RenderFrame::Build() {
    WorldBend::Refresh();
    std::vector<CameraView> views;
    const std::vector<Camera*> cameras = Camera::AllInDrawOrder();
    if (cameras.empty()) return views;
    const std::vector<Candidate> candidates = Candidates();
    for (Camera* c : cameras)
        views.push_back(BuildView(*c, candidates));
    return views;
}

}  // namespace engine
