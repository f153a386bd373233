#include "boot/RowDocument.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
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
    throw TextDamaged(std::string(table), "", std::string("not JSON: ") + simdjson::error_message(error));
}

// Parsers of documents read so far, for the next ones, in every document: each keeps its buffers, so a
// list or document read after another reuses memory already in use rather than asking the system for
// fresh pages (a large document's index alone is many megabytes). What is kept is bounded by the
// document bytes the kept parsers are sized for.
class ParserKeep {
public:
    static ParserKeep& Ins() {
        // Never destroyed: a document may go during exit.
        static ParserKeep* keep = new ParserKeep();
        return *keep;
    }
    // A parser for a text of `size` bytes: the smallest kept one that holds it, else the largest
    // (which grows), else a new one.
    std::unique_ptr<od::parser> Take(size_t size) {
        std::lock_guard lock(mutex_);
        if (parsers_.empty()) {
            return std::make_unique<od::parser>();
        }
        size_t pick = 0;
        for (size_t i = 1; i < parsers_.size(); ++i) {
            const size_t have = parsers_[i]->capacity();
            const size_t best = parsers_[pick]->capacity();
            if (best < size ? have > best : (have >= size && have < best)) {
                pick = i;
            }
        }
        auto parser = std::move(parsers_[pick]);
        parsers_.erase(parsers_.begin() + static_cast<std::ptrdiff_t>(pick));
        kept_ -= parser->capacity();
        return parser;
    }
    void Give(std::unique_ptr<od::parser> parser) {
        std::lock_guard lock(mutex_);
        if (kept_ + parser->capacity() > kKeptBytes) {
            return;
        }
        kept_ += parser->capacity();
        parsers_.push_back(std::move(parser));
    }

private:
    static constexpr size_t kKeptBytes = 64u * 1024 * 1024;
    std::mutex mutex_;
    std::vector<std::unique_ptr<od::parser>> parsers_;
    size_t kept_ = 0;  // the sum of the kept parsers' capacities
};

// Holds a parser for the length of one read and gives it back after.
struct Lease {
    explicit Lease(size_t size) : parser(ParserKeep::Ins().Take(size)) {}
    ~Lease() { ParserKeep::Ins().Give(std::move(parser)); }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    std::unique_ptr<od::parser> parser;
};

}  // namespace

struct RowDocument::Impl {
    std::string text;
    // The top level, walked once: each key and the text of its value. A key written twice keeps
    // the last value.
    std::vector<std::pair<std::string, std::string_view>> values;
    std::string name;
};

