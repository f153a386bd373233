/*
 * Turns a row's values into numbers and texts, whether the row is a JSON tree object or a span of
 * document fields. A non-null `json_` marks a tree row, whose values go through TextForm and then
 * the text parsers. A document row looks its keys up through FindField, which tries the hint left
 * by an earlier row before it scans, and whose look-up counter must move once per read for the
 * hints to line up. Values that are missing, null or refused by a parser end in Fail, which throws
 * RowError with the table and key.
 */
#include "boot/RowReader.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>
#include <type_traits>

namespace rows {
namespace {

// Only spaces and tabs go; a line break stays and makes the parse fail.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

// What the plain-digits path of ParseInteger leaves: space, a sign, more digits, or no number.
template <class T>
[[gnu::noinline]] bool ParseIntegerSlowly(std::string_view text, T& out) {
    text = Trim(text);
    // std::from_chars takes a minus but no plus, so the plus is dropped here. Without the check
    // after it, "+-5" would read as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') {
            return false;
        }
    }
    if (text.empty()) {
        return false;
    }
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The parse must use up the whole text: "7.0" stops at the point and fails, as does a value
    // out of T's range. `out` is written only on success.
    if (ec != std::errc() || end != text.data() + text.size()) {
        return false;
    }
    out = value;
    return true;
}

template <class T>
[[gnu::always_inline]] inline bool ParseInteger(std::string_view text, T& out) {
    // Most columns are a few plain digits: read here, without the trimming and the general parse.
    if (!text.empty() && text.size() <= 9) [[likely]] {
        // Nine digits reach at most 999999999, which fits in 32 bits, so this loop needs no
        // overflow check. "42" goes 4, then 4 * 10 + 2 = 42.
        T value = 0;
        bool digits = true;
        for (const char c : text) {
            // The subtraction is unsigned, so characters below '0' wrap to huge values and the one
            // comparison refuses both sides. A minus sign thus leads to the slow parse.
            const unsigned digit = static_cast<unsigned char>(c) - unsigned{'0'};
            if (digit > 9) {
                digits = false;
                break;
            }
            value = static_cast<T>(value * 10 + static_cast<T>(digit));
        }
        if (digits) {
            out = value;
            return true;
        }
    }
    return ParseIntegerSlowly(text, out);
}

// Powers of ten that a float holds exactly.
constexpr float kFloatTens[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
constexpr double kDoubleTens[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10};

// Most decimal columns are a few digits with or without a point ("0", "1.5", "-0.25"): read here. The
// digits as a whole number and the power of ten are both exact in T, so their quotient, which the
// division rounds once, is the correctly rounded value the general parse gives.
template <class T>
[[gnu::always_inline]] inline bool ShortDecimal(std::string_view text, T& out) {
    constexpr size_t kMostDigits = 7;  // below 2^24: exact in a float
    size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative)
        ++i;
    uint32_t whole = 0;
    size_t digits = 0;
    size_t fraction = 0;
    bool point = false;
    const size_t start = i;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        // A point counts only after a digit and only once. Otherwise it falls to the digit test
        // below and is refused, which leaves texts such as ".5" to the general parse.
        if (c == '.' && !point && i > start) {
            point = true;
            continue;
        }
        const unsigned digit = static_cast<unsigned char>(c) - unsigned{'0'};
        if (digit > 9 || ++digits > kMostDigits)
            return false;
        whole = whole * 10 + digit;
        if (point)
            ++fraction;
    }
    if (digits == 0 || (point && fraction == 0))
        return false;
    // "-0.25" arrives here with whole = 25 and fraction = 2, so 25 / 100 = 0.25 and the sign is
    // put back last. Negating the quotient rather than the integer lets "-0" become -0.0.
    // `fraction` is at most 7, within both tables.
    T value = static_cast<T>(whole);
    if constexpr (std::is_same_v<T, float>) {
        value /= kFloatTens[fraction];
    } else {
        value /= kDoubleTens[fraction];
    }
    out = negative ? -value : value;
    return true;
}

template <class T>
bool ParseDecimal(std::string_view text, T& out) {
    if (ShortDecimal(text, out)) {
        return true;
    }
    text = Trim(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return false;
    }
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // std::from_chars also accepts "inf" and "nan", so the finite check is what keeps them out of
    // the records.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return false;
    }
    out = value;
    return true;
}

}  // namespace

// The base class is built before the members, so the message is composed while `table` and `key`
// still hold their text; only then are they moved. An empty key leaves its part out of the
// message.
RowError::RowError(std::string table, std::string key, const std::string& reason)
    : std::runtime_error("table \"" + table + "\"" + (key.empty() ? "" : ", key \"" + key + "\"") + ": " +
                         reason),
      table_(std::move(table)),
      key_(std::move(key)) {}

