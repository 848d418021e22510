/*
 * Loads the registered content files into the live tables, then runs checks that span several
 * tables. On its first call LoadAllTables registers the game's own tables; files and checks of
 * other subsystems share the same lists. For each file in registration order, the stored loader
 * parses the bytes into a scratch table, moves it into its live slot and reports a row count.
 * Field lists describe what one value may be, and the Parse functions add the rules that span
 * fields or rows. The first fault ends the load, and tables replaced before it keep their new
 * contents.
 */
#include "game/ContentLoader.h"

#include <map>
#include <vector>

#include "engine/core/Content.h"
#include "game/ContentLoaderNames.h"
#include "game/ParamFields.h"

namespace ContentLoader {
namespace {

using namespace ParamFields;
// Nine digits, so the limit and its negative both fit the 32-bit entries that IntArray stores.
constexpr long long kMoneyMax = 999999999;

struct Entry {
    std::string file;
    LoadFn load;
};

// The list is built on the first call, so Register works however early it is called. Load
// functions must not register files themselves: LoadAllTables is iterating this vector, and a
// push_back could move it.
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}
std::vector<CheckFn>& Checks() {
    static std::vector<CheckFn> checks;
    return checks;
}
// The transparent comparator lets RowCount search by string_view without building a string.
std::map<std::string, std::size_t, std::less<>>& RowCounts() {
    static std::map<std::string, std::size_t, std::less<>> counts;
    return counts;
}

// Gives the key used by RowCounts: "tables/CRankParam_DayRankParam.json" becomes
// "CRankParam_DayRankParam". The cut is at the first dot after the last slash; a name without a
// dot is kept whole.
std::string AssetName(std::string_view file) {
    const auto slash = file.find_last_of('/');
    if (slash != std::string_view::npos) file.remove_prefix(slash + 1);
    const auto dot = file.find('.');
    return std::string(file.substr(0, dot));
}

// ---- row descriptors: one list per row type ----

const std::vector<Field<CPaymentParamData>>& PaymentFields() {
    // Built once and returned by reference. m_BuildMaterial may be negative, while m_Cost may not.
    static const std::vector<Field<CPaymentParamData>> f = {
        Int("m_Cost", &CPaymentParamData::m_Cost, 0, kMoneyMax),
        Int("m_BuildMaterial", &CPaymentParamData::m_BuildMaterial, -kMoneyMax, kMoneyMax),
    };
    return f;
}

const std::vector<Field<CCalcParamData>>& CalcFields() {
    // Without explicit limits Float accepts -1e9 to 1e9. Both CCalcParam parsers use this list and
    // differ only in the rows they demand.
    static const std::vector<Field<CCalcParamData>> f = {Float("m_Param", &CCalcParamData::m_Param)};
    return f;
}

std::vector<Field<CRankParamData>> RankFields() {
    // Each row needs at least one bound. How many more it needs depends on the number of maps,
    // which ParseRankParam and the cross check compare.
    return {IntArray("m_Params", &CRankParamData::m_Params, 1, 0, kMoneyMax)};
}

const std::vector<Field<CMissionParamData>>& MissionFields() {
    // The three group flags are independent, so one row may count towards several groups.
    // m_BonusParams may be longer than BONUS_PARAM_NUM but not shorter.
    static const std::vector<Field<CMissionParamData>> f = {
        String("m_Name", &CMissionParamData::m_Name, false),
        Bool("m_bAGroup", &CMissionParamData::m_bAGroup),
        Bool("m_bBGroup", &CMissionParamData::m_bBGroup),
        Bool("m_bCGroup", &CMissionParamData::m_bCGroup),
        Enum("m_Type", &CMissionParamData::m_Type, std::span(names::kMissionTypeNames)),
        Int("m_Param", &CMissionParamData::m_Param, 1, kMoneyMax),
        Enum("m_Bonus", &CMissionParamData::m_Bonus, std::span(names::kMissionBonusNames)),
        IntArray("m_BonusParams", &CMissionParamData::m_BonusParams, CMissionParam::BONUS_PARAM_NUM, 0,
                 kMoneyMax),
    };
    return f;
}

const std::vector<Field<CNaviParamData>>& NaviFields() {
    using R = CNaviParamData;
    // Fields are checked one at a time, so no rule here ties one to another. m_TypeParam takes any
    // 32-bit value; m_VMessage may be empty but must be present, while m_KMessage must hold text.
    static const std::vector<Field<R>> f = {
        Enum("m_Type", &R::m_Type, std::span(names::kNaviTypeNames)),
        Int("m_TypeParam", &R::m_TypeParam),
        Enum("m_Mode", &R::m_Mode, std::span(names::kNaviModeNames)),
        Enum("m_TrigType", &R::m_TrigType, std::span(names::kNaviTrigNames)),
        Int("m_InterbalDay", &R::m_InterbalDay, -1, 365),
        Int("m_NotDispMapNo", &R::m_NotDispMapNo, -1, 63),
        Int("m_NotDispDay", &R::m_NotDispDay, 0, 365),
        Int("m_DispTime", &R::m_DispTime, -1, 23),
        Int("m_FlagOff", &R::m_FlagOff, -1, 1023),
        Int("m_FlagOn", &R::m_FlagOn, -1, 1023),
        Int("m_Group", &R::m_Group, 0, 255),
        Enum("m_NaviType", &R::m_NaviType, std::span(names::kNaviWindowNames)),
        Enum("m_NaviFacialNo", &R::m_NaviFacialNo, std::span(names::kNaviFaceNames)),
        Int("m_PlateNo", &R::m_PlateNo, -1, 255),
        Int("m_ImageNo", &R::m_ImageNo, -1, 255),
        Int("m_ArrowNo", &R::m_ArrowNo, -1, 255),
        Enum("m_Effect", &R::m_Effect, std::span(names::kNaviEffectNames)),
        String("m_VMessage", &R::m_VMessage),
        String("m_KMessage", &R::m_KMessage, false),
    };
    return f;
}

const std::vector<Field<CRailTaxParamData>>& RailTaxFields() {
    // A field reader sees a single value, so the comparison of m_Min with m_Max is left to
    // ParseRailTaxParam.
    static const std::vector<Field<CRailTaxParamData>> f = {
        Int("m_Min", &CRailTaxParamData::m_Min, 0, 9999),
        Int("m_Max", &CRailTaxParamData::m_Max, 0, 9999),
        Int("m_Tax", &CRailTaxParamData::m_Tax, 0, kMoneyMax),
    };
    return f;
}

const std::vector<Field<CLvupParamData>>& LvupFields() {
    static const std::vector<Field<CLvupParamData>> f = {Int("m_Exp", &CLvupParamData::m_Exp, 1, kMoneyMax)};
    return f;
}

const std::vector<Field<CLvupPassengerPointParamData>>& LvupPassengerPointFields() {
    using R = CLvupPassengerPointParamData;
    // m_Min starts at 1 because ParseLvupPassengerPointParam expects the first row to begin there.
    static const std::vector<Field<R>> f = {
        Int("m_Min", &R::m_Min, 1, kMoneyMax),
        Int("m_Max", &R::m_Max, 1, kMoneyMax),
        Int("m_Point", &R::m_Point, 0, 9999),
    };
    return f;
}

const std::vector<Field<CBuildMatBuyNumParamData>>& BuildMatBuyNumFields() {
    static const std::vector<Field<CBuildMatBuyNumParamData>> f = {
        Int("m_Money", &CBuildMatBuyNumParamData::m_Money, 0, kMoneyMax),
        Int("m_Num", &CBuildMatBuyNumParamData::m_Num, 0, kMoneyMax),
    };
    return f;
}

const std::vector<Field<CStringParamData>>& StringFields() {
    // An empty text is accepted, but a row without the key is refused.
    static const std::vector<Field<CStringParamData>> f = {
        String("m_StringJP", &CStringParamData::m_StringJP)};
    return f;
}

// Replaces out as a whole, and only after every row has passed; on failure out is untouched and
// error is set.
template <class Row>
bool Parse(std::span<const std::uint8_t> bytes, std::string_view file, const std::vector<Field<Row>>& fields,
           const Shape& shape, std::vector<Row>& out, std::string& error) {
    return ParseRows<Row>(bytes, file, std::span(fields), shape, out, error);
}

// With labels the row count must equal their number, and minRows and maxRows are ignored. The
// shape only points at the labels, so they must outlive the parse.
Shape Labelled(std::span<const std::string_view> labels) {
    Shape s;
    s.labels = labels;
    return s;
}

// A table of the game's own set, in its slot of GameTables.
template <class T, class ParseFn>
void Add(std::string file, T GameTables::*slot, ParseFn parse) {
    // The slot is looked up when the loader runs, not at registration. The explicit T& return
    // matters: without it the lambda would return a copy, and the parsed table would be assigned
    // to a temporary.
    RegisterTable<T>(
        std::move(file), [slot]() -> T& { return GameTables::Mutable().*slot; }, parse);
}

// One rank table: name completes the file path, and order is the direction its bounds must run
// from row to row.
struct RankAsset {
    const char* name;
    // A member pointer rather than an address, so the loader can apply it to Mutable() and the
    // cross check to Get().
    CRankParam GameTables::*slot;
    eRankOrder order;
};
constexpr RankAsset kRankAssets[] = {
    {"ATSRankParam", &GameTables::m_ATSRankParam, eRankOrder::RISING},
    {"BuildRankParam", &GameTables::m_BuildRankParam, eRankOrder::FALLING},
    {"CongestionRankParam", &GameTables::m_CongestionRankParam, eRankOrder::RISING},
    {"DayRankParam", &GameTables::m_DayRankParam, eRankOrder::RISING},
    {"EvolutionRankParam", &GameTables::m_EvolutionRankParam, eRankOrder::FALLING},
    {"MissionRankParam", &GameTables::m_MissionRankParam, eRankOrder::FALLING},
    {"MoneyRankParam", &GameTables::m_MoneyRankParam, eRankOrder::FALLING},
    {"PassengerRankParam", &GameTables::m_PassengerRankParam, eRankOrder::FALLING},
};

// Runs once, from the first LoadAllTables. A path that is already registered keeps its place in
// the list but gets the loader given here.
void RegisterOwnTables() {
    Add("tables/CPaymentParam.json", &GameTables::m_PaymentParam, ParsePaymentParam);
    Add("tables/CCalcParam_CityLvupParam.json", &GameTables::m_CityLvupParam, ParseCityLvupParam);
    // The player-record level uses rows 0 and 1.
    Add("tables/CCalcParam_RankPlayerScoreParam.json", &GameTables::m_RankPlayerScoreParam,
        [](auto bytes, std::string_view file, CCalcParam& out, std::string& error) {
            return ParseCalcParam(bytes, file, 2, out, error);
        });
    for (const auto& r : kRankAssets) {
        const std::string file = std::string("tables/CRankParam_") + r.name + ".json";
        // The loader outlives this loop pass, so it captures its own copy of order.
        const eRankOrder order = r.order;
        Add(file, r.slot, [order](auto bytes, std::string_view f, CRankParam& out, std::string& error) {
            // Asks for one bound per row only, since the map table may load after this one. The
            // check registered below compares with the real map count.
            return ParseRankParam(bytes, f, order, 1, out, error);
        });
    }
    Add("tables/CMissionParam.json", &GameTables::m_MissionParam, ParseMissionParam);
    Add("tables/CNaviParam.json", &GameTables::m_NaviParam, ParseNaviParam);
    Add("tables/CRailTaxParam.json", &GameTables::m_RailTaxParam, ParseRailTaxParam);
    Add("tables/CBuildMatBuyNumParam.json", &GameTables::m_BuildMatBuyNumParam, ParseBuildMatBuyNumParam);
    Add("tables/CLvupParam.json", &GameTables::m_LvupParam, ParseLvupParam);
    Add("tables/CLvupPassengerPointParam.json", &GameTables::m_LvupPassengerPointParam,
        ParseLvupPassengerPointParam);
    Add("text/strings.json", &GameTables::m_StringParam, ParseStringParam);

    // Every map needs a rank bound in every rank table.
    RegisterCheck([](std::string& error) {
        // Empty when no table of that name has loaded; the check then passes, as there is nothing
        // to compare with.
        const auto maps = RowCount("CMapSettingParam");
        if (!maps) return true;
        for (const auto& r : kRankAssets) {
            const auto& table = GameTables::Get().*r.slot;
            for (std::size_t k = 0; k < table.m_Param.size(); ++k) {
                const auto n = table.m_Param[k].m_Params.size();
                // With 5 maps a row of 4 bounds fails and a row of 6 passes, as extra bounds are
                // allowed.
                if (n < *maps) {
                    error = Fault(std::string("tables/CRankParam_") + r.name + ".json",
                                  static_cast<long long>(k), std::span(names::kRankLabels), "m_Params",
                                  "has " + std::to_string(n) + " bounds, needs one per map (" +
                                      std::to_string(*maps) + ")");
                    return false;
                }
            }
        }
        return true;
    });
}

}  // namespace

