/*
 * Turns numbers, dates, time spans and composite strings such as "{0,5:N0}" into text according to
 * patterns. A number becomes a Decimal inside a DigitSource, which decides whether the cheap
 * shortest digits or the exact binary value get rounded; FormatDecimal then applies a one-letter
 * standard layout or hands the pattern to FormatCustom. Dates and time spans are walked by runs of
 * equal letters, with FormatDate first expanding one-letter patterns. FormatList cuts a composite
 * string into items, and FormatArg::Text sends each argument to the formatter for its type. An
 * unsupported one-letter pattern is logged and replaced by a default layout.
 */
#include "engine/text/Format.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Debug.h"

namespace engine {
namespace {

// ---------------------------------------------------------------------------------------------
// Numbers as decimal digits: value = 0.d1d2d3... x 10^exponent. Digits carry no leading or trailing
// zeros; no digits is zero.
struct Decimal {
    bool negative = false;
    std::string digits;
    // Place of the decimal point counted from the first digit: 1234.5 is "12345" with exponent 4,
    // and 0.05 is "5" with exponent -1. It has no meaning once digits is empty.
    int exponent = 0;

    bool IsZero() const { return digits.empty(); }
};

// Restores the rule that digits end in a nonzero digit; "1200" becomes "12" and "000" becomes
// empty, that is zero. The exponent needs no change because it counts from the front.
void StripTrailingZeros(Decimal& d) {
    size_t end = d.digits.find_last_not_of('0');
    d.digits.resize(end == std::string::npos ? 0 : end + 1);
}

// Digits of a finite double. Sixty significant digits are far more than a tie test needs: a double
// that is not exactly on a tie differs from it within its first 17 + N significant digits.
Decimal FromDouble(double value) {
    Decimal d;
    // signbit also sees the sign of -0.0, which a comparison with zero would miss.
    d.negative = std::signbit(value);
    value = std::fabs(value);
    if (value == 0) {
        return d;
    }
    std::string text = fmt::format("{:.60e}", value);
    size_t e = text.find('e');
    // The text has the form d.ddd…e+XX, so the digits are the first character plus what lies
    // between the point and the 'e'. Moving the point in front of the first digit adds one to the
    // exponent: 1.5e+02 becomes "15" with exponent 3.
    d.digits = text.substr(0, 1) + text.substr(2, e - 2);
    d.exponent = std::atoi(text.c_str() + e + 1) + 1;
    StripTrailingZeros(d);
    return d;
}

// The shortest digits that read back as the same value.
template <class T>
Decimal ShortestDigits(T value) {
    Decimal d;
    d.negative = std::signbit(value);
    value = std::fabs(value);
    if (value == 0) {
        return d;
    }
    // fmt's shortest form: "0.30000000000000004", "1e+15", "1.5e-07", "123".
    std::string text = fmt::format("{}", value);
    size_t e = text.find_first_of("eE");
    std::string mantissa = text.substr(0, e);
    int exponent = e == std::string::npos ? 0 : std::atoi(text.c_str() + e + 1);
    size_t point = mantissa.find('.');
    int integerDigits = static_cast<int>(point == std::string::npos ? mantissa.size() : point);
    if (point != std::string::npos) {
        mantissa.erase(point, 1);
    }
    // Zeros before the first significant digit are dropped and taken off the exponent. "0.00123"
    // has one integer digit and becomes "000123"; three zeros go, leaving "123" with exponent 1 -
    // 3 = -2. Zero has already returned, so a nonzero digit is always found.
    size_t first = mantissa.find_first_not_of('0');
    d.digits = mantissa.substr(first);
    d.exponent = integerDigits - static_cast<int>(first) + exponent;
    StripTrailingZeros(d);
    return d;
}

Decimal FromInteger(std::uint64_t magnitude, bool negative) {
    Decimal d;
    d.negative = negative;
    if (magnitude == 0) {
        return d;
    }
    d.digits = std::to_string(magnitude);
    // Must be read before the trailing zeros go: 1200 gives exponent 4 and then digits "12".
    d.exponent = static_cast<int>(d.digits.size());
    StripTrailingZeros(d);
    return d;
}

// The digits to round from. The shortest round-trip digits (cheap) stand in for the exact binary
// value (60 digits, slow) whenever both must round alike at `keep` digits. The shortest form is
// within half a unit in the last place (ulp) of the value, so they agree when no rounding boundary
// can lie between them: with `keep` at or past the shortest form's length when the ulp is below a
// unit of the kept last digit, and otherwise when the shortest form is not itself on a boundary (its
// tail past `keep` is not exactly "5") and the ulp is below a unit of its own last digit.
class DigitSource {
  public:
    // For values whose digits are already exact, such as integers. shortest_ is declared before
    // exact_ and so is initialised first; swapping the two members would copy from a moved-from
    // Decimal.
    explicit DigitSource(Decimal exact) : shortest_(exact), exact_(std::move(exact)), haveExact_(true) {}
    // A float is widened to double without loss, but its shortest digits must come from the float
    // itself: 0.1f gives "1", while the widened value would give a long tail. The spacing ulp_ is
    // measured in the source type for the same reason.
    DigitSource(double value, bool fromFloat)
        : value_(value),
          shortest_(fromFloat ? ShortestDigits(static_cast<float>(value)) : ShortestDigits(value)) {
        if (fromFloat) {
            const float f = static_cast<float>(std::fabs(value));
            ulp_ = static_cast<double>(std::nextafter(f, std::numeric_limits<float>::infinity())) -
                   static_cast<double>(f);
        } else {
            const double d = std::fabs(value);
            // For the largest finite value the next step is infinity, so ulp_ is infinite and
            // ForKeep goes on to the exact digits.
            ulp_ = std::nextafter(d, std::numeric_limits<double>::infinity()) - d;
        }
    }

