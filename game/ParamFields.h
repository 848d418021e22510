#pragma once
// Field descriptors for the parameter tables. A table declares its row's fields once
// (name, member, allowed range) and the one parser below reads and checks every row,
// so adding a table needs no parse code of its own.
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace ParamFields {

// One member of an enum as it may be written in a content file.
struct EnumName {
    std::string_view name;
    std::int32_t value;
};

// True when names lists the members 0, 1, ... last, each at its own value's place, so that a
// static_assert keeps the list from drifting from its enum.
template <class E>
constexpr bool ListsEveryMember(std::span<const EnumName> names, const E last) {
    if (names.size() != static_cast<std::size_t>(last) + 1) return false;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i].value != static_cast<std::int32_t>(i)) return false;
    return true;
}

// Reads one field of a row; returns an empty string on success, else what is wrong.
template <class Row>
struct Field {
    std::string_view name;
    std::function<std::string(const nlohmann::json&, Row&)> read;
};

// An integer JSON value as long long; false for anything else or a value past its range.
inline bool ToInteger(const nlohmann::json& v, long long& out) {
    if (!v.is_number_integer()) return false;
    if (v.is_number_unsigned()) {
        const std::uint64_t u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<long long>::max())) return false;
        out = static_cast<long long>(u);
        return true;
    }
    out = v.get<long long>();
    return true;
}

inline std::string RangeText(long long min, long long max) {
    return std::to_string(min) + " to " + std::to_string(max);
}

template <class Row, class M>
Field<Row> Int(std::string_view name, M Row::*member,
               long long min = std::numeric_limits<std::int32_t>::min(),
               long long max = std::numeric_limits<std::int32_t>::max()) {
    return {name, [member, min, max](const nlohmann::json& v, Row& row) -> std::string {
                long long n = 0;
                if (!ToInteger(v, n)) return "expected an integer from " + RangeText(min, max);
                if (n < min || n > max) return "expected an integer from " + RangeText(min, max);
                row.*member = static_cast<M>(n);
                return {};
            }};
}

template <class Row>
Field<Row> Float(std::string_view name, float Row::*member, double min = -1e9, double max = 1e9) {
    return {name, [member, min, max](const nlohmann::json& v, Row& row) -> std::string {
                if (!v.is_number()) return "expected a number";
                const double d = v.get<double>();
                if (!std::isfinite(d) || d < min || d > max)
                    return "expected a number from " + std::to_string(min) + " to " + std::to_string(max);
                row.*member = static_cast<float>(d);
                return {};
            }};
}

template <class Row>
Field<Row> Bool(std::string_view name, bool Row::*member) {
    return {name, [member](const nlohmann::json& v, Row& row) -> std::string {
                if (!v.is_boolean()) return "expected true or false";
                row.*member = v.get<bool>();
                return {};
            }};
}

template <class Row>
Field<Row> String(std::string_view name, std::string Row::*member, bool allowEmpty = true) {
    return {name, [member, allowEmpty](const nlohmann::json& v, Row& row) -> std::string {
                if (!v.is_string()) return "expected a text";
                if (!allowEmpty && v.get_ref<const std::string&>().empty())
                    return "expected a non-empty text";
                row.*member = v.get<std::string>();
                return {};
            }};
}

// An enum field: written as a member name, or as one of the members' values.
template <class Row, class E>
Field<Row> Enum(std::string_view name, E Row::*member, std::span<const EnumName> names) {
    return {name, [member, names](const nlohmann::json& v, Row& row) -> std::string {
                if (v.is_string()) {
                    const auto& s = v.get_ref<const std::string&>();
                    for (const auto& n : names)
                        if (n.name == s) {
                            row.*member = static_cast<E>(n.value);
                            return {};
                        }
                    return "unknown name \"" + s + "\"";
                }
                if (long long n = 0; ToInteger(v, n)) {
                    for (const auto& e : names)
                        if (e.value == n) {
                            row.*member = static_cast<E>(e.value);
                            return {};
                        }
                    return "value " + std::to_string(n) + " is not a member";
                }
                return "expected a member name";
            }};
}

