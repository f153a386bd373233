// The arena's records as its replies carry them: a season's state, a player's standing, one battle
// between an attacker and a defender with both decks' figures, and one row of a ranking. Each is built
// from one row by its constructor; a missing key or a bad number fails the row (rows::RowError).
#pragma once

#include <array>
#include <memory>
#include <string>

#include "boot/RowReader.h"
#include "engine/platform/DateTime.h"

struct b_arena_state {
    int season_id = 0;
    int arena_state = 0;  // 1 the running season, 2 an ended one
    engine::DateTime arena_start;
    engine::DateTime arena_end;
    int arena_week = 0;
    int settlement_day_of_week = 0;
    engine::DateTime settlement_time_of_week;

    b_arena_state() = default;
    explicit b_arena_state(const rows::Row& row);
};

struct p_arena_info {
    int player_uid = 0;
    std::string nickname;
    int user_level = 0;
    int tier = 0;
    int ranking = 0;
    int mmr = 0;
    int attack_win = 0;
    int attack_lose = 0;
    int defence_win = 0;
    int defence_lose = 0;

    p_arena_info() = default;
    explicit p_arena_info(const rows::Row& row);
};

// One unit of one side of a battle log, from the keys "<side>_slot<n>_<field>".
struct p_arena_battlelog_unit {
    int unit_uid = 0;
    int unit_id = 0;
    int unit_lv = 0;
    int rare = 0;
    bool unit_link = false;  // the value 1 only
    int attack_point = 0;
    int damage_point = 0;
    int heal_point = 0;

    p_arena_battlelog_unit() = default;
    p_arena_battlelog_unit(const rows::Row& row, const std::string& side, int slot);
};

struct p_arena_battlelog {
    using Slots = std::array<std::shared_ptr<const p_arena_battlelog_unit>, 4>;

    int log_uid = 0;
    int season_id = 0;
    engine::DateTime battle_time;
    int battle_result = 0;  // 1 the attacker won, 2 the attacker left the battle, else lost
    int attack_player_uid = 0;
    std::string attack_nickname;
    int attack_user_level = 0;
    int attack_tier = 0;
    int attack_ranking = 0;
    int attack_battle_power = 0;
    int attack_mmr = 0;
    int attack_delta_mmr = 0;
    Slots attack_slots;
    int defence_player_uid = 0;
    std::string defence_nickname;
    int defence_user_level = 0;
    int defence_tier = 0;
    int defence_ranking = 0;
    int defence_battle_power = 0;
    int defence_mmr = 0;
    int defence_delta_mmr = 0;
    Slots defence_slots;

    p_arena_battlelog();
    explicit p_arena_battlelog(const rows::Row& row);
    // A copy shares the source's slot records (they are never changed) in arrays of its own.
    p_arena_battlelog(const p_arena_battlelog&) = default;
    p_arena_battlelog& operator=(const p_arena_battlelog&) = default;
};

// One unit of a ranking row, from the keys "slot<n>_<field>".
struct p_arena_ranking_unit {
    int unit_id = 0;
    int unit_lv = 0;
    int rare = 0;
    int unit_link = 0;  // the number itself, unlike the battle log's flag

    p_arena_ranking_unit() = default;
    p_arena_ranking_unit(const rows::Row& row, int slot);
};

struct p_arena_ranking {
    int idx = 0;
    int season_id = 0;
    int tier = 0;
    int arena_rank = 0;
    int mmr = 0;
    int player_uid = 0;
    std::string nickname;
    int user_level = 0;
    std::array<p_arena_ranking_unit, 4> slots;

    p_arena_ranking() = default;
    explicit p_arena_ranking(const rows::Row& row);
};
