#include "devserver/FixtureStore.h"
#include "engine/platform/FileRead.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "boot/PacketCipher.h"
#include "boot/RowReader.h"
#include "devserver/SafePath.h"

namespace devserver {
namespace {

using nlohmann::json;

std::string UtcText(int64_t posix_ms) {
    using namespace std::chrono;
    const sys_seconds t{seconds{posix_ms / 1000}};
    const auto day = floor<days>(t);
    const year_month_day ymd{day};
    const hh_mm_ss hms{t - day};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(hms.hours().count()), static_cast<int>(hms.minutes().count()),
                  static_cast<int>(hms.seconds().count()));
    return text;
}

// "now.utc+N" or "now.utc-N", N whole seconds, or with a unit: "now.utc+30m", "now.utc+2h",
// "now.utc-30d": the server's UTC time moved by that much, for replies whose times lie a set time from
// now (an expedition's end, a season that began a day ago). None for another name.
std::optional<std::string> ShiftedUtc(std::string_view name, int64_t now_posix_ms) {
    constexpr std::string_view prefix = "now.utc";
    if (!name.starts_with(prefix) || name.size() < prefix.size() + 2)
        return std::nullopt;
    const char sign = name[prefix.size()];
    if (sign != '+' && sign != '-')
        return std::nullopt;
    std::string_view digits = name.substr(prefix.size() + 1);
    int64_t unit_ms = 1'000;
    switch (digits.back()) {
        case 's':
            unit_ms = 1'000;
            digits.remove_suffix(1);
            break;
        case 'm':
            unit_ms = 60'000;
            digits.remove_suffix(1);
            break;
        case 'h':
            unit_ms = 3'600'000;
            digits.remove_suffix(1);
            break;
        case 'd':
            unit_ms = 86'400'000;
            digits.remove_suffix(1);
            break;
        default:
            break;
    }
    // Ten digits of seconds reach three centuries: enough, and far from overflowing.
    if (digits.empty() || digits.size() > 10)
        return std::nullopt;
    int64_t amount = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        amount = amount * 10 + (c - '0');
    }
    if (unit_ms > 1'000 && amount > 10'000'000)
        return std::nullopt;
    return UtcText(now_posix_ms + (sign == '+' ? amount : -amount) * unit_ms);
}

// "now.date", "now.date+3d", "now.date-1d", "now.date+5h": the server's time moved by whole days or
// hours, in the game server's date form ("yyyy-MM-dd HH:mm:ss"), so that dated rows never expire.
std::optional<json> ShiftedDate(std::string_view name, int64_t now_posix_ms) {
    constexpr std::string_view kStem = "now.date";
    if (!name.starts_with(kStem))
        return std::nullopt;
    std::string_view rest = name.substr(kStem.size());
    int64_t shift_ms = 0;
    if (!rest.empty()) {
        if (rest.size() < 3 || (rest[0] != '+' && rest[0] != '-'))
            return std::nullopt;
        const char unit = rest.back();
        if (unit != 'd' && unit != 'h')
            return std::nullopt;
        int32_t amount = 0;
        if (!rows::ParseInt(rest.substr(1, rest.size() - 2), amount) || amount < 0)
            return std::nullopt;
        shift_ms =
            static_cast<int64_t>(amount) * (unit == 'd' ? 86'400'000 : 3'600'000) * (rest[0] == '-' ? -1 : 1);
    }
    std::string text = UtcText(now_posix_ms + shift_ms);
    text[10] = ' ';
    text.pop_back();  // the trailing "Z"
    return text;
}

// "deck_rows:form.KEY": the decks a request sent (each {"slot": [five uids], ...} as the client
// writes a deck) as the server's deck rows ("slot1".."slot5" and the other keys as sent), so a reply
// shows the decks just saved. Not a list of decks: an empty list.
std::optional<json> DeckRows(std::string_view name, const json& form) {
    constexpr std::string_view head = "deck_rows:form.";
    if (!name.starts_with(head))
        return std::nullopt;
    const auto it = form.find(name.substr(head.size()));
    json rows = json::array();
    if (it == form.end() || !it->is_array())
        return rows;
    for (const json& deck : *it) {
        if (!deck.is_object())
            continue;
        json row = json::object();
        for (const auto& [key, value] : deck.items()) {
            if (key != "slot")
                row[key] = value;
        }
        const auto slots = deck.find("slot");
        for (size_t i = 0; i < 5; ++i) {
            row["slot" + std::to_string(i + 1)] =
                slots != deck.end() && slots->is_array() && i < slots->size() ? (*slots)[i] : json(0);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// The value a placeholder name stands for; none for an unknown name.
std::optional<json> Lookup(std::string_view name, const json& form, int64_t now_posix_ms) {
    if (auto date = ShiftedDate(name, now_posix_ms))
        return date;
    if (name == "now.posix_ms") {
        return std::to_string(now_posix_ms);
    }
    if (name == "now.utc") {
        return UtcText(now_posix_ms);
    }
    if (auto shifted = ShiftedUtc(name, now_posix_ms)) {
        return *shifted;
    }
    if (auto decks = DeckRows(name, form)) {
        return decks;
    }
    if (name.starts_with("form.")) {
        const auto it = form.find(name.substr(5));
        if (it == form.end() || it->is_null()) {
            return std::string();
        }
        return *it;
    }
    return std::nullopt;
}

json FillString(const std::string& text, const json& form, int64_t now_posix_ms) {
    // A placeholder that is the whole string keeps the value's own type.
    if (text.starts_with("{{") && text.ends_with("}}") && text.find("{{", 2) == std::string::npos) {
        if (auto value = Lookup(std::string_view(text).substr(2, text.size() - 4), form, now_posix_ms)) {
            return *value;
        }
    }
    std::string out;
    size_t pos = 0;
    while (true) {
        const size_t open = text.find("{{", pos);
        const size_t close = open == std::string::npos ? open : text.find("}}", open + 2);
        if (close == std::string::npos) {
            out.append(text, pos);
            return out;
        }
        out.append(text, pos, open - pos);
        const auto value =
            Lookup(std::string_view(text).substr(open + 2, close - open - 2), form, now_posix_ms);
        out += value ? rows::TextForm(*value) : text.substr(open, close + 2 - open);
        pos = close + 2;
    }
}

std::optional<json> ReadJson(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        return std::nullopt;
    }
    auto text = engine::ReadWholeFile(file);
    if (!text) {
        return std::nullopt;
    }
    json value = json::parse(*text, nullptr, false);
    if (value.is_discarded()) {
        throw std::runtime_error("fixture " + file.string() + " is not JSON");
    }
    return value;
}

// A fixture's "{{rows_by_form}}": [{"list": L, "key": K, "form": F, "keep": B}, ...] keeps (B true) or
// drops (B false) the rows of list L whose K has the text of the form's F, then goes from the reply:
// the reply to removing one mail lists the others, whichever mail it was.
void FilterRowsByForm(json& reply, const json& form) {
    if (!reply.is_object() || !reply.contains("{{rows_by_form}}"))
        return;
    const json rules = reply["{{rows_by_form}}"];
    reply.erase("{{rows_by_form}}");
    if (!rules.is_array())
        return;
    for (const json& rule : rules) {
        if (!rule.is_object())
            continue;
        const std::string list = rule.value("list", "");
        const std::string key = rule.value("key", "");
        const auto sent = form.find(rule.value("form", ""));
        const bool keep = rule.value("keep", false);
        if (!reply.contains(list) || !reply[list].is_array())
            continue;
        const std::string wanted = sent == form.end() ? std::string() : rows::TextForm(*sent);
        json kept = json::array();
        for (const json& row : reply[list]) {
            const bool match = row.is_object() && row.contains(key) && rows::TextForm(row[key]) == wanted;
            if (match == keep)
                kept.push_back(row);
        }
        reply[list] = std::move(kept);
    }
}

// `over` laid on `base`: objects key by key, lists row by row (a row that `over` adds is appended),
// anything else replaced.
json Overlay(json base, const json& over) {
    if (base.is_object() && over.is_object()) {
        for (const auto& [key, value] : over.items())
            base[key] = base.contains(key) ? Overlay(base[key], value) : value;
        return base;
    }
    if (base.is_array() && over.is_array()) {
        for (size_t i = 0; i < over.size(); ++i) {
            if (i < base.size())
                base[i] = Overlay(base[i], over[i]);
            else
                base.push_back(over[i]);
        }
        return base;
    }
    return over;
}

// A fixture {"{{file}}": "PATH"} answers with the JSON document at PATH, taken relative to the
// fixture's own folder (a large document such as the sample master data is then kept only once).
// Fixtures are the operator's files, so PATH may lead out of the fixture folder.
bool IsFileFixture(const json& fixture) {
    return fixture.is_object() && fixture.size() == 1 && fixture.contains("{{file}}");
}

// The document a {"{{file}}": PATH} fixture names.
std::filesystem::path DocumentPath(const std::filesystem::path& file, const json& fixture) {
    const json& target = fixture["{{file}}"];
    if (!target.is_string()) {
        throw std::runtime_error("fixture " + file.string() + ": {{file}} must name a file");
    }
    return file.parent_path() / target.get<std::string>();
}

// A fixture {"{{over}}": "FILE", ...} laid over its FILE, which may itself lie over another (a
// scenario's variant of a variant): a chain of a few files, a loop refused.
json Laid(const std::filesystem::path& file, const json& fixture, int depth = 0) {
    const json& target = fixture["{{over}}"];
    if (!target.is_string()) {
        throw std::runtime_error("fixture " + file.string() + ": {{over}} must name a file");
    }
    if (depth >= 8) {
        throw std::runtime_error("fixture " + file.string() + ": {{over}} chain too long");
    }
    const std::filesystem::path document = file.parent_path() / target.get<std::string>();
    std::optional<json> base = ReadJson(document);
    if (!base) {
        throw std::runtime_error("fixture " + file.string() + ": cannot read " + document.string());
    }
    if (base->is_object() && base->contains("{{over}}"))
        base = Laid(document, *base, depth + 1);
    json over = fixture;
    over.erase("{{over}}");
    return Overlay(std::move(*base), over);
}

// The reply of a fixture already read (`fixture`, the content of `file`).
std::optional<json> Build(const std::filesystem::path& file, std::optional<json> fixture, const json& form,
                          int64_t now_posix_ms, DocumentCache* documents) {
    if (!fixture) {
        return std::nullopt;
    }
    if (IsFileFixture(*fixture)) {
        const std::filesystem::path document = DocumentPath(file, *fixture);
        if (documents)
            return *documents->Get(document).value;
        std::optional<json> value = ReadJson(document);
        if (!value) {
            throw std::runtime_error("fixture " + file.string() + ": cannot read " + document.string());
        }
        return value;
    }
    // A fixture {"{{over}}": "FILE", ...} is the fixture FILE of the same folder with the other keys
    // laid over it: a variant that names only what it changes.
    if (fixture->is_object() && fixture->contains("{{over}}")) {
        json reply = FixtureStore::Fill(Laid(file, *fixture), form, now_posix_ms);
        FilterRowsByForm(reply, form);
        return reply;
    }
    json reply = FixtureStore::Fill(*fixture, form, now_posix_ms);
    FilterRowsByForm(reply, form);
    return reply;
}

std::optional<json> Load(const std::filesystem::path& file, const json& form, int64_t now_posix_ms,
                         DocumentCache* documents) {
    return Build(file, ReadJson(file), form, now_posix_ms, documents);
}

}  // namespace

json FixtureStore::Fill(const json& fixture, const json& form, int64_t now_posix_ms) {
    switch (fixture.type()) {
        case json::value_t::string:
            return FillString(fixture.get_ref<const std::string&>(), form, now_posix_ms);
        case json::value_t::array: {
            json out = json::array();
            for (const auto& element : fixture) {
                out.push_back(Fill(element, form, now_posix_ms));
            }
            return out;
        }
        case json::value_t::object: {
            json out = json::object();
            for (const auto& [key, value] : fixture.items()) {
                out[key] = Fill(value, form, now_posix_ms);
            }
            return out;
        }
        default:
            return fixture;
    }
}

DocumentCache::Document DocumentCache::Get(const std::filesystem::path& file) {
    std::error_code ec;
    const auto time = std::filesystem::last_write_time(file, ec);
    const auto size = ec ? 0 : std::filesystem::file_size(file, ec);
    if (ec)
        throw std::runtime_error("cannot read " + file.string());
    const std::string name = file.lexically_normal().string();
    // Held while a changed file is read, so concurrent first requests read it once.
    std::lock_guard lock(mutex_);
    if (const auto it = entries_.find(name);
        it != entries_.end() && it->second.time == time && it->second.size == size) {
        return it->second.document;
    }
    std::optional<json> value = ReadJson(file);
    if (!value)
        throw std::runtime_error("cannot read " + file.string());
    Document document;
    document.deflated = std::make_shared<const std::string>(PacketCipher::RawDeflate(value->dump()));
    document.value = std::make_shared<const json>(std::move(*value));
    entries_[name] = Entry{time, size, document};
    return document;
}

std::optional<std::filesystem::path> FixtureStore::Chosen(const std::string& api_path,
                                                          const std::vector<std::string>& scenarios) const {
    const auto variant = ChosenVariant(api_path, scenarios);
    if (!variant)
        return std::nullopt;
    return FileBelow(root_, api_path + (variant->empty() ? "" : "." + *variant) + ".json");
}

std::optional<std::string> FixtureStore::ChosenVariant(const std::string& api_path,
                                                       const std::vector<std::string>& scenarios) const {
    std::error_code ec;
    for (const auto& scenario : scenarios) {
        if (auto file = FileBelow(root_, api_path + "." + scenario + ".json");
            file && std::filesystem::is_regular_file(*file, ec)) {
            return scenario;
        }
    }
    if (auto file = FileBelow(root_, api_path + ".json"); file && std::filesystem::is_regular_file(*file, ec))
        return std::string();
    return std::nullopt;
}

std::optional<DocumentCache::Document> FixtureStore::FileDocument(
    const std::filesystem::path& fixture) const {
    if (!documents_)
        return std::nullopt;
    std::optional<json> value = ReadJson(fixture);
    if (!value || !IsFileFixture(*value))
        return std::nullopt;
    return documents_->Get(DocumentPath(fixture, *value));
}

std::optional<FixtureAnswer> FixtureStore::AnswerOf(const std::string& api_path,
                                                    const std::vector<std::string>& scenarios,
                                                    const json& form, int64_t now_posix_ms,
                                                    bool documents) const {
    const auto variant = ChosenVariant(api_path, scenarios);
    if (!variant)
        return std::nullopt;
    const auto file = FileBelow(root_, api_path + (variant->empty() ? "" : "." + *variant) + ".json");
    if (!file)
        return std::nullopt;
    FixtureAnswer answer;
    answer.variant = *variant;
    std::optional<json> fixture = ReadJson(*file);
    if (documents && documents_ && fixture && IsFileFixture(*fixture)) {
        answer.document = documents_->Get(DocumentPath(*file, *fixture));
        return answer;
    }
    answer.reply = Build(*file, std::move(fixture), form, now_posix_ms, documents_);
    if (!answer.reply)
        return std::nullopt;
    return answer;
}

std::shared_ptr<const json> FixtureStore::Document(const std::string& api_path) const {
    const auto file = FileBelow(root_, api_path + ".json");
    std::error_code ec;
    if (!file || !std::filesystem::is_regular_file(*file, ec))
        return nullptr;
    const auto document = FileDocument(*file);
    return document ? document->value : nullptr;
}

std::optional<json> FixtureStore::Reply(const std::string& api_path,
                                        const std::vector<std::string>& scenarios, const json& form,
                                        int64_t now_posix_ms) const {
    if (const auto file = Chosen(api_path, scenarios))
        return Load(*file, form, now_posix_ms, documents_);
    return std::nullopt;
}

}  // namespace devserver
