/*
 * Drives the planner's finger line on a 16 by 16 plan and checks the steps, material and refusals
 * it gives. Existing rail is laid with Run first, then StartAt opens planning at a point, then
 * Line draws and Steps and Materials read the result back. The order matters because a line's
 * shape depends on the piece that already ends at its start. The table tests build a new plan for
 * each case, so that one case's rail cannot affect the next.
 */
#include <gtest/gtest.h>

#include <functional>

#include "support/PlanFixture.h"

namespace {

class CRailManagerFingerTest : public PlanFixture {
  protected:
    // A run arriving at (5, 8) from the west, planning started there.
    void EastEnd() {
        // The run must come before StartAt: at a point without rail even a straight line is
        // refused, as the refusal cases show.
        Run({{2, 8}, {3, 8}, {4, 8}, {5, 8}});
        StartAt(5, 8);
    }
};

}  // namespace

TEST_F(CRailManagerFingerTest, StraightLineLaysNewPiecesAndMovesOverOldOnes) {
    EastEnd();
    EXPECT_TRUE(Line(5, 8));
    EXPECT_TRUE(Steps().empty());

    EXPECT_TRUE(Line(8, 8));
    EXPECT_EQ(Steps(),
              (std::vector<Step>{
                  {MODE::CREATE, 5, 8, 6, 8}, {MODE::CREATE, 6, 8, 7, 8}, {MODE::CREATE, 7, 8, 8, 8}}));
    EXPECT_EQ(Materials(), (std::vector<int>{kSetMat, kSetMat, kSetMat}));
    EXPECT_EQ(m_Rail->TmpUseBuilMaterial(), 3 * kSetMat);
    EXPECT_EQ(m_Rail->EditPosX(), 8);
    // Planned pieces are live, without objects.
    ASSERT_NE(m_Rail->GetRailNode(6, 8, 7, 8), nullptr);
    EXPECT_EQ(m_Rail->GetRailNode(6, 8, 7, 8)->m_RailObject.Get(), nullptr);

    // Over a piece that exists: a MOVE step without material.
    MakePlan(16, 16);
    // The runs leave the gap (5, 8)-(6, 8) open and end at (7, 8), so one line has to build,
    // travel and build again.
    Run({{4, 8}, {5, 8}});
    Run({{6, 8}, {7, 8}});
    StartAt(5, 8);
    EXPECT_TRUE(Line(8, 8));
    EXPECT_EQ(Steps(),
              (std::vector<Step>{
                  {MODE::CREATE, 5, 8, 6, 8}, {MODE::MOVE, 6, 8, 7, 8}, {MODE::CREATE, 7, 8, 8, 8}}));
    EXPECT_EQ(Materials(), (std::vector<int>{kSetMat, 0, kSetMat}));
}

