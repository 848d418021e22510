/*
 * Expands placeholders in one left-to-right pass over the text. Format splits each brace group at
 * its colon, ParseNumber reads both the argument index and the pad width, and Apply appends the
 * argument. A group that any of them refuses is copied through as plain characters, so bad text
 * never stops the pass.
 */
#include "foundation/text/StringFormat.h"

#include <cstddef>
#include <vector>

namespace text {
namespace {

// The four-digit limit keeps value at 9999 or less, so neither an index nor a pad width from a
// text can overflow or ask for a huge string.
bool ParseNumber(std::string_view s, std::size_t& value) {
    if (s.empty() || s.size() > 4) return false;
    value = 0;
    for (const char c : s) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + static_cast<std::size_t>(c - '0');
    }
    return true;
}

// Applies a "Dn" spec (zero padding) to a number; other specs are not used by our texts.
bool Apply(const FormatArg& arg, std::string_view spec, std::string& out) {
    if (spec.empty()) {
        out += arg.value;
        return true;
    }
    std::size_t width = 0;
    if ((spec[0] == 'D' || spec[0] == 'd') && arg.isNumber && ParseNumber(spec.substr(1), width)) {
        std::string digits = arg.value;
        std::string sign;
        // The sign is set aside so that the zeros go between it and the digits: -5 with D3 gives
        // -005.
        if (!digits.empty() && digits[0] == '-') {
            sign = "-";
            digits.erase(0, 1);
        }
        if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
        out += sign + digits;
        return true;
    }
    return false;
}

}  // namespace

std::string Format(std::string_view format, std::initializer_list<FormatArg> args) {
    const std::vector<FormatArg> list(args);
    std::string out;
    out.reserve(format.size() + 16);
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        // Doubled braces are tested before placeholders, so "{{0}}" comes out as "{0}" and takes
        // no argument.
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            i += 2;
            continue;
        }
        if (c == '{') {
            const std::size_t close = format.find('}', i + 1);
            if (close != std::string_view::npos) {
                const std::string_view inner = format.substr(i + 1, close - i - 1);
                const std::size_t colon = inner.find(':');
                std::size_t index = 0;
                if (ParseNumber(inner.substr(0, colon), index) && index < list.size() &&
                    Apply(list[index],
                          colon == std::string_view::npos ? std::string_view{} : inner.substr(colon + 1),
                          out)) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // Only this one character is copied, not the whole refused group, so a placeholder further
        // in is still found: "{a{0}" with 7 gives "{a7".
        out += c;
        ++i;
    }
    return out;
}

std::string SignedNumber(const long long n) {
    std::string s = std::to_string(n);
    if (n > 0) s.insert(s.begin(), '+');
    return s;
}

}  // namespace text
