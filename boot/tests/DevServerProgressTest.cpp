// The development server records what play moves on: a victory holds its area's clear and stars and
// opens what the master data says the clear opens, pays the area's own rewards, and moves the counters
// the daily missions, achievements and event quests are measured by; an area or floor not yet open is
// refused; the tutorial step reported is held; a returning player signs in to all of it as it was.
// The numbers are the sample master data's rows and the fixtures' starting player: units 5001 and
// 5002 at level 10 with 4,500 experience, 60 power capsules, 300 gems, areas 32110101 (two stars)
// and 32110102 (open, not cleared).
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "boot/Common.h"
#include "boot/tests/DevServerCall.h"
#include "boot/tests/DevServerPlayers.h"
#include "boot/tests/DevServerProcess.h"
#include "boot/tests/TestConfig.h"

namespace {

using nlohmann::json;

constexpr int kPlayer = 1042;
const Form kAccountForm{{"pi", kPlayer}, {"player_uid", kPlayer}};

json Call(const boot_test::DevServerProcess& server, const std::string& path, const Form& form) {
    return boot_test::PostToDevServer(server, path, form);
}

std::string Text(const json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

// The row of `list` whose `key` reads `id`; null without one.
json RowOf(const json& reply, const char* list, const char* key, const std::string& id) {
    if (!reply.is_object() || !reply.contains(list) || !reply[list].is_array())
        return nullptr;
    for (const json& row : reply[list]) {
        if (row.is_object() && row.contains(key) && Text(row[key]) == id)
            return row;
    }
    return nullptr;
}

std::string FieldOf(const json& row, const char* field) {
    return row.is_object() && row.contains(field) ? Text(row[field]) : "none";
}

std::string Last(const json& reply, const char* list, const char* field) {
    if (!reply.is_object() || !reply.contains(list) || !reply[list].is_array() || reply[list].empty())
        return "none";
    return FieldOf(reply[list].back(), field);
}

std::string First(const json& reply, const char* list, const char* field) {
    if (!reply.is_object() || !reply.contains(list) || !reply[list].is_array() || reply[list].empty())
        return "none";
    return FieldOf(reply[list][0], field);
}

// An area's stars as "mission1,mission2,mission3", "none" when the player holds no row of it.
std::string Stars(const json& reply, const std::string& area) {
    const json row = RowOf(reply, "p_area", "area_id", area);
    if (row.is_null())
        return "none";
    return FieldOf(row, "mission1") + "," + FieldOf(row, "mission2") + "," + FieldOf(row, "mission3");
}

// The battle a test enters and fights.
struct Battle {
    std::string code;
    std::string uid;
    json entry;
    json result;
};

Battle Enter(const boot_test::DevServerProcess& server, int area) {
    Battle battle;
    battle.entry =
        Call(server, "api/Battle/PreviousWork_inBattleEX", Form{{"player_uid", kPlayer}, {"area_id", area}});
    battle.code = First(battle.entry, "data", "rt");
    battle.uid = First(battle.entry, "npc_reward", "battle_uid");
    return battle;
}

Battle Win(const boot_test::DevServerProcess& server, int area, int stars) {
    Battle battle = Enter(server, area);
    if (battle.code != "1")
        return battle;
    battle.result = Call(server, "api/Battle/Arrange_BattleResultEX",
                         Form{{"player_uid", kPlayer},
                              {"battle_uid", std::stoi(battle.uid)},
                              {"area_id", area},
                              {"deck_type", 1},
                              {"deck_no", 1},
                              {"get_star", stars}});
    return battle;
}

// The sign-in of a device that signed in before: its reply.
json SignInAgain(int port, const std::string& device) {
    return players_test::Post(port, players_test::kSignIn,
                              Form{{"userId", device}, {"userPw", device}, {"storeType", "play"}}, "")
        .body;
}

class DevServerProgressTest : public boot_test::ConfiguredTest {};

// Every load that lists the player's areas shows the stars the victories left: the best so far plus
// what a victory added (the client sends the stars beyond the area's best), never fewer.
TEST_F(DevServerProgressTest, AVictoryHoldsTheAreasClearAndStarsAndEveryLoadShowsThem) {
    const struct {
        const char* name;
        int area;
        std::vector<int> added;  // "get_star" of each victory, in turn
        const char* stars;
    } cases[] = {
        {"one more star to the two held", 32110101, {1}, "1,1,1"},
        {"a victory adding none lowers nothing", 32110101, {1, 0}, "1,1,1"},
        {"a first clear of two stars", 32110102, {2}, "1,1,0"},
        {"a first clear that added none still clears", 32110102, {0}, "1,0,0"},
        {"more than three is three", 32110102, {2, 3}, "1,1,1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boot_test::DevServerProcess server;
        ASSERT_GT(server.port(), 0);
        for (int added : c.added)
            ASSERT_EQ(First(Win(server, c.area, added).result, "data1", "rt"), "1");
        for (const char* load : {"api/Common/getUserDataNeoEX", "api/Common/getUserDataEndBattleEX",
                                 "api/Common/StartSceneDataEX", "api/Mission/GetMissionDataEX"}) {
            SCOPED_TRACE(load);
            EXPECT_EQ(Stars(Call(server, load, kAccountForm), std::to_string(c.area)), c.stars);
        }
    }
}

// The first clear of an area opens the next area of its mode (the next station's first, where the
// station is done) and the contents the content-open table names at the area; a second clear opens
// nothing more.
TEST_F(DevServerProgressTest, AFirstClearOpensTheNextAreaAndTheContentsTheTableNamesThere) {
    boot_test::DevServerProcess server;
    ASSERT_GT(server.port(), 0);
    const struct {
        int area;
        const char* opened;   // the next STORY_NORMAL area of continent 310101 ("data17")
        const char* content;  // "r_content_open": the content opened at the area
    } clears[] = {
        {32110102, "32110201", "simulator_room"},    {32110201, "32110202", "gacha"},
        {32110202, "32110301", "character_inhence"}, {32110301, "32110302", "equipment"},
        {32110302, "32110401", "lost_library"},
    };
    for (const auto& c : clears) {
        SCOPED_TRACE(c.area);
        json before = Call(server, "api/Common/getUserDataNeoEX", kAccountForm);
        EXPECT_EQ(Stars(before, c.opened), "none");
        ASSERT_EQ(First(Win(server, c.area, 3).result, "data1", "rt"), "1");
        for (const char* load : {"api/Common/getUserDataNeoEX", "api/Common/GetContentOpenEX",
                                 "api/Common/getUserDataEndBattleEX"}) {
            SCOPED_TRACE(load);
            const json after = Call(server, load, kAccountForm);
            EXPECT_EQ(First(after, "p_content_open", c.content), "1");
            if (std::string(load) != "api/Common/GetContentOpenEX") {
                EXPECT_EQ(Stars(after, c.opened), "0,0,0");
            }
        }
    }
    // The next area once opened stays as the player leaves it: a second clear of the area before it
    // does not reset it.
    ASSERT_EQ(First(Win(server, 32110401, 1).result, "data1", "rt"), "1");
    ASSERT_EQ(First(Win(server, 32110302, 3).result, "data1", "rt"), "1");
    EXPECT_EQ(Stars(Call(server, "api/Common/getUserDataNeoEX", kAccountForm), "32110401"), "1,0,0");
}

// An entry to an area, a floor or a content not yet open is refused with the entry's refusal (-1) and
// costs nothing; the same entry once it is open is answered.
TEST_F(DevServerProgressTest, AnEntryNotYetOpenIsRefusedAndChargesNothing) {
    const struct {
        const char* name;
        const char* scenario;
        int area;
        const char* code;
    } cases[] = {
        {"the first station's open area", "", 32110102, "1"},
        {"the next station's first area, not reached", "", 32110201, "-1"},
        {"the next continent's first area, not reached", "", 32120101, "-1"},
        {"a hard area before the hard mode opens", "", 32110151, "-1"},
        {"the simulator room before its content opens", "", 35210111, "-1"},
        {"a search area before exploration opens", "", 32310101, "-1"},
        {"the simulator room once open", "stage_cleared", 35210111, "1"},
        {"its third grade before the second is cleared", "stage_cleared", 35210113, "-1"},
        {"the station dungeon's first floor", "stage_cleared", 32110901, "1"},
        {"its boss floor before the floor below is cleared", "stage_cleared", 32110903, "-1"},
        {"its boss floor once the floor below is cleared", "dungeon_floors,stage_cleared", 32110903, "1"},
        {"the station dungeon before its key area is cleared", "", 32110901, "-1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boot_test::DevServerProcess server(c.scenario[0] ? std::vector<std::string>{"--scenario", c.scenario}
                                                         : std::vector<std::string>{});
        ASSERT_GT(server.port(), 0);
        const std::string capsules =
            First(Call(server, "api/Common/getUserDataNeoEX", kAccountForm), "UserData", "power_capsule");
        EXPECT_EQ(Enter(server, c.area).code, c.code);
        const std::string after =
            First(Call(server, "api/Common/getUserDataNeoEX", kAccountForm), "UserData", "power_capsule");
        if (std::string(c.code) == "-1")
            EXPECT_EQ(after, capsules);
        else
            EXPECT_NE(after, capsules);
    }
}

// A floor won opens the floor after it.
TEST_F(DevServerProgressTest, AWonFloorOpensTheFloorAfterIt) {
    boot_test::DevServerProcess server({"--scenario", "stage_cleared"});
    ASSERT_GT(server.port(), 0);
    EXPECT_EQ(Enter(server, 32110902).code, "-1");
    ASSERT_EQ(First(Win(server, 32110901, 3).result, "data1", "rt"), "1");
    EXPECT_EQ(Stars(Call(server, "api/Common/getUserDataNeoEX", kAccountForm), "32110901"), "1,1,1");
    EXPECT_EQ(Enter(server, 32110902).code, "1");
}

// A victory pays its area's own rewards ("data17" of 32110102: 300 to 600 gold, 12 player and 800
// unit experience, a first-clear reward of 20 gems), the first-clear reward only the first time, and
// every drop its entry listed: items to the inventory or the purse, pieces of equipment to the bag.
TEST_F(DevServerProgressTest, AVictoryPaysItsAreasOwnRewardsAndTheFirstClearRewardOnce) {
    boot_test::DevServerProcess server;
    ASSERT_GT(server.port(), 0);
    for (int time = 1; time <= 2; ++time) {
        SCOPED_TRACE(time);
        const json before = Call(server, "api/Common/getUserDataNeoEX", kAccountForm);
        const Battle battle = Win(server, 32110102, time == 1 ? 3 : 0);
        ASSERT_EQ(First(battle.result, "data1", "rt"), "1");
        int gold = std::stoi(First(battle.result, "data2", "rt"));
        EXPECT_GE(gold, 300);
        EXPECT_LE(gold, 600);
        EXPECT_EQ(battle.result["GetPlayerExp"], json::array({12}));
        EXPECT_EQ(battle.result["GetUnitExp"], json::array({800}));
        const json firstClear = RowOf(battle.entry, "npc_reward", "npc_num", "0");
        int gems = 0;
        std::set<std::string> pieces;
        if (time == 1) {
            ASSERT_FALSE(firstClear.is_null());
            EXPECT_EQ(FieldOf(firstClear, "npc_reward_id"), "10002");
            EXPECT_EQ(FieldOf(firstClear, "npc_reward_count"), "20");
            gems += 20;
        } else {
            EXPECT_TRUE(firstClear.is_null());
        }
        // The area's drops: gold (10001, 500) and the harbour box (901101), which holds equipment.
        for (const json& row : battle.entry["npc_reward"]) {
            const std::string item = FieldOf(row, "npc_reward_id");
            if (FieldOf(row, "npc_num") == "0" || item == "0")
                continue;
            if (item == "10001")
                gold += std::stoi(FieldOf(row, "npc_reward_count"));
            else
                pieces.insert(item);
        }
        std::set<std::string> won;
        for (const json& piece : battle.result["p_equip"])
            won.insert(FieldOf(piece, "equip_id"));
        EXPECT_EQ(won, pieces);
        const json after = Call(server, "api/Common/getUserDataNeoEX", kAccountForm);
        EXPECT_EQ(std::stoi(First(after, "UserData", "lon")),
                  std::stoi(First(before, "UserData", "lon")) + gems);
        EXPECT_EQ(std::stoi(First(after, "UserData", "luna")),
                  std::stoi(First(before, "UserData", "luna")) + gold);
        for (const json& piece : battle.result["p_equip"])
            EXPECT_FALSE(RowOf(after, "p_equip", "equip_uid", FieldOf(piece, "equip_uid")).is_null());
        EXPECT_EQ(std::stoi(First(after, "UserData", "player_exp")),
                  std::stoi(First(before, "UserData", "player_exp")) + 12);
    }
}

// The refresh after a battle lists the player's whole inventory, as the player data load does.
TEST_F(DevServerProgressTest, TheRefreshAfterABattleListsTheWholeInventory) {
    boot_test::DevServerProcess server;
    ASSERT_GT(server.port(), 0);
    ASSERT_EQ(First(Win(server, 32110102, 3).result, "data1", "rt"), "1");
    const json load = Call(server, "api/Common/getUserDataNeoEX", kAccountForm);
    const json refresh = Call(server, "api/Common/getUserDataEndBattleEX", kAccountForm);
    auto held = [](const json& reply) {
        std::map<std::string, std::string> items;
        for (const json& row : reply["p_main_inventory_item"])
            items[FieldOf(row, "item_id")] = FieldOf(row, "amound");
        return items;
    };
    ASSERT_TRUE(load.contains("p_main_inventory_item"));
    EXPECT_GT(held(load).size(), 1u);
    EXPECT_EQ(held(refresh), held(load));
}

// The counters move with the play their master rows name, and the claims become due by playing:
// daily mission 810002 ("clear 3 stages", Mission_Clear_Count 3), achievement 820111 ("clear 5
// stages", clear_count 5), achievement 820101 ("defeat 10 monsters": area 32110101's field holds two
// enemies), event quest 86000102 ("defeat 30 monsters", 12 counted at the start).
TEST_F(DevServerProgressTest, PlayMovesTheCountersAndTheClaimsBecomeDue) {
    boot_test::DevServerProcess server;
    ASSERT_GT(server.port(), 0);
    const Form daily{{"player_uid", kPlayer}, {"mission_id", 810002}};
    const Form achieve{{"player_uid", kPlayer}, {"achieve_id", 820111}};
    EXPECT_EQ(First(Call(server, "api/DailyMission/GetMissionRewardEX", daily), "data", "rt"), "-1");
    EXPECT_NE(Last(Call(server, "api/Mission/GetAchieveRewardEX", achieve), "data", "rt"), "1");
    for (int won = 1; won <= 5; ++won) {
        ASSERT_EQ(First(Win(server, 32110101, 0).result, "data1", "rt"), "1");
        const json shown = Call(server, "api/Common/getUserDataNeoEX", kAccountForm);
        EXPECT_EQ(FieldOf(RowOf(shown, "p_DailyMission", "mission_id", "810002"), "achieve_count"),
                  std::to_string(std::min(won, 3)));
        EXPECT_EQ(First(shown, "p_achieve_userdata", "count_clear_stage"), std::to_string(won));
        EXPECT_EQ(First(shown, "p_achieve_userdata", "kill_monster"), std::to_string(2 * won));
        EXPECT_EQ(FieldOf(RowOf(shown, "p_event", "event_quest_id", "86000102"), "cur_cnt"),
                  std::to_string(12 + 2 * won));
    }
    EXPECT_EQ(First(Call(server, "api/DailyMission/GetMissionRewardEX", daily), "data", "rt"), "1");
    EXPECT_EQ(Last(Call(server, "api/Mission/GetAchieveRewardEX", achieve), "data", "rt"), "1");
    const json shown = Call(server, "api/Common/getUserDataNeoEX", kAccountForm);
    EXPECT_EQ(First(shown, "p_achieve_userdata", "count_d_mission"), "1");
    // The main daily mission (810001) counts the day's other missions done: 810002 and the one done
    // at the start (810003).
    EXPECT_EQ(FieldOf(RowOf(shown, "p_DailyMission", "mission_id", "810001"), "achieve_count"), "2");
}

// An accepted enhancement counts for the achievements, the daily mission of its kind and the event.
TEST_F(DevServerProgressTest, AnAcceptedEnhancementIsCounted) {
    boot_test::DevServerProcess server;
    ASSERT_GT(server.port(), 0);
    const json before = Call(server, "api/Common/getUserDataNeoEX", kAccountForm);
    const json enhanced = Call(server, "api/Unit/UnitEnhanceExcuteEX",
                               Form{{"player_uid", kPlayer},
                                    {"unit_uid", 5001},
                                    {"drink_1", 1},
                                    {"drink_2", 0},
                                    {"drink_3", 0},
                                    {"drink_5", 0}});
    ASSERT_EQ(First(enhanced, "data", "rt"), "1");
    const json after = Call(server, "api/Common/getUserDataNeoEX", kAccountForm);
    EXPECT_EQ(std::stoi(First(after, "p_achieve_userdata", "count_unit_enhance")),
              std::stoi(First(before, "p_achieve_userdata", "count_unit_enhance")) + 1);
}

// Each accepted play moves the achievement counters of its kind by what it drew, sold or spent, as
// the master rows price it: good 776001 costs 5,000 gold and 775001 100 gems ("r_shop"), draw 21 costs
// 200 gems ("r_gacha"), unit draw 9001 is one unit for 300 gems ("r_cgacha"); piece 7002 is neither
// worn nor locked; expedition 1 of unit 5001 has come back. A refused play moves nothing.
TEST_F(DevServerProgressTest, EachPlayMovesTheCountersOfItsKind) {
    const struct {
        const char* name;
        const char* path;
        Form form;
        std::map<std::string, int> moved;
    } cases[] = {
        {"a good bought for gold",
         "api/Shop/Buying_ShoppingEx",
         {{"player_uid", kPlayer}, {"shop_id", "776001"}, {"store", 0}, {"order_id", ""}},
         {{"used_gold", 5000}, {"used_dia", 0}}},
        {"a good bought for gems",
         "api/Shop/Buying_ShoppingEx",
         {{"player_uid", kPlayer}, {"shop_id", "775001"}, {"store", 0}, {"order_id", ""}},
         {{"used_dia", 100}, {"used_gold", 0}}},
        {"a good refused (unknown)",
         "api/Shop/Buying_ShoppingEx",
         {{"player_uid", kPlayer}, {"shop_id", "999"}, {"store", 0}, {"order_id", ""}},
         {{"used_dia", 0}, {"used_gold", 0}}},
        {"an equipment draw",
         "api/Gacha/GachaEX",
         {{"_player_uid", kPlayer}, {"_gacha_id", 21}},
         {{"item_gacha", 1}, {"used_dia", 200}, {"count_gacha", 0}}},
        {"a unit draw",
         "api/Gacha/CGachaEX",
         {{"_player_uid", kPlayer}, {"_gacha_id", 9001}},
         {{"count_gacha", 1}, {"used_dia", 300}, {"item_gacha", 0}}},
        {"a unit draw refused (3,000 gems with 300)",
         "api/Gacha/CGachaEX",
         {{"_player_uid", kPlayer}, {"_gacha_id", 9002}},
         {{"count_gacha", 0}, {"used_dia", 0}}},
        {"a piece sold",
         "api/Equip/EquipSaleEX",
         {{"player_uid", kPlayer}, {"items", json::array({{{"equip_uid", "7002"}}})}},
         {{"item_sell", 1}}},
        {"an expedition collected",
         "api/Supply/CompleteSupplyEx",
         {{"player_uid", kPlayer},
          {"supply_id", 1},
          {"unit1_uid", 5001},
          {"unit2_uid", 0},
          {"unit3_uid", 0},
          {"unit4_uid", 0},
          {"unit5_uid", 0}},
         {{"count_supply", 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boot_test::DevServerProcess server;
        ASSERT_GT(server.port(), 0);
        const json before = Call(server, "api/Common/getUserDataNeoEX", kAccountForm);
        Call(server, c.path, c.form);
        const json after = Call(server, "api/Common/getUserDataNeoEX", kAccountForm);
        for (const auto& [counter, by] : c.moved) {
            SCOPED_TRACE(counter);
            const std::string was = First(before, "p_achieve_userdata", counter.c_str());
            const std::string now = First(after, "p_achieve_userdata", counter.c_str());
            ASSERT_NE(was, "none");
            EXPECT_EQ(std::stoi(now), std::stoi(was) + by);
        }
    }
}

// Units level up by the unit level table ("data85": level 11 begins at 5,500 experience, level 12 at
// 6,600) as a victory's experience reaches it: victories of 32110101 (800 unit experience each) bring
// units 5001 and 5002 from 4,500 to 5,300 (level 10), 6,100 (11) and 6,900 (12), and every load after
// the battle shows it.
TEST_F(DevServerProgressTest, UnitExperienceRaisesTheUnitsLevel) {
    boot_test::DevServerProcess server;
    ASSERT_GT(server.port(), 0);
    const char* levels[] = {"10", "11", "12"};
    for (int won = 1; won <= 3; ++won) {
        ASSERT_EQ(First(Win(server, 32110101, 0).result, "data1", "rt"), "1") << won;
        for (const char* load : {"api/Common/getUserDataEndBattleEX", "api/Common/getUserDataNeoEX"}) {
            SCOPED_TRACE(load);
            const json shown = Call(server, load, kAccountForm);
            for (const char* unit : {"5001", "5002"}) {
                const json row = RowOf(shown, "p_unit", "unit_uid", unit);
                EXPECT_EQ(FieldOf(row, "unit_exp"), std::to_string(4500 + 800 * won));
                EXPECT_EQ(FieldOf(row, "unit_level"), levels[won - 1]);
            }
        }
    }
}

// The tutorial step the client reports is held and read back: the gacha tutorial of the `tutorial`
// scenario's new account (891002) reported done, the account stands at the next tutorial (891003)
// and signs in again as the returning player it is (code 1), at that tutorial, not as a new account.
TEST_F(DevServerProgressTest, TheReportedTutorialStepIsHeldAndANewAccountIsNewOnce) {
    boot_test::DevServerProcess server({"--scenario", "tutorial"},
                                       boot_test::DevServerProcess::Session::None);
    ASSERT_GT(server.port(), 0);
    const players_test::Player first = players_test::SignIn(server.port(), "device-of-the-tutorial");
    EXPECT_EQ(first.code, "2");
    auto held = [&](const players_test::Player& player, const char* field) {
        return players_test::FieldOf(players_test::Post(server.port(), "api/Common/getUserDataNeoEX",
                                                        Form{{"pi", player.uid}}, player.cookie)
                                         .body,
                                     "UserData", field);
    };
    EXPECT_EQ(held(first, "tutorial"), "891002");
    const players_test::Reply reported = players_test::Post(server.port(), "api/Tutorial/TutorialProgressEX",
                                                            Form{{"player_uid", first.uid}}, first.cookie);
    EXPECT_EQ(Text(reported.body.value("RT", json())), "1");
    EXPECT_EQ(held(first, "tutorial"), "891003");
    const json again = SignInAgain(server.port(), "device-of-the-tutorial");
    EXPECT_EQ(players_test::FieldOf(again, "data1", "rt_type"), "1") << "a returning player";
    EXPECT_EQ(players_test::FieldOf(again, "data1", "player_uid"), first.uid);
    EXPECT_EQ(players_test::FieldOf(again, "userdata", "tutorial"), "891003");
}

// The prologue's new account (tutorial 891000, its second state 1) reports the prologue done at its
// nickname: it stands at the advanced battle tutorial (891001) and, signed in again, plays no prologue.
TEST_F(DevServerProgressTest, ThePrologueIsPlayedOnce) {
    boot_test::DevServerProcess server({"--scenario", "prologue"},
                                       boot_test::DevServerProcess::Session::None);
    ASSERT_GT(server.port(), 0);
    const players_test::Player player = players_test::SignIn(server.port(), "device-of-the-prologue");
    ASSERT_EQ(player.code, "2");
    players_test::Post(server.port(), "api/Tutorial/TutorialProgressEX", Form{{"player_uid", player.uid}},
                       player.cookie);
    const json again = SignInAgain(server.port(), "device-of-the-prologue");
    EXPECT_EQ(players_test::FieldOf(again, "data1", "rt_type"), "1");
    EXPECT_EQ(players_test::FieldOf(again, "userdata", "tutorial"), "891001");
    EXPECT_EQ(players_test::FieldOf(again, "userdata", "tutorial2"), "0");
}

// A battle tutorial (the advanced battle tutorial, 891001, on area 32110106) moves on only at the report
// that follows its battle's victory: a report before it is a step of its own on the way.
TEST_F(DevServerProgressTest, ABattleTutorialMovesOnOnlyAfterItsVictory) {
    boot_test::DevServerProcess server({"--scenario", "adv_battle_tutorial"});
    ASSERT_GT(server.port(), 0);
    const Form report{{"player_uid", kPlayer}};
    auto tutorial = [&] {
        return First(Call(server, "api/Common/getUserDataNeoEX", kAccountForm), "UserData", "tutorial");
    };
    EXPECT_EQ(Text(Call(server, "api/Tutorial/TutorialProgressEX", report)["RT"]), "1");
    EXPECT_EQ(tutorial(), "891001");
    ASSERT_EQ(First(Win(server, 32110106, 3).result, "data1", "rt"), "1");
    EXPECT_EQ(tutorial(), "891001") << "the victory itself moves nothing";
    EXPECT_EQ(Text(Call(server, "api/Tutorial/TutorialProgressEX", report)["RT"]), "1");
    EXPECT_EQ(tutorial(), "891002");
}

// An arena fight moves the player's standing as its log row says ("r_arena_rank" tier 2:
// constant_mmr_up 20, constant_win_rate 50): a win over Rival (1,230 points) from 1,250 is 20 x (1 -
// 1 / (10 ^ (-20 / 50) + 1)) = 5.7, six points; a loss to Rival from 1,256 is 20 x (0 - 0.768), fifteen
// points less. Wins and losses count; the tier stays the one whose 1,200 points the player holds.
TEST_F(DevServerProgressTest, AnArenaFightMovesTheStandingAsItsLogRowSays) {
    boot_test::DevServerProcess server;
    ASSERT_GT(server.port(), 0);
    const Form info{{"player_uid", kPlayer}};
    const struct {
        int result;
        const char* time;
        const char* mmr;
        const char* delta;
        const char* wins;
        const char* losses;
    } fights[] = {{1, "2027-01-02T10:00:00Z", "1256", "6", "3", "1"},
                  {0, "2027-01-02T10:05:00Z", "1241", "-15", "3", "2"}};
    for (const auto& f : fights) {
        SCOPED_TRACE(f.time);
        ASSERT_EQ(Text(Call(server, "api/Arena/ArenaUseTicketEX",
                            Form{{"player_uid", kPlayer}, {"enemy_player_uid", 9101}})["rt"][0]),
                  "1");
        const json logged = Call(server, "api/Arena/ArenaBattleResultEX",
                                 Form{{"player_uid", kPlayer},
                                      {"enemy_uid", 9101},
                                      {"battle_time", f.time},
                                      {"battle_result", f.result},
                                      {"unit", json::array()},
                                      {"attack_battle_power", 100},
                                      {"defence_battle_power", 90}});
        const json row = logged["p_arena_battlelog"][0];
        EXPECT_EQ(FieldOf(row, "attack_mmr"), f.mmr);
        EXPECT_EQ(FieldOf(row, "attack_delta_mmr"), f.delta);
        const json standing = Call(server, "api/Arena/ArenaInfoGetEX", info)["p_arena_info"][0];
        EXPECT_EQ(FieldOf(standing, "mmr"), f.mmr);
        EXPECT_EQ(FieldOf(standing, "attack_win"), f.wins);
        EXPECT_EQ(FieldOf(standing, "attack_lose"), f.losses);
        EXPECT_EQ(FieldOf(standing, "tier"), "2");
        EXPECT_EQ(FieldOf(standing, "ranking"), FieldOf(row, "attack_ranking"));
    }
}

// The guild boss entries are counted: a founded guild's member has the entries of the stamina step its
// consumed food reaches (12, the step of 10: one entry, "r_guild_boss_stamina"); the boss page counts
// the entry made, and the next one is refused as the ready screen's "no attempt left" (-2).
TEST_F(DevServerProgressTest, TheGuildBossEntriesAreCountedAgainstTheStaminaTable) {
    boot_test::DevServerProcess server;
    ASSERT_GT(server.port(), 0);
    const Form player{{"player_uid", std::to_string(kPlayer)}};
    Form create = player;
    create["guild_name"] = "Lighthouse";
    create["guild_concept"] = "1";
    create["guild_join_style"] = "1";
    create["guild_comment"] = "Hello";
    ASSERT_EQ(First(Call(server, "api/Guild/Create_p_guild", create), "data", "rt"), "1");
    const std::string guild =
        First(Call(server, "api/Guild/Get_my_p_guild_listEx", player), "p_guild_list", "guild_uid");
    const Form boss{{"player_uid", kPlayer}, {"area_id", 9101},   {"guild_uid", std::stoi(guild)},
                    {"unit_uid1", 5001},     {"unit_uid2", 5002}, {"unit_uid3", 0},
                    {"unit_uid4", 0}};
    const json entered = Call(server, "api/Battle/PreviousWork_inBattle_GvEEX", boss);
    ASSERT_GT(std::stoi(First(entered, "data", "rt")), 0);
    Call(server, "api/Battle/GvEResultEX",
         Form{{"gve_battle_uid", std::stoi(First(entered, "data", "rt"))},
              {"player_uid", kPlayer},
              {"guild_uid", std::stoi(guild)},
              {"unit_uid1", 5001},
              {"unit_uid2", 5002},
              {"unit_uid3", 0},
              {"unit_uid4", 0},
              {"damage", 100}});
    const json page = Call(server, "api/Guild/GetGuildBossDataEX", player);
    EXPECT_EQ(FieldOf(RowOf(page, "p_guild_boss_attack_all", "player_uid", std::to_string(kPlayer)),
                      "attack_count"),
              "1");
    EXPECT_EQ(First(Call(server, "api/Battle/PreviousWork_inBattle_GvEEX", boss), "data", "rt"), "-2");
}

// A search battle spends one of its area's search entries (three held).
TEST_F(DevServerProgressTest, ASearchBattleSpendsASearchEntry) {
    boot_test::DevServerProcess server({"--scenario", "stage_cleared"});
    ASSERT_GT(server.port(), 0);
    auto left = [&] {
        return FieldOf(RowOf(Call(server, "api/Common/GetUserSearchModeCountEX", kAccountForm),
                             "p_search_mode", "area_id", "32310101"),
                       "count");
    };
    EXPECT_EQ(left(), "3");
    ASSERT_EQ(Enter(server, 32310101).code, "1");
    EXPECT_EQ(left(), "2");
}

// The search entries run out by playing, and the purchase that fills them again is then met: the
// area's three entries spent, a fourth is refused and charges nothing; a purchase (10 gems) fills the
// three again, and the area is entered once more. Each battle is fought to its end before the next
// entry, as the client plays them.
TEST_F(DevServerProgressTest, SpentSearchEntriesAreBoughtAgainAndPlayedOn) {
    boot_test::DevServerProcess server({"--scenario", "stage_cleared"});
    ASSERT_GT(server.port(), 0);
    auto left = [&] {
        return FieldOf(RowOf(Call(server, "api/Common/GetUserSearchModeCountEX", kAccountForm),
                             "p_search_mode", "area_id", "32310101"),
                       "count");
    };
    auto held = [&](const char* field) {
        return std::stoi(First(Call(server, "api/Common/getUserDataNeoEX", kAccountForm), "UserData", field));
    };
    for (int entry = 1; entry <= 3; ++entry)
        ASSERT_EQ(First(Win(server, 32310101, 0).result, "data1", "rt"), "1") << entry;
    EXPECT_EQ(left(), "0");
    const int capsules = held("power_capsule");
    EXPECT_EQ(Enter(server, 32310101).code, "-1");
    EXPECT_EQ(held("power_capsule"), capsules);
    const int gems = held("lon") + held("cash_lon");
    const json bought =
        Call(server, "api/Common/BuySearchCountEX", Form{{"p_uid", kPlayer}, {"c_id", 32310101}});
    EXPECT_EQ(Last(bought, "data", "rt"), "1");
    EXPECT_EQ(left(), "3");
    EXPECT_EQ(held("lon") + held("cash_lon"), gems - 10);
    EXPECT_EQ(Enter(server, 32310101).code, "1");
    EXPECT_EQ(left(), "2");
}

// The character story's calls store what they report: an episode's date renewed is now's, and a
// character's affinity brought up to date is the highest of the player's units of that character (9,000
// each in `unit_growth`).
TEST_F(DevServerProgressTest, TheCharacterStorysCallsStoreWhatTheyReport) {
    boot_test::DevServerProcess server({"--scenario", "unit_growth"});
    ASSERT_GT(server.port(), 0);
    const std::string before =
        FieldOf(RowOf(Call(server, "api/StoryBook/Get_p_character_storyEx", kAccountForm),
                      "p_character_story", "unit_story_id", "1100012"),
                "get_date");
    ASSERT_EQ(First(Call(server, "api/StoryBook/Renew_character_story_getDateEx",
                         Form{{"player_uid", kPlayer}, {"story_id", 1100012}, {"unit_uid", 5001}}),
                    "data", "rt"),
              "1");
    const std::string after =
        FieldOf(RowOf(Call(server, "api/StoryBook/Get_p_character_storyEx", kAccountForm),
                      "p_character_story", "unit_story_id", "1100012"),
                "get_date");
    EXPECT_NE(after, before);
    ASSERT_EQ(First(Call(server, "api/StoryBook/Update_character_affinityEx",
                         Form{{"player_uid", kPlayer}, {"unit_origin_id", 111001}}),
                    "data", "rt"),
              "1");
    EXPECT_EQ(FieldOf(RowOf(Call(server, "api/Common/getUserDataNeoEX", kAccountForm), "p_character_affinity",
                            "unit_origin_id", "111001"),
                      "max_affinity"),
              "9000");
}

}  // namespace
