// The scene manager's rules: settlement, clamps, rail tax, clock, seasons, light, grid,
// the shared generator and the game save's record.
#include <climits>
#include <vector>

#include "engine/render/Shader.h"
#include "foundation/lib/CMemoryStream.h"
#include "game/CSystemData.h"
#include "tests/game/GameFixture.h"
#include "world/map/ColorArray.h"

namespace {

using eCOST = CSceneManager::eCOSTTYPE;
using ePAY = CPaymentParam::eTYPE;
using eSTYPE = CStaition::eTYPE;

// Checks the rules straight on a 32 by 48 scene, without going through the modes. Costs, stations
// and rails are put in by hand, so that the sums can be worked out on paper.
class CSceneManagerTest : public GameFixture {
  protected:
    void SetUp() override {
        // The base set-up runs first, then Build provides the scene that InitScene sizes.
        GameFixture::SetUp();
        Build(false);
        scene->InitScene(32, 48);
    }
};

TEST_F(CSceneManagerTest, SettlesAWorkedDay) {
    SetCost(ePAY::VELMO_MOVE, 10);
    SetCost(ePAY::RAILSET, 100);
    SetCost(ePAY::STAITIONSET, 5000);
    SetCost(ePAY::SML_STAITON_TAX, 300);
    SetCost(ePAY::BIG_STAITON_TAX, 800);
    SetCost(ePAY::CARGO_STAITON_TAX, 500);
    SetCost(ePAY::POINT_TAX, 50);
    // The slots for moves, rails and stations hold counts, which are multiplied by their prices at
    // settlement: 12 x 10, 5 x 100 and 1 x 5000. PURCHASE, OTHER and LANDMARK hold amounts of
    // money.
    scene->AddDayCost(eCOST::VELMO_MOVE, 12);
    scene->AddDayCost(eCOST::SETRAIL, 5);
    scene->AddDayCost(eCOST::SETSTAITION, 1);
    scene->AddDayCost(eCOST::PURCHASE, 2000);
    scene->AddDayCost(eCOST::OTHER, 700);
    scene->AddDayCost(eCOST::LANDMARK, 250);
    AddStation(eSTYPE::SML, true, 1000);
    AddStation(eSTYPE::BIG, false, 400);  // its fares count, its tax does not
    // The start station is taxed at the big station's rate, which is where the 800 in the sum
    // below comes from.
    AddStation(eSTYPE::START, true, 0);
    AddStation(eSTYPE::CARGO, true, 0);
    AddRail(10);
    AddRail(20);
    AddRail(40);
    // The charge for the two switch points goes into PAYMENT but not into TAX: TAX ends at 1670,
    // while PAYMENT is 9290 + 100 = 9390, negated.
    CRailManager::Instance()->m_CachSwitchPointNum = 2;

    // revenue 700 + 1400 + 250; taxes 70 + 300 + 800 + 500; actions 120 + 500 + 5000;
    // payment -(1670 + 2000 + 5620) - 2 x 50.
    EXPECT_EQ(scene->CalcNowDayRevenue(), -7040);
    // CalcNowDayRevenue is a preview. The four derived slots must still be zero, or the real
    // settlement would start from filled ones.
    for (eCOST s : {eCOST::TAX, eCOST::FARE, eCOST::REVENUE, eCOST::PAYMENT})
        EXPECT_EQ(scene->GetDayCost(s), 0);

    // Settling books the balance, moves the day's slots to the previous day and clears them for
    // the next.
    scene->PaymentDayRevenue();
    EXPECT_EQ(scene->Money(), 100000 - 7040);
    EXPECT_EQ(scene->GetPrevDayCost(eCOST::TAX), 1670);
    EXPECT_EQ(scene->GetPrevDayCost(eCOST::FARE), 1400);
    EXPECT_EQ(scene->GetPrevDayCost(eCOST::REVENUE), 2350);
    EXPECT_EQ(scene->GetPrevDayCost(eCOST::PAYMENT), -9390);
    // The previous day keeps the count of 12 moves, not the 120 they cost.
    EXPECT_EQ(scene->GetPrevDayCost(eCOST::VELMO_MOVE), 12);
    for (int s = 0; s < static_cast<int>(eCOST::NUM); ++s)
        EXPECT_EQ(scene->GetDayCost(static_cast<eCOST>(s)), 0);
    // The mission statistics take the same two totals, payments with their minus sign.
    EXPECT_FLOAT_EQ(CSceneManager::Mission()->GetStatistics(CMissionParam::eTYPE::REVENUE_TOTAL), 2350.0f);
    EXPECT_FLOAT_EQ(CSceneManager::Mission()->GetStatistics(CMissionParam::eTYPE::PAYMENT_TOTAL), -9390.0f);
}

// The shared objects other parts reach through the managers' static accessors.
TEST_F(CSceneManagerTest, StaticAccessorsHandOnTheSharedObjects) {
    ASSERT_NE(CSceneManager::DefaultShader(), nullptr);
    EXPECT_EQ(CSceneManager::DefaultShader(), engine::Shader::Find("Standard"));
    ColorArray& colors = ColorArray::MutableUINumberColorParam();
    // The colour table is shared by the whole process, so a copy is kept and put back at the end
    // for the tests that follow.
    const ColorArray saved = colors;
    colors.colors = {{0, 1, 0, 1}, {1, 0, 0, 1}};
    // Addresses are compared, so a copy with equal colours would not pass.
    EXPECT_EQ(&CGameManager::UINumberColorParam(), &ColorArray::UINumberColorParam());
    EXPECT_FLOAT_EQ(CGameManager::UINumberColorParam().Item(1).r, 1.0f);
    colors = saved;
}

TEST_F(CSceneManagerTest, EmptyDayBalancesToZero) {
    // With nothing booked or built, neither side of the balance gets an amount.
    EXPECT_EQ(scene->CalcDayRevenue(false), 0);
    EXPECT_EQ(scene->GetDayCost(eCOST::PAYMENT), 0);
}

TEST_F(CSceneManagerTest, MoneyAndSlotsStayInBounds) {
    // The two amounts are booked twice each. In the first row 10000 of income meets 1000 of room,
    // and in the second 200 of payments meets 10.
    struct Case {
        std::int32_t money;
        std::int32_t other;
        std::int32_t purchase;
        std::int32_t expect;
    };
    const Case cases[] = {
        {CSceneManager::MONEY_MAX - 1000, 5000, 0, CSceneManager::MONEY_MAX},
        {CSceneManager::MONEY_MIN + 10, 0, 100, CSceneManager::MONEY_MIN},
        // Income and payments past 32 bits saturate before the clamp instead of wrapping.
        {0, INT_MAX, 0, CSceneManager::MONEY_MAX},
        {0, 0, INT_MAX, CSceneManager::MONEY_MIN},
    };
    for (const Case& c : cases) {
        // Starts each row with empty slots and a fresh balance.
        scene->InitScene(32, 48);
        scene->SetMoney(c.money);
        scene->AddDayCost(eCOST::OTHER, c.other);
        // One INT_MAX still fits the slot; the second booking is what pushes it past 32 bits.
        scene->AddDayCost(eCOST::OTHER, c.other);
        scene->AddDayCost(eCOST::PURCHASE, c.purchase);
        scene->AddDayCost(eCOST::PURCHASE, c.purchase);
        scene->PaymentDayRevenue();
        EXPECT_EQ(scene->Money(), c.expect) << c.money;
    }
    // The last settlement emptied the slot, so the first booking brings it exactly to INT_MIN and
    // the next must leave it there.
    scene->AddDayCost(eCOST::OTHER, INT_MIN);
    scene->AddDayCost(eCOST::OTHER, -1);
    EXPECT_EQ(scene->GetDayCost(eCOST::OTHER), INT_MIN);

    // Huge action counts at a high price saturate too.
    SetCost(ePAY::RAILSET, CSceneManager::MONEY_MAX);
    // OTHER still holds INT_MIN. Without clearing, that alone would give the expected result and
    // the rail price would prove nothing.
    scene->ClearDayCost();
    scene->AddDayCost(eCOST::SETRAIL, INT_MAX);
    EXPECT_EQ(scene->CalcNowDayRevenue(), INT_MIN);
}

TEST_F(CSceneManagerTest, RailTaxByDistanceFromTheStart) {
    EXPECT_EQ(scene->CalcRailTax(3), 0);  // no start station
    // An ordinary station at 0 must not be taken for the start; distances count from the start
    // station at 10.
    AddStation(eSTYPE::SML, true, 0, 0);
    AddStation(eSTYPE::START, true, 0, 10);
    // 10 - 3 = 7. The tax grows with the distance, from 10 at the start station to 40 in the last
    // row.
    EXPECT_EQ(scene->CalcRailTax(3), 20);   // distance 7
    EXPECT_EQ(scene->CalcRailTax(10), 10);  // distance 0
    EXPECT_EQ(scene->CalcRailTax(40), 40);  // past every band: the last row
}

TEST_F(CSceneManagerTest, SeasonsLightAndPassingTimes) {
    // Pairs on both sides of each change of season: 61 to 62, 152 to 153, 243 to 244 and 333 to
    // 334. Season 0 spans the turn of the year, and a negative day falls into it too instead of
    // being wrapped to day 325, which would be season 3.
    const std::pair<int, int> seasons[] = {{0, 0},   {61, 0},  {62, 1},  {152, 1}, {153, 2},
                                           {243, 2}, {244, 3}, {333, 3}, {334, 0}, {-40, 0}};
    for (const auto& [day, season] : seasons)
        EXPECT_EQ(scene->_GetSeason(day), season) << day;

    // Times are in quarter hours, so 48 is noon with alpha 0 and 92 is 23:00 with alpha 1. The
    // pair 23.9 and 24 sits on either side of a jump from 1 to 0.
    const std::pair<float, float> light[] = {{66.0f, 0.5f}, {26.0f, 0.5f}, {48.0f, 0.0f}, {92.0f, 1.0f},
                                             {24.0f, 0.0f}, {23.9f, 1.0f}, {68.0f, 1.0f}, {28.0f, 0.0f}};
    for (const auto& [t, a] : light)
        EXPECT_FLOAT_EQ(CSceneManager::_CalcLightAlpha(t), a) << t;

    // The arguments are the time asked about, the time now and the time one step ago. Here 94 to 3
    // runs over midnight and passes 2 on the way.
    EXPECT_TRUE(CSceneManager::IsTimeOver(2, 3, 94));
    EXPECT_TRUE(CSceneManager::IsTimeOver(36.0f, 36.5f, 35.9f));
    EXPECT_FALSE(CSceneManager::IsTimeOver(36.0f, 35.9f, 35.0f));
    // A step over midnight passes the end of the old day as well as the start of the new.
    const struct {
        // Over midnight both ends count: from 94.5 to 0.5, the times 94.5 and 0.5 are passed,
        // while 94 and 1 are not. Within one day a time before the old one is not passed, as with
        // 95 from 95.1.
        float check, time, old;
        bool passed;
    } steps[] = {
        {95.0f, 0.5f, 94.5f, true},  {94.5f, 0.5f, 94.5f, true},  {0.0f, 0.5f, 94.5f, true},
        {0.5f, 0.5f, 94.5f, true},   {1.0f, 0.5f, 94.5f, false},  {94.0f, 0.5f, 94.5f, false},
        {50.0f, 0.5f, 94.5f, false}, {95.5f, 95.9f, 95.0f, true}, {95.0f, 95.9f, 95.1f, false},
    };
    for (const auto& st : steps)
        EXPECT_EQ(CSceneManager::IsTimeOver(st.check, st.time, st.old), st.passed)
            << st.check << " from " << st.old << " to " << st.time;
    EXPECT_TRUE(CSceneManager::IsTimeOver(95, 1, 94));
    EXPECT_FALSE(CSceneManager::IsTimeOver(93, 1, 94));
}

TEST_F(CSceneManagerTest, CountersAndSpeeds) {
    scene->AddFreeRailSetNum(150);
    EXPECT_EQ(scene->FreeRailSetNum(), 99);
    // 99 - 96 leaves 3, so taking 5 more would go below zero and stops at 0.
    scene->AddFreeRailSetNum(-96);
    scene->AddFreeRailSetNum(-5);
    EXPECT_EQ(scene->FreeRailSetNum(), 0);

    scene->SetGameSpdNo(2);
    EXPECT_FLOAT_EQ(scene->GameSpd(), 8.0f);
    // Number 7 has no speed of its own: it is stored as given, but the speed stays at the 8 set
    // before.
    scene->SetGameSpdNo(7);
    EXPECT_FLOAT_EQ(scene->GameSpd(), 8.0f);
    EXPECT_EQ(scene->GameSpdNo(), 7);
    scene->SetGamePause(true);
    // The pause shows in GetGameSpd and stops the trains as well. The chosen speed is kept
    // underneath, so lifting the pause brings back 8.
    EXPECT_FLOAT_EQ(scene->GetGameSpd(), 0.0f);
    EXPECT_TRUE(CTrainManager::Instance()->IsPause());
    scene->SetGamePause(false);
    EXPECT_FLOAT_EQ(scene->GetGameSpd(), 8.0f);
}

TEST_F(CSceneManagerTest, MaterialHintWhenCrossingTheThreshold) {
    auto& navi = GameTables::Mutable().m_NaviParam.m_Param;
    // The table is filled with blank lines first, so that the label's index exists when its
    // threshold of 10 is set.
    navi.assign(CNaviParam::LABEL_NUM, CNaviParamData{});
    navi[static_cast<std::size_t>(CNaviParam::eLABEL::NAVI_BUILDMATERIAL_REMAING)].m_TypeParam = 10;
    scene->SetBuildMaterialImm(12);
    // 12 - 2 reaches the threshold of 10 and asks for the hint. The next step, 10 to 8, starts at
    // the threshold already and must not ask again.
    scene->AddBuildMaterialImm(-2);
    ASSERT_EQ(CSceneManager::Navi()->Requests().size(), 1u);
    scene->AddBuildMaterialImm(-2);
    EXPECT_EQ(CSceneManager::Navi()->Requests().size(), 1u);
    EXPECT_EQ(scene->BuildMaterial(), 8);
}

TEST_F(CSceneManagerTest, GridHelpers) {
    std::int32_t x = 0, y = 0;
    scene->ARRAYIDX2POINT(scene->POINT2ARRAYIDX(5, 7), x, y);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 7);
    // Blocks are 8 points wide and high, so a row of 32 points has 4 blocks. Point 17, 9 lies in
    // column 2 of row 1, which gives index 6.
    EXPECT_EQ(scene->POINT2BLOCKIDX(17, 9), 1 * 4 + 2);
    EXPECT_EQ(scene->BLOCKIDX(2, 1), 6);
    // The last valid point is one less than the size on both axes.
    EXPECT_TRUE(scene->IsRange(31, 47));
    EXPECT_FALSE(scene->IsRange(32, 0));
    EXPECT_FALSE(scene->IsRange(0, -1));
    // Before a game is set up the grid is empty and the helpers do not divide by zero.
    scene->InitScene(0, 0);
    scene->ARRAYIDX2POINT(17, x, y);
    EXPECT_EQ(x, 0);
    EXPECT_FALSE(scene->IsRange(0, 0));
}