    bool IsZero() const { return shortest_.IsZero(); }
    int Exponent() const { return shortest_.exponent; }
    const Decimal& Shortest() const { return shortest_; }

    // |value - shortest| <= ulp / 2, and a boundary is at least half a kept unit (first case) or a
    // whole unit of the shortest form's last digit (second case) away from the shortest form.
    // The margin only absorbs pow's rounding.
    static constexpr double kMargin = 0.999;

    // Returns digits that round correctly at `keep` significant places; it does not round them.
    // The reference points into this object, so callers copy before changing anything. For 2.675
    // with keep 3 the tail is exactly "5", so the exact value 2.67499… is used and rounds to 2.67;
    // for 2.676 the shortest form is enough.
    const Decimal& ForKeep(int keep) {
        if (haveExact_ || shortest_.IsZero()) {
            return haveExact_ ? exact_ : shortest_;
        }
        const int length = static_cast<int>(shortest_.digits.size());
        const int first = shortest_.exponent - 1;  // power of ten of the first digit
        if (length <= keep) {
            // 0.1 to 2 places passes this test and uses "1". To 20 places the double's spacing is
            // larger than the last kept unit, so the exact digits are needed and give
            // 0.10000000000000000555.
            if (ulp_ < std::pow(10.0, first - keep + 1) * kMargin) {
                return shortest_;
            }
        } else if ((keep < 0 || shortest_.digits.compare(keep, std::string::npos, "5") != 0) &&
                   ulp_ < std::pow(10.0, first - length + 1) * kMargin) {
            return shortest_;
        }
        return Exact();
    }

    // Computed on first demand and then kept, since the 60-digit conversion is the slow path.
    const Decimal& Exact() {
        if (!haveExact_) {
            exact_ = FromDouble(value_);
            haveExact_ = true;
        }
        return exact_;
    }

