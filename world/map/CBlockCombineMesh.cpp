/*
 * Merges the meshes of registered source objects into a few large ones per material slot and hides
 * the sources. Setup sizes the slot arrays, so it has to run before SetMaterial; AddNode then
 * records the mesh filters and renderers of an object. Combain destroys the former outputs, walks
 * the records once per slot and collects matching meshes in a Batch, which Flush turns into an
 * output object through NewCombainObject. Changing the records does not set the dirty flag, so a
 * caller that uses Combain(true) has to set it as well.
 */
#include "world/map/CBlockCombineMesh.h"

#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBoundsCorrector.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

// Sources gathered for one output mesh; vertexCount is the sum over entries, and Flush resets both
// together.
struct CBlockCombineMesh::Batch {
    std::vector<engine::Mesh::CombineInstance> entries;
    std::size_t vertexCount = 0;
};

void CBlockCombineMesh::Setup(int x, int y, int matNum, bool bCastShadow, engine::Transform* parrent,
                              const std::string& sortingLayerName) {
    GetObject().SetName("BlockCombineMesh_" + std::to_string(x) + "_" + std::to_string(y));
    m_X = x;
    m_Y = y;
    // A negative matNum gives no slots, and a repeated Setup drops materials set earlier.
    const auto slots = static_cast<std::size_t>(matNum > 0 ? matNum : 0);
    m_Materials.assign(slots, nullptr);
    m_ScaleArrays.assign(slots, 1.0f);
    m_bCastShadow = bCastShadow;
    if (parrent != nullptr) {
        GetObject().SetParent(&parrent->GetObject(), false);
        m_Parent = &parrent->GetObject();
    }
    // An empty name keeps the layer name already stored.
    if (!sortingLayerName.empty()) m_SortingLayerName = sortingLayerName;
}

void CBlockCombineMesh::SetMaterial(int no, std::shared_ptr<engine::Material> mat, float scale) {
    if (no < 0 || static_cast<std::size_t>(no) >= m_Materials.size()) return;
    m_Materials[static_cast<std::size_t>(no)] = std::move(mat);
    m_ScaleArrays[static_cast<std::size_t>(no)] = scale;
}

// Null is refused because a record whose object is gone also reads as null and would match.
bool CBlockCombineMesh::IsNode(const engine::Object* obj) const {
    for (const auto& record : m_GameObjectList)
        if (record.m_GameObject.Get() == obj && obj != nullptr) return true;
    return false;
}

// Filters are collected once, here, so children added to the object later are not combined.
// Registering an object twice makes two records.
void CBlockCombineMesh::AddNode(engine::Object* addObject, bool notCombine) {
    if (addObject == nullptr) return;
    sCombineObject record;
    record.m_GameObject = addObject;
    record.m_bNotCombine = notCombine;
    for (engine::MeshFilter* filter : addObject->GetComponentsInChildren<engine::MeshFilter>(false)) {
        if (!filter->Enabled()) continue;
        record.m_MeshFilters.emplace_back(filter);
        // Stored even when null, so that index i names the same child in both lists.
        record.m_MeshRenderers.emplace_back(filter->GetObject().GetComponent<engine::MeshRenderer>());
    }
    m_GameObjectList.push_back(std::move(record));
}

void CBlockCombineMesh::RemoveNode(const engine::Object* removeObject) {
    for (auto it = m_GameObjectList.begin(); it != m_GameObjectList.end(); ++it)
        if (it->m_GameObject.Get() == removeObject && removeObject != nullptr) {
            m_GameObjectList.erase(it);
            return;
        }
}

void CBlockCombineMesh::SetNotCombineFlag(int /*idx*/, const engine::Object* obj, bool notCombine) {
    for (auto& record : m_GameObjectList)
        if (record.m_GameObject.Get() == obj && obj != nullptr) {
            record.m_bNotCombine = notCombine;
            return;
        }
}