TEST_F(CSceneManagerTest, SameSeedSameDraws) {
    std::vector<std::int32_t> first;
    CSceneManager::RndSetup(-12345);
    for (int i = 0; i < 20; ++i)
        first.push_back(CSceneManager::RndRange(0, 1000));
    // Drawn after the twenty integers, so the float also shows that both kinds of draw come from
    // one sequence.
    const float f = CSceneManager::RndRange(0.0f, 1.0f);
    CSceneManager::RndSetup(-12345);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(CSceneManager::RndRange(0, 1000), first[static_cast<std::size_t>(i)]);
    EXPECT_FLOAT_EQ(CSceneManager::RndRange(0.0f, 1.0f), f);
    CSceneManager::RndSetup(54321);
    // One differing draw is enough, since single values from so small a range may well agree by
    // chance.
    bool differs = false;
    for (int i = 0; i < 20; ++i)
        differs = differs || CSceneManager::RndRange(0, 1000) != first[static_cast<std::size_t>(i)];
    EXPECT_TRUE(differs);
}

TEST_F(CSceneManagerTest, AtsEventsAreRecorded) {
    Frames(1);
    for (int i = 0; i < 3; ++i)
        scene->AddATSNum();
    EXPECT_EQ(scene->ATSNum(), 3);
    // An event records the train, raises the flag that the service mode looks for, and blocks
    // clicks on the main indicator.
    scene->SetATS(4);
    EXPECT_EQ(scene->ATSTrainId(), 4);
    EXPECT_TRUE(scene->tstFLG(CSceneManager::FLAG::ATS));
    EXPECT_TRUE(CGIndMainIndicator::Instance()->IsClickMask());
}

