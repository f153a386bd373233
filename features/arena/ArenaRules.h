// The arena's rules that belong to no one page: the season's closed hours, a match's predicted win
// chance and coin reward, a deck's battle power, and the texts of the changes a battle made.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/master/GuildArenaRecords.h"
#include "engine/platform/DateTime.h"
#include "features/arena/ArenaRecords.h"
#include "units/DeckRecords.h"
#include "units/p_unit.h"

namespace arena {

// Hours after a season's start during which the arena stays closed.
inline constexpr double kPreparationHours = 6.0;

enum class SeasonOpen { NoSeason, Preparing, Open };
// Whether the arena is open at `now` (the game clock, KST) for the running season, if any.
SeasonOpen SeasonOpenAt(const std::optional<b_arena_state>& season, engine::DateTime now);

// The one rank row of `tier`; null when the table has none or more than one.
const r_arena_rank* RankOfTier(const std::vector<r_arena_rank>& ranks, int tier);

// 1 / (10 ^ ((other - own) / constant_win_rate) + 1), in single precision; 0.5 without a usable row.
float PredictionWinRatio(const std::vector<r_arena_rank>& ranks, int tier, int ownMmr, int otherMmr);
// floor((1 - win chance) * attack_reward_amount) of the own tier's row, never below 1.
int PredictionArenaCoin(const std::vector<r_arena_rank>& ranks, const p_arena_info& own,
                        const p_arena_info& other);

// Sum over the deck's first four slots of each found unit's attack power, each cut toward zero.
int SetBattlePower(const std::vector<p_unit>& units, const p_deck& deck);

// "66.67%" for 2 wins and 1 loss; "0.00%" with no games.
std::string WinRatioText(int win, int lose);
// "" for 0, "(+15)", "(-8)", "(+1,234)".
std::string MmrChangeText(int delta);
// "" when unchanged; d = after - before: "(+3)", "(-12)".
std::string RankChangeText(int before, int after);

}  // namespace arena