// Registering the same path again swaps the loader in place, so each file is loaded once and the
// load order stays as it was.
void Register(std::string file, LoadFn load) {
    for (auto& e : Entries())
        if (e.file == file) {
            e.load = std::move(load);
            return;
        }
    Entries().push_back({std::move(file), std::move(load)});
}

// Checks are appended without any test for duplicates, so one registered twice runs twice.
void RegisterCheck(CheckFn check) {
    Checks().push_back(std::move(check));
}

bool LoadAllTables(std::string& error) {
    static bool registered = false;
    // Guards the cross check above all: a repeated Register would only replace loaders, but a
    // repeated RegisterCheck would add another copy.
    if (!registered) {
        registered = true;
        RegisterOwnTables();
    }
    // Drops the counts of an earlier load, so after a failure RowCount knows only the files that
    // succeeded in this run.
    RowCounts().clear();
    for (const auto& e : Entries()) {
        const auto bytes = engine::Content::Find(e.file);
        if (!bytes) {
            error = e.file + ": missing from the content";
            return false;
        }
        std::size_t rows = 0;
        // The loader has already put the table in its live slot when it returns true; on false it
        // has left that slot alone and set error.
        if (!e.load(*bytes, rows, error)) return false;
        // The folder is not part of the key, so two files with the same name in different folders
        // would share one count.
        RowCounts()[AssetName(e.file)] = rows;
    }
    // Runs after the loop so that a check can ask for the row count of any registered file,
    // whatever the load order. The tables are already live here, and a failing check does not
    // restore the old ones.
    for (const auto& check : Checks())
        if (!check(error)) return false;
    return true;
}