  private:
    double value_ = 0;
    Decimal shortest_;
    Decimal exact_;
    bool haveExact_ = false;
    double ulp_ = 0;
};

// Keeps `keep` significant digits: nearest, exact ties to even.
void RoundAt(Decimal& d, int keep) {
    // Nothing to cut when the number has no more digits than asked for; callers add any padding
    // zeros themselves.
    if (d.IsZero() || keep >= static_cast<int>(d.digits.size())) {
        return;
    }
    // The first digit lies at least one place below the first dropped position, so the value is
    // under a tenth of the kept unit and rounds to zero.
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    const char next = d.digits[keep];
    bool up;
    if (next != '5') {
        up = next > '5';
    } else if (keep + 1 < static_cast<int>(d.digits.size())) {
        up = true;  // above the tie (digits carry no trailing zeros)
    } else {
        // An exact tie goes to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. With keep 0
        // the kept part is zero, which is even, so 0.5 becomes 0.
        up = keep > 0 && (d.digits[keep - 1] - '0') % 2 == 1;
    }
    d.digits.resize(keep);
    if (up) {
        int i = keep - 1;
        // Carries through nines. 9.996 kept to three digits is "999" and rounds up to "000"; the
        // inserted '1' and the raised exponent make it 10. With keep 0 the loop does not run and
        // 0.7 becomes "1" with exponent 1.
        while (i >= 0 && d.digits[i] == '9') {
            d.digits[i] = '0';
            --i;
        }
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.exponent;
        } else {
            ++d.digits[i];
        }
    }
    // A carry leaves zeros at the end, and IsZero depends on an all-zero result becoming empty.
    StripTrailingZeros(d);
}

// Integer and fraction digit texts of a value rounded to `decimals` places.
void FixedParts(Decimal d, int decimals, std::string& integer, std::string& fraction, bool& zero) {
    // exponent digits stand before the point, so exponent + decimals is the number of significant
    // digits to keep. Rounding may raise d.exponent, which is why the loops below read it afresh.
    // d is a copy, so the caller's digits stay unrounded.
    RoundAt(d, d.exponent + decimals);
    zero = d.IsZero();
    integer.clear();
    fraction.clear();
    if (!zero) {
        // Fills with zeros past the stored digits: "12" with exponent 4 gives "1200". Values below
        // one leave integer empty, and each caller decides whether to write a "0".
        for (int i = 0; i < d.exponent; ++i) {
            integer += i < static_cast<int>(d.digits.size()) ? d.digits[i] : '0';
        }
    }
    for (int j = 0; j < decimals; ++j) {
        // A negative index is a zero between the point and the first digit: 0.05 to two places has
        // exponent -1, so the indexes -1 and 0 give "05".
        int index = d.exponent + j;
        fraction += !zero && index >= 0 && index < static_cast<int>(d.digits.size()) ? d.digits[index] : '0';
    }
}

// Inserts a comma wherever a multiple of three digits is still to come: 1234567 becomes 1,234,567.
// Expects bare digits without a sign.
std::string Group(const std::string& integer) {
    std::string out;
    const int n = static_cast<int>(integer.size());
    for (int i = 0; i < n; ++i) {
        out += integer[i];
        int left = n - 1 - i;
        if (left > 0 && left % 3 == 0) {
            out += ',';
        }
    }
    return out;
}

std::string Fixed(const Decimal& d, int decimals, bool grouped) {
    std::string integer, fraction;
    bool zero = false;
    FixedParts(d, decimals, integer, fraction, zero);
    if (integer.empty()) {
        integer = "0";
    }
    // The sign depends on the rounded value, so -0.001 to two places is "0.00" and not "-0.00".
    std::string out = d.negative && !zero ? "-" : "";
    out += grouped ? Group(integer) : integer;
    if (decimals > 0) {
        out += "." + fraction;
    }
    return out;
}

// Pads the exponent without counting its sign: 5 with two digits and a plus sign gives "+05".
std::string ExponentText(int exponent, int minDigits, bool plusSign) {
    std::string digits = std::to_string(std::abs(exponent));
    while (static_cast<int>(digits.size()) < minDigits) {
        digits.insert(digits.begin(), '0');
    }
    return (exponent < 0 ? "-" : (plusSign ? "+" : "")) + digits;
}

// "G" layout of already rounded digits: plain unless the exponent reaches `threshold` or is below -4.
std::string General(const Decimal& d, int threshold, char e) {
    // Negative zero also ends here and loses its sign.
    if (d.IsZero()) {
        return "0";
    }
    std::string out = d.negative ? "-" : "";
    // The exponent for one digit before the point, one less than Decimal's. With threshold 15,
    // 1e15 is written "1E+15" while 123456789012345 stays plain; 0.0001 stays plain and 0.00001
    // becomes "1E-05".
    const int scientific = d.exponent - 1;
    if (scientific >= threshold || scientific < -4) {
        out += d.digits[0];
        if (d.digits.size() > 1) {
            out += "." + d.digits.substr(1);
        }
        out += e + ExponentText(scientific, 2, true);
        return out;
    }
    if (d.exponent <= 0) {
        // A negative exponent counts the zeros after the point: "1" with exponent -3 is 0.0001.
        out += "0." + std::string(-d.exponent, '0') + d.digits;
        return out;
    }
    for (int i = 0; i < d.exponent; ++i) {
        out += i < static_cast<int>(d.digits.size()) ? d.digits[i] : '0';
    }
    if (static_cast<int>(d.digits.size()) > d.exponent) {
        out += "." + d.digits.substr(d.exponent);
    }
    return out;
}

std::string Scientific(Decimal d, int precision, char e) {
    // One digit stands before the point, so precision + 1 are kept: 12345.678 with precision 2
    // gives "1.23E+004".
    RoundAt(d, precision + 1);
    std::string out = d.negative && !d.IsZero() ? "-" : "";
    std::string digits = d.digits;
    // Puts back the zeros that Decimal strips, and gives a zero value the digits it lacks, so
    // digits[0] below always exists.
    digits.resize(precision + 1, '0');
    out += digits[0];
    if (precision > 0) {
        out += "." + digits.substr(1);
    }
    out += e + ExponentText(d.IsZero() ? 0 : d.exponent - 1, 3, true);
    return out;
}

// ---------------------------------------------------------------------------------------------
// Custom numeric formats.

// Splits at ';' outside quotes and escapes.
std::vector<std::string_view> Sections(std::string_view format) {
    std::vector<std::string_view> out;
    size_t start = 0;
    char quote = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (quote != 0) {
            if (c == quote) {
                quote = 0;
            }
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '\\') {
            // Skips the escaped character so that "\;" does not split.
            ++i;
        } else if (c == ';') {
            out.push_back(format.substr(start, i - start));
            start = i + 1;
        }
    }
    // The rest after the last ';' is always added, so there is at least one section, possibly
    // empty. The views point into format and must not outlive it.
    out.push_back(format.substr(start));
    return out;
}

// What one section of a custom format asks for, gathered before any digit is written because
// rounding and padding depend on the whole section.
struct CustomLayout {
    int integerPlaces = 0;  // '0' and '#' before the point
    int minInteger = 0;     // places from the first '0' to the point
    int decimals = 0;       // places after the point
    int minDecimals = 0;    // places up to the last '0' after the point
    bool point = false;
    bool grouping = false;
    int scale = 0;  // powers of ten: +2 per '%', -3 per scaling ','
};