template <class Row>
Field<Row> IntArray(std::string_view name, std::vector<std::int32_t> Row::*member, std::size_t minLength,
                    long long min = std::numeric_limits<std::int32_t>::min(),
                    long long max = std::numeric_limits<std::int32_t>::max()) {
    return {name, [member, minLength, min, max](const nlohmann::json& v, Row& row) -> std::string {
                if (!v.is_array()) return "expected an array of integers";
                if (v.size() < minLength)
                    return "has " + std::to_string(v.size()) + " entries, needs at least " +
                           std::to_string(minLength);
                std::vector<std::int32_t> out;
                out.reserve(v.size());
                for (std::size_t i = 0; i < v.size(); ++i) {
                    const auto& e = v[i];
                    long long n = 0;
                    if (!ToInteger(e, n) || n < min || n > max)
                        return "entry " + std::to_string(i) + ": expected an integer from " +
                               RangeText(min, max);
                    out.push_back(static_cast<std::int32_t>(n));
                }
                row.*member = std::move(out);
                return {};
            }};
}

// The shape a table's row array must have.
struct Shape {
    std::size_t minRows = 1;
    std::size_t maxRows = std::numeric_limits<std::size_t>::max();
    // When given, row i is the enum member labels[i]: the row count must equal it and a
    // row's optional "_label" key must name that member (catches rows out of order).
    std::span<const std::string_view> labels = {};
};

// "file: row 3 (RAILSET), field m_Cost: what" - the one message a content fault gives.
inline std::string Fault(std::string_view file, long long row, std::span<const std::string_view> labels,
                         std::string_view field, std::string_view what) {
    std::string s(file);
    if (row >= 0) {
        s += ": row " + std::to_string(row);
        if (static_cast<std::size_t>(row) < labels.size()) s += " (" + std::string(labels[row]) + ")";
    }
    s += ", field " + std::string(field) + ": " + std::string(what);
    return s;
}

// Parses {"m_Param": [ {field: value, ...}, ... ]} into rows. Every field must be present
// with the right type and range; unknown keys are refused so a misspelt field cannot
// silently keep its default.
template <class Row>
bool ParseRows(std::span<const std::uint8_t> bytes, std::string_view file, std::span<const Field<Row>> fields,
               const Shape& shape, std::vector<Row>& out, std::string& error) {
    const nlohmann::json doc = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (doc.is_discarded()) {
        error = std::string(file) + ": not valid JSON";
        return false;
    }
    if (!doc.is_object() || !doc.contains("m_Param")) {
        error = Fault(file, -1, {}, "m_Param", "missing");
        return false;
    }
    const auto& rows = doc["m_Param"];
    if (!rows.is_array()) {
        error = Fault(file, -1, {}, "m_Param", "expected an array of rows");
        return false;
    }
    const std::size_t n = rows.size();
    const std::size_t need = shape.labels.empty() ? shape.minRows : shape.labels.size();
    const std::size_t most = shape.labels.empty() ? shape.maxRows : shape.labels.size();
    if (n < need) {
        error = Fault(
            file, static_cast<long long>(n), shape.labels, "m_Param",
            "row missing (the table has " + std::to_string(n) + " rows, needs " + std::to_string(need) + ")");
        return false;
    }
    if (n > most) {
        error = Fault(
            file, static_cast<long long>(most), shape.labels, "m_Param",
            "too many rows (the table has " + std::to_string(n) + ", at most " + std::to_string(most) + ")");
        return false;
    }
    const auto fail = [&](long long row, std::string_view field, std::string_view what) {
        error = Fault(file, row, shape.labels, field, what);
        return false;
    };
    std::vector<Row> result(n);
    for (std::size_t i = 0; i < n; ++i) {
        const auto& r = rows[i];
        const auto row = static_cast<long long>(i);
        if (!r.is_object()) return fail(row, "-", "expected an object");
        for (auto it = r.begin(); it != r.end(); ++it) {
            if (it.key() == "_label") {
                if (!shape.labels.empty() &&
                    (!it.value().is_string() || it.value().get_ref<const std::string&>() != shape.labels[i]))
                    return fail(row, "_label",
                                "names another row: expected \"" + std::string(shape.labels[i]) + "\"");
                continue;
            }
            bool known = false;
            for (const auto& f : fields)
                known = known || f.name == it.key();
            if (!known) return fail(row, it.key(), "unknown field");
        }
        for (const auto& f : fields) {
            const auto it = r.find(std::string(f.name));
            if (it == r.end()) return fail(row, f.name, "missing");
            const std::string why = f.read(*it, result[i]);
            if (!why.empty()) return fail(row, f.name, why);
        }
    }
    out = std::move(result);
    return true;
}

}  // namespace ParamFields
