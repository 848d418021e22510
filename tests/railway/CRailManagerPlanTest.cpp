/*
 * Tests a plan as a whole: how it is built, undone, erased along a path and priced, and how the
 * network returns to its former state afterwards. Planned steps change the live rail at once and
 * book material and free rail sets only temporarily, so the tests check both the step list and the
 * rail nodes. EndVelmoMode takes the rail changes back but keeps the steps, while CancelVelmoMode
 * drops the steps too. The path search is tested here as well, because moves and erasures follow
 * the path it finds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "support/PlanFixture.h"

namespace {

class CRailManagerPlanTest : public PlanFixture {
  protected:
    // Everything of the network that planning may touch, in comparable form.
    struct sSnapshot {
        // Compared in list order and with the object pointers, so a piece put back at another
        // place or with a new object counts as a difference.
        std::vector<std::tuple<int, int, int, int, bool, const engine::Object*>> pieces;
        std::vector<std::int32_t> counts;
        float distance = 0.0f;
        std::vector<std::vector<std::pair<int, int>>> blocks;
        std::vector<int> railLand;
        // Compares each member exactly, so the restored distance must be the same float and not
        // just a close one. A field added here must also be filled in Snap, or both sides hold its
        // default and the check proves nothing.
        bool operator==(const sSnapshot&) const = default;
    };
    sSnapshot Snap() const {
        sSnapshot s;
        for (const auto& n : m_Rail->m_RailNodeList)
            s.pieces.emplace_back(n->m_Idx0, n->m_Idx1, n->m_RailId, n->m_ColorId, n->m_bDontDestroy,
                                  n->m_RailObject.Get());
        s.counts = m_Rail->m_RailNumCachs;
        s.distance = m_Rail->RailDistance();
        for (const auto& list : m_Rail->m_BlockRailNodeCaches) {
            std::vector<std::pair<int, int>> ends;
            for (const auto* n : list)
                ends.emplace_back(n->m_Idx0, n->m_Idx1);
            // Sorted so that only the content of a block's list counts, not its order.
            std::sort(ends.begin(), ends.end());
            s.blocks.push_back(ends);
        }
        for (int y = 0; y < m_Rail->Height(); ++y)
            for (int x = 0; x < m_Rail->Width(); ++x)
                s.railLand.push_back(RailLand(x, y));
        return s;
    }
    // A loop east of (2, 8): on along y = 8 to (8, 8), back along y = 10.
    void Loop() {
        Run({{2, 8}, {3, 8}, {4, 8}, {5, 8}, {6, 8}, {7, 8}, {8, 8}});
        // Nine pieces, three of them diagonal, against six straight ones on y = 8, so the two
        // sides differ in cost.
        Run({{2, 8}, {1, 9}, {2, 10}, {3, 10}, {4, 10}, {5, 10}, {6, 10}, {7, 10}, {8, 9}, {8, 8}});
    }
};

}  // namespace

TEST_F(CRailManagerPlanTest, EndingPlanningRestoresTheNetworkAndKeepsTheSteps) {
    Loop();
    Lay(8, 8, 9, 8);
    Run({{9, 8}, {10, 8}, {11, 8}});
    // Pieces laid up to here become never-erase; the one laid next is the only one an erase may
    // take.
    m_Rail->SetupDontDestroyNode();
    Lay(11, 8, 12, 8);  // one piece the player laid
    const sSnapshot before = Snap();

    StartAt(12, 8);
    ASSERT_TRUE(m_Rail->MakeEraseAStarVelmoStep(12, 8, 9, 8, false));
    m_Rail->SetEndPointFlag();
    ASSERT_TRUE(Tap(11, 6));
    EXPECT_EQ(Steps().front(), (Step{MODE::ERASE, 12, 8, 11, 8}));
    // Proves that planning did change the live network, without which the equality after
    // EndVelmoMode would show nothing.
    EXPECT_NE(Snap(), before);
    const auto planned = Steps();
    ASSERT_FALSE(planned.empty());

    m_Rail->EndVelmoMode();
    EXPECT_EQ(Snap(), before);
    EXPECT_EQ(Steps(), planned);
    EXPECT_EQ(m_Rail->TmpUseBuilMaterial(), 0);
    EXPECT_FALSE(m_Points->Tilemap()->GetObject().ActiveSelf());
    // Every flag went back to its pool; the route markers stay with their steps.
    for (const auto& s : m_Rail->m_VelmoStepList)
        EXPECT_EQ(s->m_FlagSpriteRenderer.Get(), nullptr);
    EXPECT_TRUE(m_Rail->m_VelmoStepList.back()->m_bRailLinePoint);

    m_Rail->StartVelmoMode();
    m_Rail->CancelVelmoMode();
    EXPECT_TRUE(m_Rail->m_VelmoStepList.empty());
    EXPECT_TRUE(m_Rail->m_LineRendererList.empty());
}

TEST_F(CRailManagerPlanTest, UndoRemovesTheLastGroupAndRefundsIt) {
    m_Scene->AddFreeRailSetNum(1);
    Run({{4, 8}, {5, 8}});
    StartAt(5, 8);
    EXPECT_FALSE(m_Rail->UndoVelmoStep(true));

    ASSERT_TRUE(Tap(7, 8));   // free rail set, then material
    ASSERT_TRUE(Tap(10, 8));  // three more with material
    // Of five pieces in two taps, the first uses the free set and four book material. An undo
    // takes back one tap's steps, so the total falls from 4 to 1 kSetMat, and the free set returns
    // only with the first tap's group.
    EXPECT_EQ(m_Rail->TmpFreeRailSetNum(), 1);
    EXPECT_EQ(m_Rail->TmpUseBuilMaterial(), 4 * kSetMat);

    EXPECT_TRUE(m_Rail->UndoVelmoStep(true));
    EXPECT_EQ(Steps().size(), 2u);
    EXPECT_EQ(m_Rail->GetRailNode(8, 8, 9, 8), nullptr);
    EXPECT_EQ(m_Rail->EditPosX(), 7);
    EXPECT_EQ(m_Rail->TmpUseBuilMaterial(), kSetMat);

    EXPECT_TRUE(m_Rail->UndoVelmoStep(true));
    EXPECT_TRUE(Steps().empty());
    EXPECT_EQ(m_Rail->TmpFreeRailSetNum(), 0);
    EXPECT_EQ(m_Rail->TmpUseBuilMaterial(), 0);
    EXPECT_EQ(m_Rail->EditPosX(), 5);
    EXPECT_TRUE(m_Rail->m_LineRendererList.empty());
}

TEST_F(CRailManagerPlanTest, StepsThatCannotBeRemovedAndStationOnlyPlans) {
    Run({{4, 8}, {5, 8}});
    StartAt(5, 8);
    // A train extension read from a save: nothing removes it, and undo says so.
    auto ext = m_Rail->EmptyVelmoStepPool();
    ext->Set(MODE::TRAIN_EXTENSION, 5, 8, 5, 8, 0, CStaition::eTYPE::NONE, false, 0.0f, 0);
    m_Rail->AddTrainStepListImm(std::move(ext));
    EXPECT_FALSE(m_Rail->UndoVelmoStep(true));
    EXPECT_FALSE(m_Rail->RemoveVStep(0, true, true));
    EXPECT_EQ(Steps().size(), 1u);
    // Clearing does take the extension away. The station step then stands at index 0 and the
    // tapped piece at index 1, the one removed below.
    m_Rail->ClearVelmoStepList();

    // Removing the last rail step with a station step left: the plan counts as empty.
    auto station = m_Rail->EmptyVelmoStepPool();
    station->Set(MODE::STAITION, 5, 8, 5, 9, 0, CStaition::eTYPE::SML, false, 0.0f, 0);
    m_Rail->AddTrainStepListImm(std::move(station));
    ASSERT_TRUE(Tap(6, 8));
    EXPECT_TRUE(m_Rail->RemoveVStep(1, true, true));
    EXPECT_EQ(Steps().size(), 1u);
    EXPECT_TRUE(m_Rail->UndoVelmoStep(true));
    EXPECT_TRUE(Steps().empty());
}

TEST_F(CRailManagerPlanTest, DragLineRemoveTakesOnlyTheUnflaggedTail) {
    Run({{4, 8}, {5, 8}});
    StartAt(5, 8);
    ASSERT_TRUE(Tap(6, 8));
    // Tap flags its last step and Line does not, so the three steps to (9, 8) are an open tail.
    // The second removal finds a flagged step at the end and takes nothing.
    ASSERT_TRUE(Line(9, 8));
    EXPECT_EQ(Steps().size(), 4u);
    m_Rail->DragLineRemove();
    EXPECT_EQ(Steps(), (std::vector<Step>{{MODE::CREATE, 5, 8, 6, 8}}));
    EXPECT_NE(m_Rail->m_VelmoStepList[0]->m_FlagSpriteRenderer.Get(), nullptr);
    m_Rail->DragLineRemove();
    EXPECT_EQ(Steps().size(), 1u);
}

TEST_F(CRailManagerPlanTest, EraseTapsEraseOnlyWhatMayGo) {
    Loop();
    m_Rail->SetupDontDestroyNode();
    Lay(2, 10, 2, 11);
    Lay(2, 11, 2, 12);
    StartAt(2, 8);
    // Never-erase pieces and the piece into a dead end are travelled, not erased.
    ASSERT_TRUE(m_Rail->MakeEraseAStarVelmoStep(2, 8, 2, 12, false));
    // Both pieces laid after SetupDontDestroyNode could go, but the last one is kept, so the route
    // still ends on rail at (2, 12).
    EXPECT_EQ(Steps(), (std::vector<Step>{{MODE::MOVE, 2, 8, 1, 9},
                                          {MODE::MOVE, 1, 9, 2, 10},
                                          {MODE::ERASE, 2, 10, 2, 11},
                                          {MODE::MOVE, 2, 11, 2, 12}}));
    EXPECT_EQ(Materials(), (std::vector<int>{0, 0, kEraseMat, 0}));
    EXPECT_EQ(m_Rail->GetRailNode(2, 10, 2, 11), nullptr);
    EXPECT_NE(m_Rail->GetRailNode(2, 11, 2, 12), nullptr);
    EXPECT_EQ(m_Rail->EditPosY(), 12);
    m_Rail->CancelVelmoMode();

    // Tunnel land books the tunnel amount.
    Run({{5, 12}, {6, 12}, {7, 12}, {8, 12}});
    m_Map->AddMapObjectRailLandRef(7, 12, CMapObjectManager::TUNNEL_LAND_REF);
    StartAt(5, 12);
    ASSERT_TRUE(m_Rail->MakeEraseAStarVelmoStep(5, 12, 8, 12, true));
    // (6, 12)-(7, 12) ends on the tunnel cell and books the tunnel amount. The last piece touches
    // that cell too, but it is only travelled and books 0.
    EXPECT_EQ(Materials(), (std::vector<int>{kEraseMat, kTunnelEraseMat, 0}));
    EXPECT_EQ(m_Rail->TmpUseBuilMaterial(), kEraseMat + kTunnelEraseMat);
    // A drag's form leaves the redraw and the edit position to the drag.
    EXPECT_TRUE(m_Rail->m_LineRendererList.empty());
    EXPECT_EQ(m_Rail->EditPosX(), 5);
}

TEST_F(CRailManagerPlanTest, AStarPathsCostsTiesAndRefusals) {
    Loop();
    const auto idx = [this](int x, int y) { return Idx(x, y); };
    const auto path = [this] {
        std::vector<std::pair<int, int>> out;
        for (int i = 0; i <= m_Rail->GetPathNum(); ++i)
            out.emplace_back(m_Rail->m_APaths[i]->m_X, m_Rail->m_APaths[i]->m_Y);
        return out;
    };
    using AT = RM::eASTARTYPE;
    ASSERT_TRUE(m_Rail->CalcAStar(AT::MOVE, idx(4, 8), idx(4, 8)));
    // GetPathNum is the index of the last point, so a path has one point more than that, followed
    // by a null entry. Start equal to goal is a found path of one point.
    EXPECT_EQ(m_Rail->GetPathNum(), 0);
    EXPECT_EQ(m_Rail->m_APaths[1], nullptr);

    // From (2, 8) to (8, 8) the north side is six straight pieces.
    ASSERT_TRUE(m_Rail->CalcAStar(AT::MOVE, idx(2, 8), idx(8, 8)));
    EXPECT_EQ(m_Rail->m_Goal->m_Gs, 6);
    // The south side: two diagonals at 2 each and five straights.
    ASSERT_TRUE(m_Rail->CalcAStar(AT::MOVE, idx(1, 9), idx(7, 10)));
    // The diagonal (1, 9)-(2, 10) costs 2 and the five straights on to (7, 10) cost 1 each: 2 + 5
    // = 7.
    EXPECT_EQ(m_Rail->m_Goal->m_Gs, 7);

    // A segment the plan already travels is not used again.
    StartAt(2, 8);
    ASSERT_TRUE(m_Rail->MakeMoveAStarVelmoStep(2, 8, 4, 8));
    ASSERT_TRUE(m_Rail->CalcAStar(AT::MOVE, idx(4, 8), idx(2, 8)));
    // With two of the loop's 15 pieces used, the way back takes the other 13, which is 14 points.
    EXPECT_EQ(path().size(), 14u);

    EXPECT_FALSE(m_Rail->CalcAStar(AT::MOVE, idx(2, 8), idx(12, 12)));
    EXPECT_FALSE(m_Rail->CalcAStar(AT::MOVE, -1, idx(2, 8)));
    // Cell indices on this plan run from 0 to 255, so 16 * 16 is the first one past the end.
    EXPECT_FALSE(m_Rail->CalcAStar(AT::MOVE, idx(2, 8), 16 * 16));
    EXPECT_FALSE(m_Rail->MakeMoveAStarVelmoStep(2, 8, 20, 8));
}

TEST_F(CRailManagerPlanTest, AStarTakesTheEarlierOfTwoEqualWays) {
    for (const bool northFirst : {true, false}) {
        SCOPED_TRACE(northFirst ? "north laid first" : "south laid first");
        MakePlan(16, 16);
        // Both ways are two diagonals at 2 each, so cost cannot decide; swapping the order of
        // laying must swap the middle point.
        for (const int side : {northFirst ? 3 : 5, northFirst ? 5 : 3}) {
            Lay(4, 4, 5, side);
            Lay(5, side, 6, 4);
        }
        ASSERT_TRUE(m_Rail->CalcAStar(RM::eASTARTYPE::MOVE, Idx(4, 4), Idx(6, 4)));
        ASSERT_EQ(m_Rail->GetPathNum(), 2);
        EXPECT_EQ(m_Rail->m_APaths[1]->m_Y, northFirst ? 3 : 5);
        EXPECT_EQ(m_Rail->m_Goal->m_Gs, 4);
    }
}

TEST_F(CRailManagerPlanTest, CostTotalsChargeEachBuildingOnce) {
    Run({{4, 8}, {5, 8}});
    // A two-cell building at (6, 9)/(7, 9) beside the diagonal run.
    using IDX = CMapObjectManagerDefs::eOBJIDX;
    m_Map->SetData(6, 9, static_cast<int>(IDX::HOUSE_0), false, false, false, false, false);
    auto* cell = m_Map->GetMapObject(6, 9);
    ASSERT_NE(cell, nullptr);
    const int price = cell->m_Param.m_Purchase;
    ASSERT_GT(price, 0);
    m_Map->GetMapObject(7, 9)->Copy(*cell);  // the same building's second cell
    m_Scene->AddFreeRailSetNum(1);
    StartAt(5, 8);
    ASSERT_TRUE(Line(7, 10));  // (5,8)-(6,9) free, (6,9)-(7,10) with material
    auto ext = m_Rail->EmptyVelmoStepPool();
    ext->Set(MODE::TRAIN_EXTENSION, 7, 10, 7, 10, 0, CStaition::eTYPE::NONE, false, 0.0f, 0);
    m_Rail->AddTrainStepListImm(std::move(ext));
    int move = 0, other = 0, rail = 0, st = 0;
    const int total = m_Rail->CalcVStepCost(move, other, rail, st);
    // Two rail steps at 10 each give 20, only the piece paid with material adds 100, and the
    // extension adds nothing. With the house charged once, the total is 120 + price.
    EXPECT_EQ(move, 2 * 10);
    EXPECT_EQ(rail, 100);
    EXPECT_EQ(other, price);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(total, move + other + rail + st);
}

TEST_F(CRailManagerPlanTest, StationStepsPriceTheirFootprintAndTakeTheirDummyAlong) {
    using IDX = CMapObjectManagerDefs::eOBJIDX;
    Run({{4, 8}, {5, 8}});
    m_Map->SetData(5, 9, static_cast<int>(IDX::HOUSE_0), false, false, false, false, false);
    const int price = m_Map->GetMapObject(5, 9)->m_Param.m_Purchase;
    StartAt(5, 8);
    // The dummy station is created apart from its step, with rail point (5, 8) and position (5,
    // 9); undoing the step has to remove it as well.
    ASSERT_NE(
        m_Map->CreateStaition(CStaition::eTYPE::SML, true, -1, 5, 8, 5, 9, false, false, true, false, false),
        nullptr);
    auto station = m_Rail->EmptyVelmoStepPool();
    station->Set(MODE::STAITION, 5, 8, 5, 9, 0, CStaition::eTYPE::SML, false, 0.0f, 0);
    m_Rail->AddTrainStepListImm(std::move(station));
    EXPECT_TRUE(m_Rail->IsVelmoStepStaitionBuildFromRail(5, 8));
    EXPECT_EQ(m_Rail->GetVelmoStepListStaitionNum(), 1);

    int move = 0, other = 0, rail = 0, st = 0;
    m_Rail->CalcVStepCost(move, other, rail, st);
    // The station's own price goes to st, while the house on its footprint is charged to other.
    EXPECT_EQ(st, 1000);
    EXPECT_EQ(other, price);

    EXPECT_TRUE(m_Rail->UndoVelmoStep(true));
    EXPECT_EQ(m_Map->FindDumyStaitionFromStaitionPos(5, 9), nullptr);
    EXPECT_TRUE(Steps().empty());
}
