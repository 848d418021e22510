/*
 * Checks that the rail manager keeps its network consistent while pieces are laid and erased.
 * Laying a piece picks its shape and mirror from the pieces at both ends, may reshape a neighbour,
 * and updates the per-point counts, land marks, distance and switches; erasing takes these back.
 * Tests that look at costs or the score pass true as the last argument of Lay. The last two tests
 * look at the records themselves: the free list they come from, and the backup list that shares
 * scene objects with the live one.
 */
#include "railway/rail/CRailManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/RailFixture.h"

namespace {

struct sPiece {
    int x, y, nx, ny;
};

struct sShapeCase {
    const char* name;
    std::vector<sPiece> pieces;  // laid in order; the last one is checked
    int railId;
    float scaleX;
};

class CRailManagerTest : public RailFixture {};

}  // namespace

TEST_F(CRailManagerTest, ShapesAndMirrorsFollowTheNeighbours) {
    // In the longer names the first word is the checked piece and the rest are its neighbours,
    // first end before second. For example, (1, 5) to (2, 5) with a straight piece before it and a
    // diagonal after it is shape 7. Shape 5 shows the mirror: going from (1, 5) to (2, 4) the x
    // scale is -1, and to (2, 6) it is 1.
    const std::vector<sShapeCase> cases = {
        {"lone straight", {{2, 2, 3, 2}}, 0, 1.0f},
        {"lone diagonal", {{2, 2, 3, 3}}, 1, 1.0f},
        {"straight run", {{1, 2, 2, 2}, {3, 2, 4, 2}, {2, 2, 3, 2}}, 0, 1.0f},
        {"diagonal run", {{1, 1, 2, 2}, {3, 3, 4, 4}, {2, 2, 3, 3}}, 1, 1.0f},
        {"diagonal, straight both sides, same axis, turning left",
         {{0, 5, 1, 5}, {2, 4, 3, 4}, {1, 5, 2, 4}},
         5,
         -1.0f},
        {"diagonal, straight both sides, same axis, turning right",
         {{0, 5, 1, 5}, {2, 6, 3, 6}, {1, 5, 2, 6}},
         5,
         1.0f},
        {"diagonal, straight both sides, other axis", {{1, 6, 1, 5}, {2, 4, 3, 4}, {1, 5, 2, 4}}, 4, 1.0f},
        {"diagonal, straight then diagonal", {{0, 5, 1, 5}, {2, 4, 3, 3}, {1, 5, 2, 4}}, 3, -1.0f},
        {"diagonal, diagonal then straight", {{0, 6, 1, 5}, {2, 4, 3, 4}, {1, 5, 2, 4}}, 6, 1.0f},
        {"straight, straight then diagonal", {{0, 5, 1, 5}, {2, 5, 3, 4}, {1, 5, 2, 5}}, 7, 1.0f},
        {"straight, diagonal then straight", {{0, 6, 1, 5}, {2, 5, 3, 5}, {1, 5, 2, 5}}, 8, 1.0f},
        {"straight, diagonal both sides", {{0, 4, 1, 5}, {2, 5, 3, 4}, {1, 5, 2, 5}}, 9, -1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Make(16, 16);
        RM::CRailNode* last = nullptr;
        for (const auto& p : c.pieces)
            last = Lay(p.x, p.y, p.nx, p.ny);
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(last->m_RailId, c.railId);
        EXPECT_EQ(last->m_ScaleX, c.scaleX);
        ASSERT_NE(last->m_RailObject.Get(), nullptr);
        EXPECT_EQ(last->m_RailObject->GetTransform().LocalScale().x, c.scaleX);
    }
}

TEST_F(CRailManagerTest, LayingReshapesTheNeighbourAndMarksItsBlock) {
    RM::CRailNode* first = Lay(9, 1, 10, 1);
    EXPECT_EQ(first->m_RailId, 0);
    // Kept for comparing addresses, not for following: the object is re-made further down.
    engine::Object* before = first->m_RailObject.Get();

    // Same shape after a straight neighbour: the object is kept.
    Lay(8, 1, 9, 1);
    EXPECT_EQ(first->m_RailObject.Get(), before);
    EXPECT_TRUE(DirtyBlocks().empty());

    // A diagonal at its second end makes it shape 7, in a re-made object.
    Lay(10, 1, 11, 2);
    EXPECT_EQ(first->m_RailId, 7);
    EXPECT_NE(first->m_RailObject.Get(), before);
    EXPECT_EQ(DirtyBlocks(), (std::set<std::int32_t>{m_Rail->POINT2BLOCKIDX(9, 1)}));
}

TEST_F(CRailManagerTest, ANeighbourThatTurnsIsPreferredToOneGoingStraightOn) {
    Lay(2, 3, 3, 3);
    Lay(2, 3, 3, 4);
    // Two pieces lead on from (2, 3), and the straight one was laid first. Following it would give
    // shape 0, so shape 7 shows that the diagonal was chosen.
    RM::CRailNode* arriving = Lay(1, 3, 2, 3);
    EXPECT_EQ(arriving->m_RailId, 7);
}

TEST_F(CRailManagerTest, CountsRailLandAndDistanceFollowLayingAndErasing) {
    Lay(1, 1, 2, 1);
    Lay(2, 1, 3, 2);
    EXPECT_EQ(m_Rail->GetRailNum(1, 1), 1);
    EXPECT_EQ(m_Rail->GetRailNum(2, 1), 2);
    EXPECT_EQ(m_Rail->GetRailNum(3, 2), 1);
    EXPECT_EQ(m_Rail->GetRailNum(-1, 0), 0);
    EXPECT_FLOAT_EQ(m_Rail->RailDistance(), 1.0f + 1.4142135f);
    // The diagonal also marks the two other corners of its square.
    EXPECT_EQ(RailLand(1, 1), 1);
    EXPECT_EQ(RailLand(2, 1), 2);
    EXPECT_EQ(RailLand(3, 2), 1);
    EXPECT_EQ(RailLand(2, 2), 1);
    EXPECT_EQ(RailLand(3, 1), 1);

    EXPECT_EQ(Erase(3, 2, 2, 1), Idx(2, 1));
    EXPECT_EQ(m_Rail->GetRailNum(2, 1), 1);
    EXPECT_EQ(RailLand(2, 2), 0);
    EXPECT_EQ(RailLand(3, 1), 0);
    EXPECT_EQ(RailLand(2, 1), 1);
    EXPECT_FLOAT_EQ(m_Rail->RailDistance(), 1.0f);
    EXPECT_EQ(m_Rail->m_RailNodeList.size(), 1u);
    EXPECT_EQ(m_Rail->GetRailNode(2, 1, 3, 2), nullptr);

    // Nothing there: -1 and no change.
    EXPECT_EQ(Erase(5, 5, 6, 5), -1);
    EXPECT_EQ(RailLand(5, 5), 0);
}

TEST_F(CRailManagerTest, PiecesAcrossBlocksAreFoundFromBothEnds) {
    RM::CRailNode* node = Lay(7, 7, 8, 8);
    EXPECT_EQ(m_Rail->GetRailNode(7, 7, 8, 8), node);
    EXPECT_EQ(m_Rail->GetRailNode(8, 8, 7, 7), node);
    EXPECT_EQ(m_Rail->GetRailNode(8, 8), node);
    // The two ends lie in different blocks, so erasing must remove the piece from both; left in
    // one, it would still be found there.
    Erase(8, 8, 7, 7);
    EXPECT_EQ(m_Rail->GetRailNode(8, 8), nullptr);
    EXPECT_EQ(m_Rail->GetRailNode(7, 7), nullptr);
}

TEST_F(CRailManagerTest, RefusesOffGridAndZeroLengthPieces) {
    // The grid is 16 by 16, so 15 is the last valid coordinate. Costs are requested on purpose, to
    // show that a refused piece books none.
    const std::vector<sPiece> bad = {
        {0, 0, -1, 0}, {15, 3, 16, 3}, {3, 15, 3, 16}, {-1, -1, 0, 0}, {4, 4, 4, 4}};
    for (const auto& p : bad) {
        EXPECT_EQ(Lay(p.x, p.y, p.nx, p.ny, true), nullptr);
    }
    EXPECT_TRUE(m_Rail->m_RailNodeList.empty());
    EXPECT_EQ(m_Rail->GetRailNum(0, 0), 0);
    EXPECT_EQ(m_Rail->GetRailNum(15, 3), 0);
    EXPECT_EQ(m_Rail->GetRailNum(4, 4), 0);
    EXPECT_EQ(RailLand(0, 0), 0);
    EXPECT_EQ(m_Scene->GetDayCost(COST::SETRAIL), 0);
    EXPECT_FLOAT_EQ(m_Rail->RailDistance(), 0.0f);
}

TEST_F(CRailManagerTest, BooksTunnelOrPlainCostsAndFixesTheTax) {
    m_Map->AddMapObjectRailLandRef(6, 6, CMapObjectManager::TUNNEL_LAND_REF);  // tunnel land
    CStaition* start = AddStation(CStaition::eTYPE::START, 10, true);
    // Distance is counted in y from the start station at 10. A piece at y = 3 is 7 away, which
    // falls in the band from 4 to 8 and gives tax 7.
    SetTaxRows({{0, 3, 5}, {4, 8, 7}, {9, 20, 9}});
    Lay(1, 3, 2, 3, true);  // distance 7
    Lay(5, 6, 6, 6, true);  // into tunnel land
    EXPECT_EQ(Cost(COST::SETRAIL), 1);
    EXPECT_EQ(Cost(COST::SETRAIL_TUNNEL), 1);
    EXPECT_EQ(m_Rail->GetRailNode(1, 3, 2, 3)->m_Tax, 7);
    EXPECT_EQ(RailLand(6, 6), 100);  // tunnel land keeps its mark
    Erase(5, 6, 6, 6, true);
    Erase(1, 3, 2, 3, true);
    EXPECT_EQ(Cost(COST::DELRAIL), 1);
    EXPECT_EQ(Cost(COST::DELRAIL_TUNNEL), 1);

    // Past every band the last row's tax; without a start station none.
    start->m_Y = 15;
    SetTaxRows({{0, 3, 5}, {4, 8, 7}});
    EXPECT_EQ(Lay(1, 0, 2, 0)->m_Tax, 7);
    start->m_Type = CStaition::eTYPE::SML;
    EXPECT_EQ(Lay(3, 0, 4, 0)->m_Tax, 0);
    // Planned pieces carry no tax, object or cost.
    start->m_Type = CStaition::eTYPE::START;
    RM::CRailNode* planned = m_Rail->_SetRail(6, 0, 7, 0, 0, false, false, true, false, false);
    EXPECT_EQ(planned->m_Tax, 0);
    EXPECT_EQ(planned->m_RailObject.Get(), nullptr);
}

TEST_F(CRailManagerTest, NeverErasePiecesLeaveTheDistance) {
    Lay(1, 1, 2, 1);
    Lay(2, 1, 3, 1);
    m_Rail->SetupDontDestroyNode();
    EXPECT_FLOAT_EQ(m_Rail->RailDistance(), 0.0f);
    EXPECT_TRUE(m_Rail->GetRailNode(1, 1, 2, 1)->isDontDestroy());
    Lay(3, 1, 4, 2);
    EXPECT_FLOAT_EQ(m_Rail->RailDistance(), 1.4142135f);
    // This piece already left the total when it was marked. Subtracting its length again would
    // give about 0.41.
    Erase(1, 1, 2, 1);
    EXPECT_FLOAT_EQ(m_Rail->RailDistance(), 1.4142135f);
}

TEST_F(CRailManagerTest, TheThirdPieceMakesASwitchAndErasingResetsIt) {
    Lay(1, 4, 2, 4, true);
    Lay(2, 4, 3, 4, true);
    EXPECT_EQ(m_Rail->SwitchPointNum(), 0);
    Lay(2, 4, 3, 3, true);
    EXPECT_EQ(m_Rail->SwitchPointNum(), 1);
    EXPECT_EQ(PointScore(), 1);
    // Both values are the opposite of what a reset point holds, so the checks after the erase can
    // tell the difference.
    m_Rail->SetSwitchPoint(2, 4, 0, true);
    m_Rail->SetSwitchPointCollect(2, 4, 0, false);

    Erase(2, 4, 3, 3);
    EXPECT_EQ(m_Rail->SwitchPointNum(), 0);
    EXPECT_FALSE(m_Rail->IsSwitchPoint(2, 4, 0, true));
    EXPECT_TRUE(m_Rail->IsSwitchPointCollect(2, 4, 0));
}

TEST_F(CRailManagerTest, IsAngleRefusesOnlyRightAngles) {
    Lay(2, 2, 3, 2);  // arriving at (3, 2) heading east
    // The heading comes from the piece already at (3, 2), here (1, 0). A next step is refused when
    // its dot product with the heading is 0, such as (0, -1) towards (3, 1). The sharp turn to (2,
    // 1) gives -1 and is allowed. The rows cover all eight neighbours.
    struct {
        int nx, ny;
        bool ok;
    } const cases[] = {{4, 2, true},  {4, 1, true}, {4, 3, true}, {3, 1, false},
                       {3, 3, false}, {2, 1, true}, {2, 3, true}, {2, 2, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(m_Rail->IsAngle(3, 2, c.nx, c.ny), c.ok) << c.nx << "," << c.ny;
    }
    EXPECT_FALSE(m_Rail->IsAngle(-1, 2, 0, 2));
}

TEST_F(CRailManagerTest, FreeListsHandOutCleanRecordsAndGrow) {
    const int free = m_Rail->GetRailNodePoolSize();
    Lay(1, 1, 2, 1)->m_bDontDestroy = true;
    EXPECT_EQ(m_Rail->GetRailNodePoolSize(), free - 1);
    Erase(1, 1, 2, 1);
    EXPECT_EQ(m_Rail->GetRailNodePoolSize(), free);
    // Takes five records more than the free list holds. Parking them in the backup list keeps them
    // from going back, so the size stays at 0 and further records are newly made.
    for (int i = 0; i < free + 5; ++i)
        m_Rail->m_BackRailNodeList.push_back(m_Rail->EmptyRailNodePool());
    EXPECT_EQ(m_Rail->GetRailNodePoolSize(), 0);
    const auto node = m_Rail->EmptyRailNodePool();
    EXPECT_FALSE(node->m_bDontDestroy);
    EXPECT_EQ(node->m_RailObject.Get(), nullptr);
}

TEST_F(CRailManagerTest, ABackupSharesObjectsWithoutOwningThem) {
    RM::CRailNode* live = Lay(1, 1, 2, 1);
    engine::Object* object = live->m_RailObject.Get();
    m_Rail->CopyRailNodeList(m_Rail->m_BackRailNodeList, m_Rail->m_RailNodeList);
    ASSERT_EQ(m_Rail->m_BackRailNodeList.size(), 1u);
    EXPECT_EQ(m_Rail->m_BackRailNodeList[0]->m_RailObject.Get(), object);
    // A planned erase drops the live piece without its object.
    m_Rail->_EraseRail(1, 1, 2, 1, false, false, false, false);
    // Copying an empty list over the backup drops its entries too. The frame that follows gives a
    // requested destruction time to happen, so the last check would notice it.
    m_Rail->CopyRailNodeList(m_Rail->m_BackRailNodeList, {});
    engine::Engine::Frame(1.0f / 30.0f);
    EXPECT_FALSE(object->IsDestroyed());
}
