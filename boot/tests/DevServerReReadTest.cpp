// What an accepted call of the search entries, the team collections and the guild's roles, invitations
// and notices told, the loads read after it show: the gems a purchase took and the entries it gave, the
// steps a claim took with their rewards and the buff, a new master or second master, an invitation
// taken back, a notice deleted.
#include <string>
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
constexpr int kGuild = 801;  // the first guild founded after a fresh start

// A field of the row of `list` whose `key` reads `id` (the first row for no key), as text; "none"
// without such a row.
std::string FieldOf(const json& reply, const std::string& list, const std::string& key, const std::string& id,
                    const std::string& field) {
    if (!reply.is_object() || !reply.contains(list) || !reply[list].is_array())
        return "none";
    for (const json& row : reply[list]) {
        const auto text = [](const json& v) { return v.is_string() ? v.get<std::string>() : v.dump(); };
        if (!key.empty() && (!row.contains(key) || text(row[key]) != id))
            continue;
        return row.contains(field) ? text(row[field]) : "none";
    }
    return "none";
}

// The code of a reply's list: the last row's "rt" with `last`, else the first's.
std::string CodeOf(const json& reply, const std::string& list, bool last) {
    if (!reply.is_object() || !reply.contains(list) || !reply[list].is_array() || reply[list].empty())
        return "none";
    const json& row = last ? reply[list].back() : reply[list].front();
    const json code = row.value("rt", json());
    return code.is_string() ? code.get<std::string>() : code.dump();
}

struct Step {
    const char* path = "";
    Form form = Form::object();
};

// A value a load shows after the call.
struct Shown {
    const char* load;
    const char* list;
    const char* key;  // "" for the first row
    const char* id;
    const char* field;
    const char* value;
};

Step Found(int founder) {
    return {
        "api/Guild/Create_p_guild",
        {{"player_uid", founder}, {"guild_name", "G" + std::to_string(founder)}, {"guild_join_style", "1"}}};
}
Step Ask(int player) {
    return {"api/Guild/Request_p_guildEx", {{"player_uid", player}, {"guild_uid", kGuild}}};
}
Form Member(int member) {
    return {{"player_uid", kPlayer}, {"guild_member_uid", std::to_string(member)}};
}

struct Case {
    const char* name;
    const char* scenario;
    std::vector<Step> before;
    std::vector<Step> call;  // the one call
    const char* list;        // where the call's code stands
    bool last;               // its last row's
    const char* code;
    std::vector<Shown> shown;
};