// Walks quotes and escapes by the same rules as the writing loop in FormatCustom; the two must
// stay in step, or the counted places will not match the places written.
CustomLayout Analyse(std::string_view format) {
    CustomLayout layout;
    bool seenDigit = false;
    int firstZero = -1;
    int integerIndex = 0;
    int pendingCommas = 0;
    char quote = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (quote != 0) {
            if (c == quote) {
                quote = 0;
            }
            continue;
        }
        switch (c) {
            case '\'':
            case '"':
                quote = c;
                break;
            case '\\':
                ++i;
                break;
            case '0':
            case '#':
                if (layout.point) {
                    ++layout.decimals;
                    if (c == '0') {
                        layout.minDecimals = layout.decimals;
                    }
                } else {
                    // A comma between two digit places asks for grouping, as in "#,##0". One that
                    // follows the last integer place scales by a thousand instead, and which case
                    // it is shows only at the next digit, the point or the end.
                    if (pendingCommas > 0 && seenDigit) {
                        layout.grouping = true;
                    }
                    pendingCommas = 0;
                    // Only the first '0' counts, since places to its right are then required too:
                    // "0##" needs three digits and "#,##0" one.
                    if (c == '0' && firstZero < 0) {
                        firstZero = integerIndex;
                    }
                    ++integerIndex;
                    ++layout.integerPlaces;
                    seenDigit = true;
                }
                break;
            case '.':
                if (!layout.point) {
                    layout.point = true;
                    // The commas directly before the point scale the value: "0,,.0" divides by a
                    // million. Clearing the count keeps them from being used again.
                    layout.scale -= 3 * (seenDigit ? pendingCommas : 0);
                    pendingCommas = 0;
                }
                break;
            case ',':
                if (!layout.point) {
                    ++pendingCommas;
                }
                break;
            case '%':
                layout.scale += 2;
                break;
            default:
                break;
        }
    }
    // Without a point the trailing commas are settled here, so "0,," writes 12345678 as 12.
    if (!layout.point && seenDigit) {
        layout.scale -= 3 * pendingCommas;
    }
    layout.minInteger = firstZero < 0 ? 0 : layout.integerPlaces - firstZero;
    return layout;
}

// Picks a section by sign, rounds to the places it has, then picks again if the result is zero,
// and finally copies the section with the digits put into its places. Sections are positive,
// negative and zero; a chosen second or third section supplies its own sign text, so "0.0;(0.0)"
// writes -1.25 as "(1.2)".
std::string FormatCustom(DigitSource& source, std::string_view format) {
    auto sections = Sections(format);
    std::string_view section = sections[0];
    bool sectionSign = false;
    const bool negative = source.Shortest().negative;
    if (negative && !source.IsZero() && sections.size() >= 2 && !sections[1].empty()) {
        section = sections[1];
        sectionSign = true;
    }
    CustomLayout layout = Analyse(section);
    // The scale shifts the point, so it counts towards the digits kept: 0.1234 with "0.0%" has
    // exponent 0, scale 2 and one decimal, hence three digits and "12.3%". The copy is shifted
    // only after this choice, because DigitSource works with the unscaled exponent.
    Decimal d = source.ForKeep(source.Exponent() + layout.scale + layout.decimals);
    if (!d.IsZero()) {
        d.exponent += layout.scale;
    }
    std::string integer, fraction;
    bool zero = false;
    FixedParts(d, layout.decimals, integer, fraction, zero);
    // Zero is judged after rounding, so 0.04 with "0.0;-0.0;none" gives "none". The layout and
    // digit texts are rebuilt, as the new section may have other places.
    if (zero && sections.size() >= 3 && !sections[2].empty()) {
        section = sections[2];
        sectionSign = true;
        layout = Analyse(section);
        FixedParts(Decimal{}, layout.decimals, integer, fraction, zero);
    } else if (zero && sectionSign && sections.size() < 3) {
        // Rounded to zero: the first section writes it, without a sign.
        section = sections[0];
        sectionSign = false;
        layout = Analyse(section);
        FixedParts(Decimal{}, layout.decimals, integer, fraction, zero);
    }
    while (static_cast<int>(integer.size()) < layout.minInteger) {
        integer.insert(integer.begin(), '0');
    }
    // Drops zeros that fall on optional '#' places: 1.5 with "0.0##" is rounded to "500" and
    // trimmed to "5".
    while (static_cast<int>(fraction.size()) > layout.minDecimals && !fraction.empty() &&
           fraction.back() == '0') {
        fraction.pop_back();
    }

    std::string out = d.negative && !zero && !sectionSign ? "-" : "";
    const int digitCount = static_cast<int>(integer.size());
    int placeFromRight = layout.integerPlaces;  // integer places not yet passed
    int fractionIndex = 0;
    bool inFraction = false;
    char quote = 0;
    // Writes one integer digit and, if grouping, a comma when a multiple of three digits remains.
    // Grouping follows the digits of the number and not where the commas stand in the format.
    auto emitDigit = [&](int index) {
        out += integer[index];
        int power = digitCount - 1 - index;
        if (layout.grouping && power > 0 && power % 3 == 0) {
            out += ',';
        }
    };
    for (size_t i = 0; i < section.size(); ++i) {
        char c = section[i];
        if (quote != 0) {
            if (c == quote) {
                quote = 0;
            } else {
                out += c;
            }
            continue;
        }
        switch (c) {
            case '\'':
            case '"':
                quote = c;
                break;
            case '\\':
                if (i + 1 < section.size()) {
                    out += section[++i];
                }
                break;
            case '0':
            case '#':
                if (inFraction) {
                    if (fractionIndex < static_cast<int>(fraction.size())) {
                        out += fraction[fractionIndex];
                    }
                    ++fractionIndex;
                } else {
                    // This place holds the digit of power placeFromRight-1; the first place also
                    // takes every digit above the places the format has.
                    int power = placeFromRight - 1;
                    // 1234567 with "#,##0" has seven digits for four places, so the first place
                    // writes the three surplus digits before its own.
                    if (placeFromRight == layout.integerPlaces) {
                        for (int index = 0; index < digitCount - placeFromRight; ++index) {
                            emitDigit(index);
                        }
                    }
                    int index = digitCount - 1 - power;
                    // A negative index means the number is shorter than the format; the place
                    // writes nothing, because required zeros were already added to integer.
                    if (index >= 0) {
                        emitDigit(index);
                    }
                    --placeFromRight;
                }
                break;
            case '.':
                if (!inFraction) {
                    inFraction = true;
                    // The point is left out when no fraction digits remain, so 3 with "0.##" is
                    // "3".
                    if (!fraction.empty()) {
                        out += '.';
                    }
                }
                break;
            case ',':
                break;
            default:
                out += c;
                break;
        }
    }
    return out;
}

