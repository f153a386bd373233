// The guild's records: one plain struct per row kind of the guild replies, each filled from one row
// by the row reader (integers through their text, flags as integers above 0, date-times as the
// server writes them). A row that lacks a key fails with an error that names the table and the key.
#pragma once

#include <string>

#include "boot/RowReader.h"
#include "engine/platform/DateTime.h"

// One guild: the player's own (first row of the guild list) or a row of a guild search.
struct p_guild {
    int guild_uid = 0;
    std::string guild_name;
    int guild_emblem = 0;
    int guild_level = 0;
    int guild_exp = 0;
    int guild_luna = 0;
    int guild_master_uid = 0;
    std::string guild_master_name;
    int guild_master_main_unit_origin_id = 0;
    int guild_member_count = 0;
    int guild_concept = 0;
    int guild_join_style = 0;
    std::string guild_comment;
    std::string guild_notice;
    int live_idx = 0;
    int guild_coin = 0;

    p_guild() = default;
    explicit p_guild(const rows::Row& row);
};

// A player's request to join a guild; the id, name and one-word keys may be missing or null.
struct p_guild_request {
    int request_id = 0;
    int request_player_uid = 0;
    int target_guild_uid = 0;
    engine::DateTime request_time;
    int request_player_level = 0;
    int request_player_id = 0;
    std::string request_player_name;
    std::string request_player_one_word;
    engine::DateTime connect_datetime;
    int main_unit_origin_id = 0;
    int live_idx = 0;

    p_guild_request() = default;
    explicit p_guild_request(const rows::Row& row);
};

// The food the player has eaten in the guild boss season.
struct p_guild_stamina {
    int player_uid = 0;
    int consum_food = 0;

    p_guild_stamina() = default;
    explicit p_guild_stamina(const rows::Row& row);
};

struct p_guild_time {
    int player_uid = 0;
    int guild_uid = 0;
    engine::DateTime guild_dissolution_request_time;
    engine::DateTime guild_secession_time;
    int live_idx = 0;

    void Fill(const rows::Row& row);
};

namespace guild_role {
inline constexpr int MASTER = 1;
inline constexpr int SECOND_MASTER = 2;
inline constexpr int MEMBER = 3;
}  // namespace guild_role

// One member of the player's guild.
struct p_guild_member {
    int guild_uid = 0;
    int guild_member_uid = 0;
    std::string player_name;
    int main_unit_origin_id = 0;
    int give_luna = 0;
    int give_luna_day = 0;
    int guild_classes = 0;  // guild_role
    int member_rank = 0;
    engine::DateTime guild_join_time;
    engine::DateTime connect_datetime;
    std::string player_id;
    int player_level = 0;
    int player_exp = 0;
    std::string guild_name;
    std::string player_birthday;
    std::string player_oneword;
    std::string player_aboutme;
    int player_area_amount = 0;
    int player_unit_amount = 0;
    int live_idx = 0;
    int attendance = 0;
    // Not in the row: the chat service's status of this member, 99 until it reports one.
    int chat_status = 99;
    bool invite_raid = false;
    int total_attack_point = 0;

    p_guild_member() = default;
    explicit p_guild_member(const rows::Row& row);
};

// A guild's answer that it refused the player's join request.
struct p_guild_request_refuse {
    int request_refuse_id = 0;
    int request_refuse_player_uid = 0;
    int request_refuse_guild_uid = 0;
    std::string request_refuse_guild_name;
    int request_refuse_guild_master_unit_origin_id = 0;
    int request_refuse_confirm = 0;
    engine::DateTime request_refuse_time;
    int live_idx = 0;

    void Fill(const rows::Row& row);
};

// An invitation the player's guild has sent.
struct my_p_guild_invitation {
    int invitation_id = 0;
    int invitation_guild_uid = 0;
    int target_player_uid = 0;
    engine::DateTime invitation_time;
    int invitation_player_level = 0;
    std::string invitation_player_name;
    int invitation_player_id = 0;
    std::string invitation_player_one_word;
    engine::DateTime connect_datetime;
    int main_unit_origin_id = 0;
    int live_idx = 0;

    my_p_guild_invitation() = default;
    explicit my_p_guild_invitation(const rows::Row& row);
};

// An invitation the player has received.
struct p_guild_invitation {
    int invitation_id = 0;
    int invitation_guild_uid = 0;
    int target_player_uid = 0;
    engine::DateTime invitation_time;
    std::string invitation_guild_name;
    int invitation_guild_master_main_unit_origin_id = 0;
    int invitation_confirm = 0;
    int live_idx = 0;

    void Fill(const rows::Row& row);
};

// A player found by the invitation search.
struct p_guild_invitation_search {
    int target_player_uid = 0;
    int target_player_id = 0;
    int invitation_player_level = 0;
    std::string invitation_player_name;
    std::string invitation_one_word;
    engine::DateTime connect_datetime;
    bool invite_guild = false;

    p_guild_invitation_search() = default;
    explicit p_guild_invitation_search(const rows::Row& row);
};

struct p_guild_activity {
    int idx = 0;
    int guild_uid = 0;
    std::string activity_text;
    engine::DateTime activity_time;

    p_guild_activity() = default;
    explicit p_guild_activity(const rows::Row& row);
};

struct p_guild_chat {
    int player_uid = 0;
    std::string player_name;
    int player_mainunit_oriding_id = 0;  // the server's spelling
    std::string chat_text;
    engine::DateTime chat_time;

    void Fill(const rows::Row& row);
};

// The guild boss season: is_open 0 while none runs.
struct b_guild_boss {
    int is_open = 0;
    int season = 0;
    engine::DateTime end_time;

    b_guild_boss() = default;
    explicit b_guild_boss(const rows::Row& row);
};

struct p_guild_boss {
    int guild_boss_uid = 0;
    int guild_boss_id = 0;
    int remain_hp = 0;
    int max_hp = 0;
    engine::DateTime boss_kill_time;
    int guild_uid = 0;
    int boss_round = 0;
    int season = 0;

    p_guild_boss() = default;
    explicit p_guild_boss(const rows::Row& row);
};

struct p_guild_gve_value {
    int guild_uid = 0;
    int value = 0;
    int season = 0;
    int ranking = 0;
    int guild_master_main_unit_origin_id = 0;
    int guild_master_main_unit_link = 0;
    std::string guild_name;

    p_guild_gve_value() = default;
    explicit p_guild_gve_value(const rows::Row& row);
};

struct p_guild_boss_attack_all {
    int player_uid = 0;
    int guild_uid = 0;
    int attack_value_all = 0;
    int season = 0;
    int kill_count = 0;
    int attack_count = 0;

    p_guild_boss_attack_all() = default;
    explicit p_guild_boss_attack_all(const rows::Row& row);
};

struct p_guild_boss_attack_unit {
    int unit_uid = 0;

    p_guild_boss_attack_unit() = default;
    explicit p_guild_boss_attack_unit(const rows::Row& row);
};

struct GvE_Result {
    int before_rank = 0;
    int after_rank = 0;
    int finish = 0;

    GvE_Result() = default;
    explicit GvE_Result(const rows::Row& row);
};

struct p_guild_boss_reward {
    int reward_id = 0;
    int reward_count = 0;

    p_guild_boss_reward() = default;
    explicit p_guild_boss_reward(const rows::Row& row);
};
