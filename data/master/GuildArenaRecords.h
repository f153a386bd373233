// Guild and arena master rows: guild settings and levels, guild bosses with rewards, stamina and stat
// rises, arena ranks and hall-of-fame rewards.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "boot/RowReader.h"
#include "data/master/MasterDate.h"

// The guild's fixed rules: one record, not a list; the last row of the table wins.
struct r_guild {
    int guild_create_need_player_rank = 0;
    int guild_create_need_luna = 0;
    int guild_day_bonus_food = 0;
    int guild_give_limit_luna = 0;
    int guild_rejoin_condition_time = 0;

    r_guild() = default;
    explicit r_guild(const rows::Row& row);
};

struct r_guild_level {
    int guild_level = 0;
    int need_guild_exp = 0;
    int guild_mark = 0;

    r_guild_level() = default;
    explicit r_guild_level(const rows::Row& row);
};

struct r_guild_get_exp {
    int get_guild_exp = 0;
    int reward1 = 0;
    int reward1_count = 0;

    r_guild_get_exp() = default;
    explicit r_guild_get_exp(const rows::Row& row);
};

struct r_guild_boss {
    int boss_id = 0;
    rows::SharedText boss_name;
    int boss_order = 0;
    int area_id = 0;
    int season = 0;
    rows::SharedText boss_text;  // not in the row; set from boss_text_tk on re-translation
    rows::SharedText boss_name_tk;
    rows::SharedText boss_text_tk;

    r_guild_boss() = default;
    explicit r_guild_boss(const rows::Row& row);
    void ChangeTextLanguage();
};

// reward_type is kept as text, digits or not.
struct r_guild_boss_reward {
    int reward_id = 0;
    rows::SharedText reward_type;
    int min_value = 0;
    int max_value = 0;
    int reward1_id = 0;
    int reward1_count = 0;
    int reward2_id = 0;
    int reward2_count = 0;

    r_guild_boss_reward() = default;
    explicit r_guild_boss_reward(const rows::Row& row);
};

struct r_guild_boss_stamina {
    int consume_food = 0;
    int join_able = 0;

    r_guild_boss_stamina() = default;
    explicit r_guild_boss_stamina(const rows::Row& row);
};

// The server spells the bonus key "bonus_damge_value".
struct r_guild_boss_stat_up {
    int appear_count = 0;
    float bonus_damage_value = 0;  // "bonus_damge_value"
    float boss_atk_rate = 0;
    float boss_def_rate = 0;
    float boss_hp_rate = 0;

    r_guild_boss_stat_up() = default;
    explicit r_guild_boss_stat_up(const rows::Row& row);
};

struct r_arena_rank {
    int arena_rank_id = 0;
    int tier = 0;
    rows::SharedText arena_rank_name;
    int mmr_condition = 0;
    int tier_need_rank = 0;
    float tier_need_ratio = 0;
    int attack_reward_amount = 0;
    int defence_reward_amount = 0;
    int constant_mmr_up = 0;
    int constant_win_rate = 0;
    int weekly_mmr_down = 0;
    int season_mmr_down = 0;
    int weekly_reward1_id = 0;
    int weekly_reward1_amount = 0;
    int weekly_reward2_id = 0;
    int weekly_reward2_amount = 0;
    int season_reward1_id = 0;
    int season_reward1_amount = 0;
    int season_reward2_id = 0;
    int season_reward2_amount = 0;
    rows::SharedText arena_rank_name_tk;

    r_arena_rank() = default;
    explicit r_arena_rank(const rows::Row& row);
    void ChangeTextLanguage();
};

// Hall-of-fame rewards keep the names of the row: they are not re-translated.
struct r_arena_attack_hof {
    int season_id = 0;
    int ranking = 0;
    int reward_id = 0;
    rows::SharedText reward_name;
    rows::SharedText reward_name_tk;

    r_arena_attack_hof() = default;
    explicit r_arena_attack_hof(const rows::Row& row);
};
