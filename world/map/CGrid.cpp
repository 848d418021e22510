#include "world/map/CGrid.h"

#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "world/map/CMesh.h"

void CGrid::Awake() {
    SetupSingleton();
    TakeMesh();
}

// Hidden until planning shows it, unless a caller already decided before this first frame.
void CGrid::Start() {
    if (!m_bEnableSet) GetObject().SetActive(false);
}

CMesh* CGrid::TakeMesh() {
    if (m_Mesh.Get() == nullptr) {
        CMesh* mesh = GetObject().GetComponent<CMesh>();
        if (mesh == nullptr) mesh = GetObject().AddComponent<CMesh>();
        m_Mesh = engine::Ref<CMesh>(mesh);
    }
    return m_Mesh.Get();
}

void CGrid::Setup(std::int32_t w, std::int32_t h) {
    CMesh* mesh = TakeMesh();
    if (mesh == nullptr) return;
    if (w < 0) w = 0;
    if (h < 0) h = 0;
    if (!m_Material) {
        m_Material = engine::Material::Create("Line");
        m_Material->SetName("GridLine");
        m_Material->SetColor("_Color", {1.0f, 1.0f, 1.0f, 0.45f});
    }
    mesh->Alloc(engine::Mesh::Topology::Lines, w + h + 2, m_Material);
    // Too big a map for one mesh leaves the overlay empty rather than half drawn.
    if (mesh->m_VtxNum != 2 * (w + h + 2)) {
        mesh->SetMeshData();
        return;
    }
    const auto fw = static_cast<float>(w);
    const auto fh = static_cast<float>(h);
    for (std::int32_t i = 0; i <= w; ++i) {
        mesh->m_Vertices[2 * i] = {static_cast<float>(i), 0, 0};
        mesh->m_Vertices[2 * i + 1] = {static_cast<float>(i), 0, -fh};
    }
    for (std::int32_t k = 0; k <= h; ++k) {
        const std::int32_t v = 2 * (w + 1 + k);
        mesh->m_Vertices[v] = {0, 0, -static_cast<float>(k)};
        mesh->m_Vertices[v + 1] = {fw, 0, -static_cast<float>(k)};
    }
    // Our line shader multiplies the vertex colour, so the lines take the material's colour
    // through white vertices; zero colours would leave them invisible.
    for (engine::Color& c : mesh->m_Colors)
        c = {1, 1, 1, 1};
    mesh->SetMeshData();
}

void CGrid::SetEnable(const bool bEnable) {
    m_bEnableSet = true;
    GetObject().SetActive(bEnable);
}
