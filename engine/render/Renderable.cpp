/*
 * Registers each renderer for its lifetime, manages its shared and own materials, and caches its
 * culling box and sorting-layer order. CullingBounds rebuilds the box when the world box, bend or
 * corrector scale changes, and its stamp tells RenderFrame whether an earlier frustum answer still
 * holds. The stamp is therefore read after CullingBounds.
 */
#include "engine/render/Renderable.h"

#include "engine/core/Bits.h"
#include "engine/core/Object.h"
#include "engine/render/MeshBoundsCorrector.h"
#include "engine/render/Registry.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/WorldBend.h"

namespace engine {

namespace {
Registry<Renderable>& Renderables() {
    static Registry<Renderable> s_Registry;
    return s_Registry;
}

const std::shared_ptr<Material> kNoMaterial;
}  // namespace

Renderable::Renderable() : m_Sequence(Registry<Renderable>::NextSequence()) {
    // The registry keeps the address of m_Slot and rewrites it when another removal moves this
    // entry.
    Renderables().Add(this, m_Slot);
}

Renderable::~Renderable() {
    Renderables().Remove(m_Slot);
}

const std::shared_ptr<Material>& Renderable::SharedMaterial() const {
    return m_Materials.empty() ? kNoMaterial : m_Materials[0];
}

void Renderable::SetSharedMaterial(std::shared_ptr<Material> m) {
    if (m_Materials.empty()) m_Materials.resize(1);
    m_Materials[0] = std::move(m);
    m_OwnInstance = false;
}

void Renderable::SetSharedMaterials(std::vector<std::shared_ptr<Material>> m) {
    m_Materials = std::move(m);
    m_OwnInstance = false;
}

// Clones a shared first material once, so changes to it do not reach other renderers; later calls
// return the same clone until a setter clears m_OwnInstance. An empty list or null first entry
// gets a new Standard material. Further slots stay shared.
const std::shared_ptr<Material>& Renderable::GetMaterial() {
    if (m_Materials.empty())
        m_Materials.push_back(Material::Create("Standard"));
    else if (!m_OwnInstance && m_Materials[0])
        m_Materials[0] = m_Materials[0]->Clone();
    else if (!m_Materials[0])
        m_Materials[0] = Material::Create("Standard");
    m_OwnInstance = true;
    return m_Materials[0];
}

namespace {
// Rises across all renderers, so that a stamp is never given twice.
std::uint64_t s_CullStamp = 0;
}  // namespace

Bounds Renderable::CullingBounds() const {
    // Only what the bend moves is culled where the bend puts it: an unbent overlay (the tap
    // bursts) stays where it is drawn.
    bool bends = m_Materials.empty();
    // One bending or null material is enough to bend the whole box.
    for (const auto& m : m_Materials)
        bends = bends || m == nullptr || m->GetShader().bend;
    const Object& o = GetObject();
    // Checked before m_Corrector is used, since a changed component list may mean the cached
    // corrector is gone.
    if (m_CorrectorVersion != o.ComponentsVersion()) {
        m_Corrector = o.GetComponent<MeshBoundsCorrector>();
        m_CorrectorVersion = o.ComponentsVersion();
    }
    const float scale = m_Corrector ? m_Corrector->BoundsScale() : 1.0f;
    const Bounds world = WorldBounds();
    const std::uint64_t bend = WorldBend::Version();
    CullMemo& memo = m_Cull;
    if (memo.stamp != 0 && memo.bends == bends && memo.bend == bend && SameBits(memo.scale, scale) &&
        SameBits(memo.world, world)) {
        return memo.culled;
    }
    Bounds b = bends ? WorldBend::BendBounds(world) : world;
    if (m_Corrector) b.extents = b.extents * scale;
    // Inputs can change and still give the same box; the old stamp then stays, and so do frustum
    // answers made with it.
    if (memo.stamp == 0 || !SameBits(memo.culled, b)) memo.stamp = ++s_CullStamp;
    memo.world = world, memo.culled = b;
    memo.bend = bend, memo.scale = scale, memo.bends = bends;
    return b;
}

int Renderable::SortingLayerOrder() const {
    const std::uint64_t version = RenderSettings::SortingLayersVersion();
    // SetSortingLayerName sets the cached version to 0, which the settings never report, so a new
    // name forces a lookup.
    if (m_LayerOrderVersion != version) {
        m_LayerOrder = RenderSettings::SortingLayerOrder(m_SortingLayer);
        m_LayerOrderVersion = version;
    }
    return m_LayerOrder;
}

const std::vector<Renderable*>& Renderable::All() {
    return Renderables().Items();
}

}  // namespace engine