std::optional<std::size_t> RowCount(std::string_view asset) {
    const auto it = RowCounts().find(asset);
    if (it == RowCounts().end()) return std::nullopt;
    return it->second;
}

// Parses straight into out without a scratch table, because no check follows that could fail after
// the rows are stored.
bool ParsePaymentParam(std::span<const std::uint8_t> bytes, std::string_view file, CPaymentParam& out,
                       std::string& error) {
    return Parse(bytes, file, PaymentFields(), Labelled(names::kPaymentLabels), out.m_Param, error);
}

bool ParseCityLvupParam(std::span<const std::uint8_t> bytes, std::string_view file, CCalcParam& out,
                        std::string& error) {
    return Parse(bytes, file, CalcFields(), Labelled(names::kCityLvupLabels), out.m_Param, error);
}

// Has no labels, so any number of rows from minRows upward passes; a minRows of 0 would accept an
// empty array.
bool ParseCalcParam(std::span<const std::uint8_t> bytes, std::string_view file, std::size_t minRows,
                    CCalcParam& out, std::string& error) {
    Shape shape;
    shape.minRows = minRows;
    return Parse(bytes, file, CalcFields(), shape, out.m_Param, error);
}

// Checks rules between rows on a local table and moves it to out at the end, so a fault leaves out
// as it was. For RISING, first bounds of 10, 20, 15 fail at row 2, entry 0, because 15 is below
// 20; for FALLING the same table fails at row 1.
bool ParseRankParam(std::span<const std::uint8_t> bytes, std::string_view file, eRankOrder order,
                    std::size_t mapCount, CRankParam& out, std::string& error) {
    CRankParam table;
    if (!Parse(bytes, file, RankFields(), Labelled(names::kRankLabels), table.m_Param, error)) return false;
    const auto labels = std::span(names::kRankLabels);
    for (std::size_t k = 0; k < table.m_Param.size(); ++k) {
        const auto& p = table.m_Param[k].m_Params;
        if (p.size() < mapCount) {
            error = Fault(file, static_cast<long long>(k), labels, "m_Params",
                          "has " + std::to_string(p.size()) + " bounds, needs one per map (" +
                              std::to_string(mapCount) + ")");
            return false;
        }
        // The first row has no predecessor, but its length has been checked above.
        if (k == 0) continue;
        // The gradings walk the rows in order, so each map's bounds must run one way
        // (an equal bound leaves the later rank unreachable, which is allowed).
        const auto& prev = table.m_Param[k - 1].m_Params;
        // Rows may differ in length beyond mapCount, so only the entries that both rows have are
        // compared.
        for (std::size_t m = 0; m < p.size() && m < prev.size(); ++m) {
            const bool ok = order == eRankOrder::RISING ? p[m] >= prev[m] : p[m] <= prev[m];
            if (!ok) {
                error =
                    Fault(file, static_cast<long long>(k), labels, "m_Params",
                          "entry " + std::to_string(m) + " must be " +
                              (order == eRankOrder::RISING ? "at least" : "at most") + " the row before's");
                return false;
            }
        }
    }
    out = std::move(table);
    return true;
}