// The smaller distance is covered by diagonal pieces and the rest by straight ones: (4, 4) to (9,
// 6) is 5 by 2, so 2 diagonals and 5 - 2 = 3 straights. The arriving piece decides which leg
// leads. After a vertical piece a horizontal one would be a 90 degree turn, so toward the long x
// axis the diagonal leg comes first.
TEST_F(CRailManagerFingerTest, BentLinesFollowThePieceThePlanArrivesOn) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> run;
        int ex, ey;
        std::vector<Step> steps;
    };
    const std::vector<Case> cases = {
        {"from a horizontal piece: straight first, then 45 degrees",
         {{3, 4}, {4, 4}},
         9,
         6,
         {{MODE::CREATE, 4, 4, 5, 4},
          {MODE::CREATE, 5, 4, 6, 4},
          {MODE::CREATE, 6, 4, 7, 4},
          {MODE::CREATE, 7, 4, 8, 5},
          {MODE::CREATE, 8, 5, 9, 6}}},
        {"from a vertical piece: straight first, then 45 degrees",
         {{4, 2}, {4, 3}},
         6,
         8,
         {{MODE::CREATE, 4, 3, 4, 4},
          {MODE::CREATE, 4, 4, 4, 5},
          {MODE::CREATE, 4, 5, 4, 6},
          {MODE::CREATE, 4, 6, 5, 7},
          {MODE::CREATE, 5, 7, 6, 8}}},
        {"from a vertical piece toward the long x axis: 45 degrees first",
         {{4, 2}, {4, 3}},
         9,
         5,
         {{MODE::CREATE, 4, 3, 5, 4},
          {MODE::CREATE, 5, 4, 6, 5},
          {MODE::CREATE, 6, 5, 7, 5},
          {MODE::CREATE, 7, 5, 8, 5},
          {MODE::CREATE, 8, 5, 9, 5}}},
        {"from a diagonal piece, within 45 degrees: on along the diagonal",
         {{2, 2}, {3, 3}},
         7,
         5,
         {{MODE::CREATE, 3, 3, 4, 4},
          {MODE::CREATE, 4, 4, 5, 5},
          {MODE::CREATE, 5, 5, 6, 5},
          {MODE::CREATE, 6, 5, 7, 5}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MakePlan(16, 16);
        Run(c.run);
        const auto last = c.run.back();
        StartAt(last.first, last.second);
        EXPECT_TRUE(Line(c.ex, c.ey));
        EXPECT_EQ(Steps(), c.steps);
    }
}

// A refused line is all or nothing: no step, piece or booked material may remain. Two of the
// refusals report RES::NONE, so failure has to be read from the returned bool, not from the code.
TEST_F(CRailManagerFingerTest, RefusedLinesLeaveNothingAndKeepTheirReason) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        int ex, ey;
        RES code;
    };
    const std::vector<Case> cases = {
        {"start without rail", [this] { StartAt(10, 10); }, 10, 13, RES::ANGLE_ERROR},
        {"bend without a piece at the start", [this] { StartAt(10, 10); }, 13, 11, RES::NONE},
        {"end on a point with three pieces",
         [this] {
             Run({{4, 8}, {5, 8}});
             Run({{6, 7}, {6, 8}, {6, 9}});
             Run({{7, 8}, {6, 8}});
             StartAt(5, 8);
         },
         6, 8, RES::RAIL_NOT_OVER3},
        {"next to a buffer stop",
         [this] {
             Run({{4, 8}, {5, 8}});
             m_Rail->SetRailStop(RM::eRAILSTOPTYPE::BASE, 5, 8, 6, 8, 0);
             StartAt(5, 8);
         },
         7, 8, RES::NONE},
        {"off the map",
         [this] {
             Run({{13, 8}, {14, 8}, {15, 8}});
             StartAt(15, 8);
         },
         16, 8, RES::AREA_OVER},
        {"over the piece cap",
         [this] {
             SetRailMax(3);
             // Two pieces lie already and the line needs three more: 2 + 3 = 5 is over the cap of
             // 3.
             Run({{3, 8}, {4, 8}, {5, 8}});
             StartAt(5, 8);
         },
         8, 8, RES::RAIL_MAX},
        {"more material than there is",
         [this] {
             Run({{4, 8}, {5, 8}});
             m_Scene->SetBuildMaterialImm(5);
             StartAt(5, 8);
         },
         8, 8, RES::MATERIAL_EMPTY},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One case lowers the cap to 3; it is raised again before each case so that a later one is
        // not refused for the wrong reason.
        SetRailMax(500);
        MakePlan(16, 16);
        c.arrange();
        const auto pieces = m_Rail->m_RailNodeList.size();
        EXPECT_FALSE(Line(c.ex, c.ey));
        EXPECT_TRUE(Steps().empty());
        EXPECT_EQ(m_Rail->m_RailNodeList.size(), pieces);
        EXPECT_EQ(m_Rail->TmpUseBuilMaterial(), 0);
        EXPECT_EQ(m_Rail->RailSetErrorResult(), c.code);
    }
}

