// Every event of the sample master data that has a page resolves by name and has its template; the
// events without a page are named here.
#include <fstream>
#include <set>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/prefab/PrefabManager.h"
#include "engine/core/ClassRegistry.h"
#include "engine/testing/EngineFixture.h"
#include "features/missions/EventManager.h"
#include "features/missions/MissionClasses.h"

namespace {

class EventPageRegistryTest : public engine::testing::EngineFixture {};

TEST_F(EventPageRegistryTest, EveryEventOfTheSampleDataHasItsPageOrIsKnownToHaveNone) {
    RegisterMissionClasses();
    std::ifstream in(std::string(CLIENT_SOURCE_DIR) + "/assets/masterdata/sample.json");
    const nlohmann::json doc = nlohmann::json::parse(in);
    std::set<int> events;
    for (const nlohmann::json& row : doc.at("data97"))
        events.insert(row.at("event_id").get<int>());
    // Not event pages: a summer event of no page and the side story.
    const std::set<int> without = {1, 3};
    for (int id : events) {
        if (without.count(id))
            continue;
        SCOPED_TRACE(id);
        EXPECT_TRUE(engine::ComponentRegistry::Global().Contains("EVENT_" + std::to_string(id)));
        EXPECT_NE(PrefabManager::LoadTemplate(EventManager::PagePath(id)), nullptr);
    }
    for (int id : EventPageIds())
        EXPECT_TRUE(events.count(id)) << id << " has a page but no sample event";
}

}  // namespace