constexpr const char* kGuildLoad = "api/Guild/GetGuildDataEX";

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        // 10 gems, the free ones first, fill the area's three entries and use its one purchase.
        {"search entries bought",
         "",
         {},
         {{"api/Common/BuySearchCountEX", {{"p_uid", kPlayer}, {"c_id", 32310101}}}},
         "data",
         true,
         "1",
         {{"api/Common/getUserDataNeoEX", "UserData", "", "", "lon", "290"},
          {"api/Common/getUserDataNeoEX", "p_search_mode", "area_id", "32310101", "count", "3"},
          {"api/Common/getUserDataNeoEX", "p_search_mode", "area_id", "32310101", "reset_count", "0"}}},
        // Team 1 ("해안 수비대"): unit 111001 at level 10 reaches its first step (level 1), 5,000 gold.
        {"team collection claimed",
         "",
         {},
         {{"api/Dictionary/Get_p_team_rewardEX", {{"player_uid", kPlayer}, {"team_id", "1"}}}},
         "data",
         false,
         "1",
         {{"api/Common/getUserDataNeoEX", "p_team", "team_id", "1", "reward_amount", "1"},
          {"api/Common/getUserDataNeoEX", "UserData", "", "", "luna", "20000"},
          {"api/Common/getUserDataNeoEX", "UserData", "", "", "lon", "300"}}},
        // Its third step is the buff: the claim answers 2 and the buff is on.
        {"team buff claimed",
         "",
         {{"api/Dictionary/Get_p_team_rewardEX", {{"player_uid", kPlayer}, {"team_id", "1"}}},
          {"api/Dictionary/Get_p_team_rewardEX", {{"player_uid", kPlayer}, {"team_id", "1"}}}},
         {{"api/Dictionary/Get_p_team_rewardEX", {{"player_uid", kPlayer}, {"team_id", "1"}}}},
         "data",
         false,
         "2",
         {{"api/Common/getUserDataNeoEX", "p_team", "team_id", "1", "reward_amount", "3"},
          {"api/Common/getUserDataNeoEX", "p_team", "team_id", "1", "buff_on", "1"},
          {"api/Common/getUserDataNeoEX", "UserData", "", "", "lon", "350"}}},
        {"master role handed over",
         "",
         {Found(kPlayer), Ask(10001)},
         {{"api/Guild/Guild_Master_SuccessionEx", Member(10001)}},
         "data",
         false,
         "1",
         {{kGuildLoad, "p_guild_member", "guild_member_uid", "10001", "guild_classes", "1"},
          {kGuildLoad, "p_guild_member", "guild_member_uid", "1042", "guild_classes", "3"},
          {kGuildLoad, "p_guild_list", "", "", "guild_master_uid", "10001"}}},
        {"second master appointed",
         "",
         {Found(kPlayer), Ask(10001)},
         {{"api/Guild/Guild_Second_AppointmentEx", Member(10001)}},
         "data",
         false,
         "1",
         {{kGuildLoad, "p_guild_member", "guild_member_uid", "10001", "guild_classes", "2"},
          {kGuildLoad, "p_guild_member", "guild_member_uid", "1042", "guild_classes", "1"}}},
        {"second master dismissed",
         "",
         {Found(kPlayer), Ask(10001), {"api/Guild/Guild_Second_AppointmentEx", Member(10001)}},
         {{"api/Guild/Guild_Second_FireEx", Member(10001)}},
         "data",
         false,
         "1",
         {{kGuildLoad, "p_guild_member", "guild_member_uid", "10001", "guild_classes", "3"}}},
        {"invitation taken back",
         "",
         {Found(kPlayer),
          {"api/Common/getUserDataNeoEX", {{"player_uid", 10001}}},
          {"api/Guild/Invitation_p_guildEx",
           {{"player_uid", kPlayer}, {"guild_uid", kGuild}, {"target_player_uid", 10001}}}},
         {{"api/Guild/InvitationCancel_p_guildEx",
           {{"player_uid", kPlayer}, {"guild_uid", kGuild}, {"target_player_uid", "10001"}}}},
         "data",
         false,
         "1",
         {{kGuildLoad, "my_p_guild_invitation", "target_player_uid", "10001", "invitation_guild_uid",
           "none"}}},
        {"invitation refused",
         "",
         {Found(10001),
          {"api/Guild/Invitation_p_guildEx",
           {{"player_uid", 10001}, {"guild_uid", kGuild}, {"target_player_uid", kPlayer}}}},
         {{"api/Guild/InvitationRefuse_p_guildEx", {{"player_uid", kPlayer}, {"guild_uid", kGuild}}}},
         "data",
         false,
         "1",
         {{"api/Guild/Get_p_guild_invitationEx", "p_guild_invitation", "invitation_guild_uid", "801",
           "target_player_uid", "none"}}},
        {"refusal notice deleted",
         "request_refused",
         {},
         {{"api/Guild/Delete_p_guild_request_refuseEx",
           {{"player_uid", kPlayer}, {"request_refuse_id", "41"}}}},
         "data",
         false,
         "1",
         {{"api/Guild/Get_p_guild_request_refuseEx", "p_guild_request", "request_refuse_id", "41",
           "request_refuse_guild_uid", "none"}}},
        // The day's five entries of quest 362101 used, its reset moment an hour past: the day has
        // turned, the count starts again from 0 and the entry counts one.
        {"day-of-week entry checked after the day's reset moment",
         "daily_turned",
         {},
         {{"api/Mission/Check_p_daily_questEX", {{"player_uid", kPlayer}, {"area_dungeon_id", 36210101}}}},
         "data",
         false,
         "1",
         {{"api/Mission/Get_p_daily_questEX", "p_daily_quest", "", "", "quest03_count", "0"},
          {"api/Common/getUserDataNeoEX", "p_daily_quest", "", "", "quest03_count", "0"}}},
        {"day-of-week stage entered after the day's reset moment",
         "daily_turned",
         {},
         {{"api/Battle/PreviousWork_inBattleEX", {{"player_uid", kPlayer}, {"area_id", 36210101}}}},
         "data",
         false,
         "1",
         {{"api/Common/getUserDataNeoEX", "p_daily_quest", "", "", "quest03_count", "1"},
          {"api/Mission/Get_p_daily_questEX", "p_daily_quest", "", "", "quest03_count", "1"}}},
        // Goods of one purchase a day (775002), bought up yesterday, and of three a week (776002), bought
        // up eight days ago: today's read shows their purchases again, and buying the daily one in the
        // guild uses it.
        {"daily and weekly goods read in a later period",
         "daily_goods_bought",
         {},
         {{"api/Shop/Get_p_shopEx", {{"player_uid", kPlayer}}}},
         "data",
         false,
         "1",
         {{"api/Shop/Get_p_shopEx", "p_shop", "shop_id", "775002", "remaining", "1"},
          {"api/Shop/Get_p_shopEx", "p_shop", "shop_id", "776002", "remaining", "3"}}},
        {"daily goods bought again on a later day",
         "daily_goods_bought",
         {Found(kPlayer)},
         {{"api/Guild/Buy_GuildShopEx",
           {{"player_uid", kPlayer}, {"guild_uid", kGuild}, {"shop_id", "775002"}}}},
         "data",
         false,
         "1",
         {{"api/Shop/Get_p_shopEx", "p_shop", "shop_id", "775002", "remaining", "0"},
          {"api/Shop/Get_p_shopEx", "p_shop", "shop_id", "775002", "shop_amount", "2"},
          {"api/Common/getUserDataNeoEX", "UserData", "", "", "lon", "250"}}},
        // The guild's boss (100,000 hit points, round 1 of phase 1) falls to the player's one result: the
        // result answers the kill and the boss load shows it.
        {"guild boss killed",
         "",
         {Found(kPlayer),
          {"api/Battle/PreviousWork_inBattle_GvEEX",
           {{"player_uid", kPlayer}, {"guild_uid", kGuild}, {"area_id", 9101}}}},
         {{"api/Battle/GvEResultEX",
           {{"player_uid", kPlayer}, {"guild_uid", kGuild}, {"gve_battle_uid", 88001}, {"damage", 100000}}}},
         "data",
         true,
         "1",
         {{"api/Guild/GetGuildBossDataEX", "p_guild_boss_attack_all", "player_uid", "1042", "kill_count",
           "1"},
          {"api/Guild/GetGuildBossDataEX", "p_guild_boss", "", "", "remain_hp", "0"}}},
        // The killer's rewards: the kill of round 1, phase 1 (row 7011: 50 gems) beside the first place
        // of the members (300 gems and one 20007) and of the guilds (30,000 gold, on the 15,000 held
        // less the 300 the founding cost).
        {"guild boss kill rewarded",
         "",
         {Found(kPlayer),
          {"api/Battle/PreviousWork_inBattle_GvEEX",
           {{"player_uid", kPlayer}, {"guild_uid", kGuild}, {"area_id", 9101}}},
          {"api/Battle/GvEResultEX",
           {{"player_uid", kPlayer}, {"guild_uid", kGuild}, {"gve_battle_uid", 88001}, {"damage", 100000}}}},
         {{"api/Guild/GiveGuildBossRewardEx",
           {{"player_uid", kPlayer}, {"guild_uid", kGuild}, {"damage", "100000"}}}},
         "data",
         false,
         "1",
         {{"api/Common/getUserDataNeoEX", "UserData", "", "", "lon", "650"},
          {"api/Common/getUserDataNeoEX", "UserData", "", "", "luna", "44700"},
          {"api/Common/getUserDataNeoEX", "p_main_inventory_item", "item_id", "20007", "amound", "1"}}},
    };
    return cases;
}

