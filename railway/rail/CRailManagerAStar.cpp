// The A* search over the live pieces that turns a tap on the rails into MOVE or
// ERASE steps. Edge cost is the Manhattan length of a piece (1 straight, 2
// diagonal) and the estimate the Manhattan distance to the goal. Between equal
// estimates the node that joined the open list first is taken; the heap keys on
// (estimate, join order) so it picks what a scan of a plain list would pick.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "game/CNaviParam.h"
#include "game/CPaymentParam.h"
#include "railway/rail/CRailManager.h"

namespace {

// A node's entry in m_AState goes from free to open to closed, and SetNextAStarNode may turn a
// closed node back to open when a shorter way to it is found.
constexpr std::uint8_t NODE_FREE = 0;
constexpr std::uint8_t NODE_OPEN = 1;
constexpr std::uint8_t NODE_CLOSED = 2;

// std::push_heap keeps the greatest on top; "greater" puts the smallest key there.
bool OpenAfter(const CRailManager::sAOpen& a, const CRailManager::sAOpen& b) {
    // Entries with keys (5, 2), (5, 7) and (4, 9) leave the heap as (4, 9), (5, 2), (5, 7).
    return a.m_Fs != b.m_Fs ? a.m_Fs > b.m_Fs : a.m_Seq > b.m_Seq;
}

engine::Vec2 StepDir(const std::int32_t x, const std::int32_t y, const std::int32_t nx,
                     const std::int32_t ny) {
    return engine::Normalize(engine::Vec2{static_cast<float>(nx - x), static_cast<float>(ny - y)});
}

}  // namespace

// Builds one node per grid point, row by row. The other methods use a point's array index directly
// as its position in m_ANodeList, so this push order has to agree with POINT2ARRAYIDX. Until this
// has run the list is empty and CalcAStar refuses each request.
void CRailManager::InitAStarNode() {
    m_ANodeList.clear();
    for (std::int32_t y = 0; y < m_Height; ++y) {
        for (std::int32_t x = 0; x < m_Width; ++x) {
            auto node = std::make_unique<NodeAStar>();
            node->m_X = x;
            node->m_Y = y;
            node->m_Idx = POINT2ARRAYIDX(x, y);
            m_ANodeList.push_back(std::move(node));
        }
    }
    // A path holds a node at most once, so one slot per node is enough for the longest path and
    // CalcAStar can write without growing the vector.
    m_APaths.assign(m_ANodeList.size(), nullptr);
    m_AState.assign(m_ANodeList.size(), NODE_FREE);
    m_ASeq.assign(m_ANodeList.size(), 0);
    m_ATouched.clear();
    m_AOpenList.clear();
    m_ACloseList.clear();
    m_APathNum = 0;
}

// Prepares the nodes for the next search without walking the whole grid. It depends on m_ATouched
// naming each node whose costs, link or state were changed; a node missing from it would carry old
// values into the next search.
void CRailManager::ResetAStar() {
    m_AOpenList.clear();
    m_ACloseList.clear();
    // Only the nodes the last search reached differ from a fresh node.
    for (NodeAStar* node : m_ATouched) {
        node->m_Fs = INT32_MAX;
        node->m_Gs = INT32_MAX;
        node->m_Prev = nullptr;
        m_AState[static_cast<std::size_t>(node->m_Idx)] = NODE_FREE;
    }
    m_ATouched.clear();
    // Only the first m_APathNum slots were filled by the last search, so the count has to be read
    // here before it is zeroed below.
    std::fill_n(m_APaths.begin(),
                std::min<std::size_t>(static_cast<std::size_t>(m_APathNum), m_APaths.size()), nullptr);
    m_APathNum = 0;
    m_ANextSeq = 0;
    m_Start = nullptr;
    m_Goal = nullptr;
}

std::int32_t CRailManager::_GetRailNumCached(const std::int32_t idx) const {
    return idx >= 0 && static_cast<std::size_t>(idx) < m_RailNumCachs.size()
               ? m_RailNumCachs[static_cast<std::size_t>(idx)]
               : 0;
}

