#include "engine/render/Renderable.h"

#include "engine/core/Object.h"
#include "engine/render/MeshBoundsCorrector.h"
#include "engine/render/Registry.h"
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

Bounds Renderable::CullingBounds() const {
    // Only what the bend moves is culled where the bend puts it: an unbent overlay (the tap
    // bursts) stays where it is drawn.
    bool bends = m_Materials.empty();
    for (const auto& m : m_Materials)
        bends = bends || m == nullptr || m->GetShader().bend;
    Bounds b = bends ? WorldBend::BendBounds(WorldBounds()) : WorldBounds();
    const Object& o = GetObject();
    if (m_CorrectorVersion != o.ComponentsVersion()) {
        m_Corrector = o.GetComponent<MeshBoundsCorrector>();
        m_CorrectorVersion = o.ComponentsVersion();
    }
    if (m_Corrector) b.extents = b.extents * m_Corrector->BoundsScale();
    return b;
}

const std::vector<Renderable*>& Renderable::All() {
    return Renderables().Items();
}

}  // namespace engine
