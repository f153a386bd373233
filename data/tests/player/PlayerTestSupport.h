// Shared by the player-data tests: complete rows of the player tables, a fresh manager per test, and
// a server call driven through its reply without the network.
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "boot/Define.h"
#include "boot/ServerCall.h"
#include "boot/tests/TestConfig.h"
#include "data/UserDataManager.h"
#include "engine/services/Services.h"
#include "engine/testing/EngineFixture.h"

namespace playertest {

using rows::Json;

// A complete account row with its numbers as text. UserData throws on a missing key, so a field
// that becomes required there needs a value here, or the tests that build the record fail. Cases
// vary the tutorial step and the nickname, and change other keys on their own copy.
inline Json UserRow(int tutorial = 0, const std::string& nickname = "Guest") {
    Json row = {{"curCardCnt", "8"},
                {"player_level", "12"},
                {"player_exp", "3400"},
                {"account_id", "acc"},
                {"player_id", "1042"},
                {"player_nickName", nickname},
                {"player_birthday", ""},
                {"player_oneword", ""},
                {"player_aboutme", ""},
                {"cardDeck_count", "5"},
                {"total_money", "0"},
                {"vip_level", "0"},
                {"luna", "15000"},
                {"lon", "300"},
                {"cash_lon", "0"},
                {"friend_point", "20"},
                {"master_coin", "0"},
                {"gacha_ticket", "2"},
                {"gacha_mileage", "0"},
                {"genetic_factor", "0"},
                {"high_speed_incubation_factor", "0"},
                {"power_capsule", "60"},
                {"power_capsule_time", "2026-12-30 06:00:00"},
                {"power_capsule_buy_count", "0"},
                {"battery", "10"},
                {"battery_time", "2026-12-30 06:00:00"},
                {"tutorial", std::to_string(tutorial)},
                {"gacha_fever_point", "0"},
                {"tutorial2", "0"},
                {"EquInven_count", "0"},
                {"g_point", "0"},
                {"p_point", "5"},
                {"get_assist_card", "0"},
                {"w_point", "0"},
                {"free_festival_gacha", "2026-12-29 00:00:00"},
                {"enhance_stone", "0"},
                {"soul_stone", "0"},
                {"exchange", "0"},
                {"equipment_slot", "100"},
                {"guild_point", "0"},
                {"search_reset_count", "0"}};
    // Adds nine keys, from factor_water1 to factor_ground3, one for each pair of element and
    // grade.
    for (const char* element : {"water", "wind", "ground"}) {
        for (int grade = 1; grade <= 3; ++grade) {
            row["factor_" + std::string(element) + std::to_string(grade)] = "0";
        }
    }
    return row;
}

// The contents a content-open row switches, one flag each.
inline const std::vector<std::string>& ContentOpenKeys() {
    // Built on the first call and shared from then on, so the returned reference stays valid. Both
    // content-open row builders loop over this list, so a key added here reaches the rows of both.
    static const std::vector<std::string> keys = {
        "character_inhence", "equipment",      "equipment_gacha", "supply",  "produce",       "star_reward",
        "shelter",           "simulator_room", "character_story", "my_room", "explore",       "limit_break",
        "incubate",          "lost_library",   "skill_level_up",  "guild",   "guild_explore", "pvp",
        "dungeon",           "soul_link",      "tower",           "raid",    "gacha",         "dungeon_new"};
    return keys;
}

// Sets the player and the three progress values, then gives all contents the same flag.
// ContentOpenRow(11, 12, 13) makes a row that announces three entries, the defaults make one that
// announces none, and flag 0 closes every content.
inline Json ContentOpenRow(int hard = 0, int very_hard = 0, int continent = 0, int flag = 1) {
    Json row = {{"player_uid", 1042}, {"hard", hard}, {"very_hard", very_hard}, {"continent", continent}};
    for (const std::string& key : ContentOpenKeys())
        row[key] = flag;
    return row;
}

// Player `uid`'s content-open row with every content open but those in `closed`, no difficulty or
// continent reached.
inline Json ContentOpenRowClosing(int uid, const std::vector<std::string>& closed = {}) {
    Json row = {{"player_uid", uid}, {"hard", 0}, {"very_hard", 0}, {"continent", 0}};
    // find returns end() for a key that is not listed, so closed = {"guild"} gives guild 0 and the
    // others 1. A name in closed that is not among the keys has no effect, and neither has a
    // duplicate.
    for (const std::string& key : ContentOpenKeys())
        row[key] = std::find(closed.begin(), closed.end(), key) == closed.end() ? 1 : 0;
    return row;
}

// Every counter is 0 except kill_monster, which takes the argument so that a test can recognise
// its own row.
inline Json AchieveUserRow(int kills = 0) {
    Json row = Json::object();
    for (const char* key : {"kill_monster",
                            "count_clear_stage",
                            "last_clear_n",
                            "last_clear_h",
                            "last_clear_v",
                            "count_supply",
                            "count_simul",
                            "count_lib",
                            "count_explore",
                            "count_dungeon",
                            "item_enhance",
                            "item_limit",
                            "item_sell",
                            "item_gacha",
                            "item_enchant",
                            "count_d_mission",
                            "used_gold",
                            "used_capsule",
                            "used_dia",
                            "count_get_equip",
                            "count_login",
                            "count_clear_searchmode",
                            "get_gold",
                            "count_gacha",
                            "count_incubate_char",
                            "count_unit_enhance",
                            "count_arena_rank"}) {
        row[key] = 0;
    }
    // Has to follow the loop, which sets kill_monster to 0 along with the rest.
    row["kill_monster"] = kills;
    return row;
}

// Eight consecutive quest ids with their counts at zero: the default runs from quest01_id = 600001
// to quest08_id = 600008.
inline Json DailyQuestRow(int first_quest = 600001) {
    Json row = {{"player_uid", 1042}, {"reset_time", "2026-12-31 00:00:00"}};
    for (int i = 1; i <= 8; ++i) {
        // Room for "quest08_id" with its terminator, 11 bytes, and below for "quest08_count", 14
        // bytes. %02d supplies the leading zero of the keys. snprintf would cut a longer key short
        // instead of overrunning the buffer, and the row would then carry a wrong key.
        char id[16];
        char count[20];
        std::snprintf(id, sizeof id, "quest%02d_id", i);
        std::snprintf(count, sizeof count, "quest%02d_count", i);
        row[id] = first_quest + i - 1;
        row[count] = 0;
    }
    return row;
}

inline Json EventRow(int quest = 900101) {
    // A braced list whose elements are all pairs that begin with a string becomes a JSON object,
    // not an array. The row builders below rely on this too.
    return {{"player_uid", 1042},
            {"event_id", 9001},
            {"event_quest_id", quest},
            {"event_name", "N"},
            {"event_quest_name", "Q"},
            {"target_cnt", 1},
            {"cur_cnt", 0},
            {"get_reward", 0},
            {"get_reward_time", "2026-12-30 00:00:00"},
            {"open_time", "2026-12-25 00:00:00"},
            {"close_time", "2027-01-10 00:00:00"},
            {"event_name_tk", "E"},
            {"event_quest_name_tk", "EQ"}};
}

// The area id alone varies. mission1 is set while mission2 and mission3 are not, so a test can
// tell the first mission from the others.
inline Json AreaRow(int area) {
    return {{"player_uid", 1042}, {"continent_id", 11},    {"station_id", 1101},
            {"area_id", area},    {"mission1", 1},         {"mission2", 0},
            {"mission3", 0},      {"sub_story_reward", 0}, {"explore_reward", 0}};
}

// Unlike AttendanceRow, this row has no attendance_count: the missing-key test requires that the
// record reads each key of its sample row, so a surplus one would fail there.
inline Json EventAttendanceRow(int day) {
    return {{"player_uid", 1042},
            {"attendance_day", day},
            {"receiveGoods", 0},
            {"receiveGoodsDate", "2026-12-29 00:00:00"}};
}

// day fills both attendance_count and attendance_day; received goes into receiveGoods, where 0
// stands for a reward not yet claimed.
inline Json AttendanceRow(int day, int received) {
    return {{"player_uid", 1042},
            {"attendance_count", day},
            {"attendance_day", day},
            {"receiveGoods", received},
            {"receiveGoodsDate", "2026-12-29 00:00:00"}};
}

inline Json DeckRow(int no, int type) {
    return {{"deck_no", no}, {"deck_type", type}, {"deck_power", 100}, {"unit1_uid", 1}};
}

// A complete reply of the full refresh; cases drop or change keys.
inline Json FullRefreshReply() {
    // Each table name maps to an array of rows, which is why even a single row has its own pair of
    // braces. The contents let cases tell things apart: the areas come unsorted as 30, 10, 20, two
    // decks share type 1, two achievements share id 700001 under the kinds 1 and 9, and the three
    // pieces of equipment have different tags. The reply is built anew on each call, so a case may
    // alter its copy.
    return {
        {"UserData", {UserRow()}},
        {"p_content_open", {ContentOpenRow()}},
        {"p_unit", {{{"unit_uid", 5001}}, {{"unit_uid", 5002}}}},
        {"p_area", {AreaRow(30), AreaRow(10), AreaRow(20)}},
        {"p_star_reward",
         {{{"player_uid", 1042},
           {"continent_id", 11},
           {"continent_type", 1},
           {"reward_star_count", 10},
           {"reward_id", 1},
           {"reward_amount", 1},
           {"state", -1}}}},
        {"p_deck", {DeckRow(1, 1), DeckRow(2, 2), DeckRow(3, 1), DeckRow(4, 4)}},
        {"p_achieve_userdata", {AchieveUserRow(7)}},
        {"p_achieve",
         {{{"achieve_kind", 1}, {"achieve_id", 700001}, {"get_reward", 0}},
          {{"achieve_kind", 9}, {"achieve_id", 700001}, {"get_reward", 1}}}},
        {"p_character_affinity", {{{"player_uid", 1042}, {"unit_origin_id", 1001}, {"max_affinity", 2}}}},
        {"p_daily_complete", {{{"player_uid", 1042}, {"area_id", 1101}}}},
        {"p_daily_quest", {DailyQuestRow()}},
        {"p_DailyMission", {{{"mission_id", 810001}, {"get_reward", 0}, {"achieve_count", 1}}}},
        {"p_dialogue", {{{"player_uid", 1042}, {"dialogue_id", 41910110}}}},
        {"p_equip",
         {{{"equip_uid", 1}, {"tag", 1}}, {{"equip_uid", 2}, {"tag", 0}}, {{"equip_uid", 3}, {"tag", 2}}}},
        {"p_main_inventory_item",
         {{{"player_uid", 1042}, {"amound", 5}, {"item_id", 100001}, {"is_new", 0}}}},
        {"p_option", {{{"invite_guild", 1}, {"invite_raid", 1}}}},
        {"p_shop",
         {{{"player_uid", 1042},
           {"shop_id", 3},
           {"shop_amount", 1},
           {"buy_time", "2026-12-29 10:00:00"},
           {"shelf_life", 0},
           {"remaining", 0},
           {"live_idx", 1}}}},
        {"p_supplyinfo",
         {{{"player_uid", 1042},
           {"supply_id", 1},
           {"unit1_uid", 1},
           {"unit2_uid", 0},
           {"unit3_uid", 0},
           {"unit4_uid", 0},
           {"unit5_uid", 0},
           {"start_time", "2026-12-30 05:00:00"},
           {"end_time", "2026-12-30 07:00:00"},
           {"live_idx", 1}}}},
        {"p_team", {{{"team_no", 1}}}},
        {"p_search_mode", {{{"area_id", 1101}, {"count", 3}, {"reset_count", 0}}}},
        {"p_cgacha", {{{"gacha_id", 500001}}}},
        {"p_cgacha_payback", {{{"gacha_origin_id", 5000}, {"counting", 3}, {"cap", 0}}}},
        {"p_event", {EventRow()}},
        {"p_gift",
         {{{"idx", 1}, {"player_uid", 1042}, {"item_id", 400001}, {"item_count", 3}, {"live_idx", 1}}}},
        {"p_event_attendance", {EventAttendanceRow(2)}}};
}

// Takes over some lists of the full refresh and adds others that the refresh does not have.
// UserData is not among them, so this reply alone brings no account row.
inline Json StartSceneReply() {
    Json full = FullRefreshReply();
    Json reply = Json::object();
    // Each name must exist in FullRefreshReply. For an absent key, [] on the non-const object
    // inserts null without an error, and the reply would then carry null in place of a list.
    for (const char* key : {"p_content_open", "p_unit", "p_area", "p_star_reward", "p_deck", "p_dialogue",
                            "p_equip", "p_main_inventory_item", "p_option", "p_shop", "p_team",
                            "p_search_mode", "p_cgacha", "p_cgacha_payback", "p_character_affinity"}) {
        reply[key] = full[key];
    }
    // A list of one row. unit1_uid is text while the other values are numbers, and 5001 is also
    // the uid of the first unit in p_unit.
    reply["main_unit"] = {{{"player_uid", 1042},
                           {"unit1_uid", "5001"},
                           {"unit2_uid", 0},
                           {"unit3_uid", 0},
                           {"unit4_uid", 0},
                           {"unit5_uid", 0},
                           {"total_attack_point", 1200}}};
    reply["p_exchange"] = Json::array({{{"exchange_id", 1}}});
    // A list without rows needs Json::array(), since assigning empty braces would store null and
    // not an empty array.
    reply["p_exchange_reset"] = Json::array();
    reply["p_black_list"] = Json::array();
    reply["p_guild_list"] = Json::array({{{"guild_uid", 8}}});
    reply["r_content_open"] = {{{"content", "supply"}, {"area_id", 1103}}};
    return reply;
}

// A fresh engine, configuration and manager per test; hand-offs recorded by list name.
class ManagerTest : public engine::testing::EngineFixture {
  public:
    // A derived fixture that overrides this calls it before its own steps. Define is configured
    // before its instance is used, and the manager is reached last, once engine, services and
    // configuration are set up.
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Services::Reset();
        Define::Configure(boot_test::DevConfigPath());
        // A preset address: Answer and TransportError send nothing to it, and
        // PlayerServerTest::Serve replaces it with that of the server it starts.
        Define::Ins().SetWebServerPath("http://127.0.0.1:20080/");
        // The copy must be taken before the two assignments below. Taken later, it would hold
        // lambdas that refer to this test object, and TearDown would put those back for the next
        // test.
        hooks_ = ServerCallHooks::Ins();
        ServerCallHooks::Ins().timestamp_popup = [this](std::string_view key) {
            // The view is copied into a string because the text it refers to need not outlive the
            // call.
            shown.push_back("net:" + std::string(key));
        };
        ServerCallHooks::Ins().failure_popup = [this](const PopupText& p) {
            // A message given as a key is stored with the prefix "key:" and a literal one with
            // "text:", so a test checks the kind along with the text.
            shown.push_back((p.is_key ? "key:" : "text:") + p.text);
        };
        // The uid that the sample rows carry, so manager and rows speak of the same player.
        manager().player_uid = 1042;
    }
    void TearDown() override {
        // Undoes SetUp in reverse. The hooks go back first, because the ones set there capture
        // this test object and must not be called once it is gone.
        ServerCallHooks::Ins() = hooks_;
        Define::shutdown();
        EngineFixture::TearDown();
    }

