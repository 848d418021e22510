// Laying and erasing rail pieces, the per-point and per-block indexes, and the
// graph queries the planner and the shapes lean on.
#include <algorithm>
#include <cmath>
#include <utility>

#include "railway/rail/CRailManager.h"

namespace {

// Straight-line length between two points in grid units, so a one-cell step counts 1, a one-cell
// diagonal about 1.414, and an offset of 3 and 4 counts 5. AddRailNode and RemoveRailNode both
// measure with it, which keeps m_RailDistance in balance.
float PieceLength(const std::int32_t dx, const std::int32_t dy) {
    const auto fx = static_cast<float>(dx);
    const auto fy = static_cast<float>(dy);
    return std::sqrt(fx * fx + fy * fy);
}

}  // namespace

// Gives null for a point outside the grid or a block with no list yet, so callers test the pointer
// before walking. A list covers the whole block, which is why callers still compare array indexes.
// The entries are borrowed; m_RailNodeList owns the nodes.
std::vector<CRailManager::CRailNode*>* CRailManager::BlockList(const std::int32_t x, const std::int32_t y) {
    if (!IsRange(x, y)) return nullptr;
    const auto b = static_cast<std::size_t>(POINT2BLOCKIDX(x, y));
    return b < m_BlockRailNodeCaches.size() ? &m_BlockRailNodeCaches[b] : nullptr;
}

const std::vector<CRailManager::CRailNode*>* CRailManager::BlockList(const std::int32_t x,
                                                                     const std::int32_t y) const {
    if (!IsRange(x, y)) return nullptr;
    const auto b = static_cast<std::size_t>(POINT2BLOCKIDX(x, y));
    return b < m_BlockRailNodeCaches.size() ? &m_BlockRailNodeCaches[b] : nullptr;
}

// Lays the piece through _SetRail, then re-shapes its neighbours at both ends. The new node goes
// in as the one to skip, since only pieces that were there before need a fresh look. A refused
// piece returns null and leaves the neighbours alone.
CRailManager::CRailNode* CRailManager::SetRail(const std::int32_t x, const std::int32_t y,
                                               const std::int32_t nx, const std::int32_t ny,
                                               const std::int32_t color, const bool bCost, const bool bObj,
                                               const bool bRailLandRef, const bool bUpdatePointGrid,
                                               const bool bUpdateRailConnect) {
    CRailNode* node = _SetRail(x, y, nx, ny, color, bCost, bObj, bRailLandRef, bUpdatePointGrid, false);
    if (node != nullptr && bUpdateRailConnect) {
        _UpdateRailConnect(x, y, node);
        _UpdateRailConnect(nx, ny, node);
    }
    return node;
}

// Order matters here: the node gets its ends, is registered, and only then are land references,
// shape, switches and cost handled. A bad pair of points returns null before anything has changed.
// Existing pieces are not searched, so laying the same pair twice adds a second node and counts
// both ends again.
CRailManager::CRailNode* CRailManager::_SetRail(const std::int32_t x, const std::int32_t y,
                                                const std::int32_t nx, const std::int32_t ny,
                                                const std::int32_t color, const bool bCost, const bool bObj,
                                                const bool bRailLandRef, const bool bUpdatePointGrid,
                                                const bool /*bNotCombine*/) {
    // A piece must join two different points of the grid: anything else would
    // index the counts out of bounds or give a piece without direction.
    if (!IsRange(x, y) || !IsRange(nx, ny) || (x == nx && y == ny)) return nullptr;

    auto owned = EmptyRailNodePool();
    CRailNode* node = owned.get();
    node->m_Idx0 = POINT2ARRAYIDX(x, y);
    node->m_Idx1 = POINT2ARRAYIDX(nx, ny);
    node->m_ColorId = color;
    // Registration reads m_Idx0 and m_Idx1, so both must be set by now. Ownership moves to
    // m_RailNodeList, but the node itself stays where it is and the raw pointer remains usable.
    AddRailNode(std::move(owned));
    if (bRailLandRef) {
        AddMapObjectRailLandRef(x, y, nx, ny, 1, bUpdatePointGrid);
    }
    if (bObj) {
        node->m_Tax = LinkCalcRailTax(y);
        node->CreateGameObject(*this);
        // Runs after AddRailNode because it looks at the updated counts: the piece that brings a
        // point from 2 to 3 is the one that makes the switch. Passing bCost on means the switch
        // scores only when the piece is paid for.
        CreateRailSwitch(x, y, nx, ny, bCost);
    }
    if (bCost) {
        // One end on tunnel land is enough to book the whole piece at the tunnel rate.
        const bool tunnel = LinkIsTunnelLand(x, y) || LinkIsTunnelLand(nx, ny);
        LinkAddDayCost(tunnel ? eRAILCOST::SETRAIL_TUNNEL : eRAILCOST::SETRAIL);
    }
    return node;
}

