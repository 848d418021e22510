/*
 * Moves train cars by hand, without a manager, and checks where they stand, how they turn and what
 * they save. The head goes along a step from one cell to the next and drops samples of its place
 * into a ring of 64; tow cars find their spot by walking back along these samples, so the head has
 * to move before its tow cars are placed. Small helpers play the part of the run control by
 * writing the head's step and progress directly. Turning round rebuilds the ring. The later tests
 * write a car to bytes and read it into a new one, also from damaged bytes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "foundation/audio/CSoundSeInstance.h"
#include "railway/trains/CTrainBase.h"
#include "railway/trains/CTrainData.h"
#include "support/RailFixture.h"

namespace {

using TB = CTrainBase;
using TT = CTrainManager::eTRAINTYPE;
using MS = lib::libdef::CMemoryStream;

// A car kind for the tests: the base with nothing replaced.
class CTestCar : public CTrainBase {};

// The smaller angle between two headings, from 0 to 180. For 350 and 10: 340 + 540 = 880, the
// remainder by 360 is 160, less 180 gives -20, so the result is 20. Adding 540 keeps the dividend
// positive for differences above -540; fmod would otherwise return a negative remainder.
float YawDiff(float a, float b) {
    float d = std::fmod(a - b + 540.0f, 360.0f) - 180.0f;
    return std::fabs(d);
}

class CTrainBaseTest : public RailFixture {
  protected:
    // A car object with the template parts a car model carries.
    TB* MakeCar(const char* name = "Car") {
        // The object tree is built first and the car component added last, so the parts are there
        // to be found when the car binds them. One test reads the bound parts without calling
        // Setup at all.
        engine::Object* o = engine::Object::Create(name);
        engine::Object* model = engine::Object::Create(TB::MODEL_BASE_NAME, o);
        engine::Object::Create(TB::NORMAL_TRAIN_NAME, model);
        engine::Object::Create(TB::REVERSE_TRAIN_NAME, model);
        engine::Object::Create(TB::DEFAULT_TRAIN_NAME, model);
        engine::Object::Create(TB::CLEAR_TRAIN_NAME, model);
        engine::Object* col = engine::Object::Create("Collider", o);
        col->SetLayer(12);
        col->AddComponent<engine::BoxCollider>();
        return o->AddComponent<CTestCar>();
    }
    // A whole train of num cars (1 or 3) on the step (x, y) -> (nx, ny), placed as
    // the manager places a new train.
    std::vector<TB*> MakeTrain(TT type, std::int32_t id, std::int32_t cars, std::int32_t x, std::int32_t y,
                               std::int32_t nx, std::int32_t ny) {
        std::vector<TB*> train;
        for (std::int32_t no = 0; no < cars; ++no) {
            TB* car = MakeCar();
            // Car 0 is the head and gets no head pointer; the others get train[0], whose samples
            // they follow.
            car->Setup(id, type, cars, no == 0 ? TB::eVEHICLETYPE::TOP : TB::eVEHICLETYPE::TOW, no, no, x, y,
                       nx, ny, -1, no == 0 ? nullptr : train[0]);
            train.push_back(car);
        }
        // Tow cars are placed once the whole train exists, car 1 before car 2, because the second
        // goes on from where the walk of the first ended.
        for (std::int32_t no = 1; no < cars; ++no)
            train[static_cast<std::size_t>(no)]->UpdateTrainPosition_Tow(true);
        return train;
    }
    // The head runs straight on in slices of speed spd as the run control moves it.
    static void Run(TB* head, float distance, float spd = 1.0f) {
        // The direction is taken once, so a run goes straight on, whatever its length. A distance
        // is rounded up to whole slices: 0.07 at speed 1 takes five slices of 1/60, about 0.083.
        const std::int32_t dx = head->m_Nx - head->m_X;
        const std::int32_t dy = head->m_Ny - head->m_Y;
        for (float done = 0.0f; done < distance; done += spd / 60.0f) {
            head->m_Progress += spd / 60.0f;
            // What is left over past the end of the step carries into the next one, so crossing a
            // cell loses no distance.
            if (head->m_Progress >= head->m_ProgressMax) {
                head->m_Progress -= head->m_ProgressMax;
                head->m_X = head->m_Nx;
                head->m_Y = head->m_Ny;
                head->m_Nx += dx;
                head->m_Ny += dy;
            }
            head->m_MoveSpdRate = spd;
            head->SetProgressPosition(spd, false);
        }
    }
    // The head runs to the end of its step and turns north up the column there.
    static void TurnNorth(TB* head) {
        // The corner itself must become a sample before the step changes. Without it the tow cars
        // would find no sample at the corner and could cut across it. North is one row less, as
        // world z is minus the row.
        head->m_Progress = head->m_ProgressMax;
        head->SetProgressPosition(0.0f, true);
        head->SetPosBuff();
        head->m_X = head->m_Nx;
        head->m_Y = head->m_Ny;
        head->m_Ny -= 1;
        head->m_Progress = 0.0f;
    }
    // As the run control turns a train back: to the end of the last step, a sample, and round.
    static void TurnBack(TB* head) {
        // With the rate already at its threshold, the next progress update takes a sample even
        // though the speed passed is 0. The turn then starts from a ring that reaches up to the
        // front of the train.
        head->m_Progress = head->m_ProgressMax;
        head->m_PosBuffRate = TB::POSBUFF_RATE;
        head->SetProgressPosition(0.0f, false);
        head->_UpdateTrainRev();
    }
    static engine::Vec3 Pos(const TB* car) { return car->GetTransform().Position(); }
    static std::vector<std::uint8_t> Write(TB* car) {
        MS ms;
        car->SaveLoad(ms, MS::eTYPE::WRITE);
        return ms.ToBytes();
    }
};

TEST_F(CTrainBaseTest, StartStepAndRingBehindIt) {
    const auto train = MakeTrain(TT::PASSENGER, 2, 3, 5, 8, 6, 8);
    TB* head = train[0];
    EXPECT_TRUE(head->Stop());
    EXPECT_FALSE(train[1]->m_bStop);
    EXPECT_FLOAT_EQ(head->Progress(), 0.4f);
    // The ring starts out full, with made-up samples behind the start step, so tow cars can be
    // placed before the head has moved. Slot 0 is both the oldest sample and the next to be
    // overwritten.
    EXPECT_EQ(head->m_PosBuffPushNum, 64);
    EXPECT_EQ(head->m_PosBuffCurrentIdx, 0);
    EXPECT_NEAR(YawDiff(head->Yaw(), 90.0f), 0.0f, 1e-3f);
    // The newest samples: half a step and one step behind the start step's first cell.
    const TB::sPosBuff& s1 = head->m_PosBuffs[static_cast<std::size_t>(head->GETPOSBUFFIDX(-1))];
    // Samples lie half a step apart, and a whole step back is written as progress 1 of the step
    // before. Seen from the first cell's centre at 5.5, s1 is at 5.0 and s2 at 4.5.
    const TB::sPosBuff& s2 = head->m_PosBuffs[static_cast<std::size_t>(head->GETPOSBUFFIDX(-2))];
    EXPECT_EQ((std::array{s1.m_X, s1.m_Nx, s2.m_X, s2.m_Nx}), (std::array{4, 5, 3, 4}));
    EXPECT_FLOAT_EQ(s1.m_Progress, 0.5f);
    EXPECT_FLOAT_EQ(s2.m_Progress, 1.0f);
    const TB::sPosBuff& oldest = head->m_PosBuffs[0];
    // The 64th sample lies 32 steps behind 5.5, at -26.5. As the end of a step that is the one
    // starting in cell -28, which is 5 - 33.
    EXPECT_EQ(oldest.m_X, 5 - 33);
    // Tow cars stand 1.05 and 2.1 behind the head on the straight line.
    EXPECT_NEAR(Pos(head).x, 5.9f, 1e-4f);
    // The head's 5.9 is cell 5, plus 0.5 to its centre, plus the start progress of 0.4.
    EXPECT_NEAR(Pos(train[1]).x, 5.9f - 1.05f, 1e-4f);
    EXPECT_NEAR(Pos(train[2]).x, 5.9f - 2.1f, 1e-4f);
    for (const TB* car : train) {
        EXPECT_NEAR(Pos(car).z, -8.5f, 1e-4f);
        EXPECT_NEAR(YawDiff(car->Yaw(), 90.0f), 0.0f, 1e-3f);
    }
    // Car 2 stands at 3.8, between the centres of cells 3 and 4, so its step is 3 to 4.
    EXPECT_EQ(train[2]->m_X, 3);
    EXPECT_EQ(train[2]->m_Nx, 4);
}

TEST_F(CTrainBaseTest, StartProgressAndVelmoStep) {
    struct {
        TT type;
        float progress;
        bool zeroStep;
    } const cases[] = {{TT::PASSENGER, 0.4f, false},
                       {TT::SPECIAL, 0.4f, false},
                       {TT::CARGO, 0.0f, false},
                       {TT::VELMO, 0.0f, true}};
    for (const auto& c : cases) {
        TB* car = MakeCar();
        car->Setup(1, c.type, 1, TB::eVEHICLETYPE::TOP, 0, 0, 3, 3, 4, 4, -1, nullptr);
        EXPECT_FLOAT_EQ(car->Progress(), c.progress);
        // The Velmo train takes its start cell as its next cell too, whatever next cell Setup is
        // given. The other kinds keep the diagonal step.
        EXPECT_EQ(car->Nx() == 3 && car->Ny() == 3, c.zeroStep);
        EXPECT_EQ(car->InitNx(), car->Nx());
        // A diagonal step is the square root of 2 long; the step without length still gets 1.
        EXPECT_FLOAT_EQ(car->m_ProgressMax, c.zeroStep ? 1.0f : 1.4142135f);
        // The Velmo train standing on its own cell does not move on a progress update.
        const engine::Vec3 before = Pos(car);
        car->m_Progress = 0.5f;
        car->SetProgressPosition(1.0f, true);
        EXPECT_EQ(Pos(car).x == before.x, c.zeroStep);
    }
}

TEST_F(CTrainBaseTest, SamplesEveryFiveRateUnitsAndClampsOvershoot) {
    TB* car = MakeCar();
    car->Setup(1, TT::CARGO, 1, TB::eVEHICLETYPE::TOP, 0, 0, 2, 5, 3, 5, -1, nullptr);
    for (int i = 0; i < 4; ++i)
        car->SetProgressPosition(1.0f, false);
    // Four slices at rate 1 add up to 4 and write nothing. The fifth reaches 5, fills slot 0 and
    // moves the write slot on to 1, with nothing left over in the rate.
    EXPECT_EQ(car->m_PosBuffCurrentIdx, 0);
    car->SetProgressPosition(1.0f, false);
    EXPECT_EQ(car->m_PosBuffCurrentIdx, 1);
    EXPECT_NEAR(car->m_PosBuffRate, 0.0f, 1e-6f);
    // A head that ran past its step's end samples the end.
    car->m_Progress = 1.3f;
    // A single slice of 5 is enough for a sample. It goes into slot 1 with its progress held to
    // the step length of 1; the count stays at 64 because the ring was already full.
    car->SetProgressPosition(5.0f, false);
    EXPECT_FLOAT_EQ(car->m_PosBuffs[1].m_Progress, 1.0f);
    EXPECT_EQ(car->m_PosBuffPushNum, 64);
    EXPECT_EQ(car->GETPOSBUFFIDX(-1), 1);
}

TEST_F(CTrainBaseTest, HeadingEasesAndReverseFlagTurnsOnlyVelmoAndCargo) {
    struct {
        TT type;
        float yawAfterRev;
        float maxStep;
    } const cases[] = {{TT::PASSENGER, 90.0f, 1.0f},
                       {TT::SPECIAL, 90.0f, 1.0f},
                       {TT::CARGO, 270.0f, 1.0f},
                       {TT::VELMO, 270.0f, 1.5f}};
    for (const auto& c : cases) {
        TB* car = MakeCar();
        car->Setup(1, c.type, 1, TB::eVEHICLETYPE::TOP, 0, 0, 2, 5, 3, 5, -1, nullptr);
        if (c.type == TT::VELMO) {
            car->m_Nx = 3;  // give the Velmo train a step of its own
        }
        car->m_Progress = 0.5f;
        car->m_bRev = true;
        // The reverse flag is set before this reading, so the turn measured below comes from the
        // one update that follows.
        const float before = car->Yaw();
        car->SetProgressPosition(1.0f, false);
        const float turned = YawDiff(car->Yaw(), before);
        if (c.yawAfterRev == 90.0f) {
            EXPECT_NEAR(turned, 0.0f, 1e-3f);
        } else {
            // One slice at speed 1 turns by 1 degree, or 1.5 for the Velmo train, on the way from
            // 90 to 270.
            EXPECT_NEAR(turned, c.maxStep, 1e-3f);
        }
        // With the init flag the heading jumps to its goal at once.
        car->SetProgressPosition(1.0f, true);
        EXPECT_NEAR(YawDiff(car->Yaw(), c.yawAfterRev), 0.0f, 1e-3f);
    }
}

TEST_F(CTrainBaseTest, CalcRotSnapsOnInitAndForHiddenTowCars) {
    auto train = MakeTrain(TT::PASSENGER, 3, 3, 5, 8, 6, 8);
    // A tow car takes its turning speed from the head, so setting it there is what gives the 2
    // degrees below.
    train[0]->m_MoveSpdRate = 2.0f;
    EXPECT_FLOAT_EQ(train[1]->CalcRot(0.0f, 90.0f, true), 90.0f);
    EXPECT_FLOAT_EQ(train[1]->CalcRot(0.0f, 90.0f, false), 2.0f);
    EXPECT_FLOAT_EQ(train[1]->CalcRot(350.0f, 10.0f, false), 352.0f);  // the short way round
    // With the head's car count at 1 the tow cars are hidden, so they snap to the new heading. The
    // head is still shown and keeps easing.
    train[0]->m_Num = 1;
    EXPECT_FLOAT_EQ(train[1]->CalcRot(0.0f, 90.0f, false), 90.0f);
    EXPECT_FLOAT_EQ(train[0]->CalcRot(0.0f, 90.0f, false), 2.0f);
}

TEST_F(CTrainBaseTest, TowCarsFollowTheHeadAroundACorner) {
    auto train = MakeTrain(TT::PASSENGER, 2, 3, 2, 8, 3, 8);
    TB* head = train[0];
    Run(head, 3.0f);
    // To the end of the step at (6, 8), then north up the column.
    TurnNorth(head);
    const float cornerX = Pos(head).x;
    Run(head, 0.5f);
    for (auto* t : {train[1], train[2]})
        t->UpdateTrainPosition(1.0f);
    const float up = Pos(head).z + 8.5f;
    // Makes sure the head is really round the corner, so the formulas below are tested with part
    // of the distance on each side.
    ASSERT_GT(up, 0.45f);
    // The rest of each car's distance lies back along the row.
    EXPECT_NEAR(Pos(train[1]).z, -8.5f, 1e-3f);
    // With the head 0.5 up the column, car 1 has 1.05 - 0.5 = 0.55 left along the row and car 2
    // has 1.6. From a corner at 6.5 that gives about 5.95 and 4.9.
    EXPECT_NEAR(Pos(train[1]).x, cornerX - (1.05f - up), 0.01f);
    EXPECT_NEAR(Pos(train[2]).x, cornerX - (2.1f - up), 0.01f);
    EXPECT_GT(train[1]->m_LastIdx, 0);
}

// The second tow car goes on from where the first one's walk ended; it must stand exactly where
// a walk of its own from the head would put it, along a corner and after a turn-around.
TEST_F(CTrainBaseTest, TowCarGoingOnFromTheFirstStandsWhereItsOwnWalkWould) {
    auto resumed = MakeTrain(TT::PASSENGER, 2, 3, 2, 8, 3, 8);
    auto fresh = MakeTrain(TT::PASSENGER, 3, 3, 2, 8, 3, 8);
    const auto same = [](const TB* a, const TB* b) {
        const engine::Vec3 pa = Pos(a);
        const engine::Vec3 pb = Pos(b);
        const float va[4] = {pa.x, pa.z, a->m_Progress, a->Yaw()};
        const float vb[4] = {pb.x, pb.z, b->m_Progress, b->Yaw()};
        // The floats are compared bit by bit, without a tolerance: going on from a kept place has
        // to repeat the arithmetic of a full walk exactly, not just come close.
        return std::memcmp(va, vb, sizeof va) == 0 && a->m_X == b->m_X && a->m_Y == b->m_Y &&
               a->m_Nx == b->m_Nx && a->m_Ny == b->m_Ny && a->m_LastIdx == b->m_LastIdx;
    };
    // Both heads make the same moves; the tow cars of one train are placed in the manager's
    // order (car 1, then car 2 going on), the other's the other way round (two walks of their own).
    const auto place = [&](const char* when) {
        for (TB* t : {resumed[1], resumed[2]})
            t->UpdateTrainPosition(1.0f);
        for (TB* t : {fresh[2], fresh[1]})
            t->UpdateTrainPosition(1.0f);
        EXPECT_TRUE(same(resumed[1], fresh[1])) << when;
        EXPECT_TRUE(same(resumed[2], fresh[2])) << when;
        // A walk that runs out of samples leaves 0 here and the car where it was. This rules out
        // two cars that agree because neither was placed.
        EXPECT_NE(resumed[2]->m_LastIdx, 0) << when;
    };
    const auto both = [&](const std::function<void(TB*)>& move) {
        move(resumed[0]);
        move(fresh[0]);
    };
    // The cars are compared after every short run, so they are caught at many places between two
    // samples and across cell borders.
    for (int i = 0; i < 40; ++i) {
        both([](TB* head) { Run(head, 0.07f); });
        place("straight");
    }
    both(TurnNorth);
    for (int i = 0; i < 30; ++i) {
        both([](TB* head) { Run(head, 0.05f); });
        place("round the corner");
    }
    // Turning replaces the samples, so a place kept from before the turn would point into a ring
    // that no longer exists.
    both(TurnBack);
    place("turned around");
    for (int i = 0; i < 30; ++i) {
        both([](TB* head) { Run(head, 0.05f); });
        place("back the other way");
    }
}

TEST_F(CTrainBaseTest, TowCarWalkLimits) {
    auto train = MakeTrain(TT::PASSENGER, 2, 3, 5, 8, 6, 8);
    TB* tow = train[1];
    // Past all 64 samples: it stays where it is.
    const engine::Vec3 before = Pos(tow);
    // The full ring reaches back 32 steps, so a distance of 100 finds no place.
    tow->_UpdateTrainPosition_Tow(100.0f, false);
    EXPECT_EQ(Pos(tow).x, before.x);
    EXPECT_EQ(tow->m_LastIdx, 0);
    // Too few samples: it stands on the oldest segment walked.
    train[0]->m_PosBuffPushNum = 2;
    tow->_UpdateTrainPosition_Tow(10.0f, true);
    // Both samples are used up and the count ends one past them. The car stands on the second
    // sample, the end of step 3 to 4, which is 4.5.
    EXPECT_EQ(tow->m_LastIdx, 3);
    EXPECT_EQ(tow->m_X, 3);
    EXPECT_NEAR(Pos(tow).x, 4.5f, 1e-4f);
}

TEST_F(CTrainBaseTest, TurningAroundOnAStraightTrack) {
    auto train = MakeTrain(TT::PASSENGER, 2, 3, 2, 8, 3, 8);
    TB* head = train[0];
    Run(head, 4.0f);
    for (auto* t : {train[1], train[2]})
        t->UpdateTrainPosition(1.0f);
    // As the run control does: back to the end of the last step and a sample.
    head->m_Progress = head->m_ProgressMax;
    // Forces a sample at speed 0, so the front end of the train is in the ring when the turn walks
    // back along it.
    head->m_PosBuffRate = TB::POSBUFF_RATE;
    head->SetProgressPosition(0.0f, false);
    const float front = Pos(head).x;
    head->_UpdateTrainRev();
    EXPECT_TRUE(head->isRev());
    // The new head stands near the old tail: 2.1 for the last car's distance plus 0.8, the same
    // 0.8 by which a one-car train shifts. The train thus stays on the track it already covers.
    EXPECT_NEAR(Pos(head).x, front - 2.9f, 0.02f);
    EXPECT_NEAR(YawDiff(head->Yaw(), 270.0f), 0.0f, 1e-2f);
    EXPECT_GT(head->m_X, head->m_Nx);  // the step now points west
    for (auto* t : {train[1], train[2]}) {
        t->UpdateTrainPosition_Tow(false);
        EXPECT_NEAR(YawDiff(t->Yaw(), 270.0f), 0.0f, 1e-2f);
    }
    // The tow cars now trail to the east of the head, so their distances are added where they were
    // subtracted before.
    EXPECT_NEAR(Pos(train[1]).x, front - 2.9f + 1.05f, 0.02f);
    EXPECT_NEAR(Pos(train[2]).x, front - 2.9f + 2.1f, 0.02f);
    // The rebuilt ring: its newest sample lies just ahead of the new head.
    const TB::sPosBuff& newest = head->m_PosBuffs[static_cast<std::size_t>(head->GETPOSBUFFIDX(-1))];
    EXPECT_GT(newest.m_X, newest.m_Nx);
    // After the turn the ring holds as many samples as the walk counted and need not be full.
    EXPECT_EQ(head->m_PosBuffPushNum, head->m_LastIdx);
}

TEST_F(CTrainBaseTest, OneCarTrainTurnsItsModel) {
    auto train = MakeTrain(TT::CARGO, 1, 1, 2, 8, 3, 8);
    TB* car = train[0];
    Run(car, 2.0f);
    car->m_Progress = car->m_ProgressMax;
    car->m_PosBuffRate = TB::POSBUFF_RATE;
    car->SetProgressPosition(0.0f, false);
    const float front = Pos(car).x;
    car->_UpdateTrainRev();
    EXPECT_NEAR(Pos(car).x, front - 0.8f, 0.02f);
    // A single car shows its turn by swapping models: the reverse one is switched on and the
    // normal one off.
    EXPECT_TRUE(car->m_ReverseTrain->ActiveSelf());
    EXPECT_FALSE(car->m_NormalTrain->ActiveSelf());
}

TEST_F(CTrainBaseTest, SetRevKeepsThePoint) {
    TB* car = MakeCar();
    car->Setup(2, TT::PASSENGER, 1, TB::eVEHICLETYPE::TOP, 0, 0, 5, 8, 6, 8, -1, nullptr);
    car->m_Progress = 0.3f;
    car->SetRev();
    // The two cells swap and the progress is mirrored. From cell 5 at 0.3 the car is at 5.5 + 0.3
    // = 5.8; from cell 6 at 0.7 it is at 6.5 - 0.7 = 5.8, so it does not jump.
    EXPECT_EQ((std::array{car->X(), car->Nx()}), (std::array{6, 5}));
    EXPECT_FLOAT_EQ(car->Progress(), 0.7f);
    EXPECT_EQ(car->m_OldRailIdx, Idx(6, 8));
    EXPECT_TRUE(car->isRev());
    const engine::Vec3 p =
        TB::GetNewPosition(car->X(), car->Y(), car->Nx(), car->Ny(), car->Progress(), 1.0f);
    EXPECT_NEAR(p.x, 5.8f, 1e-5f);
}

TEST_F(CTrainBaseTest, TagsAndStopCollider) {
    // The number in a passenger tag is the train id less 2, so id 2 gives 0 and id 10 gives 8. The
    // stop collider sits 0.4 off the car's centre for passenger and special trains, and at the
    // centre for the other two.
    struct {
        TT type;
        std::int32_t id;
        const char* tag;
        float z;
    } const cases[] = {{TT::VELMO, 11, "Velmo", 0.0f},
                       {TT::PASSENGER, 2, "Passenger0", -0.4f},
                       {TT::PASSENGER, 10, "Passenger8", -0.4f},
                       {TT::SPECIAL, 0, "Special", -0.4f},
                       {TT::CARGO, 1, "Cago", 0.0f}};
    for (const auto& c : cases) {
        TB* car = MakeCar();
        car->Setup(c.id, c.type, 1, TB::eVEHICLETYPE::TOP, 0, 0, 5, 8, 5, 7, -1, nullptr);
        EXPECT_EQ(car->GetObject().Tag(), c.tag);
        engine::Object* col = car->m_StopCollider.Get();
        ASSERT_NE(col, nullptr);
        EXPECT_EQ(col->Layer(), CRailManager::LAYER_TRAINSTOPCOLLIDER_NO);
        auto* sphere = col->GetComponent<engine::SphereCollider>();
        ASSERT_NE(sphere, nullptr);
        EXPECT_TRUE(sphere->IsTrigger());
        EXPECT_FLOAT_EQ(sphere->Radius(), 0.5f);
        // Facing north: the offset's -z points south of the car.
        const engine::Vec3 d = col->GetTransform().Position() - Pos(car);
        EXPECT_NEAR(d.z, c.z, 0.05f) << c.tag;
    }
    // A kind outside the four gets no tag.
    TB* odd = MakeCar();
    // The id is an ordinary one, so it is the kind alone that leaves the object with its default
    // tag.
    odd->Setup(4, static_cast<TT>(7), 1, TB::eVEHICLETYPE::TOP, 0, 0, 5, 8, 6, 8, -1, nullptr);
    EXPECT_EQ(odd->GetObject().Tag(), "Untagged");
    EXPECT_TRUE(TB::TrainTag(static_cast<TT>(7), 4).empty());
}

TEST_F(CTrainBaseTest, CarBindsItsTemplatePartsAndBoxCollider) {
    // There is no Setup call here: the parts are bound and the defaults set as soon as the
    // component is added.
    TB* car = MakeCar();
    EXPECT_NE(car->BoxCollider(), nullptr);
    EXPECT_NE(car->m_ModelBaseObject.Get(), nullptr);
    EXPECT_EQ(car->m_DefaultTrains.size(), 1u);
    EXPECT_EQ(car->m_ClearNormalTrains.size(), 1u);
    EXPECT_EQ(car->WatchRailStopIdx(), -1);
    EXPECT_FLOAT_EQ(car->RailStopRevAfterTime(), 10.0f);
}

TEST_F(CTrainBaseTest, RetryAfterATSRestoresTheStart) {
    TB* car = MakeCar();
    car->Setup(2, TT::PASSENGER, 1, TB::eVEHICLETYPE::TOP, 0, 0, 5, 8, 6, 8, Idx(9, 8), nullptr);
    car->m_bStop = false;
    // Leaves the start step well behind: from 0.4, a run of 2.3 ends about 0.7 into the step from
    // cell 7 to 8.
    Run(car, 2.3f);
    // The watched stop is overwritten so that the retry has to bring back the one given to Setup.
    car->m_WatchRailStopIdx = -1;
    car->m_PassergerNum = 12;
    car->StoppingType(TB::eSTOPPINGTYPE::TIMER);
    car->SetATS();
    EXPECT_TRUE(car->m_bATSHit);
    car->SetupRetryATS();
    EXPECT_EQ((std::array{car->X(), car->Nx()}), (std::array{5, 6}));
    EXPECT_FLOAT_EQ(car->Progress(), 0.4f);
    EXPECT_TRUE(car->Stop());
    EXPECT_EQ(car->PassengerNum(), 0);
    EXPECT_EQ(car->WatchRailStopIdx(), Idx(9, 8));
    EXPECT_FALSE(car->isStaitionStop());
    // The ring is refilled behind the start step; samples from the failed run would place tow cars
    // along the wrong stretch.
    EXPECT_EQ(car->m_PosBuffPushNum, 64);
}

TEST_F(CTrainBaseTest, PauseKeepsAHeldSoundSilent) {
    TB* car = MakeCar();
    auto* se = engine::Object::Create("Se")->AddComponent<CSoundSeInstance>();
    car->m_SeInstance = engine::Ref<CSoundSeInstance>(se);
    struct {
        bool pause, seStop, stop;
        float vol;
    } const cases[] = {{true, false, false, 0.0f},
                       {false, false, false, 1.0f},
                       {false, true, false, 0.0f},
                       {false, false, true, 0.0f}};
    // The sound is heard in just one case: not paused, not silenced by its own flag, and the train
    // not stopped. Ending a pause must not wake a sound that another flag holds silent.
    for (const auto& c : cases) {
        car->m_bSeStop = c.seStop;
        car->m_bStop = c.stop;
        car->SetPause(c.pause);
        EXPECT_FLOAT_EQ(se->m_TmpVol, c.vol);
    }
}

TEST_F(CTrainBaseTest, RecordSizesAndRoundTrip) {
    auto train = MakeTrain(TT::PASSENGER, 4, 3, 5, 8, 6, 8);
    Run(train[0], 1.7f);
    train[1]->UpdateTrainPosition(1.0f);
    TB* head = train[0];
    // These fields get values other than their defaults, so a field lost on the way through the
    // record shows up.
    head->m_PassergerNum = 30;
    head->m_FactoryPassengerNum = 4;
    head->m_PrevStaitionMapIdx = Idx(2, 2);
    head->m_StoppingTime = 9;
    head->StoppingType(TB::eSTOPPINGTYPE::TIMETABLE);
    const std::vector<std::uint8_t> bytes = Write(head);
    // The head's record is 1856 bytes longer than a tow car's, which fits 29 bytes for each of the
    // 64 ring samples.
    ASSERT_EQ(bytes.size(), 2040u);
    EXPECT_EQ(Write(train[1]).size(), 184u);
    // The record starts with the car count, the car number and the vehicle type.
    std::int32_t first[3];
    std::memcpy(first, bytes.data(), sizeof first);
    EXPECT_EQ((std::array{first[0], first[1], first[2]}), (std::array{3, 0, 0}));

    TB* copy = MakeCar("Loaded");
    MS in{std::span<const std::uint8_t>(bytes)};
    copy->Load(in, 4, TT::PASSENGER, 0);
    ASSERT_FALSE(in.IsFailed());
    EXPECT_TRUE(in.IsEnd());
    // Byte for byte but the yaw, which goes through the object's rotation.
    std::vector<std::uint8_t> again = Write(copy);
    ASSERT_EQ(again.size(), bytes.size());
    // The yaw sits at byte 24, after the three position floats that start at 12. Its bytes are
    // made equal before the comparison, and the angle is checked with a tolerance below.
    std::memcpy(&again[24], &bytes[24], 4);
    EXPECT_EQ(again, bytes);
    EXPECT_NEAR(Pos(copy).x, Pos(head).x, 1e-5f);
    EXPECT_NEAR(YawDiff(copy->Yaw(), head->Yaw()), 0.0f, 1e-3f);
    // Load builds the tag again from the id it is given: 4 - 2 = 2.
    EXPECT_EQ(copy->GetObject().Tag(), "Passenger2");
    EXPECT_EQ(copy->PassengerNum(), 30);
    EXPECT_EQ(copy->StoppingType(), TB::eSTOPPINGTYPE::TIMETABLE);
    // A SIZE pass reads too, as every mode but WRITE does in the game save.
    TB* sized = MakeCar("Sized");
    // The first stream has been read to its end, so the second pass needs its own.
    MS in2{std::span<const std::uint8_t>(bytes)};
    sized->SaveLoad(in2, MS::eTYPE::SIZE);
    EXPECT_FALSE(in2.IsFailed());
    EXPECT_EQ(sized->m_X, head->m_X);
}

TEST_F(CTrainBaseTest, ACarRebuiltFromASaveAfterTheClearShowsItsClearModels) {
    TB* car = MakeCar();
    car->Setup(2, TT::PASSENGER, 1, TB::eVEHICLETYPE::TOP, 0, 0, 5, 8, 6, 8, -1, nullptr);
    EXPECT_TRUE(car->m_DefaultTrains[0]->ActiveSelf());
    const auto bytes = Write(car);
    // The flag is raised after the record was written, so the clear models can only come from the
    // scene's present state and not from the saved bytes.
    m_Scene->orFLG(CSceneManager::FLAG::CLEARGAME);
    TB* loaded = MakeCar("Loaded");
    MS in{std::span<const std::uint8_t>(bytes)};
    loaded->Load(in, 2, TT::PASSENGER, 0);
    ASSERT_FALSE(in.IsFailed());
    EXPECT_FALSE(loaded->m_DefaultTrains[0]->ActiveSelf());
    EXPECT_TRUE(loaded->m_ClearNormalTrains[0]->ActiveSelf());
}

TEST_F(CTrainBaseTest, RecordRefusesOutOfBoundValues) {
    TB* car = MakeCar();
    car->Setup(2, TT::PASSENGER, 3, TB::eVEHICLETYPE::TOP, 0, 0, 5, 8, 6, 8, -1, nullptr);
    const std::vector<std::uint8_t> good = Write(car);
    // Byte offsets of the fields in the record.
    constexpr std::size_t NUM = 0, TOWNO = 4, VTYPE = 8, POSX = 12, X = 28, STOPTYPE = 75, WATCH = 83,
                          PREVST = 116, PASS = 124, CUR = 136, PUSH = 140, LAST = 148, RING = 152;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct {
        const char* name;
        std::size_t at;
        std::int32_t value;
        bool asFloat;
    } const cases[] = {
        {"car count 0", NUM, 0, false},
        {"car count 4", NUM, 4, false},
        {"car number 3", TOWNO, 3, false},
        {"head marked as tow car", VTYPE, 1, false},
        {"vehicle type 2", VTYPE, 2, false},
        {"stopping type 8", STOPTYPE, 8, false},
        {"stopping type -1", STOPTYPE, -1, false},
        {"watched stop off the map", WATCH, 16 * 16, false},
        {"watched stop -2", WATCH, -2, false},
        {"previous station off the map", PREVST, 999, false},
        {"negative passengers", PASS, -1, false},
        {"write slot 64", CUR, 64, false},
        {"ring count 65", PUSH, 65, false},
        {"walk count -1", LAST, -1, false},
        {"cell far away", X, 1 << 20, false},
        {"ring cell far away", RING, -(1 << 20), false},
        {"position not a number", POSX, 0, true},
    };
    // One field is changed per copy of a good record, so a refusal can be put down to that field.
    // The values sit just outside their limits where there is one: slots run from 0 to 63, so 64
    // fails, and map cells from 0 to 255, so 256 fails. For stops, -1 means none and is valid,
    // while -2 is not.
    for (const auto& c : cases) {
        std::vector<std::uint8_t> bad = good;
        if (c.asFloat) {
            // Comparisons with a NaN are false, so a check that looks for values below or above a
            // limit would let it through.
            std::memcpy(&bad[c.at], &nan, 4);
        } else {
            std::memcpy(&bad[c.at], &c.value, 4);
        }
        TB* reader = MakeCar("Reader");
        MS in{std::span<const std::uint8_t>(bad)};
        reader->SaveLoad(in, MS::eTYPE::READ);
        EXPECT_TRUE(in.IsFailed()) << c.name;
    }
    // A cut record fails too.
    for (const std::size_t len : {std::size_t{0}, std::size_t{100}, good.size() - 1}) {
        TB* reader = MakeCar("Reader");
        MS in{std::span<const std::uint8_t>(good.data(), len)};
        reader->SaveLoad(in, MS::eTYPE::READ);
        EXPECT_TRUE(in.IsFailed()) << len;
    }
    // Off-map ring cells are fine: the ring behind a start step at the edge.
    TB* edge = MakeCar();
    // The oldest sample behind a start at cell 0 lies in cell -33. Requiring ring cells to be on
    // the map would refuse this valid record, so the bound has to be wider.
    edge->Setup(2, TT::PASSENGER, 1, TB::eVEHICLETYPE::TOP, 0, 0, 0, 8, 1, 8, -1, nullptr);
    const auto edgeBytes = Write(edge);
    TB* reader = MakeCar("Reader");
    MS in{std::span<const std::uint8_t>(edgeBytes)};
    reader->SaveLoad(in, MS::eTYPE::READ);
    EXPECT_FALSE(in.IsFailed());
}

TEST_F(CTrainBaseTest, TrainDataTemplateLookup) {
    auto* data = engine::Object::Create("TrainDataK")->AddComponent<CTrainData>();
    data->m_PassengerPerfabs = {"TrainPassenger_0", "TrainPassenger_1", "TrainPassenger_2"};
    data->m_CargoPerfabs = {"TrainCargo_0"};
    EXPECT_EQ(data->GetTrainPrefab(TT::PASSENGER, 2), "TrainPassenger_2");
    EXPECT_EQ(data->GetTrainPrefab(TT::CARGO, 0), "TrainCargo_0");
    // An index past the list, a negative one and an unknown kind all give an empty name, so
    // callers can test for that instead of checking the range first.
    EXPECT_TRUE(data->GetTrainPrefab(TT::CARGO, 1).empty());
    EXPECT_TRUE(data->GetTrainPrefab(TT::PASSENGER, -1).empty());
    EXPECT_TRUE(data->GetTrainPrefab(static_cast<TT>(9), 0).empty());
}

}  // namespace
