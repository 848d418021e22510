/*
 * Reads the object table and refuses it unless its rows fit together. Parse has ParseRows read the
 * fields, then walks the rows for the rules on position, landmarks, passengers and levels, and
 * fills out once they hold. RegisterTable adds this to the content load, along with a separate
 * check of template names that works on the stored table. Both steps use the same row labels in
 * their error texts.
 */
#include "world/map/CObjectParamLoader.h"

#include <array>
#include <iterator>
#include <vector>

#include "engine/core/Templates.h"
#include "game/ContentLoader.h"
#include "game/ParamFields.h"

namespace CObjectParamLoader {
namespace {

using namespace ParamFields;
using eOBJTYPE = CMapObjectManagerDefs::eOBJTYPE;
using R = CObjectParamData;
// Fits a signed 32-bit field.
constexpr long long kMoneyMax = 999999999;
// The largest signed 16-bit value.
constexpr long long kShortMax = 32767;

// The labels stand in row order and serve error texts. A short list would be padded with empty
// labels, which the assertion below catches; it does not notice two labels swapped.
constexpr std::array<std::string_view, CMapObjectManagerDefs::OBJIDX_NUM> kRowLabels = {
    "ENV0",       "START",      "GOAL",       "STAITION",    "HOUSE_0",     "HOUSE_1",     "HOUSE_2",
    "FACILITY_0", "FACILITY_1", "FACILITY_2", "APARTMENT_0", "APARTMENT_1", "APARTMENT_2", "FACILITY",
    "FIELD",      "WOOD_S",     "WOOD_L",     "BASEBALL",    "PARK",        "SOCCER",      "TENNIS",
    "SCHOOL",     "RACE",       "ZOO",        "SUPER",       "TOWER"};
// A short list would leave the last rows without a label.
static_assert(!kRowLabels.back().empty());

// The names accepted in the file, with the values of eOBJTYPE. TypeName reads the same list
// backwards for error texts.
constexpr EnumName kTypeNames[] = {
    {"NONE", 0},     {"ENV", 1},   {"HOUSE", 2},    {"APARTMENT", 3}, {"FACTORY", 4},
    {"FACILITY", 5}, {"FIELD", 6}, {"STAITION", 7}, {"LANDMARK", 8},  {"TREE", 9},
};
static_assert(ListsEveryMember(kTypeNames, eOBJTYPE::TREE));

// A list of template names; null stands for a row without a visible object.
Field<R> PrefabNames() {
    // A field reader returns an empty string on success and the error text otherwise.
    return {"m_PrefabNameArray", [](const nlohmann::json& v, R& row) -> std::string {
                row.m_PrefabNameArray.clear();
                // Null and an empty array both leave the list empty.
                if (v.is_null()) return {};
                if (!v.is_array()) return "expected an array of template names or null";
                for (std::size_t i = 0; i < v.size(); ++i) {
                    // The type test has to come first, since get_ref throws on a value that is not
                    // a string.
                    if (!v[i].is_string() || v[i].get_ref<const std::string&>().empty())
                        return "entry " + std::to_string(i) + ": expected a template name";
                    row.m_PrefabNameArray.push_back(v[i].get<std::string>());
                }
                return {};
            }};
}

const std::vector<Field<R>>& Fields() {
    // Built once on first use and shared by later parses.
    static const std::vector<Field<R>> f = {
        Int("m_Idx", &R::m_Idx, 0, CMapObjectManagerDefs::OBJIDX_NUM - 1),
        Enum("m_ObjType", &R::m_ObjType, std::span(kTypeNames)),
        PrefabNames(),
        Int("m_Popup", &R::m_Popup, -1, 255),
        Float("m_PopupOffsetY", &R::m_PopupOffsetY, -100, 100),
        Int("m_LogSprite", &R::m_LogSprite, -1, 255),
        Int("m_Lv", &R::m_Lv, 0, 99),
        Int("m_LvMax", &R::m_LvMax, 0, 99),
        Int("m_EvolutionLv", &R::m_EvolutionLv, 0, 99),
        Int("m_MinPassenger", &R::m_MinPassenger, 0, kShortMax),
        Int("m_MaxPassenger", &R::m_MaxPassenger, 0, kShortMax),
        Int("m_Purchase", &R::m_Purchase, 0, kMoneyMax),
        Int("m_SettingPer", &R::m_SettingPer, 0, 1000000),
        Int("m_NewSettingPer1", &R::m_NewSettingPer1, 0, 1000000),
        Int("m_NewSettingPer2", &R::m_NewSettingPer2, 0, 1000000),
        Int("m_CustomerPer", &R::m_CustomerPer, 0, 1000000),
        // The growth counter it is compared with is 16 bits.
        Int("m_PassengerNumMax", &R::m_PassengerNumMax, 0, kShortMax),
        Int("m_BounsMoney", &R::m_BounsMoney, 0, kMoneyMax),
        Int("m_BounsPassenger", &R::m_BounsPassenger, 0, kShortMax),
        Float("m_Height", &R::m_Height, 0, 100),
        String("m_InfoText", &R::m_InfoText),
        String("m_LinkUrl", &R::m_LinkUrl),
    };
    return f;
}

// The types that grow. Parse demands a level maximum above 0 for these and exactly 0 for the rest.
bool Levels(eOBJTYPE t) {
    return t == eOBJTYPE::HOUSE || t == eOBJTYPE::APARTMENT || t == eOBJTYPE::FACTORY ||
           t == eOBJTYPE::FACILITY;
}

std::string TypeName(eOBJTYPE t) {
    for (const auto& n : kTypeNames)
        if (n.value == static_cast<std::int32_t>(t)) return std::string(n.name);
    // A value without a name is shown as its number.
    return std::to_string(static_cast<std::int32_t>(t));
}

}  // namespace

bool Parse(std::span<const std::uint8_t> bytes, std::string_view file, CObjectParam& out,
           std::string& error) {
    Shape shape;
    shape.labels = std::span(kRowLabels);
    std::vector<R> rows;
    if (!ParseRows(bytes, file, std::span(Fields()), shape, rows, error)) return false;
    // Fills error with the row's label and field and returns false, so a check can report and
    // leave in one statement.
    const auto fail = [&](std::size_t row, std::string_view field, const std::string& what) {
        error = Fault(file, static_cast<long long>(row), std::span(kRowLabels), field, what);
        return false;
    };
    CObjectParam table;
    // The rows are put in a table before the walk because the growth check searches the whole set
    // with FindParam, including rows not yet visited.
    table.m_Param = rows;
    const auto landmarkStart = static_cast<std::size_t>(CMapObjectManagerDefs::eOBJIDX::LANDMARK_START);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const R& r = rows[i];
        // Ties a row to its eOBJIDX, so the table can be indexed by it.
        if (r.m_Idx != static_cast<std::int32_t>(i)) return fail(i, "m_Idx", "must equal the row's position");
        // Rows from LANDMARK_START to the end belong to landmarks.
        if (i >= landmarkStart && r.m_ObjType != eOBJTYPE::LANDMARK)
            return fail(i, "m_ObjType", "landmark rows must be LANDMARK");
        if (r.m_MinPassenger > r.m_MaxPassenger) return fail(i, "m_MaxPassenger", "below m_MinPassenger");
        if (!Levels(r.m_ObjType)) {
            // These types do not grow, so the level and growth checks below are skipped.
            if (r.m_LvMax != 0) return fail(i, "m_LvMax", "must be 0 for a type without levels");
            continue;
        }
        // Level 0 passes as long as there is a maximum; level 3 with a maximum of 2 is refused.
        if (r.m_LvMax == 0 || r.m_Lv > r.m_LvMax)
            return fail(i, "m_Lv", "above m_LvMax, or the type has no m_LvMax");
        // The top level has no next row to look for.
        if (r.m_Lv == r.m_LvMax) continue;
        // Growth reaches the next level, or at a house's evolution level every kind a
        // station may choose; a missing row would leave the building stuck.
        const std::int32_t n = r.m_Lv + 1;
        // A house of level 2 with evolution level 3 and a higher maximum needs an APARTMENT, a
        // FACILITY and a FACTORY row of level 3, but no HOUSE row of level 3. The same house at
        // level 1 needs a HOUSE row of level 2.
        if (r.m_ObjType == eOBJTYPE::HOUSE && r.m_EvolutionLv == n) {
            for (eOBJTYPE t : {eOBJTYPE::APARTMENT, eOBJTYPE::FACILITY, eOBJTYPE::FACTORY})
                if (table.FindParam(t, n) == nullptr)
                    return fail(i, "m_EvolutionLv",
                                "no " + TypeName(t) + " row of level " + std::to_string(n));
        } else if (table.FindParam(r.m_ObjType, n) == nullptr) {
            return fail(i, "m_Lv", "no " + TypeName(r.m_ObjType) + " row of level " + std::to_string(n));
        }
    }
    // The first change to out, so a refused file leaves the old table in place.
    out = std::move(table);
    return true;
}

void RegisterTable() {
    ContentLoader::RegisterTable<CObjectParam>(FILE_NAME, CObjectParam::Mutable, Parse);
    // Kept apart from Parse, which can then run without registered templates. It reads through
    // Get, so the table must already be loaded, and it stops at the first unknown name.
    ContentLoader::RegisterCheck([](std::string& error) {
        const auto& rows = CObjectParam::Get().m_Param;
        for (std::size_t i = 0; i < rows.size(); ++i)
            for (const auto& name : rows[i].m_PrefabNameArray)
                if (!engine::Templates::Has(name)) {
                    error = ParamFields::Fault(FILE_NAME, static_cast<long long>(i), std::span(kRowLabels),
                                               "m_PrefabNameArray", "no template named \"" + name + "\"");
                    return false;
                }
        return true;
    });
}

}  // namespace CObjectParamLoader
