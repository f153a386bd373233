// The content-open table comes to the client twice: in the start-scene player data and from its own
// call. The lobby's locked buttons name the area of the first, so every account's start-scene data
// carries the whole table the call gives.
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "devserver/FixtureStore.h"

namespace {

TEST(ContentOpenFixtures, EveryStartSceneDataCarriesTheWholeTable) {
    const devserver::FixtureStore store(std::filesystem::path(CLIENT_SOURCE_DIR) / "devserver/fixtures");
    const nlohmann::json form = {{"pi", "7"}};
    const auto table = store.Reply("api/Mission/GetRefContensOpenEX", {}, form, 0);
    ASSERT_TRUE(table && table->contains("r_content_open"));
    std::vector<std::string> scenarios = {""};
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(CLIENT_SOURCE_DIR) /
                                                                 "devserver/fixtures/api/Common")) {
        const std::string name = entry.path().filename().string();
        const std::string prefix = "StartSceneDataEX.";
        if (name.starts_with(prefix) && name != "StartSceneDataEX.json")
            scenarios.push_back(name.substr(prefix.size(), name.size() - prefix.size() - 5));
    }
    for (const std::string& scenario : scenarios) {
        SCOPED_TRACE(scenario.empty() ? "plain" : scenario);
        const auto data = store.Reply(
            "api/Common/StartSceneDataEX",
            scenario.empty() ? std::vector<std::string>{} : std::vector<std::string>{scenario}, form, 0);
        ASSERT_TRUE(data);
        EXPECT_EQ(data->value("r_content_open", nlohmann::json()), table->at("r_content_open"));
    }
}

// A scenario's variant may lie over another variant, which lies over the plain file: each layer names
// only what it changes, and the rows the lower layers give keep their fields.
TEST(FixtureLayers, AVariantOfAVariantKeepsTheRowsBeneathIt) {
    const devserver::FixtureStore store(std::filesystem::path(CLIENT_SOURCE_DIR) / "devserver/fixtures");
    const nlohmann::json form = {{"pi", "1"}};
    const struct {
        std::vector<std::string> scenarios;
        std::string firstUnitExp;
        size_t units;
    } cases[] = {
        {{"supply"}, "4500", 3},
        {{"supply_team", "supply"}, "4500", 6},
        {{"supply_level_up", "supply"}, "5480", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scenarios.front());
        const auto data = store.Reply("api/Common/getUserDataNeoEX", c.scenarios, form, 0);
        ASSERT_TRUE(data);
        EXPECT_FALSE(data->contains("{{over}}"));
        ASSERT_EQ(data->at("p_unit").size(), c.units);
        EXPECT_EQ(data->at("p_unit")[0].value("unit_exp", ""), c.firstUnitExp);
        EXPECT_EQ(data->at("p_unit")[0].value("unit_level", ""), "10");
        for (const nlohmann::json& item : data->at("p_main_inventory_item")) {
            EXPECT_EQ(item.value("player_uid", ""), "1") << item.dump();
            EXPECT_FALSE(item.value("item_id", "").empty()) << item.dump();
        }
    }
}

// Two variants that lie over each other are refused, not followed for ever.
TEST(FixtureLayers, ALoopOfLayersIsRefused) {
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "fixture_layers_loop";
    std::filesystem::create_directories(root / "api/Test");
    for (const auto& [name, over] :
         {std::pair{"Loop.json", "Loop.a.json"}, std::pair{"Loop.a.json", "Loop.json"}})
        std::ofstream(root / "api/Test" / name) << nlohmann::json{{"{{over}}", over}, {"rt", "1"}}.dump();
    const devserver::FixtureStore store(root);
    EXPECT_THROW(store.Reply("api/Test/Loop", {}, nlohmann::json::object(), 0), std::runtime_error);
    std::filesystem::remove_all(root);
}

}  // namespace
