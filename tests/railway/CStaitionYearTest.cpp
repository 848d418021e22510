// A year of trains between two towns with the shipped tables: the towns grow around their
// stations, fares come in every day, and the same seed gives the same year.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ContentLoader.h"
#include "railway/stations/CStaition.h"
#include "railway/trains/CTrainBase.h"
#include "world/support/MapFixture.h"

namespace {

using eTYPE = CStaition::eTYPE;

class CStaitionYearTest : public MapFixture {
  protected:
    struct Town {
        int buildings = 0;
        int levels = 0;
    };
    // The rows hold the object index of each map cell, row after row, so two years can be compared
    // cell by cell and not just by their totals.
    struct Year {
        long long fares = 0;
        std::vector<int> rows;
        Town before, after;
    };

    void SetUp() override {
        MapFixture::SetUp();
        std::string error;
        ASSERT_TRUE(ContentLoader::LoadAllTables(error)) << error;
        m_Table = CObjectParam::Get();
    }

    // Counts the cells that hold one of the four building kinds and adds up their levels; other
    // cells add nothing.
    Town Count() const {
        Town t;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const auto* cell = manager->GetMapObject(x, y);
                switch (cell->m_Param.m_ObjType) {
                    case eOBJTYPE::HOUSE:
                    case eOBJTYPE::APARTMENT:
                    case eOBJTYPE::FACILITY:
                    case eOBJTYPE::FACTORY:
                        ++t.buildings;
                        t.levels += cell->m_Param.m_Lv;
                        break;
                    default:
                        break;
                }
            }
        return t;
    }

    // Two small towns with a station each, 14 cells apart, and a train shuttling between them
    // every two hours.
    Year Play(int seed) {
        // Play runs twice within one test on the same manager, so map setup and seeding come
        // before the first station is made. Random draws ahead of the seed could make the two
        // years differ.
        manager->Setup(false);
        CSceneManager::RndSetup(seed);
        CStaition* a =
            manager->CreateStaition(eTYPE::SML, true, -1, 8, 20, 8, 21, false, false, false, false, false);
        CStaition* b =
            manager->CreateStaition(eTYPE::SML, true, -1, 22, 20, 22, 21, false, false, false, false, false);
        manager->UpdateStaitionMapObjectIdx();
        // Both stations get houses at the same six offsets from their own cell, so the two towns
        // start from one pattern.
        for (const CStaition* st : {a, b})
            for (const auto& d :
                 std::vector<std::array<int, 2>>{{-1, 2}, {1, 2}, {2, 1}, {-2, 1}, {0, 3}, {2, 3}})
                manager->SetData(st->m_X + d[0], st->m_Y + d[1], static_cast<int>(eOBJIDX::HOUSE_0), false,
                                 false, false, true, false);
        Year year;
        year.before = Count();
        CTrainBase* train = engine::Object::Create("Train")->AddComponent<CTrainBase>();
        bool atA = true;
        for (int day = 0; day < 365; ++day) {
            for (int hour = 0; hour < 24; ++hour) {
                scene->SetDayTime(static_cast<float>(hour * CSceneManager::ONE_HOUR));
                a->UpdatePassenger(241.0f);
                b->UpdatePassenger(241.0f);
                // The train goes at even hours, 12 times a day: from a at 0, from b at 2, from a
                // at 4 and so on. Twelve flips bring atA back to true, so the next day starts at a
                // again.
                if (hour % 2 != 0) continue;
                CStaition* from = atA ? a : b;
                CStaition* to = atA ? b : a;
                int factory = 0;
                int facility = 0;
                const int boarded = from->TakeTrainPassenger(120, factory, facility);
                // One train object makes all the trips, so the last load is set to zero before the
                // new one goes in.
                train->SetPassengerNum(0, 0, 0, true);
                train->SetPassengerNum(boarded, factory, facility, false);
                from->AddElementPoint();
                // The train is not driven along a track here, so its origin and distance are
                // filled in by hand before StampTime receives it. The 14 is the gap between the
                // stations, 22 - 8.
                train->m_PrevStaitionMapIdx = from->OwnIdx();
                train->m_MoveDistanceFromPrevStaition = 14.0f;
                to->StampTime(*train);
                atA = !atA;
            }
            // The fares of the day have to be read before ClearDayParam.
            year.fares += a->DayFare() + b->DayFare();
            a->ClearDayParam();
            b->ClearDayParam();
        }
        year.after = Count();
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                year.rows.push_back(manager->GetMapObjectIdx(x, y));
        return year;
    }
};

TEST_F(CStaitionYearTest, TownsGrowAroundBusyStationsAndTheSameSeedGivesTheSameYear) {
    const Year first = Play(2024);
    // If Count finds 12 buildings at the start, at least 23 must stand at the end.
    EXPECT_GT(first.after.buildings, first.before.buildings + 10) << "new buildings around the stations";
    // New buildings bring their own levels into this sum, so growth in number helps to pass the
    // bar as well.
    EXPECT_GT(first.after.levels, first.before.levels + first.before.buildings) << "buildings climbed levels";
    EXPECT_GT(first.fares, 500000) << "fares over the year";
    const Year again = Play(2024);
    EXPECT_EQ(again.fares, first.fares);
    EXPECT_EQ(again.rows, first.rows);
}

}  // namespace