// Unlike SetRail, the neighbours are re-shaped even when no piece was found and the result is -1.
// Nothing needs skipping, because the erased node has already left the block lists, hence the
// null.
std::int32_t CRailManager::EraseRail(const std::int32_t x, const std::int32_t y, const std::int32_t nx,
                                     const std::int32_t ny, const bool bCost, const bool bSwitchObj,
                                     const bool bUpdatePointGrid, const bool bObjectDestroy,
                                     const bool bUpdateRailConnect) {
    const std::int32_t idx = _EraseRail(x, y, nx, ny, bCost, bSwitchObj, bUpdatePointGrid, bObjectDestroy);
    if (bUpdateRailConnect) {
        _UpdateRailConnect(x, y, nullptr);
        _UpdateRailConnect(nx, ny, nullptr);
    }
    return idx;
}

// Takes the ends in either order, as GetRailNode does, and returns the stored m_Idx0, which may
// therefore be the index of (nx, ny). With no such piece it returns -1 and changes no count,
// reference or cost.
std::int32_t CRailManager::_EraseRail(const std::int32_t x, const std::int32_t y, const std::int32_t nx,
                                      const std::int32_t ny, const bool bCost, const bool bSwitchObj,
                                      const bool bUpdatePointGrid, const bool bObjectDestroy) {
    CRailNode* node = GetRailNode(x, y, nx, ny);
    if (node == nullptr) return -1;
    // Copied now because the node goes back to the pool below and must not be read after that.
    const std::int32_t idx0 = node->m_Idx0;
    if (bObjectDestroy) {
        node->DestroyGameObject(*this);
    }
    BackRailNodePool(RemoveRailNode(node));
    // Takes back one reference on the same cells that laying marks. Swapping the two ends gives
    // the same set of cells, so the direction of the call does not matter.
    AddMapObjectRailLandRef(x, y, nx, ny, -1, bUpdatePointGrid);
    if (bSwitchObj) {
        for (const auto& [px, py] : {std::pair{x, y}, std::pair{nx, ny}}) {
            // The counts already exclude the erased piece. A point going from 3 to 2 loses its
            // switch and popup, while one going from 4 to 3 keeps what it has.
            if (GetRailNum(px, py) != 3) {
                ClearSwitchPoint(px, py);
                DeletePointPopupObject(px, py);
            }
        }
    }
    if (bCost) {
        const bool tunnel = LinkIsTunnelLand(x, y) || LinkIsTunnelLand(nx, ny);
        LinkAddDayCost(tunnel ? eRAILCOST::DELRAIL_TUNNEL : eRAILCOST::DELRAIL);
    }
    return idx0;
}

// Re-shapes the pieces around two points without laying or erasing anything; dontNode may be null
// to skip none.
void CRailManager::UpdateRailConnect(const std::int32_t x, const std::int32_t y, const std::int32_t nx,
                                     const std::int32_t ny, const CRailNode* dontNode) {
    _UpdateRailConnect(x, y, dontNode);
    _UpdateRailConnect(nx, ny, dontNode);
}

