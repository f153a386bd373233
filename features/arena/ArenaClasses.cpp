/*
 * Enters the arena's component types in the engine's global registry, each under a string equal to
 * its class name, so that a component named in the scene or a template can be matched to its C++
 * type.
 */
#include "features/arena/ArenaClasses.h"

#include "engine/core/ClassRegistry.h"
#include "features/arena/ArenaBattleResult.h"
#include "features/arena/ArenaBattlelogPages.h"
#include "features/arena/ArenaMainPanel.h"
#include "features/arena/ArenaRankingPages.h"
#include "features/arena/ArenaReadyToBattle.h"
#include "features/arena/ArenaSceneManager.h"
#include "features/arena/ArenaTutorial.h"

void RegisterArenaClasses() {
    auto& r = engine::ComponentRegistry::Global();
    // The string is separate from the C++ name: if a class is renamed, its old string has to stay
    // for as long as scene or template data still uses it.
    r.Register<ArenaSceneManager>("ArenaSceneManager");
    r.Register<ArenaMainPanel>("ArenaMainPanel");
    r.Register<OpponentListItem>("OpponentListItem");
    r.Register<ArenaReadyToBattle>("ArenaReadyToBattle");
    r.Register<UnitSlotCtrForArena>("UnitSlotCtrForArena");
    r.Register<UserDeckSelectPanel>("UserDeckSelectPanel");
    r.Register<BattlelogList>("BattlelogList");
    r.Register<BattlelogListItem>("BattlelogListItem");
    r.Register<BattlelogDetail>("BattlelogDetail");
    r.Register<DamageReport>("DamageReport");
    r.Register<RankingPanel>("RankingPanel");
    r.Register<RankingItem>("RankingItem");
    r.Register<RankInfoItem>("RankInfoItem");
    r.Register<ArenaHallOfFame>("ArenaHallOfFame");
    r.Register<ArenaHallOfFameItem>("ArenaHallOfFameItem");
    r.Register<ArenaBattleResult>("ArenaBattleResult");
    r.Register<ArenaTutorial>("ArenaTutorial");
}
