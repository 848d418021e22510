// The object table as shipped, and the faults its loader refuses with file, row and field.
#include "world/map/CObjectParamLoader.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>

#include "engine/core/Content.h"
#include "engine/core/Templates.h"
#include "game/ContentLoader.h"

namespace {

using nlohmann::json;
using eOBJIDX = CMapObjectManagerDefs::eOBJIDX;
using eOBJTYPE = CMapObjectManagerDefs::eOBJTYPE;

// A missing table is recorded as a failure but does not stop the test, so the fallback text "{}"
// keeps the parser from throwing on empty input.
json Shipped() {
    const auto text = engine::Content::FindText(CObjectParamLoader::FILE_NAME);
    EXPECT_TRUE(text.has_value());
    return json::parse(text.value_or("{}"));
}

// Turns the edited JSON back into bytes, so the loader goes through its normal path from raw file
// content. The parsed table is thrown away; callers look at the result and the error text.
bool Parse(const json& j, std::string& error) {
    const std::string s = j.dump();
    const std::vector<std::uint8_t> bytes(s.begin(), s.end());
    CObjectParam out;
    return CObjectParamLoader::Parse(bytes, CObjectParamLoader::FILE_NAME, out, error);
}

}  // namespace

TEST(CObjectParamLoaderTest, TheShippedTableLoadsWithEveryRowInOrder) {
    std::string error;
    // Loading has to come first, because CObjectParam::Get hands out the table this call fills.
    ASSERT_TRUE(ContentLoader::LoadAllTables(error)) << error;
    const CObjectParam& t = CObjectParam::Get();
    // ASSERT rather than EXPECT, since the lookups by eOBJIDX below would read past the end of a
    // shorter table.
    ASSERT_EQ(t.m_Param.size(), 26u);
    for (std::size_t i = 0; i < t.m_Param.size(); ++i) {
        EXPECT_EQ(t.m_Param[i].m_Idx, static_cast<int>(i));
        for (const auto& name : t.m_Param[i].m_PrefabNameArray)
            EXPECT_TRUE(engine::Templates::Has(name)) << name;
    }
    // The row called FACILITY has type FACTORY; the FACILITY type belongs to rows such as
    // FACILITY_0.
    EXPECT_EQ(t.m_Param[static_cast<int>(eOBJIDX::FACILITY)].m_ObjType, eOBJTYPE::FACTORY);
    EXPECT_EQ(t.m_Param[static_cast<int>(eOBJIDX::TOWER)].m_ObjType, eOBJTYPE::LANDMARK);
    // The woods are cleared for nothing; buildings cost more as they grow.
    EXPECT_EQ(t.m_Param[static_cast<int>(eOBJIDX::WOOD_L)].m_Purchase, 0);
    EXPECT_LT(t.m_Param[static_cast<int>(eOBJIDX::HOUSE_0)].m_Purchase,
              t.m_Param[static_cast<int>(eOBJIDX::HOUSE_2)].m_Purchase);
    EXPECT_EQ(ContentLoader::RowCount("CObjectParam"), 26u);
}

TEST(CObjectParamLoaderTest, BrokenTablesAreRefusedNamingRowAndField) {
    struct Case {
        const char* name;
        std::function<void(json&)> breakIt;
        std::string expected;
    };
    // The row named in the error is not always the one edited. Moving row 11 to level 7 is
    // reported at row 10, which then has no next level to grow into, and moving the factory to
    // level 3 is reported at row 6, the house that needs a factory of level 4. Likewise, raising
    // m_MinPassenger is reported on m_MaxPassenger. The value 40000 is refused because a signed
    // 16-bit counter ends at 32767.
    const Case cases[] = {
        {"a row missing", [](json& j) { j["m_Param"].erase(25); }, "m_Param"},
        {"rows out of order", [](json& j) { std::swap(j["m_Param"][4], j["m_Param"][5]); },
         "row 4 (HOUSE_0), field _label"},
        {"index not its position", [](json& j) { j["m_Param"][7]["m_Idx"] = 8; },
         "row 7 (FACILITY_0), field m_Idx"},
        {"unknown type", [](json& j) { j["m_Param"][14]["m_ObjType"] = "FARM"; },
         "row 14 (FIELD), field m_ObjType"},
        {"landmark of another type", [](json& j) { j["m_Param"][20]["m_ObjType"] = "FACILITY"; },
         "row 20 (TENNIS), field m_ObjType"},
        {"a level the growth cannot reach", [](json& j) { j["m_Param"][11]["m_Lv"] = 7; },
         "row 10 (APARTMENT_0), field m_Lv"},
        {"an evolution with no factory row", [](json& j) { j["m_Param"][13]["m_Lv"] = 3; },
         "row 6 (HOUSE_2), field m_EvolutionLv: no FACTORY row of level 4"},
        {"a levelled kind without a maximum", [](json& j) { j["m_Param"][13]["m_LvMax"] = 0; },
         "row 13 (FACILITY), field m_Lv"},
        {"levels on a tree", [](json& j) { j["m_Param"][15]["m_LvMax"] = 2; },
         "row 15 (WOOD_S), field m_LvMax"},
        {"passengers upside down", [](json& j) { j["m_Param"][5]["m_MinPassenger"] = 99; },
         "row 5 (HOUSE_1), field m_MaxPassenger"},
        {"a blank template name", [](json& j) { j["m_Param"][4]["m_PrefabNameArray"] = {""}; },
         "row 4 (HOUSE_0), field m_PrefabNameArray"},
        {"a growth counter past 16 bits", [](json& j) { j["m_Param"][4]["m_PassengerNumMax"] = 40000; },
         "row 4 (HOUSE_0), field m_PassengerNumMax"},
        {"a missing field", [](json& j) { j["m_Param"][9].erase("m_Height"); },
         "row 9 (FACILITY_2), field m_Height"},
    };
    // The unedited table has to parse first; otherwise the cases below could be refused for a
    // fault that was there already.
    ASSERT_TRUE([] {
        std::string e;
        return Parse(Shipped(), e);
    }());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case edits a fresh copy, so faults do not pile up and the error can only come from
        // the case's own change.
        json j = Shipped();
        c.breakIt(j);
        std::string error;
        EXPECT_FALSE(Parse(j, error));
        EXPECT_NE(error.find("tables/CObjectParam.json"), std::string::npos) << error;
        // Only a part of the message is compared, so its wording may change as long as the row,
        // label and field stay in this form.
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}