// Rebuilds the shape of each piece that ends at the point, apart from dontNode. Pieces that merely
// share the block are passed over by the index test.
void CRailManager::_UpdateRailConnect(const std::int32_t x, const std::int32_t y, const CRailNode* dontNode) {
    const auto* list = BlockList(x, y);
    if (list == nullptr) return;
    const std::int32_t idx = POINT2ARRAYIDX(x, y);
    // Re-shaping never changes the list, so walking it by index is safe.
    for (std::size_t i = 0; i < list->size(); ++i) {
        CRailNode* node = (*list)[i];
        if (node == dontNode || (node->m_Idx0 != idx && node->m_Idx1 != idx)) continue;
        // Only a piece whose CreateGameObject reports true dirties a block, and it is the block of
        // the piece's first end, which can differ from the block of (x, y).
        if (node->CreateGameObject(*this)) {
            LinkSetDrtyBlock(POINT2BLOCKIDX(node->X(m_Width), node->Y(m_Width)));
        }
    }
}

// Takes ownership and updates everything derived from the node list: end counts, total distance
// and block lists. RemoveRailNode undoes the same steps, so a change to one needs its match in the
// other.
void CRailManager::AddRailNode(std::unique_ptr<CRailNode> owned) {
    CRailNode* node = owned.get();
    NetworkChanged();
    m_RailNodeList.push_back(std::move(owned));
    for (const std::int32_t end : {node->m_Idx0, node->m_Idx1}) {
        if (IsIdxRange(end)) ++m_RailNumCachs[static_cast<std::size_t>(end)];
    }
    const std::int32_t x = node->X(m_Width);
    const std::int32_t y = node->Y(m_Width);
    const std::int32_t nx = node->Nx(m_Width);
    const std::int32_t ny = node->Ny(m_Width);
    // Pieces with m_bDontDestroy stay out of the total. Removal tests the same flag, so it must
    // not change while the piece is registered, or the distance would drift.
    if (!node->m_bDontDestroy) {
        m_RailDistance += PieceLength(nx - x, ny - y);
    }
    if (auto* list = BlockList(x, y)) list->push_back(node);
    // A piece inside one block is filed once, so a walk of that block meets it once. A piece that
    // crosses a border is filed in both blocks and can be found from either end.
    if (POINT2BLOCKIDX(x, y) != POINT2BLOCKIDX(nx, ny)) {
        if (auto* list = BlockList(nx, ny)) list->push_back(node);
    }
}

// Finds the node by address and hands ownership back to the caller. An unknown pointer returns
// null with the counts, distance and lists untouched.
std::unique_ptr<CRailManager::CRailNode> CRailManager::RemoveRailNode(CRailNode* node) {
    const auto it = std::find_if(m_RailNodeList.begin(), m_RailNodeList.end(),
                                 [node](const auto& owned) { return owned.get() == node; });
    if (it == m_RailNodeList.end()) return nullptr;
    NetworkChanged();
    // Moved out before the erase, since erasing a slot that still owned the node would destroy it
    // while its ends are still needed below.
    std::unique_ptr<CRailNode> owned = std::move(*it);
    m_RailNodeList.erase(it);
    for (const std::int32_t end : {node->m_Idx0, node->m_Idx1}) {
        if (IsIdxRange(end)) --m_RailNumCachs[static_cast<std::size_t>(end)];
    }
    const std::int32_t x = node->X(m_Width);
    const std::int32_t y = node->Y(m_Width);
    const std::int32_t nx = node->Nx(m_Width);
    const std::int32_t ny = node->Ny(m_Width);
    if (!node->m_bDontDestroy) {
        m_RailDistance -= PieceLength(nx - x, ny - y);
    }
    for (const auto& [px, py] : {std::pair{x, y}, std::pair{nx, ny}}) {
        // When both ends share a block, the second pass finds nothing to erase, so no block
        // comparison is needed here.
        if (auto* list = BlockList(px, py)) std::erase(*list, node);
    }
    return owned;
}

