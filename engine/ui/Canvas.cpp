/*
 * Keeps the list of enabled canvases and sorts those that draw on their own into back-to-front
 * order. Static setup hooks the draw list build to the frame's end and routes object changes to
 * MarkChanged, which sets the dirty flag on the canvases above the changed object. Enabling,
 * disabling and rescaling set the same flag, so kept quads are not taken as current afterwards.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SortingLayers.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>

namespace engine {

namespace {
// A function-local static is built on first use, so the list exists however early a canvas asks
// for it.
std::vector<Canvas*>& EnabledCanvases() {
    static std::vector<Canvas*> list;
    return list;
}
std::uint64_t g_NextSequence = 1;
int g_OverrideWidth = 0, g_OverrideHeight = 0;

// The frame's UI quads are built once the frame's state is final, for the renderer to draw.
struct DrawHook {
    DrawHook() {
        Engine::AddFrameEndHook([] { UiSystem::BuildDrawList(UiDrawList::Frame()); });
        Object::SetChangeListener(&Canvas::MarkChanged);
    }
} g_DrawHook;
}  // namespace

float Canvas::ScreenWidth() {
    // Each dimension falls back on its own: an override of 0 or less reads the real screen.
    return static_cast<float>(g_OverrideWidth > 0 ? g_OverrideWidth : Screen::Width());
}

float Canvas::ScreenHeight() {
    return static_cast<float>(g_OverrideHeight > 0 ? g_OverrideHeight : Screen::Height());
}

void Canvas::SetScreenSizeOverride(int width, int height) {
    g_OverrideWidth = width;
    g_OverrideHeight = height;
}

void Canvas::Awake() {
    m_Sequence = g_NextSequence++;
    if (!GetObject().GetComponent<RectTransform>()) GetObject().AddComponent<RectTransform>();
}

void Canvas::MarkChanged(Object& o) {
    // The walk goes on past the nearest canvas, because a nested canvas without its own sorting
    // has its quads kept by one further up.
    for (Object* p = &o; p; p = p->Parent()) {
        for (const auto& c : p->Components())
            if (auto* canvas = ComponentCast<Canvas>(c.get())) canvas->m_Drawn.dirty = true;
    }
}

void Canvas::SetOverrideSorting(bool v) {
    if (m_OverrideSorting == v) return;
    m_OverrideSorting = v;
    // Its parent canvas now draws its tree, or no longer does.
    GetObject().NotifyChanged();
}

void Canvas::SetScaleFactor(float s) {
    // A zero or negative factor becomes 1, since canvas units are pixels divided by it.
    m_ScaleFactor = s > 0 ? s : 1.0f;
    m_Drawn.dirty = true;
}

void Canvas::OnEnable() {
    m_Drawn.dirty = true;
    auto& list = EnabledCanvases();
    // The search keeps a canvas from being listed, and so drawn, twice.
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Canvas::OnDisable() {
    std::erase(EnabledCanvases(), this);
    // A hidden canvas keeps no quads (nor the textures they hold).
    m_Drawn.list.Clear();
    m_Drawn.list.vertices.shrink_to_fit();
    m_Drawn.list.indices.shrink_to_fit();
    m_Drawn.list.cmds.shrink_to_fit();
    m_Drawn.dirty = true;
}
void Canvas::OnDestroy() {
    std::erase(EnabledCanvases(), this);
}

float Canvas::ScaleFactor() const {
    if (const CanvasScaler* s = const_cast<Canvas*>(this)->GetObject().GetComponent<CanvasScaler>()) {
        // A disabled scaler is passed over and the canvas's own factor applies.
        if (s->Enabled()) return s->ComputeScale(ScreenWidth(), ScreenHeight());
    }
    return m_ScaleFactor;
}

bool Canvas::IsRootCanvas() const {
    for (Object* o = const_cast<Canvas*>(this)->GetObject().Parent(); o; o = o->Parent()) {
        if (o->GetComponent<Canvas>()) return false;
    }
    return true;
}

Canvas* Canvas::RootCanvas() {
    Canvas* root = this;
    for (Object* o = GetObject().Parent(); o; o = o->Parent()) {
        // Each canvas found replaces the last, so the top-most one wins; with none above, the
        // canvas is its own root.
        if (Canvas* c = o->GetComponent<Canvas>()) root = c;
    }
    return root;
}

void Canvas::SetWorldCamera(Camera* camera) {
    m_WorldCamera = Ref<Camera>(camera);
}

bool Canvas::CameraShows() const {
    if (m_RenderMode != RenderMode::ScreenSpaceCamera) return true;
    const Camera* camera = m_WorldCamera.Get();
    // A camera that was never set or has been destroyed reads null, and the canvas then shows.
    return camera == nullptr || camera->IsActiveAndEnabled();
}

std::vector<Canvas*> Canvas::SortedRoots() {
    std::vector<Canvas*> out;
    for (Canvas* c : EnabledCanvases()) {
        // The camera test goes to the root, so a nested canvas with its own sorting hides along
        // with its root's camera.
        if (c->IsActiveAndEnabled() && c->IsSortingRoot() && c->RootCanvas()->CameraShows()) out.push_back(c);
    }
    std::stable_sort(out.begin(), out.end(), [](const Canvas* l, const Canvas* r) {
        // The layer outranks the order: order 50 on an earlier layer still draws beneath order 0
        // on a later one. The sequence, handed out in Awake, settles ties, so the older canvas
        // lies underneath.
        const int ll = SortingLayers::IndexOf(l->m_SortingLayerName);
        const int rl = SortingLayers::IndexOf(r->m_SortingLayerName);
        if (ll != rl) return ll < rl;
        if (l->m_SortingOrder != r->m_SortingOrder) return l->m_SortingOrder < r->m_SortingOrder;
        return l->m_Sequence < r->m_Sequence;
    });
    return out;
}

}  // namespace engine
