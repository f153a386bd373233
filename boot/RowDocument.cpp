#include "boot/RowDocument.h"

#include <vector>

#include <simdjson.h>

namespace rows {
namespace {

namespace od = simdjson::ondemand;

std::string_view TrimRight(std::string_view token) {
    while (!token.empty() && (token.back() == ' ' || token.back() == '\t' || token.back() == '\n' ||
                              token.back() == '\r')) {
        token.remove_suffix(1);
    }
    return token;
}

[[noreturn]] void Damaged(std::string_view table, simdjson::error_code error) {
    throw RowError(std::string(table), "", std::string("not JSON: ") + simdjson::error_message(error));
}

}  // namespace

struct RowDocument::Impl {
    std::string text;
    // The top level, walked once: each key and the text of its value. A key written twice keeps
    // the last value.
    std::vector<std::pair<std::string, std::string_view>> values;
    od::parser parser;  // walks the top level, then parses each list from its own text
    od::document list;
    std::vector<Field> fields;  // the fields of the row being read, reused from row to row
    std::vector<uint16_t> hints;  // where the look-ups of the list's last row found their keys
    std::string name;

    // The fields of one row in document order; false when the row is not an object.
    bool ReadFields(od::value row, std::string_view table);
};

RowDocument::RowDocument(std::string text, std::string_view name) : impl_(std::make_unique<Impl>()) {
    Impl& d = *impl_;
    d.name = name;
    const size_t size = text.size();
    // The parser reads a little past the end; a text with room to spare is used where it lies.
    if (text.capacity() < size + simdjson::SIMDJSON_PADDING) {
        text.reserve(size + simdjson::SIMDJSON_PADDING);
    }
    d.text = std::move(text);
    // The top level is walked here, which also finds a cut or unbalanced text before any table is read;
    // the values of the keys are kept as texts, each parsed on its own when read.
    od::document document;
    if (auto error = d.parser.iterate(d.text.data(), size, d.text.capacity()).get(document)) {
        Damaged(name, error);
    }
    od::json_type type{};
    if (auto error = document.type().get(type)) {
        Damaged(name, error);
    }
    if (type != od::json_type::object) {
        throw RowError(d.name, "", "the document is not a JSON object");
    }
    od::object object;
    if (auto error = document.get_object().get(object)) {
        Damaged(name, error);
    }
    for (auto entry : object) {
        od::field field;
        std::string_view key;
        std::string_view value;
        if (auto error = std::move(entry).get(field)) {
            Damaged(name, error);
        }
        if (auto error = field.unescaped_key().get(key)) {
            Damaged(name, error);
        }
        if (auto error = simdjson::to_json_string(field.value()).get(value)) {
            Damaged(name, error);
        }
        // The key lives in the parser's buffer, which the lists reuse; the value in our text.
        d.values.emplace_back(std::string(key), value);
    }
}

RowDocument::~RowDocument() = default;

bool RowDocument::Impl::ReadFields(od::value row, std::string_view table) {
    fields.clear();
    od::object object;
    if (row.get_object().get(object)) {
        return false;
    }
    for (auto entry : object) {
        od::field field;
        if (auto error = std::move(entry).get(field)) {
            Damaged(table, error);
        }
        Field out;
        if (auto error = field.unescaped_key().get(out.key)) {
            Damaged(table, error);
        }
        od::value value = field.value();
        od::json_type type{};
        if (auto error = value.type().get(type)) {
            Damaged(table, error);
        }
        simdjson::error_code error = simdjson::SUCCESS;
        switch (type) {
            case od::json_type::string:
                error = value.get_string().get(out.text);
                break;
            case od::json_type::number:
            case od::json_type::boolean:
                out.text = TrimRight(value.raw_json_token());
                break;
            case od::json_type::null:
                out.null = true;
                break;
            case od::json_type::array:
            case od::json_type::object:
                error = simdjson::to_json_string(value).get(out.text);
                break;
        }
        if (error) {
            Damaged(table, error);
        }
        fields.push_back(out);
    }
    return true;
}

void RowDocument::EachRow(std::string_view key, const std::function<void(size_t count)>& begin,
                          const std::function<void(const Row& row)>& row) {
    Impl& d = *impl_;
    const std::string_view* text = nullptr;
    for (auto it = d.values.rbegin(); it != d.values.rend() && !text; ++it) {
        if (it->first == key) {
            text = &it->second;
        }
    }
    if (!text || *text == "null") {
        throw RowError(std::string(key), "", "list missing");
    }
    if (!text->starts_with('[')) {
        throw RowError(std::string(key), "", "not a list of rows");
    }
    // The list's text lies inside the padded document, so the padding after it is readable.
    const size_t room = static_cast<size_t>(d.text.data() + d.text.capacity() - text->data());
    od::array array;
    if (auto error = d.parser.iterate(text->data(), text->size(), room).get(d.list)) {
        Damaged(key, error);
    }
    if (auto error = d.list.get_array().get(array)) {
        Damaged(key, error);
    }
    size_t count = 0;
    if (auto error = array.count_elements().get(count)) {
        Damaged(key, error);
    }
    begin(count);
    d.hints.clear();
    for (auto element : array) {
        od::value value;
        if (auto error = std::move(element).get(value)) {
            Damaged(key, error);
        }
        if (!d.ReadFields(value, key)) {
            throw RowError(std::string(key), "", "row is not an object");
        }
        row(Row(d.fields, key, &d.hints));
    }
}

}  // namespace rows
