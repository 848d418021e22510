/*
 * Checks how a train finds its way over laid track: headings, which turns are allowed, how
 * switches choose a branch, when a car turns back, and how long a step is. Most cases lay a few
 * pieces through the fixture, then ask the rail manager for the next cell, giving it the current
 * node, the previous cell's index and a train id. The previous cell matters because it gives the
 * direction of travel, which decides whether a piece can be entered at all. Switch flags only
 * choose among the pieces that direction allows. Step lengths are tested apart from routing, since
 * they are read from the terrain's special points.
 */
#include <gtest/gtest.h>

#include "railway/rail/CRailManager.h"
#include "support/RailFixture.h"
#include "world/terrain/CTerrainObject.h"

namespace {

// The three node pointers are null until MakeSwitch has run, so a test that routes through the
// switch calls it first.
class CRailManagerTrackTest : public RailFixture {
  protected:
    // A switch at (4, 4): stem from the west, a straight branch east and a curve
    // north-east.
    void MakeSwitch() {
        // All three pieces meet in cell (4, 4). Rows grow southward, so (5, 3) is north-east of
        // it, and coming from the stem the curve is a half turn of 45 degrees.
        m_Stem = Lay(3, 4, 4, 4);
        m_Straight = Lay(4, 4, 5, 4);
        m_Curve = Lay(4, 4, 5, 3);
    }
    // What one step gave: whether the car could go on, the cell it was sent to, and whether it
    // must reverse.
    struct sMove {
        bool ok;
        int x, y;
        bool rev;
    };
    // SetNextPos takes the current cell in x and y and overwrites it with the next one. Here both
    // are copies, so the caller's values stay as they were and the new cell comes back in the
    // result.
    sMove Next(const RM::CRailNode* node, int fromX, int fromY, int x, int y, int trainId) {
        bool rev = false;
        const bool ok = m_Rail->SetNextPos(node, Idx(fromX, fromY), x, y, rev, trainId);
        return {ok, x, y, rev};
    }
    RM::CRailNode* m_Stem = nullptr;
    RM::CRailNode* m_Straight = nullptr;
    RM::CRailNode* m_Curve = nullptr;
};

}  // namespace