// ---------------------------------------------------------------------------------------------

struct Standard {
    char letter = 0;
    // -1 means that no precision was given, which differs from an explicit 0.
    int precision = -1;
};

// Accepts a letter with up to two digits, such as "N" or "F2". Anything else, "0.00" or "E123" for
// example, yields nothing, and FormatDecimal treats it as a custom format.
std::optional<Standard> ReadStandard(std::string_view format) {
    if (format.empty() || format.size() > 3 || !std::isalpha(static_cast<unsigned char>(format[0]))) {
        return std::nullopt;
    }
    Standard s{format[0], -1};
    if (format.size() > 1) {
        int precision = 0;
        for (char c : format.substr(1)) {
            if (c < '0' || c > '9') {
                return std::nullopt;
            }
            precision = precision * 10 + (c - '0');
        }
        s.precision = precision;
    }
    return s;
}

// The kind of number formatted; it sets the default precision and whether 'D' and unrounded
// integer output apply.
enum class Source { Double, Float, Integer };

std::string FormatDecimal(DigitSource& source, std::string_view format, Source kind) {
    // Few enough digits to hide binary noise: 0.1 + 0.2 is written 0.3, not 0.30000000000000004.
    const int defaultPrecision = kind == Source::Float ? 7 : 15;
    auto general = [&](int precision, char e) {
        Decimal d = source.ForKeep(precision);
        RoundAt(d, precision);
        return General(d, precision, e);
    };
    if (format.empty()) {
        // A 64-bit integer has at most 20 digits, so the threshold of 1000 keeps it out of
        // scientific notation.
        return kind == Source::Integer ? General(source.Shortest(), 1000, 'E')
                                       : general(defaultPrecision, 'E');
    }
    auto standard = ReadStandard(format);
    if (!standard) {
        return FormatCustom(source, format);
    }
    const int p = standard->precision;
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(standard->letter)));
    switch (upper) {
        case 'F':
        case 'N': {
            const int decimals = p < 0 ? 2 : p;
            return Fixed(source.ForKeep(source.Exponent() + decimals), decimals, upper == 'N');
        }
        case 'P': {
            const int decimals = p < 0 ? 2 : p;
            // Rounds as if already multiplied by a hundred, then moves the point: 0.1234 with "P1"
            // keeps three digits and gives "12.3%".
            Decimal d = source.ForKeep(source.Exponent() + 2 + decimals);
            if (!d.IsZero()) {
                d.exponent += 2;
            }
            return Fixed(d, decimals, true) + "%";
        }
        case 'E': {
            const int precision = p < 0 ? 6 : p;
            return Scientific(source.ForKeep(precision + 1), precision, standard->letter);
        }
        case 'G': {
            const char e = standard->letter == 'g' ? 'e' : 'E';
            // "G" and "G0" write every digit of an integer. A positive precision rounds it: 12345
            // with "G2" gives "1.2E+04".
            if (kind == Source::Integer && p <= 0) {
                return General(source.Shortest(), 1000, e);
            }
            return general(p > 0 ? p : defaultPrecision, e);
        }
        case 'R': {
            const Decimal& shortest = source.Shortest();
            if (kind == Source::Integer) {
                return General(shortest, 1000, 'E');
            }
            // The threshold grows with the digit count, so a 17-digit whole number is still
            // written plainly.
            return General(shortest, std::max(defaultPrecision, static_cast<int>(shortest.digits.size())),
                           'E');
        }
        case 'D':
            if (kind == Source::Integer) {
                const Decimal& value = source.Shortest();
                // The magnitude is padded first and the sign added last, so -5 with "D3" is
                // "-005".
                std::string digits =
                    value.IsZero() ? "0" : Fixed(Decimal{false, value.digits, value.exponent}, 0, false);
                while (static_cast<int>(digits.size()) < p) {
                    digits.insert(digits.begin(), '0');
                }
                return (value.negative && !value.IsZero() ? "-" : "") + digits;
            }
            break;
        default:
            break;
    }
    // Reached by unknown letters and by 'D' on a non-integer. The empty format returns near the
    // top of this function, so the recursion goes one level deep.
    Debug::LogWarning("Format: unsupported number format \"" + std::string(format) + "\"");
    return FormatDecimal(source, {}, kind);
}

std::string NonFinite(double value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    return value > 0 ? "Infinity" : "-Infinity";
}

// Requires a format that IsHexFormat accepted, as the optional is dereferenced unchecked. The case
// of the letter sets the case of the digits: 255 with "x4" gives "00ff". Without a precision the
// -1 adds no padding.
std::string Hex(std::uint64_t value, std::string_view format) {
    auto standard = ReadStandard(format);
    std::string digits = standard->letter == 'x' ? fmt::format("{:x}", value) : fmt::format("{:X}", value);
    while (static_cast<int>(digits.size()) < standard->precision) {
        digits.insert(digits.begin(), '0');
    }
    return digits;
}