TEST_F(CSceneManagerTest, DelayedEffectsRunOnGameTime) {
    // Two requests, one with a delay of half a second and one with none. The first update must
    // release the second and keep the first.
    scene->ReqDelayEffect(1, 0, 0.5f, 3, 4, 90.0f);
    scene->ReqDelayEffect(2, 0, 0.0f, 3, 4, 0.0f);
    Frames(1);
    scene->UpdateDelayEffect();
    ASSERT_EQ(scene->DelayEffectList().size(), 1u);
    scene->SetGamePause(true);
    // Thirty frames are a full second, twice the delay, yet the request must survive them, because
    // paused time does not count.
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        scene->UpdateDelayEffect();
    }
    EXPECT_EQ(scene->DelayEffectList().size(), 1u);
    scene->SetGamePause(false);
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        scene->UpdateDelayEffect();
    }
    EXPECT_TRUE(scene->DelayEffectList().empty());
}

// --- game save ---------------------------------------------------------------------------

TEST_F(CSceneManagerTest, SaveHeaderAndSceneBlockRoundTrip) {
    scene->SetDay(42);
    scene->SetMoney(123456);
    scene->AddDayCost(eCOST::SETRAIL, 9);
    scene->orFLG(CSceneManager::FLAG::CLEARGAME);
    // The rail network of a set-up game: six counts and a switch record per grid point.
    CRailManager::Instance()->Setup(false);
    CMapObjectManager::Instance()->Setup(false);
    // On this 32 by 48 grid the sum below comes to 57820 bytes, of which the map takes 32432 and
    // the rails 21528. The roads count 34 by 50 because of their border of one point on every
    // side.
    const std::vector<std::uint8_t> bytes = scene->SaveGameData();
    // key, version, 454 bytes of scene block, the map section (cells, roads with their border,
    // no stations or pieces), the rail section, the empty fleet's car count, the mission (147)
    // and navigator (1540 over a table of request-only lines) blocks in the scene block and again
    // after the trains, then the tail of five values.
    EXPECT_EQ(bytes.size(), 8u + 454u + (4u + 32u * 48u * 20u + 34u * 50u + 8u) + (24u + 32u * 48u * 14u) +
                                4u + 2u * (147u + 1540u) + 20u);

    const auto header = CSceneManager::ReadHeader(bytes);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->m_KeyCode, CSystemData::KEYCODE);
    EXPECT_EQ(header->m_Ver, CSceneManager::VERSION);
    EXPECT_EQ(header->m_Day, 42);
    EXPECT_EQ(header->m_Money, 123456);
    EXPECT_FLOAT_EQ(header->m_DayTime, 28.0f);
    // The header is 28 bytes long, so one byte fewer must give no header at all.
    EXPECT_FALSE(CSceneManager::ReadHeader(std::span(bytes).first(27)));

    // Resets the scene, so the values checked next can have come from the bytes alone.
    scene->InitScene(32, 48);
    ASSERT_TRUE(scene->LoadData(bytes));
    EXPECT_EQ(scene->Day(), 42);
    EXPECT_EQ(scene->Money(), 123456);
    EXPECT_EQ(scene->GetDayCost(eCOST::SETRAIL), 9);
    EXPECT_TRUE(scene->tstFLG(CSceneManager::FLAG::CLEARGAME));
    // Writing the loaded game again must give the same bytes, which also covers fields not checked
    // one by one.
    EXPECT_EQ(scene->SaveGameData(), bytes);
}

