/*
 * Checks the binary form in which the rail manager saves and loads a network through SaveLoad.
 * SetUp builds a small network with at least one record in each section, Write turns it into
 * bytes, and Read loads bytes into a rebuilt fixture. The offset constants describe exactly that
 * network, so a change to SetUp or to a record's size must be carried into them. Besides the plain
 * round trip, the tests save during planning and feed in cut or altered bytes, which must be
 * refused.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "foundation/lib/CMemoryStream.h"
#include "railway/rail/CRailManager.h"
#include "support/RailFixture.h"

namespace {

using lib::libdef::CMemoryStream;

constexpr int W = 8;
constexpr int P = W * W;

// Bytes are little-endian. The top one is widened to unsigned first, because 0xff shifted by 24
// would not fit in an int.
std::int32_t I32(const std::vector<std::uint8_t>& b, const std::size_t at) {
    return static_cast<std::int32_t>(b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
                                     (static_cast<std::uint32_t>(b[at + 3]) << 24));
}

float F32(const std::vector<std::uint8_t>& b, const std::size_t at) {
    const std::uint32_t u = static_cast<std::uint32_t>(I32(b, at));
    float f = 0;
    std::memcpy(&f, &u, 4);
    return f;
}

void PutI32(std::vector<std::uint8_t>& b, const std::size_t at, const std::int32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i));
}

class CRailManagerRecordTest : public RailFixture {
  protected:
    void SetUp() override {
        Make(W, W);
        AddStation(CStaition::eTYPE::START, 0, true);
        SetTaxRows({{0, 100, 3}});
        // A switch at (2, 2) and a bridge span.
        Lay(1, 2, 2, 2);
        Lay(2, 2, 3, 2);
        Lay(2, 2, 3, 1);
        // The faced point comes first and the stop's own point second: this base stands at (1, 2)
        // and faces (2, 2). The saved record stores them the other way round.
        m_Rail->SetRailStop(RM::eRAILSTOPTYPE::BASE, 2, 2, 1, 2, 4);
        // Taken before the half rail is added, so the default list holds just the base stop.
        m_Rail->SetupDefaultRailStopList();
        m_Rail->SetRailStop(RM::eRAILSTOPTYPE::HALF, 2, 2, 3, 2, 1);
        m_Rail->SetSpRailPoint(RM::eSPPOINTTYPE::BRIDGE, 5, 1, 5, 5);
        m_Rail->SetSwitchPoint(2, 2, 11, true);
        m_Rail->SetSwitchPointCollect(2, 2, 0, false);
        m_Rail->SetSwitchPointCollect(2, 2, 1, true);
        auto step = m_Rail->EmptyVelmoStepPool();
        step->Set(RM::eVELMOMODE::CREATE, 3, 2, 4, 2, 0, CStaition::eTYPE::NONE, true, 0.25f, 12);
        step->m_bHiddenLandmarkHit = true;
        m_Rail->AddTrainStepListImm(std::move(step));
    }

    std::vector<std::uint8_t> Write() {
        CMemoryStream ms;
        EXPECT_TRUE(m_Rail->SaveLoad(ms, CMemoryStream::eTYPE::WRITE));
        return ms.ToBytes();
    }

    // Rebuilds the fixture before loading, so what the tests find afterwards comes from the bytes
    // and not from SetUp.
    bool Read(const std::vector<std::uint8_t>& bytes) {
        Make(W, W);
        CMemoryStream ms{std::span<const std::uint8_t>(bytes)};
        return m_Rail->SaveLoad(ms, CMemoryStream::eTYPE::READ);
    }

    // kNodes points just past the piece count; the later offsets point at their section's own
    // 4-byte count. A piece takes 25 bytes, six 4-byte fields and a flag, so kStops is 4 + 75 =
    // 79. Stops take 16 bytes, spans 12, switch points 14 and steps 39, which puts kEnd at 1094.
    static constexpr std::size_t kNodes = 4;
    static constexpr std::size_t kStops = kNodes + 3 * 25;
    static constexpr std::size_t kDefaults = kStops + 4 + 2 * 16;
    static constexpr std::size_t kSpans = kDefaults + 4 + 16;
    static constexpr std::size_t kSwitches = kSpans + 4 + 12;
    static constexpr std::size_t kSteps = kSwitches + 4 + P * 14;
    static constexpr std::size_t kEnd = kSteps + 4 + 39;
};

}  // namespace

TEST_F(CRailManagerRecordTest, WritesTheSectionInItsFieldOrder) {
    const auto b = Write();
    ASSERT_EQ(b.size(), kEnd);
    EXPECT_EQ(I32(b, 0), 3);
    // Piece: ends, shape, colour, mirror, tax, never-erase mark.
    const RM::CRailNode& first = *m_Rail->m_RailNodeList[0];
    EXPECT_EQ(I32(b, 4), 1 + 2 * W);
    EXPECT_EQ(I32(b, 8), 2 + 2 * W);
    EXPECT_EQ(I32(b, 12), first.m_RailId);
    EXPECT_EQ(I32(b, 16), 0);
    EXPECT_EQ(F32(b, 20), first.m_ScaleX);
    EXPECT_EQ(I32(b, 24), 3);
    EXPECT_EQ(b[28], 0);
    // Stops: the base, then the half rail; one default stop.
    EXPECT_EQ(I32(b, kStops), 2);
    EXPECT_EQ(I32(b, kStops + 4), 0);
    EXPECT_EQ(I32(b, kStops + 8), 1 + 2 * W);
    EXPECT_EQ(I32(b, kStops + 12), 2 + 2 * W);
    EXPECT_EQ(I32(b, kStops + 16), 4);
    EXPECT_EQ(I32(b, kStops + 20), 2);
    EXPECT_EQ(I32(b, kDefaults), 1);
    EXPECT_EQ(I32(b, kSpans), 1);
    EXPECT_EQ(I32(b, kSpans + 4), 1);
    EXPECT_EQ(I32(b, kSpans + 8), 5 + W);
    EXPECT_EQ(I32(b, kSpans + 12), 5 + 5 * W);
    // Switches: 12 per-train flags then the collective pair, per point.
    EXPECT_EQ(I32(b, kSwitches), P);
    // Point (2, 2) is number 2 + 2 * 8 = 18, so its 14 bytes start 252 bytes after the count
    // field.
    const std::size_t sw = kSwitches + 4 + (2 + 2 * W) * 14;
    EXPECT_EQ(b[sw + 11], 1);
    EXPECT_EQ(b[sw + 12], 0);
    EXPECT_EQ(b[sw + 13], 1);
    EXPECT_EQ(b[kSwitches + 4 + 12], 1);  // point 0: collective in force
    // Step: mode, station kind, ends, colour, progress, three flags, material.
    EXPECT_EQ(I32(b, kSteps), 1);
    EXPECT_EQ(I32(b, kSteps + 4), 0);
    EXPECT_EQ(I32(b, kSteps + 8), -1);
    // Unlike a piece, a step stores its ends as separate coordinates, from x = 3 here to y = 2 at
    // offset 24.
    EXPECT_EQ(I32(b, kSteps + 12), 3);
    EXPECT_EQ(I32(b, kSteps + 24), 2);
    EXPECT_EQ(I32(b, kSteps + 28), 0);
    EXPECT_EQ(F32(b, kSteps + 32), 0.25f);
    EXPECT_EQ(b[kSteps + 36], 1);
    EXPECT_EQ(b[kSteps + 37], 0);
    EXPECT_EQ(b[kSteps + 38], 1);
    EXPECT_EQ(I32(b, kSteps + 39), 12);
}

TEST_F(CRailManagerRecordTest, ReadsBackTheSameNetwork) {
    const auto b = Write();
    ASSERT_TRUE(Read(b));
    ASSERT_EQ(m_Rail->m_RailNodeList.size(), 3u);
    EXPECT_NE(m_Rail->m_RailNodeList[2]->m_RailObject.Get(), nullptr);
    EXPECT_EQ(m_Rail->m_RailNodeList[2]->m_Tax, 3);
    EXPECT_EQ(m_Rail->GetRailNum(2, 2), 3);
    EXPECT_EQ(m_Rail->SwitchPointNum(), 1);
    EXPECT_EQ(m_Rail->m_PopintPopupList[0].m_X, 2);
    // Loading makes the switch again but adds nothing to the score.
    EXPECT_EQ(PointScore(), 0);
    EXPECT_FLOAT_EQ(m_Rail->RailDistance(), 2.0f + 1.4142135f);
    ASSERT_EQ(m_Rail->m_RailStopList.size(), 2u);
    EXPECT_EQ(m_Rail->m_RailStopList[1]->m_Type, RM::eRAILSTOPTYPE::HALF);
    EXPECT_EQ(m_Rail->m_DefaultRailStop.size(), 1u);
    EXPECT_EQ(m_Rail->m_DefaultRailStop[0]->m_GameObject.Get(), nullptr);
    ASSERT_EQ(m_Rail->m_RailSpPointList.size(), 1u);
    EXPECT_NE(m_Rail->m_RailSpPointList[0]->m_GameObject0.Get(), nullptr);
    EXPECT_TRUE(m_Rail->IsSwitchPoint(2, 2, 11, false));
    EXPECT_FALSE(m_Rail->IsSwitchPointCollect(2, 2, 0));
    EXPECT_TRUE(m_Rail->IsSwitchPointCollect(2, 2, 1));
    ASSERT_EQ(m_Rail->m_VelmoStepList.size(), 1u);
    EXPECT_EQ(m_Rail->m_VelmoStepList[0]->m_BuildMaterial, 12);
    // Written again it gives the same bytes.
    EXPECT_EQ(Write(), b);
}

TEST_F(CRailManagerRecordTest, WhilePlanningTheBackupIsWrittenWithoutSteps) {
    // The backup is taken before the planned fourth piece is laid. Saving in VELMO mode writes
    // that backup, hence three pieces below.
    m_Rail->CopyRailNodeList(m_Rail->m_BackRailNodeList, m_Rail->m_RailNodeList);
    m_Rail->_SetRail(3, 2, 4, 2, 0, false, false, true, false, false);
    m_Scene->SetMode(CSceneManager::eMODE::VELMO, CSceneManager::eSTEP::MAIN, false, false);
    const auto b = Write();
    EXPECT_EQ(I32(b, 0), 3);
    // Steps come last, so with none written their zero count fills the final four bytes, although
    // SetUp queued one.
    EXPECT_EQ(I32(b, b.size() - 4), 0);
    ASSERT_TRUE(Read(b));
    EXPECT_EQ(m_Rail->m_RailNodeList.size(), 3u);
    EXPECT_TRUE(m_Rail->m_VelmoStepList.empty());
}

TEST_F(CRailManagerRecordTest, ACutSectionIsRefusedAndLeavesNothing) {
    const auto b = Write();
    // Late cuts matter as much as early ones: at length 1093 only the last byte is absent, yet the
    // pieces and stops before it must not remain.
    for (std::size_t len = 0; len < b.size(); ++len) {
        const std::vector<std::uint8_t> cut(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(len));
        ASSERT_FALSE(Read(cut)) << len;
        ASSERT_TRUE(m_Rail->m_RailNodeList.empty()) << len;
        ASSERT_TRUE(m_Rail->m_RailStopList.empty()) << len;
        ASSERT_TRUE(m_Rail->m_VelmoStepList.empty()) << len;
    }
}

TEST_F(CRailManagerRecordTest, CorruptFieldsAreRefused) {
    const auto good = Write();
    // Each row replaces one 4-byte field of a good section. With 64 points the valid numbers are 0
    // to 63, so P is the first one outside. Writing 17 at offset 8 repeats the first end of the
    // piece. A step count of 2 fails because only one step record follows it.
    struct {
        const char* name;
        std::size_t at;
        std::int32_t value;
    } const cases[] = {
        {"negative piece count", 0, -1},
        {"huge piece count", 0, 0x7fffffff},
        {"piece end outside the grid", 4, P},
        {"negative piece end", 8, -1},
        {"equal ends", 8, 1 + 2 * W},
        {"shape 10", 12, 10},
        {"shape -1", 12, -1},
        {"stop type 4", kStops + 4, 4},
        {"stop point outside", kStops + 8, P + 3},
        {"default stop type -1", kDefaults + 4, -1},
        {"span type 3", kSpans + 4, 3},
        {"span end outside", kSpans + 12, -5},
        {"point count not the map's", kSwitches, P - 1},
        {"step mode 7", kSteps + 4, 7},
        {"step mode -2", kSteps + 4, -2},
        {"step count too large", kSteps, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto bad = good;
        PutI32(bad, c.at, c.value);
        CMemoryStream ms{std::span<const std::uint8_t>(bad)};
        Make(W, W);
        EXPECT_FALSE(m_Rail->SaveLoad(ms, CMemoryStream::eTYPE::READ));
        // The stream must report failure too, even for a bad value with plenty of bytes after it.
        EXPECT_TRUE(ms.IsFailed());
        EXPECT_TRUE(m_Rail->m_RailNodeList.empty());
        EXPECT_TRUE(m_Rail->m_RailSpPointList.empty());
        EXPECT_EQ(m_Rail->GetRailNum(2, 2), 0);
    }
}