namespace {

// The text of a string token that holds no escape, read in place; false when it holds one. The token
// lies in a padded buffer, so it is looked at a word at a time: a word may run past its closing quote.
bool InPlace(const char* start, std::string_view& out) {
    constexpr uint64_t kOnes = 0x0101010101010101u;
    constexpr uint64_t kHighs = 0x8080808080808080u;
    const char* at = start;
    for (;;) {
        uint64_t word = 0;
        std::memcpy(&word, at, 8);
        const uint64_t quote = word ^ (kOnes * '"');
        const uint64_t slash = word ^ (kOnes * '\\');
        // A byte's high bit is set where it is a quote or a backslash (exact for the first such byte,
        // which is the one looked at).
        const uint64_t hits = (((quote - kOnes) & ~quote) | ((slash - kOnes) & ~slash)) & kHighs;
        if (hits) {
            at += static_cast<size_t>(std::countr_zero(hits)) / 8;
            break;
        }
        at += 8;
    }
    if (*at == '\\') {
        return false;
    }
    out = std::string_view(start, static_cast<size_t>(at - start));
    return true;
}

// The fields of one row in document order into `fields`; false when the row is not an object. Keys and
// strings without escapes are read where they lie in the text; the others are unescaped by the parser.
//
// The parser's results are used where they lie rather than copied out: a copy of one, read back at once,
// stalls on the stores just made, and at a few per field that was most of this walk's time.
bool ReadFields(od::value& row, std::string_view table, std::vector<Field>& fields) {
    fields.clear();
    auto objectResult = row.get_object();
    if (objectResult.error()) {
        return false;
    }
    od::object&& object = std::move(objectResult).value_unsafe();
    for (auto entry : object) {
        if (auto error = entry.error()) {
            Damaged(table, error);
        }
        od::field&& field = std::move(entry).value_unsafe();
        Field out;
        if (!InPlace(field.key().raw(), out.key)) {
            if (auto error = field.unescaped_key().get(out.key)) {
                Damaged(table, error);
            }
        }
        od::value& value = field.value();
        od::json_type type{};
        if (auto error = value.type().get(type)) {
            Damaged(table, error);
        }
        simdjson::error_code error = simdjson::SUCCESS;
        switch (type) {
            case od::json_type::string: {
                // The token runs from its opening quote to its closing one (and the space after it);
                // looking at it does not consume the value.
                const std::string_view token = TrimRight(value.raw_json_token());
                const bool closed = token.size() >= 2 && token.back() == '"';
                const std::string_view content = closed ? token.substr(1, token.size() - 2) : std::string_view();
                if (closed && !std::memchr(content.data(), '\\', content.size())) {
                    out.text = content;
                } else {
                    error = value.get_string().get(out.text);
                }
                break;
            }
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

// The rows of `array` into `row`, after `begin` (if given) has heard how many there are: counting them
// is a walk of its own.
void ReadRows(od::array& array, std::string_view key, const std::function<void(size_t count)>* begin,
              const std::function<void(const Row& row)>& row) {
    if (begin) {
        size_t count = 0;
        if (auto error = array.count_elements().get(count)) {
            Damaged(key, error);
        }
        (*begin)(count);
    }
    std::vector<Field> fields;
    std::vector<uint16_t> hints;
    for (auto element : array) {
        if (auto error = element.error()) {
            Damaged(key, error);
        }
        od::value&& value = std::move(element).value_unsafe();
        if (!ReadFields(value, key, fields)) {
            throw RowError(std::string(key), "", "row is not an object");
        }
        row(Row(fields, key, &hints));
    }
}

// The list whose JSON text is `text`, lying in a padded buffer that ends at `buffer_end`, read with a
// parser of its own (so lists can be read on several threads at once).
void ReadListText(std::string_view text, const char* buffer_end, std::string_view key,
                  const std::function<void(size_t count)>* begin,
                  const std::function<void(const Row& row)>& row) {
    if (text == "null") {
        throw RowError(std::string(key), "", "list missing");
    }
    if (!text.starts_with('[')) {
        throw RowError(std::string(key), "", "not a list of rows");
    }
    Lease lease(text.size());
    od::document list;
    od::array array;
    if (auto error =
            lease.parser->iterate(text.data(), text.size(), static_cast<size_t>(buffer_end - text.data())).get(list)) {
        Damaged(key, error);
    }
    if (auto error = list.get_array().get(array)) {
        Damaged(key, error);
    }
    ReadRows(array, key, begin, row);
}

// The array the pass stands at; null or anything but an array fails naming `key`.
od::array ArrayAt(od::value& value, std::string_view key) {
    od::json_type type{};
    if (auto error = value.type().get(type)) {
        Damaged(key, error);
    }
    if (type == od::json_type::null) {
        throw RowError(std::string(key), "", "list missing");
    }
    if (type != od::json_type::array) {
        throw RowError(std::string(key), "", "not a list of rows");
    }
    od::array array;
    if (auto error = value.get_array().get(array)) {
        Damaged(key, error);
    }
    return array;
}

}  // namespace

void ListRows::EachRow(const std::function<void(const Row& row)>& row) const {
    if (rowsOnly_) {
        // A piece is read as a list of its own: bracketed in a padded buffer that the thread keeps
        // for its next piece.
        thread_local std::string spare;
        std::string buffer = std::move(spare);
        struct Give {
            std::string& buffer;
            ~Give() { spare = std::move(buffer); }
        } give{buffer};
        buffer.reserve(text_.size() + 2 + simdjson::SIMDJSON_PADDING);
        buffer.assign(1, '[');
        buffer.append(text_);
        buffer += ']';
        ReadListText(buffer, buffer.data() + buffer.capacity(), ownKey_, nullptr, row);
        return;
    }
    if (!value_) {
        ReadListText(text_, bufferEnd_, ownKey_, nullptr, row);
        return;
    }
    od::array array = ArrayAt(*static_cast<od::value*>(value_), key_);
    ReadRows(array, key_, nullptr, row);
}

ListRows ListRows::HandOff() {
    ListRows out;
    out.ownKey_ = std::string(key_);
    od::value& value = *static_cast<od::value*>(value_);
    if (auto error = simdjson::to_json_string(value).get(out.text_)) {
        Damaged(key_, error);
    }
    out.bufferEnd_ = bufferEnd_;
    return out;
}

void ListRows::HandOffPieces(size_t pieceBytes, const std::function<void(const ListRows& piece)>& piece) {
    od::value& value = *static_cast<od::value*>(value_);
    od::json_type type{};
    if (auto error = value.type().get(type)) {
        Damaged(key_, error);
    }
    if (type != od::json_type::array) {
        piece(HandOff());
        return;
    }
    od::array array;
    if (auto error = value.get_array().get(array)) {
        Damaged(key_, error);
    }
    ListRows out;
    out.ownKey_ = std::string(key_);
    out.bufferEnd_ = bufferEnd_;
    out.rowsOnly_ = true;
    const char* start = nullptr;
    const char* end = nullptr;
    bool given = false;
    auto give = [&] {
        out.text_ = std::string_view(start, static_cast<size_t>(end - start));
        piece(out);
        given = true;
        start = nullptr;
    };
    for (auto element : array) {
        od::value row;
        if (auto error = std::move(element).get(row)) {
            Damaged(key_, error);
        }
        // Each row is skipped whole, so a piece ends where its last row does.
        std::string_view text;
        if (auto error = simdjson::to_json_string(row).get(text)) {
            Damaged(key_, error);
        }
        if (!start) {
            start = text.data();
        }
        end = text.data() + text.size();
        if (static_cast<size_t>(end - start) >= pieceBytes) {
            give();
        }
    }
    if (start) {
        give();
    } else if (!given) {
        piece(out);  // an empty list: one piece of no rows
    }
}

namespace {

// Each key of the top level of `text` (padded here where it lies) and its value, in document order.
// Text that is not JSON or not a JSON object fails naming `name`.
void EachTopEntry(std::string& text, std::string_view name,
                  const std::function<void(std::string_view key, od::value& value)>& each) {
    const size_t size = text.size();
    // The parser reads a little past the end; a text with room to spare is used where it lies.
    if (text.capacity() < size + simdjson::SIMDJSON_PADDING) {
        text.reserve(size + simdjson::SIMDJSON_PADDING);
    }
    Lease lease(size);
    od::document document;
    if (auto error = lease.parser->iterate(text.data(), size, text.capacity()).get(document)) {
        Damaged(name, error);
    }
    od::json_type type{};
    if (auto error = document.type().get(type)) {
        Damaged(name, error);
    }
    if (type != od::json_type::object) {
        throw TextDamaged(std::string(name), "", "the document is not a JSON object");
    }
    od::object object;
    if (auto error = document.get_object().get(object)) {
        Damaged(name, error);
    }
    for (auto entry : object) {
        od::field field;
        std::string_view key;
        if (auto error = std::move(entry).get(field)) {
            Damaged(name, error);
        }
        // The key stays in the parser's buffer while the walk lasts.
        if (auto error = field.unescaped_key().get(key)) {
            Damaged(name, error);
        }
        od::value value = field.value();
        each(key, value);
    }
}

}  // namespace

void ReadEachList(std::string& text, std::string_view name, const std::function<void(ListRows& rows)>& list) {
    EachTopEntry(text, name, [&](std::string_view key, od::value& value) {
        // What `list` leaves of the value, all of it or the rest after a failed row, the next entry skips.
        ListRows rows(key, &value, text.data() + text.capacity());
        list(rows);
    });
}

RowDocument::RowDocument(std::string text, std::string_view name) : impl_(std::make_unique<Impl>()) {
    Impl& d = *impl_;
    d.name = name;
    d.text = std::move(text);
    // The top level is walked here, which also finds a cut or unbalanced text before any table is read;
    // the values of the keys are kept as texts, each parsed on its own when read.
    EachTopEntry(d.text, name, [&d, name](std::string_view key, od::value& value) {
        std::string_view json;
        if (auto error = simdjson::to_json_string(value).get(json)) {
            Damaged(name, error);
        }
        // The key lives in the parser's buffer, which the lists reuse; the value in our text.
        d.values.emplace_back(std::string(key), json);
    });
}

RowDocument::~RowDocument() = default;

size_t RowDocument::TextSize(std::string_view key) const {
    for (auto it = impl_->values.rbegin(); it != impl_->values.rend(); ++it) {
        if (it->first == key) {
            return it->second.size();
        }
    }
    return 0;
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
    if (!text) {
        throw RowError(std::string(key), "", "list missing");
    }
    ReadListText(*text, d.text.data() + d.text.capacity(), key, &begin, row);
}

}  // namespace rows

// ---------------------------------------------------------------------------------------------------
// Lists of a document as views for the player data's hand-offs.

namespace rows {

std::string_view RowDocument::ValueText(std::string_view key) const {
    for (auto it = impl_->values.rbegin(); it != impl_->values.rend(); ++it) {
        if (it->first == key) {
            return it->second;
        }
    }
    return {};
}

const char* RowDocument::BufferEnd() const {
    return impl_->text.data() + impl_->text.capacity();
}

bool DocumentHas(const RowDocument& document, std::string_view key) {
    return document.ValueText(key).data() != nullptr;
}

RowList DocumentRows(RowDocument& document, std::string_view key) {
    const std::string_view text = document.ValueText(key);
    if (!text.data() || text == "null") {
        throw RowError(std::string(key), "", "list missing");
    }
    if (!text.starts_with('[')) {
        throw RowError(std::string(key), "", "not a list of rows");
    }
    const char* end = document.BufferEnd();
    Lease lease(text.size());
    od::document list;
    od::array array;
    if (auto error =
            lease.parser->iterate(text.data(), text.size(), static_cast<size_t>(end - text.data())).get(list)) {
        Damaged(key, error);
    }
    if (auto error = list.get_array().get(array)) {
        Damaged(key, error);
    }
    std::vector<std::string_view> texts;
    for (auto element : array) {
        od::value value;
        std::string_view row;
        if (auto error = std::move(element).get(value)) {
            Damaged(key, error);
        }
        if (auto error = simdjson::to_json_string(value).get(row)) {
            Damaged(key, error);
        }
        texts.push_back(row);
    }
    return RowList(std::move(texts), end);
}

void ReadRowText(std::string_view text, const char* buffer_end, std::string_view table,
                 std::vector<uint16_t>* hints, const std::function<void(const Row& row)>& read) {
    Lease lease(text.size());
    od::document document;
    if (auto error = lease.parser
                         ->iterate(text.data(), text.size(), static_cast<size_t>(buffer_end - text.data()))
                         .get(document)) {
        Damaged(table, error);
    }
    od::json_type type{};
    if (auto error = document.type().get(type)) {
        Damaged(table, error);
    }
    if (type != od::json_type::object) {
        throw RowError(std::string(table), "", "row is not an object");
    }
    od::value value;
    if (auto error = document.get_value().get(value)) {
        Damaged(table, error);
    }
    thread_local std::vector<std::vector<Field>> spare;
    std::vector<Field> fields;
    if (!spare.empty()) {
        fields = std::move(spare.back());
        spare.pop_back();
    }
    struct Give {
        std::vector<Field>& fields;
        ~Give() { spare.push_back(std::move(fields)); }
    } give{fields};
    if (!ReadFields(value, table, fields)) {
        throw RowError(std::string(table), "", "row is not an object");
    }
    read(Row(fields, table, hints));
}

}  // namespace rows