// Distance left to the goal: from (2, 3) to a goal at (5, 1) it is 3 + 2 = 5. Pieces are charged
// by the same measure, so the estimate never exceeds the real remaining cost.
std::int32_t CRailManager::hs(const NodeAStar* node) const {
    if (node == nullptr || m_Goal == nullptr) return 0;
    return std::abs(node->m_X - m_Goal->m_X) + std::abs(node->m_Y - m_Goal->m_Y);
}

// On true, m_APaths holds the nodes from start to goal in its first m_APathNum slots, valid until
// the next search or reset. Equal start and goal give a path of one node. An index off the grid
// returns false before the reset, so the previous result is still there in that case.
bool CRailManager::CalcAStar(const eASTARTYPE type, const std::int32_t start, const std::int32_t goal,
                             const bool /*bArg0*/, const bool /*bArg1*/) {
    const auto points = static_cast<std::int32_t>(m_ANodeList.size());
    if (start < 0 || start >= points || goal < 0 || goal >= points) return false;
    ResetAStar();
    m_Start = m_ANodeList[static_cast<std::size_t>(start)].get();
    m_Goal = m_ANodeList[static_cast<std::size_t>(goal)].get();
    // The search runs along pieces only: a goal no piece ends at is out of reach at once.
    if (start != goal && _GetRailNumCached(goal) == 0) return false;
    m_Start->m_Gs = 0;
    m_Start->m_Fs = hs(m_Start);
    m_AState[static_cast<std::size_t>(start)] = NODE_OPEN;
    m_ASeq[static_cast<std::size_t>(start)] = m_ANextSeq;
    m_ATouched.push_back(m_Start);
    // A single entry is already a valid heap, so no push_heap is needed here.
    m_AOpenList.push_back({m_Start->m_Fs, m_ANextSeq++, m_Start});

    while (true) {
        NodeAStar* u = nullptr;
        while (!m_AOpenList.empty()) {
            std::pop_heap(m_AOpenList.begin(), m_AOpenList.end(), OpenAfter);
            const sAOpen top = m_AOpenList.back();
            m_AOpenList.pop_back();
            const auto i = static_cast<std::size_t>(top.m_Node->m_Idx);
            // Entries left behind by an improved or closed node are skipped.
            if (m_AState[i] == NODE_OPEN && top.m_Fs == top.m_Node->m_Fs && top.m_Seq == m_ASeq[i]) {
                u = top.m_Node;
                break;
            }
        }
        // The open list ran dry before the goal was reached, so no chain of pieces joins the two
        // points. m_APathNum is still zero from the reset.
        if (u == nullptr) return false;
        m_AState[static_cast<std::size_t>(u->m_Idx)] = NODE_CLOSED;
        m_ACloseList.push_back(u);
        // The goal is tested when it leaves the open list, not when it joins, because a cheaper
        // way to it may still turn up while it waits.
        if (u == m_Goal) break;
        if (type == eASTARTYPE::MOVE) CalcAStar_MOVE(u);
    }

    std::int32_t n = 0;
    // The links run from goal to start, so the path is counted first and then written from the
    // last slot down, which leaves it in travel order.
    for (const NodeAStar* p = m_Goal; p != nullptr; p = p->m_Prev)
        ++n;
    NodeAStar* p = m_Goal;
    for (std::int32_t i = n - 1; i >= 0; --i, p = p->m_Prev)
        m_APaths[static_cast<std::size_t>(i)] = p;
    m_APathNum = n;
    return true;
}