bool IsHexFormat(std::string_view format) {
    auto standard = ReadStandard(format);
    return standard && (standard->letter == 'x' || standard->letter == 'X');
}

}  // namespace

std::string FormatNumber(double value, std::string_view format) {
    // Infinities and NaN have no digits to lay out, so they bypass DigitSource and the format is
    // ignored.
    if (!std::isfinite(value)) {
        return NonFinite(value);
    }
    DigitSource source(value, false);
    return FormatDecimal(source, format, Source::Double);
}

std::string FormatNumber(float value, std::string_view format) {
    if (!std::isfinite(value)) {
        return NonFinite(value);
    }
    DigitSource source(static_cast<double>(value), true);
    return FormatDecimal(source, format, Source::Float);
}

std::string FormatSigned(std::int64_t value, std::string_view format) {
    if (IsHexFormat(format)) {
        // Hex shows the 64-bit two's complement pattern, so -1 gives sixteen F digits rather than
        // a minus sign.
        return Hex(static_cast<std::uint64_t>(value), format);
    }
    // Negating in unsigned arithmetic is defined for the smallest int64 too, whose magnitude does
    // not fit in a signed value.
    std::uint64_t magnitude =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    DigitSource source(FromInteger(magnitude, value < 0));
    return FormatDecimal(source, format, Source::Integer);
}

std::string FormatUnsigned(std::uint64_t value, std::string_view format) {
    if (IsHexFormat(format)) {
        return Hex(value, format);
    }
    DigitSource source(FromInteger(value, false));
    return FormatDecimal(source, format, Source::Integer);
}

// ---------------------------------------------------------------------------------------------
// Dates.

namespace {

constexpr const char* kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};
constexpr const char* kDayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                     "Thursday", "Friday", "Saturday"};

// The width counts digits without the sign: -5 with width 2 is "-05".
std::string Padded(long long value, int width) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    while (static_cast<int>(digits.size()) < width) {
        digits.insert(digits.begin(), '0');
    }
    return (value < 0 ? "-" : "") + digits;
}

// Expands a one-letter date format to a custom pattern. Each result is longer than one letter and
// points to a string literal, so it can be returned as a view.
std::optional<std::string_view> StandardDatePattern(char letter) {
    switch (letter) {
        case 'd':
            return "MM/dd/yyyy";
        case 'D':
            return "dddd, dd MMMM yyyy";
        case 'f':
            return "dddd, dd MMMM yyyy HH:mm";
        case 'F':
            return "dddd, dd MMMM yyyy HH:mm:ss";
        case 'g':
            return "MM/dd/yyyy HH:mm";
        case 'G':
            return "MM/dd/yyyy HH:mm:ss";
        case 'm':
        case 'M':
            return "MMMM dd";
        case 'o':
        case 'O':
            return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
        case 'r':
        case 'R':
            // GMT must be quoted, or the 'M' would be read as the month.
            return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
        case 's':
            return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
        case 't':
            return "HH:mm";
        case 'T':
            return "HH:mm:ss";
        case 'u':
            return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
        case 'U':
            return "dddd, dd MMMM yyyy HH:mm:ss";
        case 'y':
        case 'Y':
            return "yyyy MMMM";
        default:
            return std::nullopt;
    }
}

// The width is the run length of 'z': at nine hours ahead, 1 gives "+9", 2 gives "+09" and 3 gives
// "+09:00". A value that is not UTC uses the local offset.
std::string OffsetText(const DateTime& value, int width) {
    std::int64_t ticks = value.Kind() == DateTimeKind::Utc ? 0 : DateTime::LocalOffset().Ticks();
    bool negative = ticks < 0;
    // The sign is removed before dividing so that hours and minutes are both positive: 210 minutes
    // behind becomes "-03:30".
    std::int64_t minutes = (negative ? -ticks : ticks) / TimeSpan::TicksPerMinute;
    std::string out = negative ? "-" : "+";
    if (width == 1) {
        return out + std::to_string(minutes / 60);
    }
    out += Padded(minutes / 60, 2);
    if (width >= 3) {
        out += ":" + Padded(minutes % 60, 2);
    }
    return out;
}

