/*
 * Checks how the train manager creates trains, finds them again, and writes the whole fleet to
 * bytes and reads it back. CreateTrain gets an id, a kind, two rail cells and a car count, and the
 * results are compared with the car list, which holds tow cars as well as heads. The record tests
 * build a mixed fleet, write it, empty the manager and read the bytes again, both intact and
 * damaged. The last test lets depots create the trains instead.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "engine/core/Templates.h"
#include "railway/trains/CTrainCargo.h"
#include "support/TrainFixture.h"

namespace {

class CTrainManagerTest : public TrainFixture {
  protected:
    // Counts cars, not trains, and includes cars that are not in use: a one-car passenger train
    // adds 3.
    std::size_t Cars() const { return m_Trains->TrainList().size(); }
};

// An id is bound to a kind: 0 goes with SPECIAL, 1 with CARGO, 11 with VELMO. PASSENGER is tried
// at both ends of its range, 2 and 10, and refused just outside it, at 1 and 11. The passenger tag
// counts from id 2, so id 10 gives Passenger8.
TEST_F(CTrainManagerTest, CreateTrainByIdAndKind) {
    struct {
        std::int32_t id;
        TT type;
        std::int32_t num;
        std::size_t cars;  // 0: refused
        const char* tag;
    } const cases[] = {
        {0, TT::SPECIAL, 3, 3, "Special"},
        {1, TT::CARGO, 1, 1, "Cago"},
        {2, TT::PASSENGER, 1, 3, "Passenger0"},
        {10, TT::PASSENGER, 3, 3, "Passenger8"},
        {11, TT::VELMO, 1, 1, "Velmo"},
        {12, TT::VELMO, 1, 0, ""},
        {-1, TT::SPECIAL, 3, 0, ""},
        {1, TT::PASSENGER, 1, 0, ""},
        {11, TT::PASSENGER, 1, 0, ""},
        {0, TT::CARGO, 1, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // Every row needs an empty fleet; otherwise an id taken by an earlier row could cause the
        // refusal, and the earlier cars would be counted too.
        m_Trains->Setup();
        TB* head = m_Trains->CreateTrain(c.id, c.type, 3, 5, 4, 5, c.num, -1);
        ASSERT_EQ(head != nullptr, c.cars != 0);
        ASSERT_EQ(Cars(), c.cars);
        // A refused row ends here, after the count has shown that it left no car behind.
        if (head == nullptr) continue;
        EXPECT_EQ(m_Trains->GetTrain(c.id), head);
        EXPECT_TRUE(head->Stop());
        for (const TB* car : m_Trains->TrainList()) {
            EXPECT_EQ(car->GetObject().Tag(), c.tag);
            EXPECT_EQ(car->TopTrain(), head);
            // A one-car train's tow cars are there but not in use.
            EXPECT_EQ(car->IsInUse(), car->TowNo() < c.num);
        }
    }
}

// The second request names other cells and another car count, so the clash is over the id. A
// refusal must leave both the car list and the holder of the id as they were.
TEST_F(CTrainManagerTest, IdInUseIsRefused) {
    TB* first = m_Trains->CreateTrain(2, TT::PASSENGER, 3, 5, 4, 5, 1, -1);
    ASSERT_NE(first, nullptr);
    const std::size_t cars = Cars();
    EXPECT_EQ(m_Trains->CreateTrain(2, TT::PASSENGER, 6, 5, 7, 5, 3, -1), nullptr);
    EXPECT_EQ(Cars(), cars);
    EXPECT_EQ(m_Trains->GetTrain(2), first);
    // A stopped-out train still holds its id: its cars are written with the fleet.
    m_Trains->DisableTrain(2);
    EXPECT_EQ(m_Trains->CreateTrain(2, TT::PASSENGER, 6, 5, 7, 5, 1, -1), nullptr);
}

// The registered template builds an object without a train component. CreateTrain must then return
// null and leave nothing in the list.
TEST_F(CTrainManagerTest, TemplateWithoutCarCountsAsMissing) {
    engine::Templates::Register(
        "BareModel", [](engine::Object* parent) { return engine::Object::Create("BareModel", parent); });
    m_Data->m_CargoPerfabs = {"BareModel"};
    EXPECT_EQ(m_Trains->CreateTrain(1, TT::CARGO, 3, 5, 4, 5, 1, -1), nullptr);
    EXPECT_EQ(Cars(), 0u);
}

TEST_F(CTrainManagerTest, QueriesByKindAndCongestion) {
    TB* p = Running(TT::PASSENGER, 4, 1, 3, 2, 4, 2);
    Running(TT::PASSENGER, 5, 3, 3, 6, 4, 6);
    TB* cargo = Running(TT::CARGO, 1, 1, 3, 9, 4, 9);
    TB* velmo = m_Trains->CreateTrain(11, TT::VELMO, 8, 8, 8, 8, 1, -1);
    // This counts trains, not cars: ids 4 and 5 give 2, although each has three cars in the list.
    EXPECT_EQ(m_Trains->GetPassengerNum(), 2);
    EXPECT_EQ(m_Trains->GetCargo(), cargo);
    EXPECT_EQ(m_Trains->GetVelmo(), velmo);
    EXPECT_EQ(m_Trains->GetSpecial(), nullptr);
    EXPECT_EQ(m_Trains->GetTrainFromTowNo(5, 2)->TowNo(), 2);
    // The transform passed in belongs to the last tow car, yet the answer is the head of its
    // train.
    EXPECT_EQ(m_Trains->GetTopTrainFromTransform(&m_Trains->GetTrainFromTowNo(5, 2)->GetTransform()),
              m_Trains->GetTrain(5));
    p->SetPassengerNum(45, 0, 0, false);  // a one-car train holds 40
    EXPECT_EQ(p->PassengerNum(), 45);
    EXPECT_EQ(m_Trains->GetCongestionTrainNum(), 1);
    p->SetPassengerNum(500, 0, 0, false);
    EXPECT_EQ(p->PassengerNum(), 120);  // every count is capped
}

// The fleet of a game: a 3-car passenger train, the cargo train with a load, the Velmo train.
class CTrainFleetRecordTest : public CTrainManagerTest {
  protected:
    // Creation order fixes the order of the records: three passenger cars, then cargo, then Velmo.
    // The offsets in the damage test depend on it. Run(40) lets the passenger train move first, so
    // more than its starting state is recorded.
    void MakeGameFleet() {
        LayRow(5, 1, 12);
        TB* p = Running(TT::PASSENGER, 3, 3, 3, 5, 4, 5);
        Run(40);
        p->SetPassengerNum(17, 2, 3, false);
        TB* cargo = m_Trains->CreateTrain(1, TT::CARGO, 8, 9, 9, 9, 1, -1);
        cargo->SetBuildMaterial(250);
        m_Trains->CreateTrain(11, TT::VELMO, 10, 10, 10, 10, 1, -1);
    }
    // Empties the manager first, so any car found afterwards came from the bytes. A refusal is
    // read from the stream's failed state.
    bool Read(const std::vector<std::uint8_t>& bytes) {
        m_Trains->Setup();
        MS ms{std::vector<std::uint8_t>(bytes)};
        m_Trains->SaveLoad(ms, MS::eTYPE::READ);
        return !ms.IsFailed();
    }
    // Overwrites four bytes in place, so the length stays right and only the value changes.
    static void PutInt(std::vector<std::uint8_t>& b, std::size_t at, std::int32_t v) {
        std::memcpy(b.data() + at, &v, 4);
    }
};

TEST_F(CTrainFleetRecordTest, FleetWrittenAndReadBackByteEqual) {
    MakeGameFleet();
    const std::vector<std::uint8_t> bytes = WriteFleet();
    // Count; per car kind, id, template index; tow cars 184 bytes, heads 2040, the cargo
    // head 4 and the Velmo head 14 more.
    EXPECT_EQ(bytes.size(),
              4u + (12u + 2040u + 2u * (12u + 184u)) + (12u + 4u + 2040u) + (12u + 14u + 2040u));
    ASSERT_TRUE(Read(bytes));
    // Comparing the bytes covers all recorded values at once; the links from tow car to head are
    // checked separately below.
    EXPECT_EQ(WriteFleet(), bytes);
    const TB* head = m_Trains->GetTrain(3);
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->PassengerNum(), 17);
    EXPECT_EQ(m_Trains->GetTrainFromTowNo(3, 2)->TopTrain(), head);
    EXPECT_TRUE(m_Trains->GetTrainFromTowNo(3, 2)->IsInUse());
    EXPECT_EQ(m_Trains->GetCargo()->GetBuildMaterial(), 250);
}

TEST_F(CTrainFleetRecordTest, EmptyFleetWritesItsCount) {
    EXPECT_EQ(WriteFleet(), (std::vector<std::uint8_t>{0, 0, 0, 0}));
    EXPECT_TRUE(Read({0, 0, 0, 0}));
}

TEST_F(CTrainFleetRecordTest, DamagedFleetRefusedWithNothingLeft) {
    MakeGameFleet();
    const std::vector<std::uint8_t> good = WriteFleet();
    // Offsets: car 0 (passenger head) at 4, car 1 (tow 1) at 4 + 2052, car 3 (cargo) after both tows.
    const std::size_t tow1 = 4 + 12 + 2040;
    // tow1 is 2056 and cargo is 2056 + 392 = 2448. Within a record the kind is at +0, the id at +4
    // and the template index at +8.
    const std::size_t cargo = tow1 + 2 * (12 + 184);
    struct {
        const char* name;
        std::function<void(std::vector<std::uint8_t>&)> damage;
    } const cases[] = {
        {"kind out of range", [](auto& b) { PutInt(b, 4, 4); }},
        {"id out of range", [](auto& b) { PutInt(b, 8, 12); }},
        {"template index without a template", [](auto& b) { PutInt(b, 12, 3); }},
        {"tow car of another id", [&](auto& b) { PutInt(b, tow1 + 4, 4); }},
        {"second head of an id", [&](auto& b) { PutInt(b, cargo + 4, 3); }},
        {"negative count", [](auto& b) { PutInt(b, 0, -1); }},
        {"cut short", [](auto& b) { b.resize(b.size() - 7); }},
        {"count beyond the data", [](auto& b) { PutInt(b, 0, 6); }},
    };
    // Some damage comes after good records: the cargo case has three intact passenger cars before
    // it. The list must still end up empty, so a fleet is taken whole or not at all.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> bytes = good;
        c.damage(bytes);
        EXPECT_FALSE(Read(bytes));
        EXPECT_TRUE(m_Trains->TrainList().empty());
    }
}

}  // namespace

namespace {

TEST_F(CTrainManagerTest, DepotsGiveTrainsThatWaitForTheirStop) {
    m_Map->CreateTrainBase(2, 2, 3, 3, 9);
    ASSERT_EQ(m_Trains->GetPassengerNum(), 3);
    for (std::int32_t id = 2; id <= 4; ++id) {
        const TB* head = m_Trains->GetTrain(id);
        ASSERT_NE(head, nullptr);
        EXPECT_TRUE(head->Stop());
        EXPECT_EQ(head->m_Num, 1);
        EXPECT_EQ(head->WatchRailStopIdx(), Idx(id, 2));
    }
    // Only train 3 watches the stop at (3, 2), so only its start timer may begin. The loss is
    // noticed during an update, hence Run(1) before the checks.
    m_Rail->EraseRailStop(3, 2, CRailManager::eRAILSTOPCATEGORY::STOP);
    Run(1);
    EXPECT_EQ(m_Trains->GetTrain(3)->StoppingType(), ST::STARTTIMER);
    EXPECT_EQ(m_Trains->GetTrain(2)->StoppingType(), ST::NONE);
}

}  // namespace