// Offers the far end of each piece that ends at this node to SetNextAStarNode. Listed pieces that
// have neither end here are passed over, since the train cannot join them at this point.
void CRailManager::CalcAStar_MOVE(NodeAStar* u) {
    const auto* list = BlockList(u->m_X, u->m_Y);
    if (list == nullptr) return;
    for (const CRailNode* node : *list) {
        if (node->m_Idx0 != u->m_Idx && node->m_Idx1 != u->m_Idx) continue;
        const std::int32_t far = node->m_Idx0 == u->m_Idx ? node->m_Idx1 : node->m_Idx0;
        NodeAStar* v = m_ANodeList[static_cast<std::size_t>(far)].get();
        // A piece for which IsVelmoStep holds is not used as an edge; _MakeApproximationLine
        // refuses a step by the same test.
        if (IsVelmoStep(u->m_X, u->m_Y, v->m_X, v->m_Y, -1)) continue;
        SetNextAStarNode(u, v, false, false);
    }
}

// Records the way to v through u if it is the first or a strictly better one, and returns whether
// it did. With u at cost 3, a diagonal piece of 2 and 4 left to the goal, f is 9: a v already at 9
// keeps its link, one at 10 is changed.
bool CRailManager::SetNextAStarNode(NodeAStar* u, NodeAStar* v, const bool /*bSpPointCreate*/,
                                    const bool /*bFull*/) {
    const std::int32_t c = std::abs(u->m_X - v->m_X) + std::abs(u->m_Y - v->m_Y);
    const std::int32_t f = c + u->m_Gs + hs(v);
    const auto i = static_cast<std::size_t>(v->m_Idx);
    bool append = false;
    switch (m_AState[i]) {
        // A closed node that improves joins the open list again with a new join number, while an
        // open one keeps its old number and so its place among equals.
        case NODE_CLOSED:
            if (f >= v->m_Fs) return false;
            append = true;
            break;
        case NODE_OPEN:
            if (f >= v->m_Fs) return false;
            break;
        default:
            append = true;
            // Only a free node is added, which keeps each node in the list once for ResetAStar.
            m_ATouched.push_back(v);
            break;
    }
    v->m_Gs = u->m_Gs + c;
    v->m_Fs = v->m_Gs + hs(v);
    v->m_Prev = u;
    if (append) {
        if (m_AState[i] == NODE_CLOSED) std::erase(m_ACloseList, v);
        m_AState[i] = NODE_OPEN;
        m_ASeq[i] = m_ANextSeq++;
    }
    // An improved open node gets a second heap entry instead of a search for the old one. The old
    // entry no longer matches m_Fs, so CalcAStar drops it when it comes up.
    m_AOpenList.push_back({v->m_Fs, m_ASeq[i], v});
    std::push_heap(m_AOpenList.begin(), m_AOpenList.end(), OpenAfter);
    return true;
}

// Number of steps, one less than the number of nodes: 0 when start and goal are the same, -1 when
// no path is held.
std::int32_t CRailManager::GetPathNum() const {
    return m_APathNum - 1;
}

// Tests the path found by CalcAStar step by step and queues a hint at the first step that
// IsRailStop refuses. It adds nothing to the plan, so a refusal needs no undo.
bool CRailManager::CheckAStarRailStop(const std::int32_t tmpX, const std::int32_t tmpY,
                                      const std::int32_t /*tmpNx*/, const std::int32_t /*tmpNy*/) {
    std::int32_t px = tmpX;
    std::int32_t py = tmpY;
    for (std::int32_t i = 1; i < m_APathNum; ++i) {
        const NodeAStar* q = m_APaths[static_cast<std::size_t>(i)];
        engine::Vec2 r{0.0f, 0.0f};
        bool bVelmo = false;
        if (i == 1) {
            // The first step is judged against the direction of the plan's last move. With no such
            // move the direction stays zero and bVelmo is set.
            const sVelmoStep* last = GetLastMoveVStep(static_cast<std::int32_t>(m_VelmoStepList.size()) - 1);
            if (last != nullptr) {
                r = StepDir(last->m_X, last->m_Y, last->m_Nx, last->m_Ny);
            } else {
                bVelmo = true;
            }
        } else {
            r = StepDir(px, py, q->m_X, q->m_Y);
        }
        if (IsRailStop(px, py, q->m_X, q->m_Y, bVelmo, r)) {
            LinkAddNavi(static_cast<std::int32_t>(CNaviParam::eLABEL::NAVI_SETRAIL_NOTSETRAIL));
            return false;
        }
        px = q->m_X;
        py = q->m_Y;
    }
    return true;
}

