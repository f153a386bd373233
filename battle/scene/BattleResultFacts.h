// The play facts of the moment (food, a free equipment slot, search count, the day's plays), read
// from the player's data and the battle scene's hooks, for the result screen's restart checks, the
// repeat settings and the repeat series' next start.
#pragma once

#include "battle/data/BattleResultRules.h"

namespace battle_result {

PlayFacts CurrentPlayFacts(const r_area& area);

}  // namespace battle_result