TEST_F(CRailManagerTrackTest, HeadingsOfTheEightDirections) {
    // h is the heading in degrees, clockwise from north, and rev is the opposite heading kept
    // within -180 to 180: 45 turns into -135 and 180 into 0. The offset (0, -5) shows that only
    // the direction counts, not the distance. Two equal points give 0 both ways.
    struct {
        int dx, dy;
        float h, rev;
    } const cases[] = {{0, -1, 0, 180}, {1, -1, 45, -135}, {1, 0, 90, -90},  {1, 1, 135, -45},
                       {0, 1, 180, 0},  {-1, 1, -135, 45}, {-1, 0, -90, 90}, {-1, -1, -45, 135},
                       {0, -5, 0, 180}, {0, 0, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(RM::GetRailRotate(5, 5, 5 + c.dx, 5 + c.dy, false), c.h) << c.dx << "," << c.dy;
        EXPECT_EQ(RM::GetRailRotate(5, 5, 5 + c.dx, 5 + c.dy, true), c.rev) << c.dx << "," << c.dy;
    }
}

TEST_F(CRailManagerTrackTest, PassageAllowsStraightAndHalfTurnsOnly) {
    // The car comes from (ox, oy), stands on (5, 5) and wants (nx, ny). From (4, 5) it travels (1,
    // 0), so going on to (6, 4) is a step of (1, -1), a 45 degree turn, and passes as a curve.
    // From (4, 4) it travels (1, 1), and the same target is a 90 degree turn, which is refused.
    // From (5, 1) the offset (0, 4) counts as due south.
    struct {
        int ox, oy, nx, ny;
        RM::eSWITCHTYPE type;
        bool pass;
    } const cases[] = {
        {4, 5, 6, 5, RM::eSWITCHTYPE::NONE, true},       // straight on, east
        {4, 5, 6, 4, RM::eSWITCHTYPE::NONE, true},       // half turn left
        {4, 5, 6, 6, RM::eSWITCHTYPE::CURVE, true},      // half turn right
        {4, 5, 6, 5, RM::eSWITCHTYPE::CURVE, false},     // straight is not a curve
        {4, 5, 6, 4, RM::eSWITCHTYPE::STRAIGHT, false},  // a curve is not straight
        {4, 5, 5, 4, RM::eSWITCHTYPE::NONE, false},      // right angle
        {4, 5, 4, 5, RM::eSWITCHTYPE::NONE, false},      // reversal
        {4, 4, 6, 6, RM::eSWITCHTYPE::STRAIGHT, true},   // diagonal straight on
        {4, 4, 6, 5, RM::eSWITCHTYPE::CURVE, true},      // diagonal to east
        {4, 4, 5, 6, RM::eSWITCHTYPE::CURVE, true},      // diagonal to south
        {4, 4, 6, 4, RM::eSWITCHTYPE::NONE, false},      // diagonal to north-east
        {5, 5, 6, 5, RM::eSWITCHTYPE::NONE, false},      // previous point is the point
        {5, 1, 5, 6, RM::eSWITCHTYPE::NONE, true},       // over a span: its direction counts
        {4, 5, 7, 5, RM::eSWITCHTYPE::NONE, false},      // more than one cell
    };
    for (const auto& c : cases) {
        EXPECT_EQ(m_Rail->IsPassage(5, 5, c.nx, c.ny, Idx(c.ox, c.oy), c.type), c.pass)
            << c.ox << "," << c.oy << " -> " << c.nx << "," << c.ny;
    }
    // An index of -1 means no previous cell. Without a direction of travel even a neighbouring
    // cell is refused.
    EXPECT_FALSE(m_Rail->IsPassage(5, 5, 6, 5, -1, RM::eSWITCHTYPE::NONE));
}

TEST_F(CRailManagerTrackTest, SwitchRoutingFromTheStem) {
    MakeSwitch();
    // own is the train's own flag, true for the curve. collectOn and collectCurve are collective
    // slots 0 and 1: whether the shared setting applies, and which way it points. Only the
    // passenger train's route changes with the shared setting. Without a valid train id the route
    // is straight, although own is true in both of those cases.
    struct {
        const char* name;
        int trainId;
        bool own, collectOn, collectCurve;
        int x, y;
    } const cases[] = {
        {"special, own straight", 0, false, true, true, 5, 4},
        {"special, own curve, collective ignored", 0, true, true, false, 5, 3},
        {"cargo ignores the collective", 1, false, true, true, 5, 4},
        {"passenger follows the collective curve", 3, false, true, true, 5, 3},
        {"passenger follows the collective straight", 3, true, true, false, 5, 4},
        {"passenger on its own setting", 3, true, false, false, 5, 3},
        {"velmo own curve", 11, true, true, false, 5, 3},
        {"no train", -1, true, true, true, 5, 4},
        {"id outside the trains", 12, true, true, true, 5, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every train's flag and both collective slots are written again in each case, so nothing
        // is left over from the one before.
        for (int id = 0; id < RM::TRAIN_MAX; ++id)
            m_Rail->SetSwitchPoint(4, 4, id, c.own);
        m_Rail->SetSwitchPointCollect(4, 4, 0, c.collectOn);
        m_Rail->SetSwitchPointCollect(4, 4, 1, c.collectCurve);
        const auto m = Next(m_Stem, 3, 4, 4, 4, c.trainId);
        EXPECT_TRUE(m.ok);
        EXPECT_EQ(m.x, c.x);
        EXPECT_EQ(m.y, c.y);
    }
    // The switch window reads the train's own flag.
    EXPECT_TRUE(m_Rail->IsSwitchPoint(4, 4, 3, true));
}

// Both settings here disagree with the only way out. From (5, 4) the car runs west and the stem is
// straight ahead, though the flag says curve. From (5, 3) the stem is a half turn, though the flag
// says straight. The car must still reach (3, 4), or a switch would block trains coming from its
// branches.
TEST_F(CRailManagerTrackTest, FromABranchTheSettingIsOnlyAPreference) {
    MakeSwitch();
    m_Rail->SetSwitchPoint(4, 4, 0, true);
    const auto fromStraight = Next(m_Straight, 5, 4, 4, 4, 0);
    EXPECT_TRUE(fromStraight.ok);
    EXPECT_EQ(fromStraight.x, 3);
    EXPECT_EQ(fromStraight.y, 4);
    m_Rail->SetSwitchPoint(4, 4, 0, false);
    const auto fromCurve = Next(m_Curve, 5, 3, 4, 4, 0);
    EXPECT_TRUE(fromCurve.ok);
    EXPECT_EQ(fromCurve.x, 3);
}

TEST_F(CRailManagerTrackTest, ARightAngleOrADeadEndTurnsTheCarBack) {
    RM::CRailNode* in = Lay(1, 1, 2, 1);
    // The second piece leaves (2, 1) southward while the car arrives eastward. That is a right
    // angle, so the piece counts as no way on and the car is sent back to (1, 1).
    Lay(2, 1, 2, 2);
    const auto m = Next(in, 1, 1, 2, 1, 0);
    EXPECT_FALSE(m.ok);
    EXPECT_TRUE(m.rev);
    EXPECT_EQ(m.x, 1);
    EXPECT_EQ(m.y, 1);
    // A null node is accepted and handled like a dead end: the car goes back to the cell it came
    // from.
    const auto none = Next(nullptr, 1, 1, 2, 1, 0);
    EXPECT_FALSE(none.ok);
    EXPECT_EQ(none.x, 1);
}

TEST_F(CRailManagerTrackTest, SpansCarryTheCarInOneStepOnceOpen) {
    // A run north to (2, 9), a site piece to (2, 5) and a span over it.
    RM::CRailNode* in = Lay(2, 10, 2, 9);
    Lay(2, 9, 2, 5);
    m_Rail->SetSpRailPoint(RM::eSPPOINTTYPE::TUNNEL, 2, 9, 2, 5);
    // The span is registered but still closed, so the car cannot enter it although the piece
    // beneath is laid.
    EXPECT_FALSE(Next(in, 2, 10, 2, 9, 0).ok);
    // The ends are given in the opposite order from the registration, and the span is still found.
    EXPECT_NE(m_Rail->SetSpRailPoint(RM::eSPPOINTTYPE::OPEN_TUNNEL, 2, 5, 2, 9), nullptr);
    const auto m = Next(in, 2, 10, 2, 9, 0);
    EXPECT_TRUE(m.ok);
    EXPECT_EQ(m.x, 2);
    EXPECT_EQ(m.y, 5);
    // The step's length is the map's: its terrain carries the tunnel's two ends.
    auto* piece = engine::Object::Create("Piece")->AddComponent<CTerrainObject>();
    piece->m_SpPointList.push_back({CTerrainObject::eSPPOINTTYPE::TUNNEL, 2, 9, 2, 5});
    m_Map->m_TerrainList.emplace_back(piece);
    // Cells (2, 9) and (2, 5) are the two ends of a special point, so the step is 9 - 5 = 4 long.
    // The next two steps do not join both ends and get the ordinary lengths, 1 straight and the
    // square root of 2 diagonally.
    EXPECT_FLOAT_EQ(m_Rail->GetProgressMax(2, 9, 2, 5), 4.0f);
    EXPECT_FLOAT_EQ(m_Rail->GetProgressMax(2, 9, 2, 8), 1.0f);
    EXPECT_FLOAT_EQ(m_Rail->GetProgressMax(2, 9, 3, 8), 1.4142135f);
}

// Step lengths come from the map's special points, not from the spans laid so far; a
// hidden landmark's points do not count until it shows.
TEST_F(CRailManagerTrackTest, StepLengthsFollowTheMapsSpecialPoints) {
    auto* piece = engine::Object::Create("Piece")->AddComponent<CTerrainObject>();
    piece->m_SpPointList.push_back({CTerrainObject::eSPPOINTTYPE::BRIDGE, 6, 3, 6, 9});
    piece->m_SpPointList.push_back({CTerrainObject::eSPPOINTTYPE::TUNNEL, 1, 12, 7, 12});
    m_Map->m_TerrainList.emplace_back(piece);
    auto* hidden = engine::Object::Create("Hidden")->AddComponent<CTerrainObject>();
    hidden->m_SpPointList.push_back({CTerrainObject::eSPPOINTTYPE::BRIDGE, 10, 2, 10, 8});
    // This keeps the landmark hidden, so the step from (10, 2) to (10, 8) below measures 1 and not
    // 6.
    hidden->m_HiddenLandmarkType = CTerrainObject::eHIDDENLANDMARKTYPE::ALWAYS;
    m_Map->m_TerrainList.emplace_back(hidden);
    ASSERT_EQ(m_Rail->FindSpRailPoint(6, 3, 6, 9), nullptr) << "no span is laid";
    // Both directions over a special point give the same length. The step from (6, 3) to (6, 8)
    // starts at a bridge end but does not finish at the other one, so it counts as 1.
    const struct {
        int x, y, nx, ny;
        float len;
    } steps[] = {
        {6, 3, 6, 9, 6.0f}, {6, 9, 6, 3, 6.0f},   {1, 12, 7, 12, 6.0f},     {7, 12, 1, 12, 6.0f},
        {6, 3, 6, 8, 1.0f}, {10, 2, 10, 8, 1.0f}, {6, 3, 7, 4, 1.4142135f},
    };
    for (const auto& st : steps)
        EXPECT_FLOAT_EQ(m_Rail->GetProgressMax(st.x, st.y, st.nx, st.ny), st.len)
            << st.x << "," << st.y << " -> " << st.nx << "," << st.ny;
}

TEST_F(CRailManagerTrackTest, SwitchFlagsOutsideTheMapAreIgnored) {
    // These four writes each have one bad value: a column before the map, a row past its 16, a
    // negative train id, and a column past the 16. They must neither fail nor mark some other
    // cell.
    m_Rail->SetSwitchPoint(-1, 0, 0, true);
    m_Rail->SetSwitchPoint(0, 16, 0, true);
    m_Rail->SetSwitchPoint(0, 0, -1, true);
    m_Rail->SetSwitchPointCollect(16, 0, 1, true);
    EXPECT_FALSE(m_Rail->IsSwitchPoint(-1, 0, 0, true));
    EXPECT_FALSE(m_Rail->IsSwitchPointCollect(16, 0, 1));
    // Cell (0, 0) has so far had only the write with the bad train id, so it must still count as
    // unset.
    EXPECT_FALSE(m_Rail->IsEnableSwitchPoint(m_Rail->POINT2ARRAYIDX(0, 0)));
    // With the collective slot off, the flag of train 7 alone is enough to make the cell count as
    // set.
    m_Rail->SetSwitchPointCollect(0, 0, 0, false);
    m_Rail->SetSwitchPoint(0, 0, 7, true);
    EXPECT_TRUE(m_Rail->IsEnableSwitchPoint(m_Rail->POINT2ARRAYIDX(0, 0)));
}

TEST_F(CRailManagerTrackTest, DeadEndWithoutPreviousPointTurnsBackInPlace) {
    const RM::CRailNode* end = Lay(3, 4, 4, 4);
    // None of these names a cell: -1 is no cell, 16 * 16 is the first index past the map, and the
    // last is far beyond it. There is nowhere to send the car back to, so it stays at (4, 4) and
    // only reverses.
    for (const std::int32_t oldIdx : {-1, 16 * 16, 1 << 30}) {
        SCOPED_TRACE(oldIdx);
        std::int32_t x = 4;
        std::int32_t y = 4;
        bool rev = false;
        // SetNextPos is called directly because Next builds the index from coordinates, while this
        // test needs raw index values.
        EXPECT_FALSE(m_Rail->SetNextPos(end, oldIdx, x, y, rev, 2));
        EXPECT_EQ(x, 4);
        EXPECT_EQ(y, 4);
        EXPECT_TRUE(rev);
    }
}
