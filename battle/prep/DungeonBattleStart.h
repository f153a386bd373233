// What both dungeon scenes do when the ready screen asks for a battle: refuse a deck without an
// owned unit, put the top bar back, record the battle, announce it to the server, then load the
// battle scene and clear the open popups.
#pragma once

#include <any>
#include <functional>
#include <vector>

#include "data/master/WorldRecords.h"
#include "engine/core/Routine.h"
#include "units/DeckRecords.h"

namespace dungeon_battle {

// The stage and deck of a BATTLE_START post; false when either is missing or of another type.
bool ReadArgs(const std::vector<std::any>& args, r_area& area, p_deck& deck);

// `beforeLoad` runs once the entry call has finished, before "BattleScene" loads. `entering` (the
// scene's own flag, alive as long as the routine that runs this) is true from the press until the
// entry is refused, and stays true once the battle loads: a press meanwhile asks for nothing.
engine::Routine Start(r_area area, p_deck deck, bool& entering, std::function<void()> beforeLoad = {});

// Shows the top bar and the quick-move bar again when a dungeon scene's page closes.
void ShowBars();

}  // namespace dungeon_battle