// Parses into a local table first, because the group counts can still refuse it after every row
// has passed.
bool ParseMissionParam(std::span<const std::uint8_t> bytes, std::string_view file, CMissionParam& out,
                       std::string& error) {
    CMissionParam table;
    if (!Parse(bytes, file, MissionFields(), Shape{}, table.m_Param, error)) return false;
    // Random missions take three rows of the map's group, so each group needs three.
    const char* groups[] = {"m_bAGroup", "m_bBGroup", "m_bCGroup"};
    // The order of groups must match the flags chosen in the count below, or the message would
    // name the wrong field.
    for (int g = 0; g < 3; ++g) {
        int count = 0;
        for (const auto& r : table.m_Param)
            count += (g == 0 ? r.m_bAGroup : g == 1 ? r.m_bBGroup : r.m_bCGroup) ? 1 : 0;
        if (count < 3) {
            // No single row is at fault, so the message gives the index just past the last one: a
            // table of 7 rows with 2 in the first group reports row 7, field m_bAGroup.
            error = Fault(file, static_cast<long long>(table.m_Param.size()), {}, groups[g],
                          "only " + std::to_string(count) + " rows in the group, needs 3");
            return false;
        }
    }
    out = std::move(table);
    return true;
}

bool ParseNaviParam(std::span<const std::uint8_t> bytes, std::string_view file, CNaviParam& out,
                    std::string& error) {
    return Parse(bytes, file, NaviFields(), Labelled(names::kNaviLabels), out.m_Param, error);
}

