// Culture-dependent text forms, all in one place: numbers, dates and the composite "{0:N0}" form,
// written the way the game's original runtime wrote them with its invariant (en-US-like) culture:
// "," groups thousands, "." is the decimal point, dates are month/day/year, "AM"/"PM".
//
// Rounding rule. Fixed-point forms ("F", "N", "P", custom "0.0", "#,###") and "G" start from the exact
// decimal value of the binary number (a float is widened to double first, which is exact), so 1.005
// is 1.00499999999999989... and "F2" gives "1.00". An exact tie (2.5 for "N0", 0.125 for "F2",
// 1234567.5f for the default float text) rounds half to even: "2", "0.12", "1234568". Everything
// else rounds to the nearest. A value that rounds to zero prints without a minus sign.
//
// Default texts: a float is written with 7 significant digits and a double with 15 ("G7"/"G15"):
// 0.1f -> "0.1", 1234567.0f -> "1234567", 12345678.0f -> "1.234568E+07"; integers in plain decimal.
// Infinities and NaN are "Infinity", "-Infinity" and "NaN".
//
// Number formats: standard "D[n]" (integers), "E[n]", "F[n]", "G[n]", "N[n]", "P[n]"
// (percent: "50.0%"), "R", "X[n]" (integers); anything else is a custom format of '0', '#', '.',
// ',' (grouping, or scaling by 1000 right before the point), '%', quoted literals, '\' escapes and
// up to three ';' sections (positive; negative; zero).
// Date formats: the standard one-letter forms ("d", "D", "f", "F", "g", "G", "m", "o", "r", "s", "t",
// "T", "u", "U", "y") and custom ones of yyyy yy y MM M MMM MMMM dd d ddd dddd HH H hh h mm m ss s
// f..fffffff F..FFFFFFF tt t K z zz zzz, ':' '/' quotes, '\' escapes and "%x" for a lone specifier.
// A format that cannot be read logs a warning and gives the default text, never an exception.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "engine/platform/DateTime.h"

namespace engine {

// Numbers with a format ("" is the default text).
std::string FormatNumber(double value, std::string_view format = {});
std::string FormatNumber(float value, std::string_view format = {});
std::string FormatSigned(std::int64_t value, std::string_view format = {});
std::string FormatUnsigned(std::uint64_t value, std::string_view format = {});
template <class T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, int> = 0>
std::string FormatNumber(T value, std::string_view format = {}) {
    if constexpr (std::is_signed_v<T>) {
        return FormatSigned(static_cast<std::int64_t>(value), format);
    } else {
        return FormatUnsigned(static_cast<std::uint64_t>(value), format);
    }
}

// Default texts.
inline std::string ToText(float value) {
    return FormatNumber(value);
}
inline std::string ToText(double value) {
    return FormatNumber(value);
}
inline std::string ToText(int value) {
    return FormatNumber(value);
}
inline std::string ToText(std::int64_t value) {
    return FormatNumber(value);
}

// Dates and spans. "" is "G" ("MM/dd/yyyy HH:mm:ss") for dates and "c" ("[-][d.]hh:mm:ss[.fffffff]")
// for spans; spans take custom formats of d.. hh h mm m ss s f.. with quotes and '\' escapes.
std::string FormatDate(const DateTime& value, std::string_view format = {});
std::string FormatTimeSpan(const TimeSpan& value, std::string_view format = {});

// One argument of a composite format.
class FormatArg {
  public:
    template <class T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool> &&
                                            !std::is_same_v<T, char> && std::is_signed_v<T>,
                                        int> = 0>
    FormatArg(T value) : value_(static_cast<std::int64_t>(value)) {}
    template <class T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool> &&
                                            !std::is_same_v<T, char> && std::is_unsigned_v<T>,
                                        int> = 0>
    FormatArg(T value) : value_(static_cast<std::uint64_t>(value)) {}
    FormatArg(bool value) : value_(std::string(value ? "True" : "False")) {}
    FormatArg(char value) : value_(std::string(1, value)) {}
    FormatArg(float value) : value_(value) {}
    FormatArg(double value) : value_(value) {}
    FormatArg(const char* value) : value_(std::string(value != nullptr ? value : "")) {}
    FormatArg(std::string_view value) : value_(std::string(value)) {}
    FormatArg(const std::string& value) : value_(value) {}
    FormatArg(const DateTime& value) : value_(value) {}
    FormatArg(const TimeSpan& value) : value_(value) {}

    std::string Text(std::string_view format) const;

  private:
    std::variant<std::int64_t, std::uint64_t, float, double, std::string, DateTime, TimeSpan> value_;
};

// The composite form: "{index[,alignment][:format]}" items, "{{" and "}}" for braces. An item that
// cannot be read (bad index, unclosed brace) is kept as written and logged.
std::string FormatList(std::string_view composite, std::initializer_list<FormatArg> args);

template <class... Args>
std::string Format(std::string_view composite, const Args&... args) {
    return FormatList(composite, {FormatArg(args)...});
}

}  // namespace engine