// Adds to the land references under a piece. A straight piece touches its two end cells; a
// diagonal one also touches the two corners beside it, so (2,3) to (3,4) marks (2,3), (3,4), (2,4)
// and (3,3). Cells between the ends of a longer piece are not marked.
void CRailManager::AddMapObjectRailLandRef(const std::int32_t x, const std::int32_t y, const std::int32_t nx,
                                           const std::int32_t ny, const std::int32_t add,
                                           const bool bUpdatePointGrid) {
    const auto mark = [&](const std::int32_t cx, const std::int32_t cy) {
        LinkAddRailLandRef(cx, cy, add);
        if (bUpdatePointGrid) {
            // Read after the reference has changed. Adding sets the grid point outright, while
            // removing clears it only if the land is back to its default, so a cell that other
            // rail still uses stays set.
            LinkSetPointGrid(cx, cy, add > 0 ? true : !LinkIsRailLandDefault(cx, cy));
        }
    };
    mark(x, y);
    mark(nx, ny);
    if (x == nx || y == ny) return;
    mark(x, ny);
    mark(nx, y);
}

// Tests for exactly 3, so it must follow the count update, and a fourth piece at the point does
// not ask for another popup.
void CRailManager::CreateRailSwitch(const std::int32_t x, const std::int32_t y, const std::int32_t nx,
                                    const std::int32_t ny, const bool bScore) {
    for (const auto& [px, py] : {std::pair{x, y}, std::pair{nx, ny}}) {
        if (GetRailNum(px, py) == 3) {
            CreatePointPopupObject(px, py, 1, 0.0f, 0.5f, bScore);
        }
    }
}

// Matches the two ends in either order. Searching the block of (x, y) is enough, because a piece
// is filed under the block of each end.
CRailManager::CRailNode* CRailManager::GetRailNode(const std::int32_t x, const std::int32_t y,
                                                   const std::int32_t nx, const std::int32_t ny) const {
    const auto* list = BlockList(x, y);
    if (list == nullptr) return nullptr;
    const std::int32_t a = POINT2ARRAYIDX(x, y);
    const std::int32_t b = POINT2ARRAYIDX(nx, ny);
    // A far end outside the grid could alias another point's index.
    if (!IsRange(nx, ny)) return nullptr;
    for (CRailNode* node : *list) {
        if ((node->m_Idx0 == a && node->m_Idx1 == b) || (node->m_Idx0 == b && node->m_Idx1 == a)) return node;
    }
    return nullptr;
}

// Returns the first piece in the block list that touches the point; where several meet, the list
// order decides.
CRailManager::CRailNode* CRailManager::GetRailNode(const std::int32_t x, const std::int32_t y) const {
    const auto* list = BlockList(x, y);
    if (list == nullptr) return nullptr;
    const std::int32_t idx = POINT2ARRAYIDX(x, y);
    for (CRailNode* node : *list) {
        if (node->m_Idx0 == idx || node->m_Idx1 == idx) return node;
    }
    return nullptr;
}

// Reads the cached count, at no cost per piece, and gives 0 outside the grid.
std::int32_t CRailManager::GetRailNum(const std::int32_t x, const std::int32_t y) const {
    if (!IsRange(x, y)) return 0;
    const auto i = static_cast<std::size_t>(POINT2ARRAYIDX(x, y));
    return i < m_RailNumCachs.size() ? m_RailNumCachs[i] : 0;
}

// Counts afresh by walking the whole node list, so it does not depend on the cache but costs time
// for each piece on the map.
std::int32_t CRailManager::_GetRailNum(const std::int32_t idx) const {
    if (!IsIdxRange(idx)) return 0;
    return static_cast<std::int32_t>(
        std::count_if(m_RailNodeList.begin(), m_RailNodeList.end(),
                      [idx](const auto& n) { return n->m_Idx0 == idx || n->m_Idx1 == idx; }));
}

