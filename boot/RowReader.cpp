#include "boot/RowReader.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace rows {
namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

template <class T>
bool ParseInteger(std::string_view text, T& out) {
    text = Trim(text);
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
    if (ec != std::errc() || end != text.data() + text.size()) {
        return false;
    }
    out = value;
    return true;
}

template <class T>
bool ParseDecimal(std::string_view text, T& out) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return false;
    }
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return false;
    }
    out = value;
    return true;
}

}  // namespace

RowError::RowError(std::string table, std::string key, const std::string& reason)
    : std::runtime_error("table \"" + table + "\"" + (key.empty() ? "" : ", key \"" + key + "\"") + ": " + reason),
      table_(std::move(table)),
      key_(std::move(key)) {}

bool ParseInt(std::string_view text, int32_t& out) { return ParseInteger(text, out); }
bool ParseLong(std::string_view text, int64_t& out) { return ParseInteger(text, out); }
bool ParseFloat(std::string_view text, float& out) { return ParseDecimal(text, out); }
bool ParseDouble(std::string_view text, double& out) { return ParseDecimal(text, out); }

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

Row::Row(const Json& row, std::string_view table) : row_(row), table_(table) {
    if (!row_.is_object()) {
        throw RowError(table_, "", "row is not an object");
    }
}

bool Row::Has(std::string_view key) const {
    auto it = row_.find(key);
    return it != row_.end() && !it->is_null();
}

const Json& Row::Value(std::string_view key) const {
    auto it = row_.find(key);
    if (it == row_.end()) {
        Fail(key, "missing");
    }
    if (it->is_null()) {
        Fail(key, "null");
    }
    return *it;
}

void Row::Fail(std::string_view key, const std::string& reason) const {
    throw RowError(table_, std::string(key), reason);
}

int32_t Row::Int(std::string_view key) const {
    std::string text = TextForm(Value(key));
    int32_t out = 0;
    if (!ParseInt(text, out)) {
        Fail(key, "\"" + text + "\" is not a 32-bit integer");
    }
    return out;
}

int64_t Row::Long(std::string_view key) const {
    std::string text = TextForm(Value(key));
    int64_t out = 0;
    if (!ParseLong(text, out)) {
        Fail(key, "\"" + text + "\" is not an integer");
    }
    return out;
}

float Row::Float(std::string_view key) const {
    std::string text = TextForm(Value(key));
    float out = 0;
    if (!ParseFloat(text, out)) {
        Fail(key, "\"" + text + "\" is not a number");
    }
    return out;
}

double Row::Double(std::string_view key) const {
    std::string text = TextForm(Value(key));
    double out = 0;
    if (!ParseDouble(text, out)) {
        Fail(key, "\"" + text + "\" is not a number");
    }
    return out;
}

std::string Row::Text(std::string_view key) const { return TextForm(Value(key)); }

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
