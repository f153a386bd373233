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
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace rows {

using Json = nlohmann::json;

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
};

class Row {
public:
    // `row` and `table` must outlive the Row. A row that is not a JSON object fails at construction.
    Row(const Json& row, std::string_view table);
    // A document row: its fields in document order; they and `table` must outlive the Row. `hints`
    // (may be null) carries from row to row of one list where each look-up found its key, since
    // the rows of a list are mostly laid out alike and read alike.
    Row(std::span<const Field> fields, std::string_view table, std::vector<uint16_t>* hints = nullptr);

    int32_t Int(std::string_view key) const;
    int64_t Long(std::string_view key) const;
    float Float(std::string_view key) const;
    double Double(std::string_view key) const;
    std::string Text(std::string_view key) const;

    bool Has(std::string_view key) const;
    std::string_view table() const { return table_; }

    [[noreturn]] void Fail(std::string_view key, const std::string& reason) const;

private:
    // The text form under `key`, failing when it is missing or null; a number of a tree row is written
    // into `scratch`.
    std::string_view TextOf(std::string_view key, std::string& scratch) const;
    // The same for a document row, whose texts all lie in the document.
    std::string_view FieldText(std::string_view key) const;
    // The number under `key` read by `parse`; a text it refuses fails the row as not `kind`.
    template <class T>
    T Number(std::string_view key, bool (*parse)(std::string_view, T&), const char* kind) const;
    const Field* FindField(std::string_view key) const;

    const Json* json_ = nullptr;
    std::span<const Field> fields_;
    // Records read their columns mostly in document order, so a look-up starts after the last hit.
    mutable size_t next_ = 0;
    std::vector<uint16_t>* hints_ = nullptr;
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