TEST_F(CRailManagerFingerTest, AFailingSecondLegTakesTheFirstLegAway) {
    EastEnd();
    // A building that cannot be bought stands on the 45-degree leg.
    m_Map->SetData(9, 9, static_cast<int>(CMapObjectManagerDefs::eOBJIDX::STAITION), false, false, false,
                   false, false);
    // The line runs straight to (8, 8), then diagonally through (9, 9), so the building is met
    // only after three good pieces.
    EXPECT_FALSE(Line(10, 10));
    EXPECT_TRUE(Steps().empty());
    EXPECT_EQ(m_Rail->GetRailNode(5, 8, 6, 8), nullptr);
}

TEST_F(CRailManagerFingerTest, FreeRailSetsGoFirstThenMaterial) {
    m_Scene->AddFreeRailSetNum(2);
    EastEnd();
    EXPECT_TRUE(Line(9, 8));
    EXPECT_EQ(Materials(), (std::vector<int>{0, 0, kSetMat, kSetMat}));
    EXPECT_EQ(m_Rail->TmpFreeRailSetNum(), 2);
    EXPECT_EQ(m_Rail->TmpUseBuilMaterial(), 2 * kSetMat);
}

TEST_F(CRailManagerFingerTest, ASiteIsCrossedInOneStepOnlyAlongTheLine) {
    EastEnd();
    AddSite(CTerrainObject::eSPPOINTTYPE::TUNNEL, 6, 8, 10, 8);
    m_Rail->SetSpRailPoint(RM::eSPPOINTTYPE::TUNNEL, 6, 8, 10, 8);
    m_Map->AddMapObjectRailLandRef(8, 8, CMapObjectManager::TUNNEL_LAND_REF);
    m_Map->AddMapObjectRailLandRef(10, 8, CMapObjectManager::TUNNEL_LAND_REF);

    // The site would run past the line's end.
    EXPECT_FALSE(Line(8, 8));
    EXPECT_TRUE(Steps().empty());

    // The site is one step of four cells, (6, 8) to (10, 8), and books four times the tunnel
    // amount. The single piece after it books the tunnel amount too, since its end (10, 8) is on
    // tunnel land.
    EXPECT_TRUE(Line(11, 8));
    EXPECT_EQ(Steps(),
              (std::vector<Step>{
                  {MODE::CREATE, 5, 8, 6, 8}, {MODE::CREATE, 6, 8, 10, 8}, {MODE::CREATE, 10, 8, 11, 8}}));
    EXPECT_EQ(Materials(), (std::vector<int>{kSetMat, kTunnelSetMat * 4, kTunnelSetMat}));
    EXPECT_TRUE(m_Rail->m_VelmoStepList[1]->m_bSpPointCreate);
    EXPECT_FALSE(m_Rail->m_VelmoStepList[2]->m_bSpPointCreate);
}

TEST_F(CRailManagerFingerTest, ASiteLeadingOffTheLineRefusesIt) {
    EastEnd();
    AddSite(CTerrainObject::eSPPOINTTYPE::BRIDGE, 7, 8, 9, 10);
    // The line reaches the site's end at (7, 8), but the other end lies at (9, 10), off y = 8.
    EXPECT_FALSE(Line(10, 8));
    EXPECT_TRUE(Steps().empty());
}

TEST_F(CRailManagerFingerTest, AnAcceptedLineMarksItsCellsInTheOverlay) {
    Run({{3, 4}, {4, 4}});
    StartAt(4, 4);
    m_Rail->MakeApproximationLine(OBJ::PURCHASE, 6, 5, true, false, true);
    // The path is (4, 4), (5, 4), (6, 5). Its diagonal step also marks the two cells it passes
    // between, (5, 5) and (6, 4).
    for (const auto& [x, y] : {std::pair{4, 4}, {5, 4}, {6, 5}, {5, 5}, {6, 4}})
        EXPECT_TRUE(m_Points->IsRailRefPoint(x, y)) << x << "," << y;
    EXPECT_FALSE(m_Points->IsRailRefPoint(3, 4));
    EXPECT_FALSE(m_Points->IsRailRefPoint(7, 5));
}