    UserDataManager& manager() { return *UserDataManager::Ins(); }

    // Records every hand-off: the lists each hook received, in order (a one-row hook's row as it is).
    void RecordHandoffs(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            const std::string key(name);
            // These four hooks take a single row, so handed stores that row as an object; for
            // other names it stores the whole list as an array. A test has to index accordingly:
            // handed["p_equip"].back()[0] is a row, while handed["main_unit"].back() already is
            // one.
            const bool one_row =
                key == "main_unit" || key == "p_daily_quest" || key == "p_unit.gift" || key == "p_gift.gift";
            // Replaces the hook the name had before. key and one_row are captured by value because
            // they end with the loop pass, while this refers to the test object and must not be
            // used after it.
            manager().handoff[name] = [this, key, one_row](const rows::RowList& rows) {
                handed[key].push_back(one_row ? rows.RowJson(0) : rows.ToJson());
            };
        }
    }

    // Runs `call` with `reply` as the server's answer (sealed with the request's time), without HTTP.
    ServerCallResult Answer(ServerCall call, const Json& reply, Json* form = nullptr) {
        ServerCallFlow flow(std::move(call));
        // Prepare has to run before Complete, and it yields the request time with which the reply
        // is sealed below.
        const auto request = flow.Prepare();
        // A caller that passes form gets the fields of the request, opened from its envelope, and
        // can check what the call would have sent. With the default null this step is skipped.
        if (form) {
            *form = Common::OpenEnvelope(request.body).form;
        }
        // false and the empty text report a transfer without error. The body is the encrypted
        // reply between double quotes, so the flow has to unwrap and decrypt it as it would a real
        // answer.
        return flow.Complete(false, "", "\"" + Common::EncryptPacket(reply.dump(), request.time) + "\"");
    }
    // Takes the same path as Answer, but the transfer itself fails: the flow gets the error text
    // and an empty body.
    ServerCallResult TransportError(ServerCall call) {
        ServerCallFlow flow(std::move(call));
        // Called for its effect on the flow; the request it returns is not needed, as nothing is
        // sealed with its time.
        flow.Prepare();
        return flow.Complete(true, "connection refused", "");
    }

    // One entry per hand-off, oldest first, under the name of the list. [] creates an empty vector
    // for a name that was not handed over, and back() on that is undefined, so use back() only
    // where a hand-off has surely happened.
    std::map<std::string, std::vector<Json>> handed;
    // Popups in the order they came, each with its prefix. Empty means that neither popup hook has
    // run since SetUp.
    std::vector<std::string> shown;

  private:
    // The hooks as they were before SetUp replaced them, kept for TearDown.
    ServerCallHooks hooks_;
};

}  // namespace playertest
