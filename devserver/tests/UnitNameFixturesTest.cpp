// An owned unit's name is the text of its row's "name_tk": the unit pages and cards show it. Every
// owned-unit row the fixtures carry names the key of its master unit, so a swipe from one unit to
// the next shows the next one's name.
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

nlohmann::json ReadJson(const std::filesystem::path& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in);
}

int AsInt(const nlohmann::json& value) {
    return value.is_string() ? std::stoi(value.get<std::string>()) : value.get<int>();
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
    for (const nlohmann::json& row : ReadJson(root / "assets/masterdata/sample.json").at("data1"))
        keys[AsInt(row.at("unit_id"))] = row.at("name_tk").get<std::string>();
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
            const int unitId = AsInt(row.at("unit_id"));
            auto master = keys.find(unitId);
            if (master == keys.end() || row.at("name_tk").get<std::string>().empty())
                return;
            ++rows;
            EXPECT_EQ(row.at("name_tk").get<std::string>(), master->second) << "unit " << unitId;
        });
    }
    EXPECT_GT(rows, 0);
}

}  // namespace