// Range, search and rail stop checks all come before the first step is added, so a false return
// leaves the plan as it was. Equal start and end points succeed without adding a step.
bool CRailManager::MakeAStarVelmoSteps(const std::int32_t tmpX, const std::int32_t tmpY,
                                       const std::int32_t tmpNx, const std::int32_t tmpNy, const bool bErase,
                                       const bool bRedraw) {
    if (!IsRange(tmpX, tmpY) || !IsRange(tmpNx, tmpNy)) return false;
    if (!CalcAStar(eASTARTYPE::MOVE, POINT2ARRAYIDX(tmpX, tmpY), POINT2ARRAYIDX(tmpNx, tmpNy))) return false;
    if (!CheckAStarRailStop(tmpX, tmpY, tmpNx, tmpNy)) return false;
    for (std::int32_t i = 1; i < m_APathNum; ++i) {
        const NodeAStar* p = m_APaths[static_cast<std::size_t>(i - 1)];
        const NodeAStar* q = m_APaths[static_cast<std::size_t>(i)];
        eVELMOMODE mode = eVELMOMODE::MOVE;
        std::int32_t material = 0;
        // Each piece is decided by itself: one that may not be erased, or that touches a station
        // point, becomes a plain MOVE, so the train can still cross it on the way to the next.
        if (bErase && IsErase(p->m_X, p->m_Y, q->m_X, q->m_Y) == eERASERESULT::ERASE &&
            !LinkIsStaitionRailPoint(p->m_X, p->m_Y) && !LinkIsStaitionRailPoint(q->m_X, q->m_Y)) {
            mode = eVELMOMODE::ERASE;
            const bool tunnel = LinkIsTunnelLand(p->m_X, p->m_Y) || LinkIsTunnelLand(q->m_X, q->m_Y);
            const auto len = static_cast<std::int32_t>(GetProgressMax(p->m_X, p->m_Y, q->m_X, q->m_Y));
            material = LinkPayMaterial(tunnel ? CPaymentParam::eTYPE::RAILERASE_TUNNEL
                                              : CPaymentParam::eTYPE::RAILERASE) *
                       len;
            // The piece leaves the live network; its object stays until the train erases it.
            _EraseRail(p->m_X, p->m_Y, q->m_X, q->m_Y, false, false, false, false);
            // The same amount is kept in the step and in the running total of the plan.
            m_TmpUseBuilMaterial += material;
        }
        auto step = EmptyVelmoStepPool();
        step->Set(mode, p->m_X, p->m_Y, q->m_X, q->m_Y, 0, CStaition::eTYPE::NONE, false, 0.0f, material);
        AddTrainStepListImm(std::move(step));
    }
    // Without a redraw the edit position also stays where it was.
    if (!bRedraw) return true;
    UpdateVelmoLocus(0, true);
    UpdateVStepSetRailPointSprite();
    SetEditPos(tmpNx, tmpNy);
    return true;
}

bool CRailManager::MakeEraseAStarVelmoStep(const std::int32_t tmpX, const std::int32_t tmpY,
                                           const std::int32_t tmpNx, const std::int32_t tmpNy,
                                           const bool bDrag) {
    return MakeAStarVelmoSteps(tmpX, tmpY, tmpNx, tmpNy, true, !bDrag);
}

bool CRailManager::MakeMoveAStarVelmoStep(const std::int32_t tmpX, const std::int32_t tmpY,
                                          const std::int32_t tmpNx, const std::int32_t tmpNy) {
    // Clears a code left by an earlier line, which CheckRailSetNavi would otherwise turn into a
    // hint.
    m_RailSetErrorResult = eRAILSETRESULT::NONE;
    return MakeAStarVelmoSteps(tmpX, tmpY, tmpNx, tmpNy, false, true);
}
