// Player rows of story progress, missions, achievements, attendance, events and story state. Each is
// built from one JSON row through the row reader: every key listed is required.
#pragma once

#include <array>
#include <string>

#include "boot/RowReader.h"
#include "engine/platform/DateTime.h"

struct p_event {
    int player_uid = 0;
    int event_id = 0;
    int event_quest_id = 0;
    std::string event_name;
    std::string event_quest_name;
    // The goal and, in cur_cnt, the progress towards it; both come from the row, so no other
    // record is needed to compare them.
    int target_cnt = 0;
    int cur_cnt = 0;
    int get_reward = 0;
    engine::DateTime get_reward_time;
    engine::DateTime open_time;
    engine::DateTime close_time;
    // Kept beside event_name, but the record has no ChangeTextLanguage, so a caller that wants the
    // translated text has to look it up from here.
    std::string event_name_tk;
    std::string event_quest_name_tk;

    p_event() = default;
    explicit p_event(const rows::Row& row);
};

// Lifetime counters that achievements are measured against.
struct p_achieve_userdata {
    // There is no player_uid in this record, so the counters do not say whose they are; the holder
    // has to know.
    int kill_monster = 0;
    int count_clear_stage = 0;
    int last_clear_n = 0;
    int last_clear_h = 0;
    int last_clear_v = 0;
    int count_supply = 0;
    int count_simul = 0;
    int count_lib = 0;
    int count_explore = 0;
    int count_dungeon = 0;
    int item_enhance = 0;
    int item_limit = 0;
    int item_sell = 0;
    int item_gacha = 0;
    int item_enchant = 0;
    int count_d_mission = 0;
    int used_gold = 0;
    int used_capsule = 0;
    int used_dia = 0;
    int count_get_equip = 0;
    int count_login = 0;
    int count_clear_searchmode = 0;
    int get_gold = 0;
    int count_gacha = 0;
    int count_incubate_char = 0;
    int count_unit_enhance = 0;
    int count_arena_rank = 0;

    p_achieve_userdata() = default;
    explicit p_achieve_userdata(const rows::Row& row);
};

struct p_achieve {
    // Sent together with achieve_id and get_reward; these three are all that the row constructor
    // fills.
    int achieve_kind = 0;
    int achieve_id = 0;
    int get_reward = 0;
    // Not sent: the mission manager fills them.
    int achieve_count = 0;  // progress, from the player's counters
    // Stays 0 until filled, and a test such as achieve_count >= max_count would then already hold
    // at 0 >= 0, so run the mission manager's step before comparing.
    int max_count = 0;      // the master clear_count
    int is_clear = 0;

    p_achieve() = default;
    explicit p_achieve(const rows::Row& row);
};

struct p_DailyMission {
    int mission_id = 0;
    int get_reward = 0;
    int achieve_count = 0;
    // Not sent: the mission manager fills them from the master daily mission.
    int max_count = 0;
    // Separate from get_reward: this one is worked out on the client, while get_reward comes with
    // the row.
    int is_complete = 0;

    p_DailyMission() = default;
    explicit p_DailyMission(const rows::Row& row);
};

struct p_attendance {
    int player_uid = 0;
    int attendance_count = 0;
    int attendance_day = 0;
    int receiveGoods = 0;  // 0 while today's goods are not received
    // Read from the row along with receiveGoods; the record itself does not reset the flag when
    // the day changes.
    engine::DateTime receiveGoodsDate;

    p_attendance() = default;
    explicit p_attendance(const rows::Row& row);
};

// Like p_attendance but without attendance_count, and with no event id, so the record alone does
// not tell which event it belongs to.
struct p_event_attendance {
    int player_uid = 0;
    int attendance_day = 0;
    int receiveGoods = 0;
    engine::DateTime receiveGoodsDate;

    p_event_attendance() = default;
    explicit p_event_attendance(const rows::Row& row);
};

struct p_area {
    int player_uid = 0;
    int continent_id = 0;
    int station_id = 0;
    int area_id = 0;
    // The player's own value for each of the three missions; r_area has members of the same names,
    // so take care which record a mission1 comes from.
    int mission1 = 0;
    int mission2 = 0;
    int mission3 = 0;
    int sub_story_reward = 0;
    int explore_reward = 0;

    p_area() = default;
    explicit p_area(const rows::Row& row);
};

// INCOMPLETION is -1, so the value 0 already means completed with the reward not yet received.
// Testing the state as zero or non-zero would mix up the first and last states.
enum class StarRewardState : int { INCOMPLETION = -1, COMPLETION = 0, RECEIVE_REWARD = 1 };

struct p_star_reward {
    int player_uid = 0;
    int continent_id = 0;
    int continent_type = 0;
    int reward_star_count = 0;
    int reward_id = 0;
    int reward_amount = 0;
    // Starts at -1 and not at 0 like the numbers around it; a zeroed default would present an
    // empty record as a completed one.
    StarRewardState state = StarRewardState::INCOMPLETION;

    p_star_reward() = default;
    explicit p_star_reward(const rows::Row& row);
};

struct p_daily_quest {
    int player_uid = 0;
    // Index i belongs to key number i + 1, and quest_count at the same index counts for that
    // quest, so both arrays must be reordered together.
    std::array<int, 8> quest_id{};     // "quest01_id".."quest08_id"
    std::array<int, 8> quest_count{};  // "quest01_count".."quest08_count"
    engine::DateTime reset_time;

    p_daily_quest() = default;
    explicit p_daily_quest(const rows::Row& row);
};

struct p_daily_complete {
    int player_uid = 0;
    int area_id = 0;

    p_daily_complete() = default;
    explicit p_daily_complete(const rows::Row& row);
};

struct p_search_mode {
    // The record carries no player_uid, unlike p_daily_complete, so area_id is its one identifying
    // value.
    int area_id = 0;
    int count = 0;
    int reset_count = 0;

    p_search_mode() = default;
    explicit p_search_mode(const rows::Row& row);
};

struct p_dialogue {
    int player_uid = 0;
    int dialogue_id = 0;

    p_dialogue() = default;
    explicit p_dialogue(const rows::Row& row);
};

struct p_character_affinity {
    int player_uid = 0;
    // The affinity is stored per origin id and not per unit uid, so a single owned unit cannot be
    // looked up here by its uid.
    int unit_origin_id = 0;
    int max_affinity = 0;

    p_character_affinity() = default;
    explicit p_character_affinity(const rows::Row& row);
};
