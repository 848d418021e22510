#pragma once
// The route search as first written: every grid point's node reset before each search,
// the open list scanned front to back for the smallest estimate (the earlier node wins a
// tie), membership found by searching the lists. Kept only to measure the game's search
// against, and to check that both find the same path.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "railway/rail/CRailManager.h"

namespace bench {

class LinearAStar {
  public:
    struct Node {
        std::int32_t m_Fs = INT32_MAX;
        std::int32_t m_Gs = INT32_MAX;
        std::int32_t m_X = 0;
        std::int32_t m_Y = 0;
        std::int32_t m_Idx = 0;
        Node* m_Prev = nullptr;
    };

    explicit LinearAStar(const CRailManager& rail) : m_Rail(rail) {
        for (std::int32_t y = 0; y < rail.Height(); ++y)
            for (std::int32_t x = 0; x < rail.Width(); ++x)
                m_Nodes.push_back({INT32_MAX, INT32_MAX, x, y, rail.POINT2ARRAYIDX(x, y), nullptr});
    }

    // The path from start to goal as grid points; empty when there is none.
    std::vector<std::pair<std::int32_t, std::int32_t>> Find(std::int32_t start, std::int32_t goal) {
        m_Open.clear();
        m_Close.clear();
        for (Node& n : m_Nodes) {
            n.m_Fs = INT32_MAX;
            n.m_Gs = INT32_MAX;
            n.m_Prev = nullptr;
        }
        m_Goal = &m_Nodes[static_cast<std::size_t>(goal)];
        Node* s = &m_Nodes[static_cast<std::size_t>(start)];
        s->m_Gs = 0;
        s->m_Fs = Hs(s);
        m_Open.push_back(s);
        while (!m_Open.empty()) {
            auto best = m_Open.begin();
            for (auto it = m_Open.begin(); it != m_Open.end(); ++it)
                if ((*it)->m_Fs < (*best)->m_Fs) best = it;
            Node* u = *best;
            m_Open.erase(best);
            m_Close.push_back(u);
            if (u == m_Goal) {
                std::vector<std::pair<std::int32_t, std::int32_t>> path;
                for (const Node* p = u; p != nullptr; p = p->m_Prev)
                    path.emplace_back(p->m_X, p->m_Y);
                std::reverse(path.begin(), path.end());
                return path;
            }
            Expand(u);
        }
        return {};
    }

  private:
    std::int32_t Hs(const Node* n) const {
        return std::abs(n->m_X - m_Goal->m_X) + std::abs(n->m_Y - m_Goal->m_Y);
    }

    void Expand(Node* u) {
        const std::int32_t block = m_Rail.POINT2BLOCKIDX(u->m_X, u->m_Y);
        for (const CRailManager::CRailNode* piece :
             m_Rail.m_BlockRailNodeCaches[static_cast<std::size_t>(block)]) {
            if (piece->m_Idx0 != u->m_Idx && piece->m_Idx1 != u->m_Idx) continue;
            Node* v =
                &m_Nodes[static_cast<std::size_t>(piece->m_Idx0 == u->m_Idx ? piece->m_Idx1 : piece->m_Idx0)];
            if (m_Rail.IsVelmoStep(u->m_X, u->m_Y, v->m_X, v->m_Y, -1)) continue;
            const std::int32_t c = std::abs(u->m_X - v->m_X) + std::abs(u->m_Y - v->m_Y);
            const std::int32_t f = c + u->m_Gs + Hs(v);
            const auto closed = std::find(m_Close.begin(), m_Close.end(), v);
            const bool open = std::find(m_Open.begin(), m_Open.end(), v) != m_Open.end();
            if (closed != m_Close.end()) {
                if (f >= v->m_Fs) continue;
                m_Close.erase(closed);
                m_Open.push_back(v);
            } else if (!open) {
                m_Open.push_back(v);
            } else if (f >= v->m_Fs) {
                continue;
            }
            v->m_Gs = u->m_Gs + c;
            v->m_Fs = v->m_Gs + Hs(v);
            v->m_Prev = u;
        }
    }

    const CRailManager& m_Rail;
    std::vector<Node> m_Nodes;
    std::vector<Node*> m_Open;
    std::vector<Node*> m_Close;
    Node* m_Goal = nullptr;
};

}  // namespace bench
