/*
 * Tests the parsers that turn JSON tables into typed rows, mostly by the message given when a
 * table is refused. The helper functions build valid tables, each case damages one in a single
 * place, and a Parser wrapper runs the matching ContentLoader function. The expected message names
 * the file, row and field, so the wording is part of what is tested. The last tests cover accepted
 * values, the table being left alone on failure, and the link between the number of maps and the
 * rank tables.
 */
#include "game/ContentLoader.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Content.h"

namespace {

using nlohmann::json;

// Takes text that need not be valid JSON. A bare literal converts equally well to std::string and
// json, so callers wrap it in std::string to choose this overload.
std::vector<std::uint8_t> Bytes(const std::string& s) {
    return {s.begin(), s.end()};
}
std::vector<std::uint8_t> Bytes(const json& j) {
    return Bytes(j.dump());
}

// Valid at the default count of 22 rows; a smaller or larger count gives the missing-row and
// extra-row cases. Costs rise by 10 per row.
json Payment(std::size_t rows = CPaymentParam::ROW_NUM) {
    json r = json::array();
    for (std::size_t i = 0; i < rows; ++i)
        r.push_back({{"m_Cost", 10 * i}, {"m_BuildMaterial", 0}});
    return {{"m_Param", r}};
}
// One inner list per rank, holding one bound per map.
json Rank(std::vector<std::vector<int>> rows) {
    json r = json::array();
    for (auto& b : rows)
        r.push_back({{"m_Params", b}});
    return {{"m_Param", r}};
}
// The flags put the row into groups A, B and C. Three bonus values are the fewest the parser
// accepts.
json MissionRow(bool a, bool b, bool c) {
    return {{"m_Name", "駅を3つ作る"},  {"m_bAGroup", a},
            {"m_bBGroup", b},           {"m_bCGroup", c},
            {"m_Type", "STAITION_SML"}, {"m_Param", 3},
            {"m_Bonus", "MONEY"},       {"m_BonusParams", {1000, 2000, 3000}}};
}
// The smallest table that passes: each group needs three rows, and here all three rows belong to
// every group. Taking one flag away is enough to have it refused.
json Missions() {
    json r = json::array();
    for (int i = 0; i < 3; ++i)
        r.push_back(MissionRow(true, true, true));
    return {{"m_Param", r}};
}
// A row that passes as it is, so a case can change one field and know that field is the cause. The
// flag fields use -1, the lowest value they accept.
json NaviRow() {
    return {{"m_Type", "NONE"},
            {"m_TypeParam", 0},
            {"m_Mode", "SERVICE"},
            {"m_TrigType", "MANUAL"},
            {"m_InterbalDay", -1},
            {"m_NotDispMapNo", 0},
            {"m_NotDispDay", 0},
            {"m_DispTime", -1},
            {"m_FlagOff", -1},
            {"m_FlagOn", -1},
            {"m_Group", 0},
            {"m_NaviType", "A"},
            {"m_NaviFacialNo", "normal"},
            {"m_PlateNo", 0},
            {"m_ImageNo", -1},
            {"m_ArrowNo", -1},
            {"m_Effect", "NONE"},
            {"m_VMessage", ""},
            {"m_KMessage", "こんにちは"}};
}
json Navi(std::size_t rows = CNaviParam::LABEL_NUM) {
    json r = json::array();
    for (std::size_t i = 0; i < rows; ++i)
        r.push_back(NaviRow());
    return {{"m_Param", r}};
}
json Strings(std::size_t rows = CStringParam::STRING_NUM) {
    json r = json::array();
    for (std::size_t i = 0; i < rows; ++i)
        r.push_back({{"m_StringJP", "text " + std::to_string(i)}});
    return {{"m_Param", r}};
}

using Parser = std::function<bool(std::span<const std::uint8_t>, std::string&)>;
// These wrappers parse into a throwaway table, as the cases look at just the verdict and the
// message.
const Parser kPayment = [](auto b, std::string& e) {
    CPaymentParam t;
    return ContentLoader::ParsePaymentParam(b, "tables/CPaymentParam.json", t, e);
};
// Fixed to rising bounds and two maps, which is why the valid rank rows below have two entries
// each.
const Parser kRank = [](auto b, std::string& e) {
    CRankParam t;
    return ContentLoader::ParseRankParam(b, "tables/CRankParam_DayRankParam.json",
                                         ContentLoader::eRankOrder::RISING, 2, t, e);
};
const Parser kMission = [](auto b, std::string& e) {
    CMissionParam t;
    return ContentLoader::ParseMissionParam(b, "tables/CMissionParam.json", t, e);
};
const Parser kNavi = [](auto b, std::string& e) {
    CNaviParam t;
    return ContentLoader::ParseNaviParam(b, "tables/CNaviParam.json", t, e);
};
const Parser kStrings = [](auto b, std::string& e) {
    CStringParam t;
    return ContentLoader::ParseStringParam(b, "text/strings.json", t, e);
};
const Parser kRailTax = [](auto b, std::string& e) {
    CRailTaxParam t;
    return ContentLoader::ParseRailTaxParam(b, "tables/CRailTaxParam.json", t, e);
};
const Parser kCity = [](auto b, std::string& e) {
    CCalcParam t;
    return ContentLoader::ParseCityLvupParam(b, "tables/CCalcParam_CityLvupParam.json", t, e);
};

struct Broken {
    const char* what;
    Parser parse;
    // A function, so a case's table is built when that case runs and not while the whole list is
    // being set up.
    std::function<std::vector<std::uint8_t>()> bytes;
    std::string expected;  // the start of the one message
};

TEST(ContentLoader, RefusesBrokenTablesNamingFileRowAndField) {
    const Broken cases[] = {
        {"not json", kPayment, [] { return Bytes(std::string("{\"m_Param\": [")); },
         "tables/CPaymentParam.json: not valid JSON"},
        {"no row array", kPayment,
         [] {
             return Bytes(json{{"rows", json::array()}});
         },
         "tables/CPaymentParam.json, field m_Param: missing"},
        {"a missing row", kPayment, [] { return Bytes(Payment(21)); },
         "tables/CPaymentParam.json: row 21 (POINT_TAX), field m_Param: row missing"},
        {"an extra row", kPayment, [] { return Bytes(Payment(23)); },
         "tables/CPaymentParam.json: row 22, field m_Param: too many rows"},
        {"a text for an integer", kPayment,
         [] {
             auto j = Payment();
             j["m_Param"][6]["m_Cost"] = "100";
             return Bytes(j);
         },
         "tables/CPaymentParam.json: row 6 (RAILSET), field m_Cost: expected an integer"},
        {"a float for an integer", kPayment,
         [] {
             auto j = Payment();
             // A fraction is refused, not rounded.
             j["m_Param"][2]["m_BuildMaterial"] = 1.5;
             return Bytes(j);
         },
         "tables/CPaymentParam.json: row 2 (VELMO_MOVE), field m_BuildMaterial: expected an integer"},
        {"a negative price", kPayment,
         [] {
             auto j = Payment();
             // The expected text stops at "from 0 to", so the upper limit can change without
             // touching this case.
             j["m_Param"][10]["m_Cost"] = -1;
             return Bytes(j);
         },
         "tables/CPaymentParam.json: row 10 (STAITIONSET), field m_Cost: expected an integer from 0 to"},
        {"a missing field", kPayment,
         [] {
             auto j = Payment();
             j["m_Param"][3].erase("m_BuildMaterial");
             return Bytes(j);
         },
         "tables/CPaymentParam.json: row 3 (PASSENGER_MOVE), field m_BuildMaterial: missing"},
        {"a misspelt field", kPayment,
         [] {
             auto j = Payment();
             // Added beside the correct m_Cost, so nothing is missing and the unknown name is the
             // one fault.
             j["m_Param"][0]["m_Cots"] = 5;
             return Bytes(j);
         },
         "tables/CPaymentParam.json: row 0 (VELMO_BUILDMATERIAL_MAX), field m_Cots: unknown field"},
        {"a row out of order", kPayment,
         [] {
             auto j = Payment();
             // _label is optional, as the other rows pass without it. When present it must name
             // the row's own position: row 7 is RAILSET_TUNNEL, while RAILSET is row 6.
             j["m_Param"][7]["_label"] = "RAILSET";
             return Bytes(j);
         },
         "tables/CPaymentParam.json: row 7 (RAILSET_TUNNEL), field _label: names another row"},
        {"a short bound array", kRank,
         [] {
             return Bytes(Rank({{1, 2}, {3}, {5, 6}, {7, 8}, {9, 9}}));
         },
         "tables/CRankParam_DayRankParam.json: row 1 (B), field m_Params: has 1 bounds, needs one per map "
         "(2)"},
        {"falling bounds where they must rise", kRank,
         [] {
             // Bounds are compared per map, down the rows. For map 0 they run 1, 3, 2, so row 2
             // falls below row 1, while map 1 still rises through 2, 4, 6.
             return Bytes(Rank({{1, 2}, {3, 4}, {2, 6}, {7, 8}, {9, 9}}));
         },
         "tables/CRankParam_DayRankParam.json: row 2 (C), field m_Params: entry 0 must be at least"},
        {"a missing rank row", kRank,
         [] {
             return Bytes(Rank({{1, 2}, {3, 4}, {5, 6}, {7, 8}}));
         },
         "tables/CRankParam_DayRankParam.json: row 4 (E), field m_Param: row missing"},
        {"a text in a bound array", kRank,
         [] {
             auto j = Rank({{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 9}});
             j["m_Param"][3]["m_Params"][1] = "8";
             return Bytes(j);
         },
         "tables/CRankParam_DayRankParam.json: row 3 (D), field m_Params: entry 1: expected an integer"},
        {"a short bonus array", kMission,
         [] {
             auto j = Missions();
             // Two numbers in braces make a JSON array, one entry short of the three needed.
             j["m_Param"][1]["m_BonusParams"] = {1000, 2000};
             return Bytes(j);
         },
         "tables/CMissionParam.json: row 1, field m_BonusParams: has 2 entries, needs at least 3"},
        {"an unknown goal kind", kMission,
         [] {
             auto j = Missions();
             // Names must match the enum member exactly, and that member is spelled CITYlEVELUP
             // with a small l.
             j["m_Param"][2]["m_Type"] = "CITYLEVELUP";
             return Bytes(j);
         },
         "tables/CMissionParam.json: row 2, field m_Type: unknown name \"CITYLEVELUP\""},
        {"a goal kind by a value that is no member", kMission,
         [] {
             auto j = Missions();
             // Enum fields also take a number, provided it belongs to a member.
             j["m_Param"][0]["m_Bonus"] = 9;
             return Bytes(j);
         },
         "tables/CMissionParam.json: row 0, field m_Bonus: value 9 is not a member"},
        {"a group of two", kMission,
         [] {
             auto j = Missions();
             // Group sizes can be judged only after the last row, so the message gives row 3, one
             // past the end, and not row 0 where the flag changed.
             j["m_Param"][0]["m_bCGroup"] = false;
             return Bytes(j);
         },
         "tables/CMissionParam.json: row 3, field m_bCGroup: only 2 rows in the group, needs 3"},
        {"a missing navigator row", kNavi, [] { return Bytes(Navi(123)); },
         "tables/CNaviParam.json: row 123 (NAVI_GAMECLEAR_CONTINUE), field m_Param: row missing"},
        {"an empty navigator line", kNavi,
         [] {
             auto j = Navi();
             j["m_Param"][65]["m_KMessage"] = "";
             return Bytes(j);
         },
         "tables/CNaviParam.json: row 65 (NAVI_MISSION_COMPLETE), field m_KMessage: expected a non-empty "
         "text"},
        {"a flag past the flag count", kNavi,
         [] {
             auto j = Navi();
             // With 1024 flags the last index is 1023, so this is the first value too high.
             j["m_Param"][70]["m_FlagOff"] = 1024;
             return Bytes(j);
         },
         "tables/CNaviParam.json: row 70 (NAVI_FIRST_GAME_TUT_1_0), field m_FlagOff: expected an integer "
         "from -1 to 1023"},
        {"a bool for a face", kNavi,
         [] {
             auto j = Navi();
             // A bool is not accepted as the number 1 here.
             j["m_Param"][0]["m_NaviFacialNo"] = true;
             return Bytes(j);
         },
         "tables/CNaviParam.json: row 0 (NAVI_LOAD1), field m_NaviFacialNo: expected a member name"},
        {"a missing text", kStrings, [] { return Bytes(Strings(341)); },
         "text/strings.json: row 341 (VIEW_MODE_DIALOG_TITLE), field m_Param: row missing"},
        {"a number for a text", kStrings,
         [] {
             auto j = Strings();
             j["m_Param"][2]["m_StringJP"] = 2;
             return Bytes(j);
         },
         "text/strings.json: row 2 (DAY), field m_StringJP: expected a text"},
        {"a band ending before it starts", kRailTax,
         [] {
             return Bytes(json{{"m_Param", {{{"m_Min", 5}, {"m_Max", 4}, {"m_Tax", 1}}}}});
         },
         "tables/CRailTaxParam.json: row 0, field m_Max: below m_Min"},
        {"an empty band table", kRailTax,
         [] {
             // Unlike tables with named rows, this one has no fixed length, but it still needs at
             // least one row.
             return Bytes(json{{"m_Param", json::array()}});
         },
         "tables/CRailTaxParam.json: row 0, field m_Param: row missing"},
        {"a text for a rate", kCity,
         [] {
             json r = json::array();
             for (int i = 0; i < CCalcParam::CITYLVUP_NUM; ++i)
                 r.push_back({{"m_Param", 1.0}});
             // A rate may be a whole number or a fraction, but not a number written as text.
             r[11]["m_Param"] = "0.5";
             return Bytes(json{{"m_Param", r}});
         },
         "tables/CCalcParam_CityLvupParam.json: row 11 (FARE_RATE), field m_Param: expected a number"},
    };
    for (const auto& c : cases) {
        // New for each case, so a message from the case before can't satisfy this one.
        std::string error;
        const auto bytes = c.bytes();
        EXPECT_FALSE(c.parse(bytes, error)) << c.what;
        // Compares the beginning alone, so a case may leave out the end of a message. A message
        // shorter than expected simply fails to match.
        EXPECT_EQ(error.substr(0, c.expected.size()), c.expected) << c.what << "\n  got: " << error;
    }
}

TEST(ContentLoader, ReadsNamesAndValuesIntoRows) {
    auto j = Missions();
    // The fourth row makes room for the change below: with row 1 out of group B, rows 0, 2 and 3
    // still give it the three members it needs.
    j["m_Param"].push_back(MissionRow(true, true, true));
    j["m_Param"][1]["m_Type"] = 18;  // CITYlEVELUP by value
    j["m_Param"][1]["m_Bonus"] = "RAILSET_FREE";
    j["m_Param"][1]["m_bBGroup"] = false;
    CMissionParam t;
    std::string error;
    // Any file name will do, as it is used for messages; the kind of table is settled by the
    // function called.
    ASSERT_TRUE(ContentLoader::ParseMissionParam(Bytes(j), "m.json", t, error)) << error;
    ASSERT_EQ(t.m_Param.size(), 4u);
    EXPECT_EQ(t.m_Param[1].m_Type, CMissionParam::eTYPE::CITYlEVELUP);
    EXPECT_EQ(t.m_Param[1].m_Bonus, CMissionParam::eBOUNS::RAILSET_FREE);
    EXPECT_FALSE(t.m_Param[1].m_bBGroup);
    EXPECT_EQ(t.m_Param[0].m_Name, "駅を3つ作る");
    EXPECT_EQ(t.m_Param[2].m_BonusParams, (std::vector<std::int32_t>{1000, 2000, 3000}));
}

TEST(ContentLoader, ARefusedFileLeavesTheTableAsItWas) {
    CPaymentParam t;
    // A recognisable row that must survive. Three payment rows are too few, and a parser that
    // filled the caller's table as it went would have overwritten the 7 before noticing.
    t.m_Param = {{7, 7}};
    std::string error;
    EXPECT_FALSE(ContentLoader::ParsePaymentParam(Bytes(Payment(3)), "p.json", t, error));
    ASSERT_EQ(t.m_Param.size(), 1u);
    EXPECT_EQ(t.m_Param[0].m_Cost, 7);
}

// Rank tables hold one bound per map, so whether they are valid depends on another table's row
// count. The test varies that count while the rank tables stay the same.
TEST(ContentLoader, RankTablesNeedABoundForEveryMap) {
    // A map table with more maps than the shipped rank tables have bounds.
    static const std::string maps = R"({"m_Param": [{}, {}, {}, {}, {}, {}, {}, {}, {}]})";
    // The entry points into the text without owning it, so both are static and stay valid after
    // the test returns.
    static const engine::EmbeddedFile file{"tables/CMapSettingParam.json",
                                           reinterpret_cast<const std::uint8_t*>(maps.data()), maps.size()};
    engine::Content::RegisterTable(&file, 1);
    // Counts the rows without looking inside them, which is why empty objects are enough. The
    // count goes back through n and becomes the number of maps.
    const auto rows = [](std::span<const std::uint8_t> bytes, std::size_t& n, std::string&) {
        n = json::parse(bytes.begin(), bytes.end())["m_Param"].size();
        return true;
    };
    ContentLoader::Register("tables/CMapSettingParam.json", rows);
    std::string error;
    EXPECT_FALSE(ContentLoader::LoadAllTables(error));
    EXPECT_NE(error.find("tables/CRankParam_"), std::string::npos) << error;
    // The shipped tables have five bounds per row, and nine maps ask for nine.
    EXPECT_NE(error.find("row 0 (A), field m_Params: has 5 bounds, needs one per map (9)"), std::string::npos)
        << error;
    // The count is kept although the load as a whole failed. It is looked up by table name,
    // without folder or extension.
    EXPECT_EQ(ContentLoader::RowCount("CMapSettingParam"), 9u);

    // With as many maps as bounds the shipped tables pass.
    ContentLoader::Register("tables/CMapSettingParam.json", [](auto, std::size_t& n, std::string&) {
        // Reports five without reading the file, which still has nine rows: the check relies on
        // the count from the registered parser.
        n = 5;
        return true;
    });
    EXPECT_TRUE(ContentLoader::LoadAllTables(error)) << error;
}

}  // namespace
