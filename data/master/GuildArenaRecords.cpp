/*
 * Builds the guild, guild boss and arena records from their table rows, reading each field by its
 * key and storing it without checks. Most are finished once constructed. A guild boss is not: its
 * description exists only as a key until ChangeTextLanguage has run, so that call belongs between
 * loading and display. Arena ranks can refresh their name in the same way, though theirs is
 * already filled from the row.
 */
#include "data/master/GuildArenaRecords.h"

#include "data/TextTranslator.h"
#include "data/master/RowFields.h"

r_guild::r_guild(const rows::Row& r)
    : guild_create_need_player_rank(r.Int("guild_create_need_player_rank")),
      guild_create_need_luna(r.Int("guild_create_need_luna")),
      guild_day_bonus_food(r.Int("guild_day_bonus_food")),
      guild_give_limit_luna(r.Int("guild_give_limit_luna")),
      guild_rejoin_condition_time(r.Int("guild_rejoin_condition_time")) {}

// need_guild_exp is stored as read; whether it is a total or a step from the level before is not
// settled here.
r_guild_level::r_guild_level(const rows::Row& r)
    : guild_level(r.Int("guild_level")),
      need_guild_exp(r.Int("need_guild_exp")),
      guild_mark(r.Int("guild_mark")) {}

r_guild_get_exp::r_guild_get_exp(const rows::Row& r)
    : get_guild_exp(r.Int("get_guild_exp")),
      reward1(r.Int("reward1")),
      reward1_count(r.Int("reward1_count")) {}

// boss_text is left out of the initialisers and keeps its default value; only its key is read.
r_guild_boss::r_guild_boss(const rows::Row& r)
    : boss_id(r.Int("boss_id")),
      boss_name(r.PooledText("boss_name")),
      boss_order(r.Int("boss_order")),
      area_id(r.Int("area_id")),
      season(r.Int("season")),
      boss_name_tk(r.PooledText("boss_name_tk")),
      boss_text_tk(r.PooledText("boss_text_tk")) {}

// Refreshes the name and gives boss_text its text, on the first call as well as on later ones.
// Skipping it leaves the description unset even if the language never changes.
void r_guild_boss::ChangeTextLanguage() {
    TextTranslator::GetText(boss_name_tk, boss_name);
    TextTranslator::GetText(boss_text_tk, boss_text);
}

// min_value and max_value bound the range the reward is for. Their meaning depends on reward_type,
// which is text here, so compare it as a string and not as a number.
r_guild_boss_reward::r_guild_boss_reward(const rows::Row& r)
    : reward_id(r.Int("reward_id")),
      reward_type(r.PooledText("reward_type")),
      min_value(r.Int("min_value")),
      max_value(r.Int("max_value")),
      reward1_id(r.Int("reward1_id")),
      reward1_count(r.Int("reward1_count")),
      reward2_id(r.Int("reward2_id")),
      reward2_count(r.Int("reward2_count")) {}

r_guild_boss_stamina::r_guild_boss_stamina(const rows::Row& r)
    : consume_food(r.Int("consume_food")), join_able(r.Int("join_able")) {}

// The first key lacks an "a" that the member name has. It must match the server's spelling;
// corrected, it would ask for a different column.
r_guild_boss_stat_up::r_guild_boss_stat_up(const rows::Row& r)
    : appear_count(r.Int("appear_count")),
      bonus_damage_value(r.Float("bonus_damge_value")),
      boss_atk_rate(r.Float("boss_atk_rate")),
      boss_def_rate(r.Float("boss_def_rate")),
      boss_hp_rate(r.Float("boss_hp_rate")) {}

// tier_need_ratio is the one fractional field. constant_win_rate is an int despite its name, so it
// cannot hold a fraction such as 0.5. Weekly and season rewards are two id and amount pairs each,
// copied even when an id is 0.
r_arena_rank::r_arena_rank(const rows::Row& r)
    : arena_rank_id(r.Int("arena_rank_id")),
      tier(r.Int("tier")),
      arena_rank_name(r.PooledText("arena_rank_name")),
      mmr_condition(r.Int("mmr_condition")),
      tier_need_rank(r.Int("tier_need_rank")),
      tier_need_ratio(r.Float("tier_need_ratio")),
      attack_reward_amount(r.Int("attack_reward_amount")),
      defence_reward_amount(r.Int("defence_reward_amount")),
      constant_mmr_up(r.Int("constant_mmr_up")),
      constant_win_rate(r.Int("constant_win_rate")),
      weekly_mmr_down(r.Int("weekly_mmr_down")),
      season_mmr_down(r.Int("season_mmr_down")),
      weekly_reward1_id(r.Int("weekly_reward1_id")),
      weekly_reward1_amount(r.Int("weekly_reward1_amount")),
      weekly_reward2_id(r.Int("weekly_reward2_id")),
      weekly_reward2_amount(r.Int("weekly_reward2_amount")),
      season_reward1_id(r.Int("season_reward1_id")),
      season_reward1_amount(r.Int("season_reward1_amount")),
      season_reward2_id(r.Int("season_reward2_id")),
      season_reward2_amount(r.Int("season_reward2_amount")),
      arena_rank_name_tk(r.PooledText("arena_rank_name_tk")) {}

// Only the rank's name is text; the rewards are ids whose names belong to other records.
void r_arena_rank::ChangeTextLanguage() {
    TextTranslator::GetText(arena_rank_name_tk, arena_rank_name);
}

// Reads the reward's name and its key, but the name shown stays the one from the row.
r_arena_attack_hof::r_arena_attack_hof(const rows::Row& r)
    : season_id(r.Int("season_id")),
      ranking(r.Int("ranking")),
      reward_id(r.Int("reward_id")),
      reward_name(r.PooledText("reward_name")),
      reward_name_tk(r.PooledText("reward_name_tk")) {}
