/*
 * Copies rows of progress, missions, attendance and events into plain records, one constructor per
 * record. Most read fixed keys in their initializer lists; the daily quest builds its numbered
 * keys in a loop. Nothing is translated or computed from other records here, so members that are
 * not sent keep their defaults until another class fills them. Members are set in the order the
 * header declares them, which also decides which of several missing keys is met first.
 */
#include "data/player/ProgressRecords.h"

#include <cstdio>

#include "data/master/MasterDate.h"

// Both the texts and their _tk counterparts are stored as sent; unlike p_character_story, no
// translation runs at the end, so event_name holds the row's own text.
p_event::p_event(const rows::Row& row)
    : player_uid(row.Int("player_uid")),
      event_id(row.Int("event_id")),
      event_quest_id(row.Int("event_quest_id")),
      event_name(row.Text("event_name")),
      event_quest_name(row.Text("event_quest_name")),
      target_cnt(row.Int("target_cnt")),
      cur_cnt(row.Int("cur_cnt")),
      get_reward(row.Int("get_reward")),
      get_reward_time(ReadDate(row, "get_reward_time")),
      open_time(ReadDate(row, "open_time")),
      close_time(ReadDate(row, "close_time")),
      event_name_tk(row.Text("event_name_tk")),
      event_quest_name_tk(row.Text("event_quest_name_tk")) {}

p_achieve_userdata::p_achieve_userdata(const rows::Row& row)
    : kill_monster(row.Int("kill_monster")),
      count_clear_stage(row.Int("count_clear_stage")),
      last_clear_n(row.Int("last_clear_n")),
      last_clear_h(row.Int("last_clear_h")),
      last_clear_v(row.Int("last_clear_v")),
      count_supply(row.Int("count_supply")),
      count_simul(row.Int("count_simul")),
      count_lib(row.Int("count_lib")),
      count_explore(row.Int("count_explore")),
      count_dungeon(row.Int("count_dungeon")),
      item_enhance(row.Int("item_enhance")),
      item_limit(row.Int("item_limit")),
      item_sell(row.Int("item_sell")),
      item_gacha(row.Int("item_gacha")),
      item_enchant(row.Int("item_enchant")),
      count_d_mission(row.Int("count_d_mission")),
      used_gold(row.Int("used_gold")),
      used_capsule(row.Int("used_capsule")),
      used_dia(row.Int("used_dia")),
      count_get_equip(row.Int("count_get_equip")),
      count_login(row.Int("count_login")),
      count_clear_searchmode(row.Int("count_clear_searchmode")),
      get_gold(row.Int("get_gold")),
      count_gacha(row.Int("count_gacha")),
      count_incubate_char(row.Int("count_incubate_char")),
      count_unit_enhance(row.Int("count_unit_enhance")),
      count_arena_rank(row.Int("count_arena_rank")) {}

// Only the three sent values are read. achieve_count, max_count and is_clear stay 0, so a freshly
// built record shows no progress until the mission manager has run.
p_achieve::p_achieve(const rows::Row& row)
    : achieve_kind(row.Int("achieve_kind")),
      achieve_id(row.Int("achieve_id")),
      get_reward(row.Int("get_reward")) {}

// Here achieve_count does come from the row, unlike in p_achieve; just max_count and is_complete
// wait for the mission manager.
p_DailyMission::p_DailyMission(const rows::Row& row)
    : mission_id(row.Int("mission_id")),
      get_reward(row.Int("get_reward")),
      achieve_count(row.Int("achieve_count")) {}

p_attendance::p_attendance(const rows::Row& row)
    : player_uid(row.Int("player_uid")),
      attendance_count(row.Int("attendance_count")),
      attendance_day(row.Int("attendance_day")),
      receiveGoods(row.Int("receiveGoods")),
      receiveGoodsDate(ReadDate(row, "receiveGoodsDate")) {}

// Has no attendance_count, so it cannot be built from the same key list as p_attendance.
p_event_attendance::p_event_attendance(const rows::Row& row)
    : player_uid(row.Int("player_uid")),
      attendance_day(row.Int("attendance_day")),
      receiveGoods(row.Int("receiveGoods")),
      receiveGoodsDate(ReadDate(row, "receiveGoodsDate")) {}

p_area::p_area(const rows::Row& row)
    : player_uid(row.Int("player_uid")),
      continent_id(row.Int("continent_id")),
      station_id(row.Int("station_id")),
      area_id(row.Int("area_id")),
      mission1(row.Int("mission1")),
      mission2(row.Int("mission2")),
      mission3(row.Int("mission3")),
      sub_story_reward(row.Int("sub_story_reward")),
      explore_reward(row.Int("explore_reward")) {}

// The cast does not check the number: a state of 2 would be stored as it is and match none of the
// three names, so comparisons should not assume one of them holds.
p_star_reward::p_star_reward(const rows::Row& row)
    : player_uid(row.Int("player_uid")),
      continent_id(row.Int("continent_id")),
      continent_type(row.Int("continent_type")),
      reward_star_count(row.Int("reward_star_count")),
      reward_id(row.Int("reward_id")),
      reward_amount(row.Int("reward_amount")),
      state(static_cast<StarRewardState>(row.Int("state"))) {}

// The numbered keys are built in the body because the arrays cannot be filled key by key in the
// initializer list. The bound 8 has to match the size of both arrays in the header.
p_daily_quest::p_daily_quest(const rows::Row& row) : player_uid(row.Int("player_uid")) {
    for (int i = 0; i < 8; ++i) {
        // Large enough for the keys built here: "quest08_id" takes 11 bytes with its terminator
        // and "quest08_count" takes 14.
        char id[16];
        char count[20];
        // Keys count from 1 with two digits while the arrays count from 0: i = 0 reads
        // "quest01_id" into index 0, and i = 7 reads "quest08_id" into index 7. Without the zero
        // padding the key would be "quest1_id" and not be found.
        std::snprintf(id, sizeof id, "quest%02d_id", i + 1);
        std::snprintf(count, sizeof count, "quest%02d_count", i + 1);
        quest_id[static_cast<size_t>(i)] = row.Int(id);
        quest_count[static_cast<size_t>(i)] = row.Int(count);
    }
    // Assigned in the body, after the loop, so a missing quest key is met before a missing
    // reset_time.
    reset_time = ReadDate(row, "reset_time");
}

p_daily_complete::p_daily_complete(const rows::Row& row)
    : player_uid(row.Int("player_uid")), area_id(row.Int("area_id")) {}

p_search_mode::p_search_mode(const rows::Row& row)
    : area_id(row.Int("area_id")), count(row.Int("count")), reset_count(row.Int("reset_count")) {}

p_dialogue::p_dialogue(const rows::Row& row)
    : player_uid(row.Int("player_uid")), dialogue_id(row.Int("dialogue_id")) {}

p_character_affinity::p_character_affinity(const rows::Row& row)
    : player_uid(row.Int("player_uid")),
      unit_origin_id(row.Int("unit_origin_id")),
      max_affinity(row.Int("max_affinity")) {}
