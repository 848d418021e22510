/*
 * Checks where stops, half rails and spans may exist and how they change with the rails around
 * them. The tests lay pieces through the fixture, call the rail manager and look at its lists.
 * SetRailStop takes the faced point before the stop's own point, which is needed to read the
 * expectations. SetupDefaultRailStopList records the stops standing at that moment, and
 * RestoreDefaultRailStop later brings back absent ones, depending on the goal and the clear flag.
 */
#include <gtest/gtest.h>

#include "railway/rail/CRailManager.h"
#include "support/RailFixture.h"

namespace {

class CRailManagerStopTest : public RailFixture {};

}  // namespace

TEST_F(CRailManagerStopTest, WhereANormalStopMayStand) {
    // A stop needs one piece, or two that form a sharp turn. In the switchback row the directions
    // (1, 0) and (1, -1) have dot product 1; the through row gives -1 and the right angle 0.
    struct {
        const char* name;
        std::vector<std::array<int, 2>> farEnds;  // pieces from (5, 5)
        bool ok;
    } const cases[] = {
        {"no piece", {}, false},
        {"dead end", {{6, 5}}, true},
        {"through", {{6, 5}, {4, 5}}, false},
        {"right angle", {{6, 5}, {5, 4}}, false},
        {"switchback", {{6, 5}, {6, 4}}, true},
        {"switch", {{6, 5}, {6, 4}, {4, 5}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Make(16, 16);
        for (const auto& f : c.farEnds)
            Lay(5, 5, f[0], f[1]);
        EXPECT_EQ(m_Rail->IsCreateRailStop(5, 5), c.ok);
        // Called twice to show that a stop is not doubled.
        m_Rail->SetRailStopNormal(5, 5);
        m_Rail->SetRailStopNormal(5, 5);
        EXPECT_EQ(m_Rail->m_RailStopList.size(), c.ok ? 1u : 0u);
    }
    EXPECT_FALSE(m_Rail->IsCreateRailStop(-1, 5));
}

TEST_F(CRailManagerStopTest, BufferStopsBlockOnlyTravelThroughThem) {
    Lay(2, 2, 3, 2);
    // A buffer at (2, 2) facing (3, 2).
    m_Rail->SetRailStop(RM::eRAILSTOPTYPE::BASE, 3, 2, 2, 2, 0);
    // Blocked when the direction matches the step from the buffer to the point it faces, here (1,
    // 0); with the opposite direction the same step is free.
    EXPECT_TRUE(m_Rail->IsRailStop(2, 2, 3, 2, false, {1, 0}));
    EXPECT_FALSE(m_Rail->IsRailStop(2, 2, 3, 2, false, {-1, 0}));
    EXPECT_FALSE(m_Rail->IsRailStop(2, 2, 2, 3, false, {1, 0}));
    EXPECT_FALSE(m_Rail->IsRailStop(2, 2, 3, 2, false, {0, 1}));

    // A dead-end stop never blocks.
    m_Rail->SetRailStop(RM::eRAILSTOPTYPE::NORMAL, 2, 2, 3, 2, 0);
    EXPECT_FALSE(m_Rail->IsRailStop(3, 2, 2, 2, false, {-1, 0}));
}

TEST_F(CRailManagerStopTest, ADeadEndHasOneHalfRailUntilItBecomesAThroughPoint) {
    Lay(4, 5, 5, 5);
    Lay(5, 5, 5, 6);  // a switchback point with a north-south piece
    m_Rail->UpdateHalfRail(5, 5);
    m_Rail->UpdateHalfRail(5, 5);
    ASSERT_EQ(m_Rail->m_RailStopList.size(), 1u);
    const RM::CRailStop* half = m_Rail->FindRailStop(5, 5, RM::eRAILSTOPCATEGORY::RAIL);
    ASSERT_NE(half, nullptr);
    // The two pieces meet at a right angle, and the half rail faces the vertical one.
    EXPECT_EQ(half->m_DirIdx, Idx(5, 6));
    EXPECT_EQ(m_Rail->FindRailStop(5, 5, RM::eRAILSTOPCATEGORY::STOP), nullptr);

    Erase(5, 5, 5, 6);
    Lay(5, 5, 6, 5);
    m_Rail->UpdateHalfRail(5, 5);
    EXPECT_TRUE(m_Rail->m_RailStopList.empty());

    Erase(5, 5, 6, 5);
    m_Rail->UpdateHalfRail(5, 5);  // dead end along x: faces its only piece
    ASSERT_EQ(m_Rail->m_RailStopList.size(), 1u);
    EXPECT_EQ(m_Rail->m_RailStopList[0]->m_DirIdx, Idx(4, 5));
    Erase(4, 5, 5, 5);
    m_Rail->UpdateHalfRail(5, 5);
    EXPECT_TRUE(m_Rail->m_RailStopList.empty());
}

TEST_F(CRailManagerStopTest, DefaultStopsComeBackAfterARetry) {
    Lay(1, 1, 2, 1);
    Lay(8, 8, 9, 8);
    m_Rail->SetRailStop(RM::eRAILSTOPTYPE::BASE, 2, 1, 1, 1, 0);
    m_Rail->SetRailStop(RM::eRAILSTOPTYPE::SP, 8, 8, 9, 8, 0);
    m_Rail->SetRailStop(RM::eRAILSTOPTYPE::HALF, 2, 1, 1, 1, 0);
    m_Rail->SetRailStop(RM::eRAILSTOPTYPE::NORMAL, 8, 8, 9, 9, 0)->m_bNotDefault = true;
    // Of the four stops two become defaults: the half rail and the stop flagged m_bNotDefault are
    // left out.
    m_Rail->SetupDefaultRailStopList();
    ASSERT_EQ(m_Rail->m_DefaultRailStop.size(), 2u);

    m_Rail->ClearRailStop();
    EXPECT_TRUE(m_Rail->m_DefaultRailStop.empty());
}

TEST_F(CRailManagerStopTest, RestoreTurnsSpIntoNormalOnceTheGoalIsOpen) {
    struct {
        bool clearGame, goalOpen;
        std::size_t stops;
        RM::eRAILSTOPTYPE spAs;
    } const cases[] = {{false, false, 2, RM::eRAILSTOPTYPE::SP},
                       {false, true, 2, RM::eRAILSTOPTYPE::NORMAL},
                       {true, true, 1, RM::eRAILSTOPTYPE::NORMAL}};
    for (const auto& c : cases) {
        Make(16, 16);
        m_Rail->SetRailStop(RM::eRAILSTOPTYPE::BASE, 2, 1, 1, 1, 0);
        m_Rail->SetRailStop(RM::eRAILSTOPTYPE::SP, 8, 8, 9, 8, 0);
        m_Rail->SetupDefaultRailStopList();
        // Removes the SP stop at its own point (9, 8), so there is one stop to bring back beside
        // the base.
        m_Rail->EraseRailStop(9, 8, RM::eRAILSTOPCATEGORY::STOP);
        if (c.clearGame) m_Scene->orFLG(CSceneManager::FLAG::CLEARGAME);
        AddStation(CStaition::eTYPE::GOAL, 0, c.goalOpen);
        m_Rail->RestoreDefaultRailStop();
        // The base stop still stood, so it is not doubled.
        ASSERT_EQ(m_Rail->m_RailStopList.size(), c.stops);
        if (c.stops == 2) {
            EXPECT_EQ(m_Rail->m_RailStopList[1]->m_Type, c.spAs);
        }
    }
}

TEST_F(CRailManagerStopTest, SpansOpenOnceAndBridgesStandHalfway) {
    RM::CRailSpPoint* bridge = m_Rail->SetSpRailPoint(RM::eSPPOINTTYPE::BRIDGE, 2, 2, 2, 6);
    ASSERT_NE(bridge->m_GameObject0.Get(), nullptr);
    const engine::Vec3 p = bridge->m_GameObject0->GetTransform().Position();
    // The middle of (2, 2) and (2, 6) is (2, 4). Half a cell is added to reach the centre, and z
    // runs against y, giving 2.5 and -4.5.
    EXPECT_FLOAT_EQ(p.x, 2.5f);
    EXPECT_FLOAT_EQ(p.z, -4.5f);
    // OPEN_TUNNEL creates nothing: without a span here the result is null, and a bridge is handed
    // back unchanged.
    EXPECT_EQ(m_Rail->SetSpRailPoint(RM::eSPPOINTTYPE::OPEN_TUNNEL, 5, 5, 9, 5), nullptr);
    EXPECT_EQ(m_Rail->SetSpRailPoint(RM::eSPPOINTTYPE::OPEN_TUNNEL, 2, 2, 2, 6), bridge);
    EXPECT_EQ(bridge->m_Type, RM::eSPPOINTTYPE::BRIDGE);
    EXPECT_EQ(m_Rail->SetSpRailPoint(RM::eSPPOINTTYPE::NONE, 1, 1, 1, 3), nullptr);

    RM::CRailSpPoint* tunnel = m_Rail->SetSpRailPoint(RM::eSPPOINTTYPE::TUNNEL, 5, 5, 9, 5);
    EXPECT_FALSE(tunnel->IsPassge());
    // Ends in reverse order still match the tunnel, and its stored first end stays (5, 5).
    m_Rail->SetSpRailPoint(RM::eSPPOINTTYPE::OPEN_TUNNEL, 9, 5, 5, 5);
    EXPECT_EQ(tunnel->m_Type, RM::eSPPOINTTYPE::OPEN_TUNNEL);
    EXPECT_TRUE(tunnel->IsPassge());
    EXPECT_EQ(tunnel->m_Idx0, Idx(5, 5));
    EXPECT_EQ(m_Rail->FindSpRailPoint(9, 5), tunnel);
    EXPECT_EQ(m_Rail->FindSpRailPointEnd(9, 5), nullptr);
}
