#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {
class Material;
class MeshFilter;
class MeshRenderer;
class Transform;
}  // namespace engine

// One 8 x 8 block of a combiner: its registered source objects and the combined
// meshes made from them, one material slot after another.
class CBlockCombineMesh : public engine::Component {
  public:
    // One registered source object.
    struct sCombineObject {
        engine::Ref<engine::Object> m_GameObject;
        std::vector<engine::Ref<engine::MeshFilter>> m_MeshFilters;
        std::vector<engine::Ref<engine::MeshRenderer>> m_MeshRenderers;  // same order; an entry may be null
        bool m_bNotCombine = false;
    };

    // Indices stay below this so that every output fits 16-bit indices.
    static constexpr std::size_t VERTEX_LIMIT = 65535;

    void Setup(int x, int y, int matNum, bool bCastShadow, engine::Transform* parrent,
               const std::string& sortingLayerName);
    void SetMaterial(int no, std::shared_ptr<engine::Material> mat, float scale);
    void SetDrtyBuildingFlag(bool bFlag) { m_bDrtyBuildingFlag = bFlag; }
    bool IsDrtyBuildingFlag() const { return m_bDrtyBuildingFlag; }
    bool IsNode(const engine::Object* obj) const;
    void AddNode(engine::Object* addObject, bool notCombine);
    // Unregisters the object's first record; an object not registered is ignored.
    void RemoveNode(const engine::Object* removeObject);
    void SetNotCombineFlag(int idx, const engine::Object* obj, bool notCombine);
    // Destroys the combined outputs; the registered records stay.
    void Clear();
    engine::MeshFilter* NewCombainObject(const std::shared_ptr<engine::Material>& mat, float scale);
    // Rebuilds the block's outputs (with bCheckDrty only when the block is dirty).
    void Combain(bool bCheckDrty);

    const std::vector<engine::Ref<engine::MeshFilter>>& CombainMeshList() const { return m_CombainMeshList; }
    const std::vector<sCombineObject>& GameObjectList() const { return m_GameObjectList; }
    int X() const { return m_X; }
    int Y() const { return m_Y; }

  protected:
    void OnDestroy() override { Clear(); }

  private:
    struct Batch;
    void Flush(Batch& batch, std::size_t slot);

    std::vector<engine::Ref<engine::MeshFilter>> m_CombainMeshList;
    std::vector<sCombineObject> m_GameObjectList;
    std::vector<std::shared_ptr<engine::Material>> m_Materials;
    std::vector<float> m_ScaleArrays;
    int m_X = 0;
    int m_Y = 0;
    bool m_bCastShadow = false;
    bool m_bDrtyBuildingFlag = false;
    std::string m_SortingLayerName;
    engine::Ref<engine::Object> m_Parent;
    int m_OutputCount = 0;  // outputs made since the last Clear, for their names
};