// Consumes the pattern one run of equal characters at a time; the run length selects the width or
// the short or long name. Quotes, escapes and '%' move i themselves and continue, because a run
// has no meaning for them.
std::string CustomDate(const DateTime& value, std::string_view format) {
    std::string out;
    const std::int64_t fraction = value.Ticks() % TimeSpan::TicksPerSecond;
    size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        size_t run = 1;
        while (i + run < format.size() && format[i + run] == c) {
            ++run;
        }
        const int n = static_cast<int>(run);
        switch (c) {
            case 'y': {
                int year = value.Year();
                // One or two letters take the last two digits of the year, so 2005 is "5" or "05";
                // longer runs write the full year padded to the run length.
                out += n <= 2 ? Padded(year % 100, n) : Padded(year, n);
                break;
            }
            case 'M':
                // Months count from 1 and the name table from 0. Three letters give the
                // abbreviation, four or more the full name.
                out += n <= 2 ? Padded(value.Month(), n)
                              : (n == 3 ? std::string(kMonthNames[value.Month() - 1], 3)
                                        : kMonthNames[value.Month() - 1]);
                break;
            case 'd': {
                const char* name = kDayNames[static_cast<int>(value.DayOfWeek())];
                out += n <= 2 ? Padded(value.Day(), n) : (n == 3 ? std::string(name, 3) : std::string(name));
                break;
            }
            case 'H':
                out += Padded(value.Hour(), std::min(n, 2));
                break;
            case 'h': {
                int hour = value.Hour() % 12;
                // Midnight and noon both leave 0 and are written as 12.
                out += Padded(hour == 0 ? 12 : hour, std::min(n, 2));
                break;
            }
            case 'm':
                out += Padded(value.Minute(), std::min(n, 2));
                break;
            case 's':
                out += Padded(value.Second(), std::min(n, 2));
                break;
            case 't': {
                const char* mark = value.Hour() < 12 ? "AM" : "PM";
                out += n == 1 ? std::string(mark, 1) : std::string(mark);
                break;
            }
            case 'f':
            case 'F': {
                if (n > 7) {
                    Debug::LogWarning("Format: too many fraction digits in \"" + std::string(format) + "\"");
                    // Gives up the text built so far and formats the whole value with the general
                    // pattern.
                    return FormatDate(value, "G");
                }
                // The fraction is padded to seven digits before the cut, so leading zeros survive;
                // extra digits are cut, not rounded. A fraction of 1239999 with "fff" gives "123".
                std::string digits = Padded(fraction, 7).substr(0, n);
                if (c == 'F') {
                    size_t end = digits.find_last_not_of('0');
                    digits.resize(end == std::string::npos ? 0 : end + 1);
                    // With "ss.FFF" and no fraction, the point already written is taken back,
                    // leaving just the seconds.
                    if (digits.empty() && !out.empty() && out.back() == '.') {
                        out.pop_back();
                    }
                }
                out += digits;
                break;
            }
            case 'K':
                // UTC writes "Z", local time its offset, and any other kind nothing.
                if (value.Kind() == DateTimeKind::Utc) {
                    out += "Z";
                } else if (value.Kind() == DateTimeKind::Local) {
                    out += OffsetText(value, 3);
                }
                break;
            case 'z':
                out += OffsetText(value, std::min(n, 3));
                break;
            case 'g':
                out += "A.D.";
                break;
            case '\'':
            case '"': {
                size_t end = format.find(c, i + 1);
                if (end == std::string_view::npos) {
                    Debug::LogWarning("Format: unclosed quote in date format \"" + std::string(format) +
                                      "\"");
                    return FormatDate(value, "G");
                }
                out += format.substr(i + 1, end - i - 1);
                i = end + 1;
                continue;
            }
            case '\\':
                if (i + 1 < format.size()) {
                    out += format[i + 1];
                }
                i += 2;
                continue;
            // Skips just the '%', so "%d" reaches the day number although a lone "d" would be
            // taken as a standard format.
            case '%':
                i += 1;
                continue;
            default:
                // Other characters, separators such as ':' and '/' included, are copied as they
                // stand.
                out.append(run, c);
                break;
        }
        i += run;
    }
    return out;
}

}  // namespace

std::string FormatDate(const DateTime& value, std::string_view format) {
    if (format.empty()) {
        format = "G";
    }
    if (format.size() == 1) {
        auto pattern = StandardDatePattern(format[0]);
        if (!pattern) {
            Debug::LogWarning("Format: unknown date format \"" + std::string(format) + "\"");
            return CustomDate(value, "MM/dd/yyyy HH:mm:ss");
        }
        const char letter = format[0];
        // These patterns state universal time, so local values are converted first; values of
        // another kind are written unchanged.
        if (letter == 'r' || letter == 'R' || letter == 'u' || letter == 'U') {
            return CustomDate(value.Kind() == DateTimeKind::Local ? value.ToUniversalTime() : value,
                              *pattern);
        }
        return CustomDate(value, *pattern);
    }
    return CustomDate(value, format);
}

// Custom patterns write the magnitude without a sign. Separators have to be quoted or escaped,
// since a bare ':' counts as an unknown letter: 93784 seconds with "d\.hh\:mm\:ss" gives
// "1.02:03:04".
std::string FormatTimeSpan(const TimeSpan& value, std::string_view format) {
    if (format.empty() || format == "c" || format == "t" || format == "T") {
        return value.ToString();
    }
    const std::int64_t ticks = value.Ticks();
    const std::uint64_t magnitude =
        ticks < 0 ? 0 - static_cast<std::uint64_t>(ticks) : static_cast<std::uint64_t>(ticks);
    const std::int64_t days = static_cast<std::int64_t>(magnitude / TimeSpan::TicksPerDay);
    // Each part is the remainder within the next larger unit; days have no upper unit and take all
    // the rest.
    const int hours = static_cast<int>(magnitude / TimeSpan::TicksPerHour % 24);
    const int minutes = static_cast<int>(magnitude / TimeSpan::TicksPerMinute % 60);
    const int seconds = static_cast<int>(magnitude / TimeSpan::TicksPerSecond % 60);
    const std::int64_t fraction = static_cast<std::int64_t>(magnitude % TimeSpan::TicksPerSecond);
    std::string out;
    size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        size_t run = 1;
        while (i + run < format.size() && format[i + run] == c) {
            ++run;
        }
        const int n = static_cast<int>(run);
        switch (c) {
            case 'd':
                out += Padded(days, n);
                break;
            case 'h':
                out += Padded(hours, std::min(n, 2));
                break;
            case 'm':
                out += Padded(minutes, std::min(n, 2));
                break;
            case 's':
                out += Padded(seconds, std::min(n, 2));
                break;
            case 'f':
            case 'F': {
                // Runs longer than seven are cut to seven here, whereas CustomDate refuses them.
                std::string digits = Padded(fraction, 7).substr(0, std::min(n, 7));
                if (c == 'F') {
                    size_t end = digits.find_last_not_of('0');
                    digits.resize(end == std::string::npos ? 0 : end + 1);
                }
                out += digits;
                break;
            }
            case '\'':
            case '"': {
                size_t end = format.find(c, i + 1);
                if (end == std::string_view::npos) {
                    // An unclosed quote makes the rest of the pattern literal, and i then lands
                    // past the end.
                    end = format.size();
                }
                out += format.substr(i + 1, end - i - 1);
                i = end + 1;
                continue;
            }
            case '\\':
                if (i + 1 < format.size()) {
                    out += format[i + 1];
                }
                i += 2;
                continue;
            case '%':
                i += 1;
                continue;
            default:
                Debug::LogWarning("Format: unknown time span format \"" + std::string(format) + "\"");
                return value.ToString();
        }
        i += run;
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// Composite formats.

std::string FormatArg::Text(std::string_view format) const {
    // The branch is chosen at compile time for each type the variant can hold. Text is returned as
    // it is, ignoring the format; what is not text, date or time span goes to a FormatNumber
    // overload.
    return std::visit(
        [&](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>) {
                return v;
            } else if constexpr (std::is_same_v<T, DateTime>) {
                return FormatDate(v, format);
            } else if constexpr (std::is_same_v<T, TimeSpan>) {
                return FormatTimeSpan(v, format);
            } else {
                return FormatNumber(v, format);
            }
        },
        value_);
}