bool ParseInt(std::string_view text, int32_t& out) {
    return ParseInteger(text, out);
}
bool ParseLong(std::string_view text, int64_t& out) {
    return ParseInteger(text, out);
}
bool ParseFloat(std::string_view text, float& out) {
    return ParseDecimal(text, out);
}
bool ParseDouble(std::string_view text, double& out) {
    return ParseDecimal(text, out);
}

// A string is returned without the quotes dump() would add. Signed and unsigned integers are split
// so that values above the signed 64-bit range keep their digits. A tree's 7.0 dumps as "7.0", so
// it fails an int read.
std::string TextForm(const Json& value) {
    switch (value.type()) {
        case Json::value_t::string:
            return value.get_ref<const std::string&>();
        case Json::value_t::number_integer:
            return std::to_string(value.get<int64_t>());
        case Json::value_t::number_unsigned:
            return std::to_string(value.get<uint64_t>());
        default:
            return value.dump();
    }
}

Row::Row(const Json& row, std::string_view table) : json_(&row), table_(table) {
    if (!row.is_object()) {
        throw RowError(std::string(table_), "", "row is not an object");
    }
}

namespace {

using detail::SameKey;

// Marks a look-up that found nothing. It needs no test of its own, since a hint is used only when
// it lies within the fields and the key there matches.
constexpr uint16_t kNoHint = 0xFFFF;

// The look-up its hint missed: every field from the last hit on, and the hint set for the next row.
[[gnu::noinline]] const Field* FindUnhinted(std::span<const Field> fields, size_t& next,
                                            std::vector<uint16_t>* hints, size_t lookup,
                                            std::string_view key) {
    const size_t n = fields.size();
    const Field* found = nullptr;
    // The scan goes once round from `next`: with fields a, b, c and next = 2, a search for a tries
    // c, wraps to a and sets next to 1. After a hit on the last field `next` equals n, which the
    // wrap handles. A miss leaves `next` alone.
    for (size_t i = 0, at = next; i < n; ++i, ++at) {
        if (at >= n) {
            at = 0;
        }
        if (SameKey(fields[at].key, key)) {
            next = at + 1;
            found = &fields[at];
            break;
        }
    }
    // The cap bounds the hints at 4096 entries; later look-ups in a row simply scan. A narrowed
    // index in a very wide row can do no more than miss, because its key is compared before use.
    if (hints && lookup < 0x1000) {
        if (hints->size() <= lookup) {
            hints->resize(lookup + 1, kNoHint);
        }
        (*hints)[lookup] = found ? static_cast<uint16_t>(found - fields.data()) : kNoHint;
    }
    return found;
}

}  // namespace

// Inlined into its callers here: a row's every read comes through it, and mostly its hint hits.
[[gnu::always_inline]] inline const Field* Row::FindField(std::string_view key) const {
    // The nth look-up of a row uses the nth hint, so each call takes a number even when the key is
    // not found.
    const size_t lookup = lookups_++;
    if (lookup < hintCount_) {
        const uint16_t hint = hintAt_[lookup];
        if (hint < fields_.size() && SameKey(fields_[hint].key, key)) {
            next_ = hint + 1u;
            return &fields_[hint];
        }
    }
    const Field* found = FindUnhinted(fields_, next_, hints_, lookup, key);
    // FindUnhinted may have resized the vector and moved its storage, so the copied pointer and
    // count are taken afresh before the next look-up.
    if (hints_) {
        hintAt_ = hints_->data();
        hintCount_ = hints_->size();
    }
    return found;
}

// On a document row this counts as a look-up and takes a hint slot, like a read. A null is
// reported as absent, matching the reads that would fail on it.
bool Row::Has(std::string_view key) const {
    if (!json_) {
        const Field* field = FindField(key);
        return field && !field->null;
    }
    auto it = json_->find(key);
    return it != json_->end() && !it->is_null();
}

[[gnu::always_inline]] inline const Field& Row::FieldOf(std::string_view key) const {
    const Field* field = FindField(key);
    if (!field) {
        Fail(key, "missing");
    }
    if (field->null) {
        Fail(key, "null");
    }
    return *field;
}

[[gnu::always_inline]] inline std::string_view Row::FieldText(std::string_view key) const {
    return FieldOf(key).text;
}

// The view may point into `scratch`, so it holds only while `scratch` lives unchanged. Strings and
// document texts are returned where they lie, without a copy.
std::string_view Row::TextOf(std::string_view key, std::string& scratch) const {
    if (!json_) {
        return FieldText(key);
    }
    auto it = json_->find(key);
    if (it == json_->end()) {
        Fail(key, "missing");
    }
    switch (it->type()) {
        case Json::value_t::null:
            // Fail never returns, so this case does not run on into the string case.
            Fail(key, "null");
        case Json::value_t::string:
            return it->get_ref<const std::string&>();
        default:
            scratch = TextForm(*it);
            return scratch;
    }
}

