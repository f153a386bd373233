// The content-open table comes to the client twice: in the start-scene player data and from its own
// call. The lobby's locked buttons name the area of the first, so every account's start-scene data
// carries the whole table the call gives.
#include <filesystem>
#include <string>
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

}  // namespace