class DevServerReReadTest : public boot_test::ConfiguredTest {};

TEST_F(DevServerReReadTest, WhatAnAcceptedCallToldTheLoadsShow) {
    boot_test::DevServerProcess server;
    ASSERT_GT(server.port(), 0);
    httplib::Client control("127.0.0.1", server.port());
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(control.Put("/devserver/player", "", "text/plain"));
        ASSERT_TRUE(control.Put("/devserver/scenario", c.scenario, "text/plain"));
        for (const Step& step : c.before)
            ASSERT_FALSE(boot_test::PostToDevServer(server, step.path, step.form).is_null()) << step.path;
        const Form account{{"player_uid", kPlayer}, {"pi", kPlayer}};
        // A row the call takes away is there before it.
        for (const Shown& s : c.shown) {
            if (std::string(s.value) == "none") {
                EXPECT_NE(FieldOf(boot_test::PostToDevServer(server, s.load, account), s.list, s.key, s.id,
                                  s.field),
                          "none")
                    << s.load << " " << s.list << " lacks the row before the call";
            }
        }
        const json reply = boot_test::PostToDevServer(server, c.call.front().path, c.call.front().form);
        EXPECT_EQ(CodeOf(reply, c.list, c.last), c.code) << reply.dump().substr(0, 400);
        for (const Shown& s : c.shown) {
            const json load = boot_test::PostToDevServer(server, s.load, account);
            EXPECT_EQ(FieldOf(load, s.list, s.key, s.id, s.field), s.value)
                << s.load << " " << s.list << " " << s.field;
        }
    }
    control.Put("/devserver/scenario", "", "text/plain");
}

}  // namespace
