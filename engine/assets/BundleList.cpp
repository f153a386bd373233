/*
 * Reads the bundle list by turning each value into text first and then parsing that text strictly,
 * so 7 and "7" end up the same. The first bad row ends the read with its zero-based index in the
 * error.
 */
#include "engine/assets/BundleList.h"

#include <charconv>
#include <cmath>

namespace engine {
namespace {

std::string TextOf(const nlohmann::json& value) {
    if (value.is_string()) {
        return value.get<std::string>();
    }
    if (value.is_number() || value.is_boolean()) {
        return value.dump();
    }
    // Objects and arrays become empty text, which ToInt and ToFloat refuse.
    return {};
}

bool ToInt(const std::string& text, int& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole text must be used up: "12" passes, while "12a", " 12" and "3.0" fail. A number too
    // large for an int fails through ec.
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

bool ToFloat(const std::string& text, float& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // from_chars accepts "inf" and "nan" as floats, hence the isfinite test.
    return ec == std::errc() && end == text.data() + text.size() && !text.empty() && std::isfinite(out);
}

}  // namespace

std::optional<std::vector<BundleListEntry>> ParseBundleList(const nlohmann::json& rows, std::string* error) {
    auto fail = [&](std::string text) {
        if (error) {
            *error = std::move(text);
        }
        return std::nullopt;
    };
    if (!rows.is_array()) {
        return fail("bundle list is not a list");
    }
    std::vector<BundleListEntry> out;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& row = rows[i];
        auto where = "bundle list row " + std::to_string(i) + ": ";
        if (!row.is_object()) {
            return fail(where + "not an object");
        }
        // An absent key and a null both give nullopt. An empty string counts as a value, so it
        // passes as a name here but not as a number.
        auto field = [&](const char* key) -> std::optional<std::string> {
            if (!row.contains(key) || row[key].is_null()) {
                return std::nullopt;
            }
            return TextOf(row[key]);
        };
        BundleListEntry entry;
        auto number = field("assetbundle_no");
        auto name = field("assetbundle_name");
        auto version = field("version_no");
        auto mb = field("mb");
        if (!number || !ToInt(*number, entry.number)) {
            return fail(where + "bad \"assetbundle_no\"");
        }
        if (!name) {
            return fail(where + "missing \"assetbundle_name\"");
        }
        entry.name = *name;
        if (!version || !ToInt(*version, entry.version)) {
            return fail(where + "bad \"version_no\"");
        }
        if (!mb || !ToFloat(*mb, entry.mb)) {
            return fail(where + "bad \"mb\"");
        }
        out.push_back(std::move(entry));
    }
    return out;
}

}  // namespace engine