// Replaces items of the form {index,alignment:format}. An item that cannot be used is logged and
// copied unchanged, so a faulty string still gives readable output.
std::string FormatList(std::string_view composite, std::initializer_list<FormatArg> args) {
    std::string out;
    const FormatArg* argv = args.begin();
    const size_t argc = args.size();
    size_t i = 0;
    auto bad = [&](const char* why) {
        Debug::LogWarning(std::string("Format: ") + why + " in \"" + std::string(composite) + "\"");
    };
    while (i < composite.size()) {
        char c = composite[i];
        if (c == '}') {
            out += '}';
            // "}}" writes one brace, and a lone '}' is accepted as itself.
            i += i + 1 < composite.size() && composite[i + 1] == '}' ? 2 : 1;
            continue;
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < composite.size() && composite[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        // The item ends at the first '}', so a format inside it cannot contain that character.
        size_t close = composite.find('}', i);
        if (close == std::string_view::npos) {
            bad("unclosed item");
            out += composite.substr(i);
            break;
        }
        std::string_view item = composite.substr(i + 1, close - i - 1);
        std::string_view format;
        // The format is split off before the comma is looked for, because it may hold commas
        // itself, as in "{0:#,##0}".
        if (size_t colon = item.find(':'); colon != std::string_view::npos) {
            format = item.substr(colon + 1);
            item = item.substr(0, colon);
        }
        int alignment = 0;
        if (size_t comma = item.find(','); comma != std::string_view::npos) {
            std::string_view align = item.substr(comma + 1);
            item = item.substr(0, comma);
            while (!align.empty() && align.front() == ' ') {
                align.remove_prefix(1);
            }
            bool negative = !align.empty() && align.front() == '-';
            if (negative) {
                align.remove_prefix(1);
            }
            for (char d : align) {
                if (d < '0' || d > '9') {
                    // INT32_MIN marks an alignment that could not be read; it is tested before the
                    // sign is applied and again before the item is used.
                    alignment = INT32_MIN;
                    break;
                }
                alignment = alignment * 10 + (d - '0');
            }
            if (align.empty()) {
                alignment = INT32_MIN;
            }
            if (alignment != INT32_MIN && negative) {
                alignment = -alignment;
            }
        }
        while (!item.empty() && item.back() == ' ') {
            item.remove_suffix(1);
        }
        size_t index = 0;
        // At most five digits are accepted, which keeps index small. For other text index may
        // wrap, but numeric is then false and the value is not used.
        bool numeric = !item.empty() && item.size() < 6;
        for (char d : item) {
            numeric = numeric && d >= '0' && d <= '9';
            index = index * 10 + static_cast<size_t>(d - '0');
        }
        if (!numeric || index >= argc || alignment == INT32_MIN) {
            bad(numeric && alignment != INT32_MIN ? "argument index out of range" : "unreadable item");
            out += composite.substr(i, close - i + 1);
            i = close + 1;
            continue;
        }
        std::string text = argv[index].Text(format);
        // Alignment counts characters, not bytes.
        size_t width = 0;
        for (unsigned char b : text) {
            // Counts every UTF-8 byte except continuation bytes (10xxxxxx), so a Hangul syllable
            // of three bytes has width 1.
            width += (b & 0xC0) != 0x80 ? 1 : 0;
        }
        size_t want = static_cast<size_t>(std::abs(alignment));
        // A positive alignment pads on the left and a negative one on the right: 42 with "{0,5}"
        // gets three leading spaces. Longer text is not cut.
        if (width < want && alignment > 0) {
            out.append(want - width, ' ');
        }
        out += text;
        if (width < want && alignment < 0) {
            out.append(want - width, ' ');
        }
        i = close + 1;
    }
    return out;
}

}  // namespace engine
