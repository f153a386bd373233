// The development server's rules for the calls that grant or spend on the facilities, the units and
// equipment, the guild and MyRoom: a call whose reply was lost has still acted, so the loads read
// after it show what it took and gave, and the same call again is refused with its code, or, where
// the player can still pay for it, acted on once more.
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "boot/Common.h"
#include "boot/tests/DevServerCall.h"
#include "boot/tests/DevServerProcess.h"
#include "boot/tests/TestConfig.h"

namespace {

using nlohmann::json;

constexpr int kPlayer = 1042;

// Posts `form` in an envelope; the reply opened, or null when none came or it did not open.
json Call(const boot_test::DevServerProcess& server, const std::string& path, const Form& form) {
    return boot_test::PostToDevServer(server, path, form);
}

// A field of the row of `list` whose `key` is `id` ("" for the first row), as text; "none" without
// such a row.
std::string FieldOf(const json& reply, const std::string& list, const std::string& key, const std::string& id,
                    const std::string& field) {
    if (!reply.is_object() || !reply.contains(list) || !reply[list].is_array())
        return "none";
    for (const json& row : reply[list]) {
        if (!key.empty() && (!row.contains(key) || row[key] != id))
            continue;
        if (!row.contains(field))
            return "none";
        return row[field].is_string() ? row[field].get<std::string>() : row[field].dump();
    }
    return "none";
}

// The result code of a reply, wherever its call keeps it.
std::string CodeOf(const json& reply, const std::string& list) {
    if (!reply.is_object() || !reply.contains(list) || !reply[list].is_array() || reply[list].empty())
        return "none";
    const json& first = reply[list][0];
    const json& code = first.is_object() ? (first.contains("rt") ? first["rt"] : first["rt_type"]) : first;
    return code.is_string() ? code.get<std::string>() : code.dump();
}

// A value a load shows after the call.
struct Shown {
    const char* load;
    const char* list;
    const char* key;  // "" for the first row
    const char* id;
    const char* field;
    const char* value;
};

const Form kAccountForm{{"pi", kPlayer}, {"player_uid", kPlayer}};

class DevServerRulesTest : public boot_test::ConfiguredTest {};

TEST_F(DevServerRulesTest, ALostCallHasActedAndTheSameCallAgainIsAnsweredByWhatIsLeft) {
    // 7003: a ring of tier 1 and rarity 2 that no unit wears, 200 gold by its kind.
    const json sold = json::array({{{"equip_uid", 7003}, {"player_uid", kPlayer}}});
    const struct {
        const char* name;
        const char* scenario;
        const char* path;
        Form form;
        const char* codeList;
        std::vector<Shown> shown;
        const char* again;                                      // the code the same call gets next
        std::vector<std::pair<const char*, Form>> before = {};  // what brings the player there
    } cases[] = {
        {"junk market purchase",
         "supply",
         "api/Junkmarket/Buy_junkmarketEx",
         Form{{"_player_uid", kPlayer}, {"_slot_num", 1}, {"_market_id", 1}},
         "data",
         {{"api/Common/getUserDataNeoEX", "UserData", "", "", "luna", "14700"},
          {"api/Common/getUserDataNeoEX", "p_main_inventory_item", "item_id", "20001", "amound", "11"},
          {"api/Junkmarket/Get_p_junkmarketEx", "p_junkmarket", "", "", "slot1_sold", "1"}},
         "-2"},
        {"expedition start",
         "supply",
         "api/Supply/StartSupplyEx",
         Form{{"player_uid", kPlayer},
              {"supply_id", 3},
              {"unit1_uid", 5003},
              {"unit2_uid", 0},
              {"unit3_uid", 0},
              {"unit4_uid", 0},
              {"unit5_uid", 0}},
         "data",
         {{"api/Supply/Get_p_SupplyinfoEx", "p_supplyinfo", "supply_id", "3", "unit1_uid", "5003"},
          {"api/MainScene/ServerCommunicationIntegrationEX", "p_supplyinfo", "supply_id", "3", "unit1_uid",
           "5003"}},
         "-8"},
        {"expedition completion",
         "supply",
         "api/Supply/CompleteSupplyEx",
         Form{{"player_uid", kPlayer},
              {"supply_id", 1},
              {"unit1_uid", 5001},
              {"unit2_uid", 0},
              {"unit3_uid", 0},
              {"unit4_uid", 0},
              {"unit5_uid", 0}},
         "data",
         {{"api/Supply/Get_p_SupplyinfoEx", "p_supplyinfo", "supply_id", "1", "unit1_uid", "none"},
          {"api/MainScene/ServerCommunicationIntegrationEX", "p_supplyinfo", "supply_id", "1", "unit1_uid",
           "none"},
          {"api/Common/getUserDataNeoEX", "UserData", "", "", "luna", "15500"},
          {"api/Common/getUserDataNeoEX", "p_unit", "unit_uid", "5001", "unit_exp", "4550"},
          {"api/Common/getUserDataNeoEX", "p_main_inventory_item", "item_id", "20001", "amound", "7"},
          {"api/Common/getUserDataNeoEX", "p_main_inventory_item", "item_id", "20005", "amound", "20"}},
         "-2"},
        // The assembled unit is its own master row's (110003: weapon 630002, branch 130202, hp 2800, skill
        // 261016, passive 241083), not a copy of the unit the player held first.
        {"unit assembly",
         "",
         "api/Unit/SetUnitPieceEX",
         Form{{"player_uid", kPlayer}, {"pi", kPlayer}, {"unit_id", 110003}},
         "data",
         {{"api/Common/getUserDataNeoEX", "p_unit", "unit_id", "110003", "weapon_id", "630002"},
          {"api/Common/getUserDataNeoEX", "p_unit", "unit_id", "110003", "branch", "130202"},
          {"api/Common/getUserDataNeoEX", "p_unit", "unit_id", "110003", "hp", "2800"},
          {"api/Common/getUserDataNeoEX", "p_unit", "unit_id", "110003", "skill_1_id", "261016"},
          {"api/Common/getUserDataNeoEX", "p_unit", "unit_id", "110003", "passive_skill_id_1", "241083"},
          {"api/Common/getUserDataNeoEX", "p_unit", "unit_id", "110003", "unit_level", "1"}},
         "-2"},
        {"incubation of three pieces",
         "supply",
         "api/Unit/Create_IncubateEX",
         Form{{"_player_uid", kPlayer}, {"_incubate_id", 930}, {"_count", 3}},
         "data",
         {{"api/Common/getUserDataNeoEX", "UserData", "", "", "luna", "9000"},
          {"api/Common/getUserDataNeoEX", "p_main_inventory_item", "item_id", "20005", "amound", "5"},
          {"api/Equip/Get_p_equip_ListEX", "p_equip", "equip_uid", "9003", "player_uid", "1042"}},
         "-3"},
        {"guild attendance",
         "in_guild",
         "api/Guild/GuildAttendanceEx",
         Form{{"_guild_uid", "700"}, {"_player_uid", kPlayer}},
         "data",
         {{"api/Common/getUserDataNeoEX", "UserData", "", "", "luna", "16000"},
          {"api/Guild/Get_my_p_guild_listEx", "p_guild_list", "guild_uid", "700", "guild_exp", "1300"}},
         "-1"},
        {"equipment sale",
         "",
         "api/Equip/EquipSaleEX",
         Form{{"player_uid", kPlayer}, {"items", sold}},
         "data",
         {{"api/Common/getUserDataNeoEX", "UserData", "", "", "luna", "15200"},
          {"api/Equip/Get_p_equip_ListEX", "p_equip", "equip_uid", "7003", "equip_uid", "none"}},
         "-1"},
        {"enhancement with every All drink",
         "",
         "api/Unit/UnitEnhanceExcuteEX",
         Form{{"player_uid", kPlayer},
              {"unit_uid", 5001},
              {"drink_1", 0},
              {"drink_2", 0},
              {"drink_3", 0},
              {"drink_4", 0},
              {"drink_5", 5}},
         "data",
         // Five drinks of the first step's 100 gold, once each for a unit born an N (rarity 1).
         {{"api/Common/getUserDataNeoEX", "UserData", "", "", "luna", "14500"},
          {"api/Common/getUserDataNeoEX", "p_unit", "unit_uid", "5001", "enhance_attack_exp", "14"},
          {"api/Common/getUserDataNeoEX", "p_unit", "unit_uid", "5001", "enhance_attack", "1"},
          {"api/Common/getUserDataNeoEX", "p_unit", "unit_uid", "5001", "enhance_hp_exp", "5"},
          {"api/Common/getUserDataNeoEX", "p_main_inventory_item", "item_id", "740105", "amound", "0"}},
         "-2"},
        {"gift to a room character",
         "myroom",
         "api/MyRoom/GiveUnitGiftEX",
         Form{{"player_uid", kPlayer}, {"unit_uid", 5001}, {"gift_id", 51100001}, {"gift_count", 3}},
         "rt_type",
         {{"api/Common/getUserDataNeoEX", "p_unit", "unit_uid", "5001", "affinity", "120"},
          {"api/Common/getUserDataNeoEX", "p_gift", "item_id", "51100001", "item_count", "0"}},
         "-1"},
        {"a piece put on another unit",
         "",
         "api/Equip/EquipChangeOneEX",
         Form{{"player_uid", kPlayer}, {"unit_uid", 5002}, {"equip_uid", 7001}},
         "data",
         {{"api/Equip/Get_p_equip_ListEX", "p_equip", "equip_uid", "7001", "equip_unit", "5002"},
          {"api/Common/getUserDataNeoEX", "p_unit", "unit_uid", "5002", "equ_weapon", "7001"},
          {"api/Common/getUserDataNeoEX", "p_unit", "unit_uid", "5001", "equ_weapon", "0"}},
         // The same request again changes nothing more.
         "1"},
        {"every slot of a unit",
         "",
         "api/Equip/EquipChangeEX",
         // The weapon slot emptied, the suit slot given a piece.
         Form{{"player_uid", kPlayer},
              {"unit_uid", 5001},
              {"equip_0_uid", 0},
              {"equip_1_uid", 0},
              {"equip_2_uid", 7003},
              {"equip_3_uid", 0},
              {"equip_4_uid", 0},
              {"equip_5_uid", 0},
              {"equip_6_uid", 0},
              {"equip_7_uid", 0},
              {"equip_8_uid", 0},
              {"equip_9_uid", 0},
              {"equip_10_uid", 0}},
         "data",
         {{"api/Equip/Get_p_equip_ListEX", "p_equip", "equip_uid", "7001", "equip_unit", "0"},
          {"api/Equip/Get_p_equip_ListEX", "p_equip", "equip_uid", "7003", "equip_unit", "5001"},
          {"api/Common/getUserDataNeoEX", "p_unit", "unit_uid", "5001", "equ_weapon", "0"},
          {"api/Common/getUserDataNeoEX", "p_unit", "unit_uid", "5001", "equ_suit", "7003"}},
         "1"},
        {"a piece locked",
         "",
         "api/Equip/EquipLockEX",
         Form{{"player_uid", kPlayer}, {"equip_uid", 7003}},
         "data",
         {{"api/Equip/Get_p_equip_ListEX", "p_equip", "equip_uid", "7003", "is_lock", "1"},
          {"api/Common/getUserDataNeoEX", "p_equip", "equip_uid", "7003", "is_lock", "1"}},
         "1"},
        {"equipment bag expansion",
         "",
         "api/MainInventory/ExpansionEquipmentSlotEX",
         Form{{"player_uid", kPlayer}, {"slot_type", 0}},
         "RT",
         {{"api/Common/getUserDataNeoEX", "UserData", "", "", "equipment_slot", "105"},
          {"api/Common/getUserDataNeoEX", "UserData", "", "", "lon", "270"},
          {"api/MainScene/ServerCommunicationIntegrationEX", "UserData", "", "", "equipment_slot", "105"}},
         "1"},
        // Stage 36210101, cleared, gives two of 20006 the first time.
        {"a cleared stage's first reward",
         "",
         "api/Mission/Reward_p_daily_questEX",
         Form{{"player_uid", kPlayer}, {"area_dungeon_id", 36210101}},
         "data",
         {{"api/Common/getUserDataNeoEX", "p_main_inventory_item", "item_id", "20006", "amound", "2"},
          {"api/MainInventory/GetInventoryDataEX", "p_main_inventory_item", "item_id", "20006", "amound",
           "2"}},
         "-1"},
        {"a mail read",
         "",
         "api/Mail/ReadMailEX",
         Form{{"player_uid", kPlayer}, {"mail_uid", 5001}},
         "data",
         {{"api/Mail/GetMailEX", "mail", "mail_uid", "5001", "is_opened", "1"}},
         "1"},
        {"the first deck saved",
         "",
         "api/Unit/SaveDeckEX",
         Form{{"player_uid", kPlayer},
              {"deck", json::array({{{"player_uid", kPlayer},
                                     {"slot", {5002, 0, 0, 0, 0}},
                                     {"deck_no", 1},
                                     {"deck_type", 1},
                                     {"deck_power", 600},
                                     {"d_etc1", 0},
                                     {"d_etc2", 0},
                                     {"d_etc3", 0}}})},
              {"totalattackpower", 600}},
         "success",
         {{"api/Common/getUserDataNeoEX", "p_deck", "deck_type", "1", "slot1", "5002"},
          {"api/Common/getUserDataNeoEX", "p_deck", "deck_type", "1", "slot2", "0"}},
         "1"},
        // Goods 775001 cost 100 gems (price type 1) and hold 60 capsules; the player founded guild 801
        // for 300 gold.
        {"guild shop goods paid in gems",
         "",
         "api/Guild/Buy_GuildShopEx",
         Form{{"player_uid", kPlayer}, {"guild_uid", 801}, {"shop_id", "775001"}},
         "data",
         {{"api/Common/getUserDataNeoEX", "UserData", "", "", "lon", "200"},
          {"api/Common/getUserDataNeoEX", "UserData", "", "", "power_capsule", "120"},
          {"api/Common/getUserDataNeoEX", "UserData", "", "", "luna", "14700"}},
         "1",
         {{"api/Guild/Create_p_guild",
           Form{{"player_uid", kPlayer}, {"guild_name", "Shop"}, {"guild_join_style", "1"}}}}},
        // The player dealt the only damage of the only founded guild: first of its members (reward
        // row 1: 300 gems and one 20007) and first of the guilds (row 11: 30,000 gold), once a season.
        {"the guild boss season's rewards",
         "",
         "api/Guild/GiveGuildBossRewardEx",
         Form{{"player_uid", kPlayer}, {"guild_uid", 801}, {"damage", "100"}},
         "data",
         {{"api/Common/getUserDataNeoEX", "UserData", "", "", "lon", "600"},
          {"api/Common/getUserDataNeoEX", "UserData", "", "", "luna", "44700"},
          {"api/Common/getUserDataNeoEX", "p_main_inventory_item", "item_id", "20007", "amound", "1"}},
         "0",
         {{"api/Guild/Create_p_guild",
           Form{{"player_uid", kPlayer}, {"guild_name", "Boss"}, {"guild_join_style", "1"}}},
          {"api/Battle/PreviousWork_inBattle_GvEEX",
           Form{{"player_uid", kPlayer}, {"guild_uid", 801}, {"area_id", 9101}}},
          {"api/Battle/GvEResultEX",
           Form{{"player_uid", kPlayer}, {"guild_uid", 801}, {"gve_battle_uid", 88001}, {"damage", 100}}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args;
        if (*c.scenario)
            args = {"--scenario", c.scenario};
        args.insert(args.end(), {"--fault", std::string("lose:") + c.path});
        boot_test::DevServerProcess server(args);
        ASSERT_GT(server.port(), 0);
        for (const auto& [path, form] : c.before)
            ASSERT_FALSE(Call(server, path, form).is_null()) << path;
        EXPECT_TRUE(Call(server, c.path, c.form).is_null()) << "the reply is lost";
        for (const Shown& s : c.shown) {
            SCOPED_TRACE(std::string(s.load) + " " + s.list + " " + s.id + " " + s.field);
            EXPECT_EQ(FieldOf(Call(server, s.load, kAccountForm), s.list, s.key, s.id, s.field), s.value);
        }
        const json again = Call(server, c.path, c.form);
        EXPECT_EQ(CodeOf(again, c.codeList), c.again) << again.dump();
    }
}

// Rows whose times relative to now may tick over between two reads compare without them.
json WithoutTimes(json v) {
    static const std::regex time(R"(\d{4}-\d\d-\d\d[ T]\d\d:\d\d:\d\dZ?)");
    if (v.is_object() || v.is_array()) {
        for (auto& item : v)
            item = WithoutTimes(item);
    } else if (v.is_string() && std::regex_match(v.get<std::string>(), time)) {
        v = "time";
    }
    return v;
}

// A call the player's state does not allow is refused with the code its screen tells apart, and
// changes nothing the loads show.
TEST_F(DevServerRulesTest, WhatThePlayerCannotDoIsRefusedWithItsCodeAndChangesNothing) {
    const Form expedition{
        {"player_uid", kPlayer}, {"unit2_uid", 0}, {"unit3_uid", 0}, {"unit4_uid", 0}, {"unit5_uid", 0}};
    auto with = [](Form form, const Form& more) {
        for (const auto& [key, value] : more.items())
            form[key] = value;
        return form;
    };
    const Form gems{{"player_uid", kPlayer}, {"slot_type", 0}};
    struct Step {
        const char* path;
        Form form;
    };
    const struct {
        const char* name;
        const char* scenario;
        std::vector<Step> before;  // calls that bring the player where the case starts
        const char* path;
        Form form;
        const char* codeList;
        const char* code;
    } cases[] = {
        {"a start with a unit still out",
         "supply",
         {},
         "api/Supply/StartSupplyEx",
         with(expedition, {{"supply_id", 3}, {"unit1_uid", 5001}}),
         "data",
         "-8"},
        {"a start of an area under way",
         "supply",
         {},
         "api/Supply/StartSupplyEx",
         with(expedition, {{"supply_id", 2}, {"unit1_uid", 5003}}),
         "data",
         "-8"},
        {"a completion before the end",
         "supply",
         {},
         "api/Supply/CompleteSupplyEx",
         with(expedition, {{"supply_id", 2}, {"unit1_uid", 5002}}),
         "data",
         "-5"},
        {"a completion of an area not under way",
         "supply",
         {},
         "api/Supply/CompleteSupplyEx",
         with(expedition, {{"supply_id", 3}, {"unit1_uid", 5003}}),
         "data",
         "-2"},
        {"a cancel of an area not under way",
         "supply",
         {},
         "api/Supply/CancelSupplyEx",
         with(expedition, {{"supply_id", 3}, {"unit1_uid", 5003}}),
         "data",
         "-3"},
        {"goods the slot no longer holds",
         "supply",
         {},
         "api/Junkmarket/Buy_junkmarketEx",
         Form{{"_player_uid", kPlayer}, {"_slot_num", 1}, {"_market_id", 2}},
         "data",
         "-1"},
        {"an unknown recipe",
         "supply",
         {},
         "api/Unit/Create_IncubateEX",
         Form{{"_player_uid", kPlayer}, {"_incubate_id", 77}, {"_count", 1}},
         "data",
         "-1"},
        {"a recipe's gold short",
         "supply",
         {},
         "api/Unit/Create_IncubateEX",
         Form{{"_player_uid", kPlayer}, {"_incubate_id", 110003}, {"_count", 1}},
         "data",
         "-2"},
        {"a recipe's stones short",
         "",
         {},
         "api/Unit/Create_IncubateEX",
         Form{{"_player_uid", kPlayer}, {"_incubate_id", 930}, {"_count", 1}},
         "data",
         "-3"},
        {"a unit the player does not hold",
         "",
         {},
         "api/Unit/UnitEnhanceExcuteEX",
         Form{{"player_uid", kPlayer},
              {"unit_uid", 9},
              {"drink_1", 1},
              {"drink_2", 0},
              {"drink_3", 0},
              {"drink_4", 0},
              {"drink_5", 0}},
         "data",
         "-1"},
        {"more drinks than held",
         "",
         {},
         "api/Unit/UnitEnhanceExcuteEX",
         Form{{"player_uid", kPlayer},
              {"unit_uid", 5001},
              {"drink_1", 0},
              {"drink_2", 0},
              {"drink_3", 0},
              {"drink_4", 0},
              {"drink_5", 6}},
         "data",
         "-2"},
        {"a piece the player does not hold",
         "",
         {},
         "api/Equip/EquipSaleEX",
         Form{{"player_uid", kPlayer}, {"items", json::array({{{"equip_uid", 9999}}})}},
         "data",
         "-1"},
        {"one piece named twice",
         "",
         {},
         "api/Equip/EquipSaleEX",
         Form{{"player_uid", kPlayer},
              {"items", json::array({{{"equip_uid", 7001}}, {{"equip_uid", 7001}}})}},
         "data",
         "-1"},
        {"more gifts than held",
         "myroom",
         {},
         "api/MyRoom/GiveUnitGiftEX",
         Form{{"player_uid", kPlayer}, {"unit_uid", 5001}, {"gift_id", 51100001}, {"gift_count", 4}},
         "rt_type",
         "-1"},
        {"a gift to a unit the player does not hold",
         "myroom",
         {},
         "api/MyRoom/GiveUnitGiftEX",
         Form{{"player_uid", kPlayer}, {"unit_uid", 9}, {"gift_id", 51100001}, {"gift_count", 1}},
         "rt_type",
         "-1"},
        // A draw of 200 gems and three expansions of 30 leave 10.
        {"the bag's expansion with the gems short",
         "",
         {{"api/Gacha/CGachaEX", Form{{"player_uid", kPlayer}, {"_gacha_id", 10}}},
          {"api/MainInventory/ExpansionEquipmentSlotEX", gems},
          {"api/MainInventory/ExpansionEquipmentSlotEX", gems},
          {"api/MainInventory/ExpansionEquipmentSlotEX", gems}},
         "api/MainInventory/ExpansionEquipmentSlotEX",
         gems,
         "RT",
         "-1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args;
        if (*c.scenario)
            args = {"--scenario", c.scenario};
        boot_test::DevServerProcess server(args);
        ASSERT_GT(server.port(), 0);
        for (const Step& step : c.before)
            ASSERT_FALSE(Call(server, step.path, step.form).is_null()) << step.path;
        auto everything = [&] {
            json all;
            for (const char* load : {"api/Common/getUserDataNeoEX", "api/Supply/Get_p_SupplyinfoEx",
                                     "api/Junkmarket/Get_p_junkmarketEx", "api/Equip/Get_p_equip_ListEX"})
                all[load] = Call(server, load, kAccountForm);
            return WithoutTimes(all);
        };
        const json before = everything();
        EXPECT_EQ(CodeOf(Call(server, c.path, c.form), c.codeList), c.code);
        EXPECT_EQ(everything(), before);
    }
}

// A victory's experience is the player's and its deck's units' from then on, as every load after it
// shows; a refused one gives none, the refresh after the battle included.
TEST_F(DevServerRulesTest, TheExperienceOfAnAcceptedVictoryIsHeldAndARefusedOneGivesNone) {
    const struct {
        const char* name;
        const char* scenario;
        const char* player;
        const char* unit;
        // Area 32110101 of "data17" gives 12 player and 800 unit experience.
    } cases[] = {{"accepted", "", "13412", "5300"}, {"refused", "error", "13400", "4500"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boot_test::DevServerProcess server;
        ASSERT_GT(server.port(), 0);
        const json entered = Call(server, "api/Battle/PreviousWork_inBattleEX",
                                  Form{{"player_uid", kPlayer}, {"area_id", 32110101}});
        ASSERT_FALSE(entered.is_null());
        httplib::Client client("127.0.0.1", server.port());
        ASSERT_TRUE(client.Put("/devserver/scenario", c.scenario, "text/plain"));
        const Form victory{
            {"player_uid", kPlayer},
            {"battle_uid", std::stoi(entered["npc_reward"][0]["battle_uid"].get<std::string>())},
            {"area_id", 32110101},
            {"deck_type", 1},
            {"deck_no", 1},
            {"get_star", 3}};
        Call(server, "api/Battle/Arrange_BattleResultEX", victory);
        ASSERT_TRUE(client.Put("/devserver/scenario", "", "text/plain"));
        for (const char* load : {"api/Common/getUserDataEndBattleEX", "api/Common/getUserDataNeoEX"}) {
            SCOPED_TRACE(load);
            const json shown = Call(server, load, kAccountForm);
            EXPECT_EQ(FieldOf(shown, "UserData", "", "", "player_exp"), c.player);
            for (const char* uid : {"5001", "5002"})
                EXPECT_EQ(FieldOf(shown, "p_unit", "unit_uid", uid, "unit_exp"), c.unit) << uid;
        }
    }
}

// The guild the server shows stands within its level by the sample master data's guild levels, whose
// experience counts from 0 at level 1: no guild page shows less than nothing toward the next level.
TEST_F(DevServerRulesTest, TheServersGuildStandsWithinItsLevelOfTheSampleTable) {
    std::ifstream file(std::string(CLIENT_SOURCE_DIR) + "/assets/masterdata/sample.json");
    const json master = json::parse(file);
    std::map<int, int> need;
    for (const json& row : master.at("r_guild_level"))
        need[row.at("guild_level").get<int>()] = row.at("need_guild_exp").get<int>();
    ASSERT_FALSE(need.empty());
    EXPECT_EQ(need.begin()->second, 0) << "a new guild's level needs nothing";
    boot_test::DevServerProcess server({"--scenario", "in_guild"});
    ASSERT_GT(server.port(), 0);
    const json guilds = Call(server, "api/Guild/Get_my_p_guild_listEx", kAccountForm);
    ASSERT_FALSE(guilds.value("p_guild_list", json::array()).empty());
    for (const json& guild : guilds["p_guild_list"]) {
        const int level = std::stoi(guild.at("guild_level").get<std::string>());
        const int exp = std::stoi(guild.at("guild_exp").get<std::string>());
        ASSERT_TRUE(need.contains(level)) << level;
        EXPECT_LE(need[level], exp) << "level " << level;
        if (need.contains(level + 1)) {
            EXPECT_LT(exp, need[level + 1]) << "level " << level;
        }
    }
}

}  // namespace
