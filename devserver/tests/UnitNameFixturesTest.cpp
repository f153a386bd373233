// An owned unit's name is the text of its row's "name_tk": the unit pages and cards show it. Every
// owned-unit row the fixtures carry names the key of its master unit, so a swipe from one unit to
// the next shows the next one's name.
#include <charconv>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

nlohmann::json ReadJson(const std::filesystem::path& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in);
}

// A number or its text; none for anything else (the fixtures of malformed rows carry such ids).
std::optional<int> AsInt(const nlohmann::json& value) {
    if (value.is_number_integer())
        return value.get<int>();
    if (!value.is_string())
        return std::nullopt;
    const std::string text = value.get<std::string>();
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return number;
}

// Every object below `node` that has a unit uid, a unit id and a name key.
template <class Visit>
void EachUnitRow(const nlohmann::json& node, const Visit& visit) {
    if (node.is_object()) {
        if (node.contains("unit_uid") && node.contains("unit_id") && node.contains("name_tk"))
            visit(node);
        for (const auto& [key, value] : node.items())
            EachUnitRow(value, visit);
    } else if (node.is_array()) {
        for (const nlohmann::json& value : node)
            EachUnitRow(value, visit);
    }
}

TEST(UnitNameFixtures, EveryOwnedUnitRowNamesItsMasterUnitsKey) {
    const std::filesystem::path root(CLIENT_SOURCE_DIR);
    std::map<int, std::string> keys;
    const nlohmann::json master = ReadJson(root / "assets/masterdata/sample.json");
    for (const nlohmann::json& row : master.at("data1"))
        if (const auto id = AsInt(row.at("unit_id")))
            keys[*id] = row.at("name_tk").get<std::string>();
    int rows = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "devserver/fixtures")) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json")
            continue;
        nlohmann::json reply;
        try {
            reply = ReadJson(entry.path());
        } catch (const nlohmann::json::exception&) {
            continue;  // the unreadable variants
        }
        SCOPED_TRACE(entry.path().lexically_relative(root).string());
        EachUnitRow(reply, [&](const nlohmann::json& row) {
            const auto unitId = AsInt(row.at("unit_id"));
            auto key = unitId ? keys.find(*unitId) : keys.end();
            if (key == keys.end() || !row.at("name_tk").is_string() ||
                row.at("name_tk").get<std::string>().empty())
                return;
            ++rows;
            EXPECT_EQ(row.at("name_tk").get<std::string>(), key->second) << "unit " << *unitId;
        });
    }
    EXPECT_GT(rows, 0);
}

}  // namespace
