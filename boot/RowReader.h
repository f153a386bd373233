// The one reader of server and master-data rows. Every record type (p_*, r_*, rt_type) is filled
// through it, so the row rules live here once:
//  - every value is read through its text form (a JSON number gives its digits, a string its content);
//  - int columns are signed 32-bit decimals ("7" and 7 read alike; "7.0", "" and 7.5 fail);
//  - float columns are 32-bit decimals with '.' as the point, whatever the device's culture;
//  - flags are ints; no column is read as a JSON boolean;
//  - a missing key or a null fails the row.
// A failure throws RowError naming the table and the key; loaders catch it and keep their old records.
// A row comes either from an nlohmann tree (forms, small replies) or from RowDocument (the large
// documents, read by simdjson); both read alike.
#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "boot/SharedText.h"

namespace rows {

using Json = nlohmann::json;

namespace detail {

// Keys are short: compared a word at a time rather than through a call to memcmp. A key of 8 to 16
// bytes is two words that may overlap, one of 17 to 32 two such pairs, and a shorter one two halves
// that may, so no loop runs. `n` is at least sizeof(Word) and at most twice it.
template <class Word>
[[gnu::always_inline]] inline bool SameEnds(const char* p, const char* q, size_t n) {
    Word x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    std::memcpy(&x0, p, sizeof(Word));
    std::memcpy(&y0, q, sizeof(Word));
    std::memcpy(&x1, p + n - sizeof(Word), sizeof(Word));
    std::memcpy(&y1, q + n - sizeof(Word), sizeof(Word));
    return ((x0 ^ y0) | (x1 ^ y1)) == 0;
}

[[gnu::always_inline]] inline bool SameKey(std::string_view a, std::string_view b) {
    const size_t n = a.size();
    if (n != b.size()) {
        return false;
    }
    const char* p = a.data();
    const char* q = b.data();
    if (n >= 8) {
        if (n <= 16) {
            return SameEnds<uint64_t>(p, q, n);
        }
        if (n <= 32) {
            return SameEnds<uint64_t>(p, q, 16) && SameEnds<uint64_t>(p + n - 16, q + n - 16, 16);
        }
        return std::memcmp(p, q, n) == 0;
    }
    if (n >= 4) {
        return SameEnds<uint32_t>(p, q, n);
    }
    for (size_t i = 0; i < n; ++i) {
        if (p[i] != q[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace detail

class RowError : public std::runtime_error {
  public:
    RowError(std::string table, std::string key, const std::string& reason);
    const std::string& table() const { return table_; }
    const std::string& key() const { return key_; }

  private:
    std::string table_;
    std::string key_;
};

// Text conversions with the row rules, for callers that hold a text rather than a row.
bool ParseInt(std::string_view text, int32_t& out);
bool ParseLong(std::string_view text, int64_t& out);
bool ParseFloat(std::string_view text, float& out);
bool ParseDouble(std::string_view text, double& out);
// The text form of a JSON value: digits of a number, content of a string, JSON text of anything else.
std::string TextForm(const Json& value);

// One value of a document row: its key and its text form (digits of a number as written, content of a
// string, JSON text of anything else), or a null.
struct Field {
    std::string_view key;
    std::string_view text;
    bool null = false;
    // Set by a reader that met a plain integer of at most nine digits (as JSON writes it): its value, so
    // the record's read of it parses nothing.
    bool integer = false;
    // Set by a reader that met a decimal with a point, no exponent and at most seven digits (as JSON
    // writes it, and not "-0" with zeros after the point): how many digits follow the point, with all
    // its digits as `value`, so that its float is one division of two numbers a float holds exactly.
    uint8_t fraction = 0;
    int32_t value = 0;
};

namespace detail {

// Powers of ten that a float holds exactly.
inline constexpr float kFloatTens[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f};

}  // namespace detail

class Row {
  public:
    // `row` and `table` must outlive the Row. A row that is not a JSON object fails at construction.
    Row(const Json& row, std::string_view table);
    // A document row: its fields in document order; they and `table` must outlive the Row. `hints`
    // (may be null) carries from row to row of one list where each look-up found its key, since
    // the rows of a list are mostly laid out alike and read alike.
    Row(std::span<const Field> fields, std::string_view table, std::vector<uint16_t>* hints = nullptr)
        : fields_(fields),
          hints_(hints),
          hintAt_(hints ? hints->data() : nullptr),
          hintCount_(hints ? hints->size() : 0),
          table_(table) {}

    // Inline for the common case, a document row whose hint finds a plain integer: every master
    // record's ints come here, from call sites whose keys are constants.
    [[gnu::always_inline]] int32_t Int(std::string_view key) const {
        if (const Field* field = HintedField(key); field && field->integer) [[likely]] {
            ++lookups_;
            return field->value;
        }
        return IntSlowly(key);
    }
    int64_t Long(std::string_view key) const;
    [[gnu::always_inline]] float Float(std::string_view key) const {
        if (const Field* field = HintedField(key)) [[likely]] {
            // An integer's float is the one its digits round to (but "-0" is -0.0); a short decimal's
            // is its digits over its power of ten, which the one division rounds as the general parse.
            if (field->integer && (field->value != 0 || field->text[0] != '-')) [[likely]] {
                ++lookups_;
                return static_cast<float>(field->value);
            }
            if (field->fraction != 0) {
                ++lookups_;
                return static_cast<float>(field->value) / detail::kFloatTens[field->fraction];
            }
        }
        return FloatSlowly(key);
    }
    double Double(std::string_view key) const;
    std::string Text(std::string_view key) const;
    // The same text in the thread's pool of texts (see SharedText): for the many texts of a load. Inline
    // for a document row whose hint finds the text, as Int.
    [[gnu::always_inline]] SharedText PooledText(std::string_view key) const {
        if (const Field* field = HintedField(key); field && !field->null) [[likely]] {
            ++lookups_;
            return SharedText::Pooled(field->text);
        }
        return PooledTextSlowly(key);
    }

    bool Has(std::string_view key) const;
    std::string_view table() const { return table_; }

    // The text form under `key`, failing when it is missing or null: where it lies in the row's text,
    // or in `scratch` for a number of a tree row. For a text that is read and dropped.
    std::string_view TextOf(std::string_view key, std::string& scratch) const;

    [[noreturn]] void Fail(std::string_view key, const std::string& reason) const;

  private:
    // The same for a document row, whose texts all lie in the document.
    std::string_view FieldText(std::string_view key) const;
    const Field& FieldOf(std::string_view key) const;
    // The number under `key` read by `parse`; a text it refuses fails the row as not `kind`.
    template <class T>
    T Number(std::string_view key, bool (*parse)(std::string_view, T&), const char* kind) const;
    const Field* FindField(std::string_view key) const;
    // The field this look-up's hint names when it holds `key` (and then the next look-up starts after
    // it), else null; the look-up itself is not counted.
    [[gnu::always_inline]] const Field* HintedField(std::string_view key) const {
        if (lookups_ < hintCount_) {
            const uint16_t hint = hintAt_[lookups_];
            if (hint < fields_.size() && detail::SameKey(fields_[hint].key, key)) {
                next_ = hint + 1u;
                return &fields_[hint];
            }
        }
        return nullptr;
    }
    int32_t IntSlowly(std::string_view key) const;
    float FloatSlowly(std::string_view key) const;
    SharedText PooledTextSlowly(std::string_view key) const;

    const Json* json_ = nullptr;
    std::span<const Field> fields_;
    // Records read their columns mostly in document order, so a look-up starts after the last hit.
    mutable size_t next_ = 0;
    std::vector<uint16_t>* hints_ = nullptr;
    // The hints as they stand, read with no look at the vector; a look-up that grows it renews them.
    mutable const uint16_t* hintAt_ = nullptr;
    mutable size_t hintCount_ = 0;
    mutable size_t lookups_ = 0;
    std::string_view table_;
};

// The list `key` of a reply or document, which must be an array; fails naming the key.
const Json& List(const Json& document, std::string_view key);

// Builds one T per row of `list` with T(const Row&), in order. Throws RowError on the first bad row.
template <class T>
std::vector<T> ReadList(const Json& list, std::string_view table) {
    if (!list.is_array()) {
        throw RowError(std::string(table), "", "not a list of rows");
    }
    std::vector<T> out;
    out.reserve(list.size());
    for (const auto& element : list) {
        out.emplace_back(Row(element, table));
    }
    return out;
}

}  // namespace rows
