#include "boot/RowReader.h"

#include <charconv>
#include <cmath>
#include <cstring>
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
    // Most columns are a few plain digits: read here, without the trimming and the general parse.
    if (!text.empty() && text.size() <= 9) {
        T value = 0;
        bool digits = true;
        for (const char c : text) {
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

Row::Row(const Json& row, std::string_view table) : json_(&row), table_(table) {
    if (!row.is_object()) {
        throw RowError(std::string(table_), "", "row is not an object");
    }
}

Row::Row(std::span<const Field> fields, std::string_view table, std::vector<uint16_t>* hints)
    : fields_(fields), hints_(hints), table_(table) {}

namespace {

// Keys are short: compared here a word at a time rather than through a call to memcmp.
[[gnu::always_inline]] inline bool SameKey(std::string_view a, std::string_view b) {
    const size_t n = a.size();
    if (n != b.size()) {
        return false;
    }
    const char* p = a.data();
    const char* q = b.data();
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t x = 0;
        uint64_t y = 0;
        std::memcpy(&x, p + i, 8);
        std::memcpy(&y, q + i, 8);
        if (x != y) {
            return false;
        }
    }
    for (; i < n; ++i) {
        if (p[i] != q[i]) {
            return false;
        }
    }
    return true;
}

constexpr uint16_t kNoHint = 0xFFFF;

}  // namespace

const Field* Row::FindField(std::string_view key) const {
    const size_t n = fields_.size();
    const size_t lookup = lookups_++;
    if (hints_ && lookup < hints_->size()) {
        const uint16_t hint = (*hints_)[lookup];
        if (hint < n && SameKey(fields_[hint].key, key)) {
            next_ = hint + 1u;
            return &fields_[hint];
        }
    }
    const Field* found = nullptr;
    for (size_t i = 0, at = next_; i < n; ++i, ++at) {
        if (at >= n) {
            at = 0;
        }
        if (SameKey(fields_[at].key, key)) {
            next_ = at + 1;
            found = &fields_[at];
            break;
        }
    }
    if (hints_ && lookup < 0x1000) {
        if (hints_->size() <= lookup) {
            hints_->resize(lookup + 1, kNoHint);
        }
        (*hints_)[lookup] = found ? static_cast<uint16_t>(found - fields_.data()) : kNoHint;
    }
    return found;
}

bool Row::Has(std::string_view key) const {
    if (!json_) {
        const Field* field = FindField(key);
        return field && !field->null;
    }
    auto it = json_->find(key);
    return it != json_->end() && !it->is_null();
}

std::string_view Row::TextOf(std::string_view key, std::string& scratch) const {
    if (!json_) {
        const Field* field = FindField(key);
        if (!field) {
            Fail(key, "missing");
        }
        if (field->null) {
            Fail(key, "null");
        }
        return field->text;
    }
    auto it = json_->find(key);
    if (it == json_->end()) {
        Fail(key, "missing");
    }
    switch (it->type()) {
        case Json::value_t::null:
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

int32_t Row::Int(std::string_view key) const {
    std::string scratch;
    const std::string_view text = TextOf(key, scratch);
    int32_t out = 0;
    if (!ParseInt(text, out)) {
        Fail(key, "\"" + std::string(text) + "\" is not a 32-bit integer");
    }
    return out;
}

int64_t Row::Long(std::string_view key) const {
    std::string scratch;
    const std::string_view text = TextOf(key, scratch);
    int64_t out = 0;
    if (!ParseLong(text, out)) {
        Fail(key, "\"" + std::string(text) + "\" is not an integer");
    }
    return out;
}

float Row::Float(std::string_view key) const {
    std::string scratch;
    const std::string_view text = TextOf(key, scratch);
    float out = 0;
    if (!ParseFloat(text, out)) {
        Fail(key, "\"" + std::string(text) + "\" is not a number");
    }
    return out;
}

double Row::Double(std::string_view key) const {
    std::string scratch;
    const std::string_view text = TextOf(key, scratch);
    double out = 0;
    if (!ParseDouble(text, out)) {
        Fail(key, "\"" + std::string(text) + "\" is not a number");
    }
    return out;
}

std::string Row::Text(std::string_view key) const {
    std::string scratch;
    const std::string_view text = TextOf(key, scratch);
    return text.data() == scratch.data() ? std::move(scratch) : std::string(text);
}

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
