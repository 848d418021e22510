/*
 * Manages a grid of block objects and passes work on to the one chosen by index. Init sizes the
 * grid from the map and builds it; after that, materials, nodes and dirty flags go to single
 * blocks, and Combain has them merge. Blocks are stored row by row, so the index is column + row *
 * blocksX. Calls made before Init, or with an index outside the grid, do nothing.
 */
#include "world/map/CBlockCombine.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/CSceneManager.h"

void CBlockCombine::Init(int matNum, bool bCastShadow, engine::Transform* parent,
                         const std::string& sortLayerName) {
    const CSceneManager* scene = CSceneManager::Instance();
    const int w = scene != nullptr ? scene->Width() : 0;
    const int h = scene != nullptr ? scene->Height() : 0;
    // A map of 64 x 48 cells gives 8 x 6, so 48 blocks. Without a scene both sizes are 0, and
    // InitBlocks only clears.
    InitBlocks(w / 8, h / 8, matNum, bCastShadow, parent, sortLayerName);
}

void CBlockCombine::InitBlocks(int blocksX, int blocksY, int matNum, bool bCastShadow,
                               engine::Transform* parent, const std::string& sortLayerName) {
    // Old blocks go first, even when the new grid is empty, so a second Init does not leave two
    // sets behind.
    Clear();
    if (blocksX <= 0 || blocksY <= 0) return;
    const int count = blocksX * blocksY;
    m_CombineArray.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        engine::Object* object = engine::Object::Create("BlockCombineMesh");
        auto* block = object->AddComponent<CBlockCombineMesh>();
        // With 8 blocks in a row, index 10 becomes column 2, row 1.
        block->Setup(i % blocksX, i / blocksX, matNum, bCastShadow, parent, sortLayerName);
        m_CombineArray.emplace_back(block);
    }
}

void CBlockCombine::Clear() {
    for (auto& ref : m_CombineArray)
        if (CBlockCombineMesh* block = ref.Get()) {
            // The block clears itself while its object still exists; the object is destroyed after
            // that.
            block->Clear();
            engine::Object::Destroy(&block->GetObject());
        }
    m_CombineArray.clear();
}

// Reaches only the blocks that exist now and keeps no copy here, so set the materials again after
// another Init.
void CBlockCombine::SetMaterial(int no, const std::shared_ptr<engine::Material>& mat, float scale) {
    for (auto& ref : m_CombineArray)
        if (CBlockCombineMesh* block = ref.Get()) block->SetMaterial(no, mat, scale);
}

void CBlockCombine::Combain(int idx, bool bCheckDrty) {
    // Only -1 means every block; other negative values fail the range check in GetBlockCombin and
    // do nothing.
    if (idx == -1) {
        for (auto& ref : m_CombineArray)
            if (CBlockCombineMesh* block = ref.Get()) block->Combain(bCheckDrty);
        return;
    }
    if (CBlockCombineMesh* block = GetBlockCombin(idx)) block->Combain(bCheckDrty);
}

void CBlockCombine::SetDrtyBuildingFlags(int idx, bool bFlag) {
    if (CBlockCombineMesh* block = GetBlockCombin(idx)) block->SetDrtyBuildingFlag(bFlag);
}

// An index outside the grid answers false, just like a node the block does not hold.
bool CBlockCombine::IsCombainNode(int idx, const engine::Object* node) const {
    const CBlockCombineMesh* block = GetBlockCombin(idx);
    return block != nullptr && block->IsNode(node);
}

void CBlockCombine::AddCombainNode(int idx, engine::Object* node, bool bNotCombine) {
    if (CBlockCombineMesh* block = GetBlockCombin(idx)) block->AddNode(node, bNotCombine);
}

void CBlockCombine::RemoveCombainNode(int idx, const engine::Object* node) {
    if (CBlockCombineMesh* block = GetBlockCombin(idx)) block->RemoveNode(node);
}

void CBlockCombine::SetNotCombineFlag(int idx, const engine::Object* node, bool flag) {
    if (CBlockCombineMesh* block = GetBlockCombin(idx)) block->SetNotCombineFlag(idx, node, flag);
}

CBlockCombineMesh* CBlockCombine::GetBlockCombin(int idx) const {
    // A bad block index reaches nothing rather than memory past the array.
    if (idx < 0 || static_cast<std::size_t>(idx) >= m_CombineArray.size()) return nullptr;
    return m_CombineArray[static_cast<std::size_t>(idx)].Get();
}