void Row::Fail(std::string_view key, const std::string& reason) const {
    throw RowError(std::string(table_), std::string(key), reason);
}

// Inlined into each reader, so that its parse is a call the compiler sees (and inlines) rather than one
// through a pointer.
template <class T>
[[gnu::always_inline]] inline T Row::Number(std::string_view key, bool (*parse)(std::string_view, T&),
                                            const char* kind) const {
    T out{};
    if (!json_) {
        // A document row's text lies in the document: no scratch to make and free.
        const std::string_view text = FieldText(key);
        if (!parse(text, out)) {
            Fail(key, "\"" + std::string(text) + "\" is not " + kind);
        }
        return out;
    }
    std::string scratch;
    const std::string_view text = TextOf(key, scratch);
    if (!parse(text, out)) {
        Fail(key, "\"" + std::string(text) + "\" is not " + kind);
    }
    return out;
}

namespace {

// Kept out of line so that building the message adds nothing to the readers that DocumentNumber is
// inlined into.
[[noreturn, gnu::noinline, gnu::cold]] void NotA(const Row& row, std::string_view key, std::string_view text,
                                                 const char* kind) {
    row.Fail(key, "\"" + std::string(text) + "\" is not " + kind);
}

// A document row's number by `parse`, which is inlined here: every master row's ints and floats come
// through it (a tree row takes the general road).
template <class T, class Parse>
[[gnu::always_inline]] inline T DocumentNumber(const Row& row, std::string_view key, std::string_view text,
                                               Parse parse, const char* kind) {
    T out{};
    if (!parse(text, out)) [[unlikely]] {
        NotA(row, key, text, kind);
    }
    return out;
}

}  // namespace

// Int comes here when its hint misses or the field is no plain integer. HintedField has not
// counted that look-up, so FieldOf still sees the same number and can renew the hint.
int32_t Row::IntSlowly(std::string_view key) const {
    constexpr const char* kKind = "a 32-bit integer";
    if (json_) [[unlikely]]
        return Number<int32_t>(key, ParseInt, kKind);
    const Field& field = FieldOf(key);
    if (field.integer) [[likely]]
        return field.value;
    const auto parse = [](std::string_view text, int32_t& out) { return ParseInteger(text, out); };
    return DocumentNumber<int32_t>(*this, key, field.text, parse, kKind);
}

// Always parses the text form, even where a document field already carries its integer value.
int64_t Row::Long(std::string_view key) const {
    return Number<int64_t>(key, ParseLong, "an integer");
}

float Row::FloatSlowly(std::string_view key) const {
    constexpr const char* kKind = "a number";
    if (json_) [[unlikely]]
        return Number<float>(key, ParseFloat, kKind);
    // A field with `fraction` set gets no shortcut here; its text is parsed again by ShortDecimal
    // to the same float, "1.5" giving 15 / 10.
    const Field& field = FieldOf(key);
    // An integer's float is the one its digits round to (but "-0" is -0.0).
    if (field.integer && (field.value != 0 || field.text[0] != '-'))
        return static_cast<float>(field.value);
    const auto parse = [](std::string_view text, float& out) {
        return ShortDecimal(text, out) || ParseDecimal(text, out);
    };
    return DocumentNumber<float>(*this, key, field.text, parse, kKind);
}

double Row::Double(std::string_view key) const {
    return Number<double>(key, ParseDouble, "a number");
}

std::string Row::Text(std::string_view key) const {
    if (!json_) {
        return std::string(FieldText(key));
    }
    std::string scratch;
    const std::string_view text = TextOf(key, scratch);
    // Equal data pointers mean the text was built in `scratch`, which is then moved out whole; a
    // tree string lies in the tree and has to be copied.
    return text.data() == scratch.data() ? std::move(scratch) : std::string(text);
}

// PooledText also sends a null field here, so that FieldOf fails it with the key.
SharedText Row::PooledTextSlowly(std::string_view key) const {
    if (!json_) {
        return SharedText::Pooled(FieldText(key));
    }
    std::string scratch;
    return SharedText::Pooled(TextOf(key, scratch));
}

// The key stands in as the table name in the errors, since no row has been reached yet. The result
// refers into `document` and lives no longer than it.
const Json& List(const Json& document, std::string_view key) {
    if (!document.is_object()) {
        throw RowError(std::string(key), "", "document is not an object");
    }
    auto it = document.find(key);
    if (it == document.end() || it->is_null()) {
        throw RowError(std::string(key), "", "list missing");
    }
    if (!it->is_array()) {
        throw RowError(std::string(key), "", "not a list of rows");
    }
    return *it;
}

}  // namespace rows
