#pragma once
// Reads and checks every parameter table at start-up. Each table is a JSON file under
// content/ named after its class ({"m_Param": [rows]}, rows keyed by the fields' own names);
// a fault stops start-up with one message naming the file, the row and the field.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "game/GameTables.h"

namespace ContentLoader {

// Parses one file's bytes; sets rows to the table's row count.
using LoadFn =
    std::function<bool(std::span<const std::uint8_t> bytes, std::size_t& rows, std::string& error)>;
// A check across tables, run after every file has loaded.
using CheckFn = std::function<bool(std::string& error)>;

// Adds a file (path under content/, e.g. "tables/CObjectParam.json") to the start-up load.
// Tables of later subsystems register themselves here before LoadAllTables runs.
void Register(std::string file, LoadFn load);
void RegisterCheck(CheckFn check);

// The row count of a parsed table, for RowCount: its rows, or its Count() where it keeps a list.
template <class T>
std::size_t RowsOf(const T& table) {
    if constexpr (requires { table.m_Param.size(); })
        return table.m_Param.size();
    else
        return static_cast<std::size_t>(table.Count());
}

// How every table joins the load: parse(bytes, file, table, error) fills a scratch copy, which
// replaces the live table (live() gives it) only when the whole file is sound.
template <class T, class LiveFn, class ParseFn>
void RegisterTable(std::string file, LiveFn live, ParseFn parse) {
    Register(file,
             [file, live, parse](std::span<const std::uint8_t> bytes, std::size_t& rows, std::string& error) {
                 T table;
                 if (!parse(bytes, std::string_view(file), table, error)) return false;
                 rows = RowsOf(table);
                 live() = std::move(table);
                 return true;
             });
}

// Loads every registered table into place and runs the cross checks; false with the
// message of the first fault. The app calls it once at start-up.
bool LoadAllTables(std::string& error);

// Row count of a loaded table by its file's name without folder and extension
// ("CMapSettingParam"); empty when no such table has loaded.
std::optional<std::size_t> RowCount(std::string_view asset);

// Which way a rank table's bounds run from row A to row E.
enum class eRankOrder : std::int32_t {
    RISING = 0,   // smaller is better (GetRankSml)
    FALLING = 1,  // bigger is better (GetRankBig)
};

// The parsers behind LoadAllTables, one per table class, for tests and tools.
bool ParsePaymentParam(std::span<const std::uint8_t> bytes, std::string_view file, CPaymentParam& out,
                       std::string& error);
bool ParseCityLvupParam(std::span<const std::uint8_t> bytes, std::string_view file, CCalcParam& out,
                        std::string& error);
bool ParseCalcParam(std::span<const std::uint8_t> bytes, std::string_view file, std::size_t minRows,
                    CCalcParam& out, std::string& error);
bool ParseRankParam(std::span<const std::uint8_t> bytes, std::string_view file, eRankOrder order,
                    std::size_t mapCount, CRankParam& out, std::string& error);
bool ParseMissionParam(std::span<const std::uint8_t> bytes, std::string_view file, CMissionParam& out,
                       std::string& error);
bool ParseNaviParam(std::span<const std::uint8_t> bytes, std::string_view file, CNaviParam& out,
                    std::string& error);
bool ParseRailTaxParam(std::span<const std::uint8_t> bytes, std::string_view file, CRailTaxParam& out,
                       std::string& error);
bool ParseBuildMatBuyNumParam(std::span<const std::uint8_t> bytes, std::string_view file,
                              CBuildMatBuyNumParam& out, std::string& error);
bool ParseLvupParam(std::span<const std::uint8_t> bytes, std::string_view file, CLvupParam& out,
                    std::string& error);
bool ParseLvupPassengerPointParam(std::span<const std::uint8_t> bytes, std::string_view file,
                                  CLvupPassengerPointParam& out, std::string& error);
bool ParseStringParam(std::span<const std::uint8_t> bytes, std::string_view file, CStringParam& out,
                      std::string& error);

}  // namespace ContentLoader
