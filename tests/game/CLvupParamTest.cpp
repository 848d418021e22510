// The level-up tables: lookups at their edges, and the loader's refusal of point rows that
// leave a passenger count without a row.
#include <gtest/gtest.h>

#include <string>

#include "game/CLvupParam.h"
#include "game/CLvupPassengerPointParam.h"
#include "game/ContentLoader.h"

namespace {

// Returns a view, not a copy, so the string must outlive it. The temporaries passed below live
// until the end of the full expression, which includes the parse call.
std::span<const std::uint8_t> Bytes(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

TEST(CLvupParamTest, ExpIsClampedToTheRows) {
    const CLvupParam table{{{300}, {600}, {1000}}};
    // Levels count from 0. Level 2 is the last row, so 3 and 50 also give 1000, and -1 falls back
    // to the first row's 300.
    const std::pair<int, int> cases[] = {{0, 300}, {2, 1000}, {3, 1000}, {50, 1000}, {-1, 300}};
    for (const auto& [lv, exp] : cases)
        EXPECT_EQ(table.GetExp(lv), exp) << lv;
}

TEST(CLvupParamTest, PointsByPassengerCount) {
    // Each row is lowest count, highest count, points, with both ends included: 20 still gives 1
    // and 21 gives 2. Counts below 1 give nothing, and those above 100 keep the last row's 4.
    const CLvupPassengerPointParam table{{{1, 20, 1}, {21, 50, 2}, {51, 100, 4}}};
    const std::pair<int, int> cases[] = {{0, 0},  {-5, 0},  {1, 1},   {20, 1},
                                         {21, 2}, {100, 4}, {101, 4}, {5000, 4}};
    for (const auto& [n, point] : cases)
        EXPECT_EQ(table.GetPoint(n), point) << n;
}

TEST(CLvupParamTest, PointRowsMustCoverEveryCountFromOne) {
    struct Case {
        const char* json;
        // Text that the loader's error must contain, naming the row and field at fault.
        const char* fault;  // empty: accepted
    };
    // The first row must start at 1 and each further row right after the one before. After a
    // maximum of 5, a minimum of 6 is accepted, but 7 would leave a count of 6 without a row.
    const Case cases[] = {
        {R"({"m_Param": [{"m_Min": 1, "m_Max": 5, "m_Point": 1}, {"m_Min": 6, "m_Max": 9, "m_Point": 2}]})",
         ""},
        {R"({"m_Param": [{"m_Min": 2, "m_Max": 5, "m_Point": 1}]})", "row 0, field m_Min"},
        {R"({"m_Param": [{"m_Min": 1, "m_Max": 5, "m_Point": 1}, {"m_Min": 7, "m_Max": 9, "m_Point": 2}]})",
         "row 1, field m_Min"},
        {R"({"m_Param": [{"m_Min": 1, "m_Max": 0, "m_Point": 1}]})", "row 0, field m_Max"},
        {R"({"m_Param": []})", "m_Param"},
    };
    for (const Case& c : cases) {
        CLvupPassengerPointParam out;
        std::string error;
        const bool ok = ContentLoader::ParseLvupPassengerPointParam(Bytes(c.json), "points.json", out, error);
        EXPECT_EQ(ok, std::string(c.fault).empty()) << c.json << ": " << error;
        if (!ok) {
            EXPECT_NE(error.find(c.fault), std::string::npos) << error;
        }
    }
    CLvupParam exp;
    std::string error;
    EXPECT_FALSE(
        ContentLoader::ParseLvupParam(Bytes(R"({"m_Param": [{"m_Exp": 0}]})"), "exp.json", exp, error))
        << "a level that needs no passengers would level up on every arrival";
}

}  // namespace