void CBlockCombineMesh::Clear() {
    // Meshes go at once, so memory does not grow with re-combines.
    for (auto& output : m_CombainMeshList) {
        if (engine::MeshFilter* filter = output.Get()) {
            filter->SetSharedMesh(nullptr);
            engine::Object::Destroy(&filter->GetObject());
        }
    }
    m_CombainMeshList.clear();
    m_OutputCount = 0;
}

engine::MeshFilter* CBlockCombineMesh::NewCombainObject(const std::shared_ptr<engine::Material>& mat,
                                                        float scale) {
    const std::string name =
        "BlockCombainMesh_" + std::to_string(m_X) + "_" + std::to_string(m_Y) + std::to_string(m_OutputCount);
    engine::Object* object = engine::Object::Create(name, m_Parent.Get());
    // Vertices are in world space, so the output stands at the origin unturned.
    object->GetTransform().SetPosition({0, 0, 0});
    object->GetTransform().SetRotation(engine::Quat::Identity());
    auto* filter = object->AddComponent<engine::MeshFilter>();
    filter->SetSharedMesh(std::make_shared<engine::Mesh>());
    object->AddComponent<engine::MeshBoundsCorrector>()->SetBoundsScale(scale);
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(mat);
    renderer->SetCastShadows(m_bCastShadow);
    if (!m_SortingLayerName.empty()) renderer->SetSortingLayerName(m_SortingLayerName);
    m_CombainMeshList.emplace_back(filter);
    ++m_OutputCount;
    return filter;
}

void CBlockCombineMesh::Flush(Batch& batch, std::size_t slot) {
    // An empty batch makes no output.
    if (batch.entries.empty()) return;
    engine::MeshFilter* filter = NewCombainObject(m_Materials[slot], m_ScaleArrays[slot]);
    filter->SharedMesh()->CombineMeshes(batch.entries);
    batch.entries.clear();
    batch.vertexCount = 0;
}

void CBlockCombineMesh::Combain(bool bCheckDrty) {
    if (bCheckDrty && !m_bDrtyBuildingFlag) return;
    m_bDrtyBuildingFlag = false;
    // Runs before the empty check, so that removing the last record also removes the old outputs.
    Clear();
    if (m_GameObjectList.empty()) return;
    for (std::size_t slot = 0; slot < m_Materials.size(); ++slot) {
        const engine::Material* slotMaterial = m_Materials[slot].get();
        Batch batch;
        for (auto& record : m_GameObjectList) {
            if (record.m_bNotCombine) continue;  // stays as it is and visible
            engine::Object* object = record.m_GameObject.Get();
            if (object == nullptr) continue;
            for (std::size_t i = 0; i < record.m_MeshFilters.size(); ++i) {
                engine::MeshFilter* filter = record.m_MeshFilters[i].Get();
                engine::MeshRenderer* renderer =
                    i < record.m_MeshRenderers.size() ? record.m_MeshRenderers[i].Get() : nullptr;
                if (filter == nullptr || renderer == nullptr || slotMaterial == nullptr) continue;
                // Materials match by identity, so a material set in two slots would have its
                // meshes combined twice.
                if (renderer->SharedMaterial().get() != slotMaterial) continue;
                const std::shared_ptr<engine::Mesh>& mesh = filter->SharedMesh();
                if (!mesh) continue;
                const std::size_t verts = mesh->VertexCount();
                // Flushing comes before adding: with 60000 vertices held, a mesh of 6000 would
                // reach 66000, so the 60000 go out and the new batch starts with 6000. A single
                // mesh over the limit still goes in, alone, since flushing an empty batch does
                // nothing.
                if (batch.vertexCount + verts >= VERTEX_LIMIT) Flush(batch, slot);
                // The matrix is taken now; a source moved afterwards shows in the output after the
                // next Combain.
                batch.entries.push_back({mesh, filter->GetTransform().LocalToWorld()});
                batch.vertexCount += verts;
            }
            // Later slots still read this object, as the loop goes by the recorded filters and not
            // by whether it is active.
            object->SetActive(false);
        }
        if (batch.vertexCount >= 1) Flush(batch, slot);
    }
}
