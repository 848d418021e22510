#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "world/map/CBlockCombineMesh.h"

// Groups many small static objects by the map's 8 x 8-cell blocks and merges each
// block's meshes per material into a few large meshes, so that a map of thousands of
// buildings or rail pieces costs a few draw calls per block.
class CBlockCombine : public engine::Component {
  public:
    // One block object per block of the current map, under parent.
    void Init(int matNum, bool bCastShadow, engine::Transform* parent, const std::string& sortLayerName);
    // The same for a grid of blocksX x blocksY blocks.
    void InitBlocks(int blocksX, int blocksY, int matNum, bool bCastShadow, engine::Transform* parent,
                    const std::string& sortLayerName);
    // Destroys every block object with its outputs.
    void Clear();
    void SetMaterial(int no, const std::shared_ptr<engine::Material>& mat, float scale);
    // Combines block idx, or every block for -1; with bCheckDrty only dirty blocks.
    void Combain(int idx, bool bCheckDrty);
    void SetDrtyBuildingFlags(int idx, bool bFlag);
    bool IsCombainNode(int idx, const engine::Object* node) const;
    void AddCombainNode(int idx, engine::Object* node, bool bNotCombine);
    void RemoveCombainNode(int idx, const engine::Object* node);
    void SetNotCombineFlag(int idx, const engine::Object* node, bool flag);
    // The block's component: the parent for new objects of that block. Null for a bad index.
    CBlockCombineMesh* GetBlockCombin(int idx) const;

    int BlockCount() const { return static_cast<int>(m_CombineArray.size()); }

  protected:
    void OnDestroy() override { Clear(); }

  private:
    std::vector<engine::Ref<CBlockCombineMesh>> m_CombineArray;
};