// A save of another version is refused whole, and this game goes on writing its own version.
TEST_F(CSceneManagerTest, SavesOfAnotherVersionAreRefused) {
    CRailManager::Instance()->Setup(false);
    CMapObjectManager::Instance()->Setup(false);
    const std::vector<std::uint8_t> good = scene->SaveGameData();
    // One version below, one above and a negative one: the version must match exactly, so older
    // saves are not accepted either.
    for (const std::int32_t ver : {CSceneManager::VERSION - 1, CSceneManager::VERSION + 1, -7}) {
        std::vector<std::uint8_t> bytes = good;
        // The version sits in bytes 4 to 7, lowest byte first.
        for (int i = 0; i < 4; ++i)
            bytes[4 + static_cast<std::size_t>(i)] =
                static_cast<std::uint8_t>(static_cast<std::uint32_t>(ver) >> (8 * i));
        EXPECT_FALSE(scene->LoadData(bytes)) << ver;
        // Byte 4 is the lowest byte of the version; a refused load must not leave the foreign
        // number behind for the next save.
        EXPECT_EQ(scene->SaveGameData()[4], static_cast<std::uint8_t>(CSceneManager::VERSION)) << ver;
    }
    EXPECT_TRUE(scene->LoadData(good));
}

TEST_F(CSceneManagerTest, DamagedSavesAreRefused) {
    const std::vector<std::uint8_t> good = scene->SaveGameData();
    // A single missing byte at the very end is enough for a refusal.
    EXPECT_FALSE(scene->LoadData(std::span(good).first(good.size() - 1)));

    // Width at offset 304, day at 16, day time at 20, map number at 12.
    const auto patched = [&good](std::size_t offset, std::int32_t value) {
        // Works on a copy, so each fault is tried alone on an otherwise whole save.
        std::vector<std::uint8_t> b = good;
        for (int i = 0; i < 4; ++i)
            b[offset + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
        return b;
    };
    // Widths too large and negative, days just outside 0 to DAY_MAX, and a map number of 9. The
    // value 0x7fc00000 is a float NaN for the day time: it compares false with both limits, so a
    // check for too small or too large would let it through.
    const std::pair<std::size_t, std::int32_t> faults[] = {
        {304, 1 << 20}, {304, -8}, {16, -1}, {16, CSceneManager::DAY_MAX + 1}, {20, 0x7fc00000}, {12, 9}};
    for (const auto& [offset, value] : faults)
        EXPECT_FALSE(scene->LoadData(patched(offset, value))) << offset;
}

}  // namespace
