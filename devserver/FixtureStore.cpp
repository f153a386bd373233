#include "devserver/FixtureStore.h"
#include "engine/platform/FileRead.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>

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

// "now.utc+SECONDS" or "now.utc-SECONDS": the server's UTC time moved by whole seconds, so a timer in
// a fixture (an expedition's end) is always as far from now as the fixture says.
std::optional<std::string> ShiftedUtc(std::string_view name, int64_t now_posix_ms) {
    constexpr std::string_view prefix = "now.utc";
    if (!name.starts_with(prefix) || name.size() < prefix.size() + 2) return std::nullopt;
    const char sign = name[prefix.size()];
    if (sign != '+' && sign != '-') return std::nullopt;
    int64_t seconds = 0;
    for (char c : name.substr(prefix.size() + 1)) {
        if (c < '0' || c > '9' || seconds > 100'000'000'000) return std::nullopt;
        seconds = seconds * 10 + (c - '0');
    }
    return UtcText(now_posix_ms + (sign == '+' ? seconds : -seconds) * 1000);
}

// The value a placeholder name stands for; none for an unknown name.
std::optional<json> Lookup(std::string_view name, const json& form, int64_t now_posix_ms) {
    if (name == "now.posix_ms") {
        return std::to_string(now_posix_ms);
    }
    if (name == "now.utc") {
        return UtcText(now_posix_ms);
    }
    if (auto shifted = ShiftedUtc(name, now_posix_ms)) {
        return *shifted;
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

// A fixture {"{{file}}": "PATH"} answers with the JSON document at PATH, taken relative to the
// fixture's own folder (a large document such as the sample master data is then kept only once).
// Fixtures are the operator's files, so PATH may lead out of the fixture folder.
std::optional<json> Load(const std::filesystem::path& file, const json& form, int64_t now_posix_ms) {
    std::optional<json> fixture = ReadJson(file);
    if (!fixture) {
        return std::nullopt;
    }
    if (fixture->is_object() && fixture->size() == 1 && fixture->contains("{{file}}")) {
        const json& target = (*fixture)["{{file}}"];
        if (!target.is_string()) {
            throw std::runtime_error("fixture " + file.string() + ": {{file}} must name a file");
        }
        const std::filesystem::path document = file.parent_path() / target.get<std::string>();
        std::optional<json> value = ReadJson(document);
        if (!value) {
            throw std::runtime_error("fixture " + file.string() + ": cannot read " + document.string());
        }
        return value;
    }
    return FixtureStore::Fill(*fixture, form, now_posix_ms);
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

std::optional<json> FixtureStore::Reply(const std::string& api_path,
                                        const std::vector<std::string>& scenarios, const json& form,
                                        int64_t now_posix_ms) const {
    for (const auto& scenario : scenarios) {
        if (auto file = FileBelow(root_, api_path + "." + scenario + ".json")) {
            if (auto reply = Load(*file, form, now_posix_ms)) {
                return reply;
            }
        }
    }
    if (auto file = FileBelow(root_, api_path + ".json")) {
        return Load(*file, form, now_posix_ms);
    }
    return std::nullopt;
}

}  // namespace devserver
