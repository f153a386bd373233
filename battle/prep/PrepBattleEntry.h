// The one place where battle preparation announces a battle to the server: the battle-entry call
// of the current battle and the guild boss challenge's entry call, both of BattleDataManager.
// Screens and scenes of this folder call these and nothing else, so the calls change in one spot.
#pragma once

#include <array>
#include <functional>

#include "engine/core/Routine.h"

namespace prep_entry {

using Entered = std::function<void(bool entered)>;
using GvEResult = std::function<void(int rt)>;

// The battle-entry call for BattleDataManager::battleArea, run to its end; `entered` hears whether
// the battle may start (a refused or failed entry does not start it).
engine::Routine PreviousWork_inBattle(Entered entered);

// The guild boss challenge's entry call; `onResult` hears the reply's result code (above 0 the
// battle's uid) and is not called on a transport error or a refused time stamp.
engine::Routine PreviousWork_inBattle_GvE(int areaId, std::array<int, 4> unitUids, GvEResult onResult);

// What the two calls run: the battle data's calls unless replaced (a tool or a test may script the
// server's answers here).
struct Calls {
    std::function<engine::Routine(Entered)> inBattle;
    std::function<engine::Routine(int areaId, std::array<int, 4> unitUids, GvEResult)> inBattleGvE;
    static Calls& Ins();
};

// Loads "BattleScene" and destroys every open popup of the top panel, as a battle start does.
void LoadBattleScene();

}  // namespace prep_entry
