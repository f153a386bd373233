// The sample world lets a new account play on: the starting player wins the first continent's story by
// levelling its units on it. The development server holds the player (its capsules and gems, the areas
// open and cleared, the units' experience and levels, as every post leaves them), and each battle is
// the battle module's own, fought on auto by the battle runner with the units as the server holds
// them. The player fights the first area of the continent it has not cleared; after two losses there it
// plays the furthest area it has cleared ten times over, then tries again.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "boot/Common.h"
#include "boot/tests/DevServerCall.h"
#include "boot/tests/DevServerProcess.h"
#include "boot/tests/TestConfig.h"
#include "runner/BattleRunner.h"

namespace {

using nlohmann::json;

const std::string kMaster = std::string(CLIENT_SOURCE_DIR) + "/assets/masterdata/sample.json";
constexpr int kPlayer = 1042;
constexpr int kMostBattles = 400;

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

std::string Text(const json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

int Number(const json& row, const char* key) {
    return row.is_object() && row.contains(key) ? std::stoi(Text(row[key])) : 0;
}

class FirstContinentGrind : public boot_test::ConfiguredTest {};

TEST_F(FirstContinentGrind, TheStartingPlayerWinsTheFirstContinentByLevellingItsUnits) {
    boot_test::DevServerProcess server;
    ASSERT_GT(server.port(), 0);
    const std::string document = Slurp(kMaster);
    const json master = json::parse(document);
    std::vector<json> areas;
    for (const json& area : master.at("data17")) {
        if (area.at("continent_id") == 310101 && area.at("area_type") == 1)
            areas.push_back(area);
    }
    std::sort(areas.begin(), areas.end(), [](const json& a, const json& b) {
        return a.at("area_id").get<int>() < b.at("area_id").get<int>();
    });
    ASSERT_EQ(areas.size(), 16u);

    battlerunner::Options options;
    options.masterdata = kMaster;
    battlerunner::BattleWorld world;
    ASSERT_EQ(world.LoadMasterData(document, options), "");

    const Form account{{"pi", kPlayer}, {"player_uid", kPlayer}};
    auto held = [&] { return boot_test::PostToDevServer(server, "api/Common/getUserDataNeoEX", account); };
    auto row = [](const json& reply, const char* list, const char* key, int id) -> json {
        for (const json& r : reply.value(list, json::array())) {
            if (Text(r.value(key, json())) == std::to_string(id))
                return r;
        }
        return nullptr;
    };
    std::uint32_t seed = 1;
    int battles = 0;
    // One battle of the area with the units as the server holds them, posted as the client posts it.
    auto fight = [&](const json& area) {
        json player = held();
        const int id = area.at("area_id").get<int>();
        if (Number(player.at("UserData")[0], "power_capsule") < area.at("need_capsule").get<int>())
            boot_test::PostToDevServer(server, "api/Shop/Buying_CapsuleEx", Form{{"player_uid", kPlayer}});
        battlerunner::Team team;
        for (json unit : player.at("p_unit")) {
            unit["player_uid"] = std::to_string(kPlayer);
            team.units.push_back(unit);
        }
        team.deck = {5001, 5002};
        options.area = id;
        const battlerunner::BattleResult result = world.Run(team, options, seed++);
        EXPECT_TRUE(result.ended) << result.error;
        ++battles;
        const json entry = boot_test::PostToDevServer(server, "api/Battle/PreviousWork_inBattleEX",
                                                      Form{{"player_uid", kPlayer}, {"area_id", id}});
        EXPECT_EQ(Text(entry["data"][0]["rt"]), "1") << id;
        const int uid = std::stoi(Text(entry["npc_reward"][0]["battle_uid"]));
        if (!result.win) {
            boot_test::PostToDevServer(
                server, "api/Battle/Defeat_BattleResultEX",
                Form{{"player_uid", kPlayer}, {"battle_uid", uid}, {"area_id", id}, {"deck_no", 1}});
            return false;
        }
        const json before = row(player, "p_area", "area_id", id);
        const int stars =
            Number(before, "mission1") + Number(before, "mission2") + Number(before, "mission3");
        const json won = boot_test::PostToDevServer(server, "api/Battle/Arrange_BattleResultEX",
                                                    Form{{"player_uid", kPlayer},
                                                         {"battle_uid", uid},
                                                         {"area_id", id},
                                                         {"deck_type", 1},
                                                         {"deck_no", 1},
                                                         {"get_star", 3 - stars}});
        EXPECT_EQ(Text(won["data1"][0]["rt"]), "1") << id;
        return true;
    };

    const json* cleared = nullptr;
    int losses = 0;
    for (size_t next = 0; next < areas.size() && battles < kMostBattles;) {
        const json& area = areas[next];
        ASSERT_FALSE(row(held(), "p_area", "area_id", area.at("area_id").get<int>()).is_null())
            << area.at("area_id") << " is open once the area before it is cleared";
        if (fight(area)) {
            cleared = &area;
            losses = 0;
            ++next;
            continue;
        }
        if (++losses < 2 || !cleared)
            continue;
        for (int grind = 0; grind < 10; ++grind)
            fight(*cleared);
        losses = 0;
    }
    const json player = held();
    const json last = row(player, "p_area", "area_id", 32110802);
    EXPECT_EQ(Number(last, "mission1"), 1)
        << "the continent's last area is won within " << kMostBattles << " battles";
    // Its clear opens the next continent's first area and the continent's hard mode.
    EXPECT_FALSE(row(player, "p_area", "area_id", 32120101).is_null());
    EXPECT_FALSE(row(player, "p_area", "area_id", 32110151).is_null());
    const json unit = row(player, "p_unit", "unit_uid", 5001);
    std::cout << "the first continent won in " << battles << " battles, its units at level "
              << Text(unit.value("unit_level", json())) << "\n";
    RecordProperty("battles", battles);
}

}  // namespace
