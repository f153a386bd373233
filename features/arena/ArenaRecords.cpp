/*
 * Builds the arena's records from reply rows, each constructor reading its fields by key. The flat
 * records fill themselves in their initializer lists, while battle logs and rankings also gather
 * four units from numbered keys, which count from 1 and land in arrays that count from 0. A read
 * that throws leaves no partly filled record behind, because the constructor never completes.
 */
#include "features/arena/ArenaRecords.h"

#include "data/master/MasterDate.h"

b_arena_state::b_arena_state(const rows::Row& row)
    : season_id(row.Int("season_id")),
      arena_state(row.Int("arena_state")),
      arena_start(ReadDate(row, "arena_start")),
      arena_end(ReadDate(row, "arena_end")),
      arena_week(row.Int("arena_week")),
      settlement_day_of_week(row.Int("settlement_day_of_week")),
      settlement_time_of_week(ReadDate(row, "settlement_time_of_week")) {}

p_arena_info::p_arena_info(const rows::Row& row)
    : player_uid(row.Int("player_uid")),
      nickname(row.Text("nickname")),
      user_level(row.Int("user_level")),
      tier(row.Int("tier")),
      ranking(row.Int("ranking")),
      mmr(row.Int("mmr")),
      attack_win(row.Int("attack_win")),
      attack_lose(row.Int("attack_lose")),
      defence_win(row.Int("defence_win")),
      defence_lose(row.Int("defence_lose")) {}

p_arena_battlelog_unit::p_arena_battlelog_unit(const rows::Row& row, const std::string& side, int slot) {
    // For side "attack" and slot 2 the prefix is "attack_slot2_", so the first key read is
    // "attack_slot2_unit_uid".
    const std::string prefix = side + "_slot" + std::to_string(slot) + "_";
    unit_uid = row.Int(prefix + "unit_uid");
    unit_id = row.Int(prefix + "unit_id");
    unit_lv = row.Int(prefix + "unit_lv");
    rare = row.Int(prefix + "rare");
    // Only 1 becomes true; 0, 2 or another number gives false and the number itself is not kept.
    unit_link = row.Int(prefix + "unit_link") == 1;
    attack_point = row.Int(prefix + "attack_point");
    damage_point = row.Int(prefix + "damage_point");
    heal_point = row.Int(prefix + "heal_point");
}

namespace {

// Fills each position with a default unit, so code that reads a log built without a row can
// dereference its slots without a null check.
p_arena_battlelog::Slots EmptySlots() {
    p_arena_battlelog::Slots slots;
    for (auto& s : slots)
        s = std::make_shared<const p_arena_battlelog_unit>();
    return slots;
}

p_arena_battlelog::Slots ReadSlots(const rows::Row& row, const std::string& side) {
    p_arena_battlelog::Slots slots;
    // Keys run from slot1 to slot4, so slot1 goes to index 0 and slot4 to index 3. All four must
    // be present, even for a smaller deck.
    for (int n = 1; n <= 4; ++n)
        slots[n - 1] = std::make_shared<const p_arena_battlelog_unit>(row, side, n);
    return slots;
}

}  // namespace

p_arena_battlelog::p_arena_battlelog() : attack_slots(EmptySlots()), defence_slots(EmptySlots()) {}

// Both sides use the same slot reader and differ only in the key prefix, so a new unit field needs
// adding just once, in p_arena_battlelog_unit.
p_arena_battlelog::p_arena_battlelog(const rows::Row& row)
    : log_uid(row.Int("log_uid")),
      season_id(row.Int("season_id")),
      battle_time(ReadDate(row, "battle_time")),
      battle_result(row.Int("battle_result")),
      attack_player_uid(row.Int("attack_player_uid")),
      attack_nickname(row.Text("attack_nickname")),
      attack_user_level(row.Int("attack_user_level")),
      attack_tier(row.Int("attack_tier")),
      attack_ranking(row.Int("attack_ranking")),
      attack_battle_power(row.Int("attack_battle_power")),
      attack_mmr(row.Int("attack_mmr")),
      attack_delta_mmr(row.Int("attack_delta_mmr")),
      attack_slots(ReadSlots(row, "attack")),
      defence_player_uid(row.Int("defence_player_uid")),
      defence_nickname(row.Text("defence_nickname")),
      defence_user_level(row.Int("defence_user_level")),
      defence_tier(row.Int("defence_tier")),
      defence_ranking(row.Int("defence_ranking")),
      defence_battle_power(row.Int("defence_battle_power")),
      defence_mmr(row.Int("defence_mmr")),
      defence_delta_mmr(row.Int("defence_delta_mmr")),
      defence_slots(ReadSlots(row, "defence")) {}

p_arena_ranking_unit::p_arena_ranking_unit(const rows::Row& row, int slot) {
    // These keys carry no side: slot 3 reads "slot3_unit_id", "slot3_unit_lv" and so on.
    const std::string prefix = "slot" + std::to_string(slot) + "_";
    unit_id = row.Int(prefix + "unit_id");
    unit_lv = row.Int(prefix + "unit_lv");
    rare = row.Int(prefix + "rare");
    unit_link = row.Int(prefix + "unit_link");
}

p_arena_ranking::p_arena_ranking(const rows::Row& row)
    : idx(row.Int("idx")),
      season_id(row.Int("season_id")),
      tier(row.Int("tier")),
      arena_rank(row.Int("arena_rank")),
      mmr(row.Int("mmr")),
      player_uid(row.Int("player_uid")),
      nickname(row.Text("nickname")),
      user_level(row.Int("user_level")) {
    // The slots already hold default units at this point and are replaced one by one.
    for (int n = 1; n <= 4; ++n)
        slots[n - 1] = p_arena_ranking_unit(row, n);
}
