#include <gtest/gtest.h>

#include <random>

#include "../bench/LinearAStar.h"
#include "support/PlanFixture.h"

namespace {

class CRailManagerAStarTest : public PlanFixture {};

}  // namespace

// The heap-ordered search must find exactly the path the plain list finds, ties included.
TEST_F(CRailManagerAStarTest, FindsTheSamePathsAsThePlainOpenList) {
    constexpr int kW = 40;
    constexpr int kH = 40;
    for (const unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        MakePlan(kW, kH);
        std::mt19937 rng(seed);
        std::uniform_int_distribution<int> cell(0, kW - 1);
        std::uniform_int_distribution<int> dir(0, 7);
        constexpr int kDirs[8][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}, {-1, 0}, {0, -1}, {-1, -1}, {-1, 1}};
        // Random walks, each from a point already on the rails, give one network with
        // many equal ways round and many dead ends.
        int x = kW / 2;
        int y = kH / 2;
        for (int walk = 0; walk < 40; ++walk) {
            if (!m_Rail->m_RailNodeList.empty()) {
                const auto& all = m_Rail->m_RailNodeList;
                m_Rail->ARRAYIDX2POINT(all[static_cast<std::size_t>(cell(rng)) % all.size()]->m_Idx1, x, y);
            }
            for (int n = 0; n < 20; ++n) {
                const auto& d = kDirs[dir(rng)];
                const int nx = x + d[0];
                const int ny = y + d[1];
                if (!m_Rail->IsRange(nx, ny)) break;
                if (m_Rail->GetRailNode(x, y, nx, ny) == nullptr)
                    m_Rail->_SetRail(x, y, nx, ny, 0, false, false, false, false, false);
                x = nx;
                y = ny;
            }
        }
        bench::LinearAStar linear(*m_Rail);
        const auto& pieces = m_Rail->m_RailNodeList;
        std::uniform_int_distribution<std::size_t> piece(0, pieces.size() - 1);
        int found = 0;
        for (int pair = 0; pair < 150; ++pair) {
            // Ends of pieces, and now and then a point that may lie off the rails.
            const int start = pair % 10 == 0 ? Idx(cell(rng), cell(rng)) : pieces[piece(rng)]->m_Idx0;
            const int goal = pair % 7 == 0 ? Idx(cell(rng), cell(rng)) : pieces[piece(rng)]->m_Idx1;
            const auto expected = linear.Find(start, goal);
            const bool ok = m_Rail->CalcAStar(RM::eASTARTYPE::MOVE, start, goal);
            ASSERT_EQ(ok, !expected.empty());
            if (!ok) continue;
            ++found;
            std::vector<std::pair<std::int32_t, std::int32_t>> path;
            for (int i = 0; i <= m_Rail->GetPathNum(); ++i)
                path.emplace_back(m_Rail->m_APaths[static_cast<std::size_t>(i)]->m_X,
                                  m_Rail->m_APaths[static_cast<std::size_t>(i)]->m_Y);
            ASSERT_EQ(path, expected) << "from " << start << " to " << goal;
        }
        EXPECT_GT(found, 50);
    }
}