// Finds the piece to follow out of (x, y) for something that came from oldIdx. The curve pass
// covers the whole list first, so a piece accepted as a curve wins over one accepted only in the
// plain pass, wherever each stands in the list.
CRailManager::CRailNode* CRailManager::GetRailConnectNode(const std::int32_t x, const std::int32_t y,
                                                          const std::int32_t oldIdx,
                                                          const CRailNode* dontNode) const {
    const auto* list = BlockList(x, y);
    if (list == nullptr) return nullptr;
    const std::int32_t idx = POINT2ARRAYIDX(x, y);
    for (const eSWITCHTYPE pass : {eSWITCHTYPE::CURVE, eSWITCHTYPE::NONE}) {
        for (CRailNode* node : *list) {
            if (node == dontNode || (node->m_Idx0 != idx && node->m_Idx1 != idx)) continue;
            // Pieces have no fixed direction, so the far end is whichever index is not this point.
            const std::int32_t far = node->m_Idx0 == idx ? node->m_Idx1 : node->m_Idx0;
            std::int32_t nx = 0;
            std::int32_t ny = 0;
            ARRAYIDX2POINT(far, nx, ny);
            if (IsPassage(x, y, nx, ny, oldIdx, pass)) return node;
        }
    }
    return nullptr;
}

// Asks whether a step to (nx, ny) can be reached from at least one piece already at (x, y),
// treating that piece's far end as the place come from. A point outside the grid gives false
// whatever bRet says.
bool CRailManager::_IsRailSet(const std::int32_t x, const std::int32_t y, const std::int32_t nx,
                              const std::int32_t ny, const bool bRet) const {
    const auto* list = BlockList(x, y);
    if (list == nullptr) return false;
    const std::int32_t idx = POINT2ARRAYIDX(x, y);
    bool any = false;
    for (const CRailNode* node : *list) {
        if (node->m_Idx0 != idx && node->m_Idx1 != idx) continue;
        any = true;
        const std::int32_t far = node->m_Idx0 == idx ? node->m_Idx1 : node->m_Idx0;
        if (IsPassage(x, y, nx, ny, far, eSWITCHTYPE::NONE)) return true;
    }
    // bRet answers only for a point with no pieces. If there were pieces but none allowed the
    // step, the answer is false.
    return any ? false : bRet;
}

// Returns false if the step would make a right angle with a piece already at the point. Arriving
// at (2,2) from (1,2), a step to (2,3) turns 90 degrees and fails, while one to (3,3) turns 45 and
// passes. A point with no pieces passes, and one outside the grid fails.
bool CRailManager::IsAngle(const std::int32_t x, const std::int32_t y, const std::int32_t nx,
                           const std::int32_t ny) const {
    const auto* list = BlockList(x, y);
    if (list == nullptr) return false;
    const std::int32_t idx = POINT2ARRAYIDX(x, y);
    const engine::Vec2 dir =
        engine::Normalize(engine::Vec2{static_cast<float>(nx - x), static_cast<float>(ny - y)});
    for (const CRailNode* node : *list) {
        if (node->m_Idx0 != idx && node->m_Idx1 != idx) continue;
        std::int32_t fx = 0;
        std::int32_t fy = 0;
        ARRAYIDX2POINT(node->m_Idx0 == idx ? node->m_Idx1 : node->m_Idx0, fx, fy);
        const engine::Vec2 arrive =
            engine::Normalize(engine::Vec2{static_cast<float>(x - fx), static_cast<float>(y - fy)});
        // Rounding can push the dot product of two unit vectors just past 1, where acos would
        // return NaN and slip through the comparisons below.
        const float dot = std::clamp(engine::Dot(dir, arrive), -1.0f, 1.0f);
        // The factor turns radians into degrees; the small tolerance below absorbs float error.
        const float deg = std::fabs(std::acos(dot) * 57.29578f);
        if (std::fabs(deg - 90.0f) <= 0.01f || std::fabs(deg - 270.0f) <= 0.01f) return false;
    }
    return true;
}