// Uses a local table because the bounds are compared after parsing. Each row is judged alone, and
// equal bounds are accepted as a range of one value.
bool ParseRailTaxParam(std::span<const std::uint8_t> bytes, std::string_view file, CRailTaxParam& out,
                       std::string& error) {
    CRailTaxParam table;
    if (!Parse(bytes, file, RailTaxFields(), Shape{}, table.m_Param, error)) return false;
    for (std::size_t i = 0; i < table.m_Param.size(); ++i)
        if (table.m_Param[i].m_Min > table.m_Param[i].m_Max) {
            error = Fault(file, static_cast<long long>(i), {}, "m_Max", "below m_Min");
            return false;
        }
    out = std::move(table);
    return true;
}

bool ParseLvupParam(std::span<const std::uint8_t> bytes, std::string_view file, CLvupParam& out,
                    std::string& error) {
    return Parse(bytes, file, LvupFields(), Shape{}, out.m_Param, error);
}

// Rows must be in ascending order, with both bounds inclusive. Rows 1 to 10 and 11 to 50 pass,
// with next going from 1 to 11 to 51.
bool ParseLvupPassengerPointParam(std::span<const std::uint8_t> bytes, std::string_view file,
                                  CLvupPassengerPointParam& out, std::string& error) {
    CLvupPassengerPointParam table;
    if (!Parse(bytes, file, LvupPassengerPointFields(), Shape{}, table.m_Param, error)) return false;
    // The rows cover the counts from one passenger upward without a gap, so every count has a row.
    long long next = 1;
    for (std::size_t i = 0; i < table.m_Param.size(); ++i) {
        const auto& row = table.m_Param[i];
        // Tested before next is used, so each accepted row moves next forward.
        if (row.m_Min > row.m_Max) {
            error = Fault(file, static_cast<long long>(i), {}, "m_Max", "below m_Min");
            return false;
        }
        // The first row must therefore start at 1. After a row ending at 10, a start of 12 fails,
        // and so does an overlapping start of 10, with the same message.
        if (row.m_Min != next) {
            error = Fault(file, static_cast<long long>(i), {}, "m_Min", "leaves a gap after the row before");
            return false;
        }
        next = static_cast<long long>(row.m_Max) + 1;
    }
    out = std::move(table);
    return true;
}

bool ParseBuildMatBuyNumParam(std::span<const std::uint8_t> bytes, std::string_view file,
                              CBuildMatBuyNumParam& out, std::string& error) {
    return Parse(bytes, file, BuildMatBuyNumFields(), Shape{}, out.m_Param, error);
}

// Rows are tied to the labels by position, so a text missing or added anywhere changes the count
// and fails the load.
bool ParseStringParam(std::span<const std::uint8_t> bytes, std::string_view file, CStringParam& out,
                      std::string& error) {
    return Parse(bytes, file, StringFields(), Labelled(names::kStringLabels), out.m_Param, error);
}

}  // namespace ContentLoader
