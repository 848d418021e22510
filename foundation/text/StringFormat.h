#pragma once
// Fills the "{0}", "{1}" ... placeholders of a text. Texts come from content, so they are
// never used as printf formats: a placeholder without an argument, or anything that is not
// a placeholder, stays as it is written. "{0:D2}" pads a number to two digits, and "{{"
// and "}}" stand for single braces.
#include <concepts>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

namespace text {

// One argument, kept as its decimal digits or text.
struct FormatArg {
    std::string value;
    bool isNumber = false;

    FormatArg(std::string_view s) : value(s) {}
    FormatArg(const std::string& s) : value(s) {}
    FormatArg(const char* s) : value(s ? s : "") {}
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) FormatArg(T n)
        : value(std::to_string(n)), isNumber(true) {}
};

std::string Format(std::string_view format, std::initializer_list<FormatArg> args);

// A number with its sign always shown: "+12", "0", "-3".
std::string SignedNumber(long long n);

}  // namespace text
