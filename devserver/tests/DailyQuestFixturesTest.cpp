// The player's daily quest record names, in its slots 1 to 5, the simulator room, the lost library
// and the three day-of-week dungeons; the lobby's gate counts a dungeon's entries through the quest its
// slot names. Every reply that carries the record names the quests of the sample master data there.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

nlohmann::json ReadJson(const std::filesystem::path& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in);
}

TEST(DailyQuestFixtures, EveryRecordNamesTheSampleQuestsInItsSlots) {
    const std::filesystem::path root(CLIENT_SOURCE_DIR);
    const nlohmann::json master = ReadJson(root / "assets/masterdata/sample.json");
    std::vector<int> dungeons;
    for (const nlohmann::json& quest : master.at("r_quest")) {
        if (quest.at("station_id").get<int>() == 322103)
            dungeons.push_back(quest.at("quest_id").get<int>());
    }
    std::sort(dungeons.begin(), dungeons.end());
    ASSERT_EQ(dungeons.size(), 3u);
    const std::vector<int> expected = {352101, 352102, dungeons[0], dungeons[1], dungeons[2]};
    int records = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "devserver/fixtures")) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json")
            continue;
        const nlohmann::json reply = ReadJson(entry.path());
        if (!reply.is_object() || !reply.contains("p_daily_quest"))
            continue;
        for (const nlohmann::json& row : reply.at("p_daily_quest")) {
            SCOPED_TRACE(entry.path().lexically_relative(root).string());
            ++records;
            std::vector<int> named;
            for (int slot = 1; slot <= 5; ++slot)
                named.push_back(
                    std::stoi(row.at("quest0" + std::to_string(slot) + "_id").get<std::string>()));
            EXPECT_EQ(named, expected);
        }
    }
    EXPECT_GT(records, 0);
}

}  // namespace
