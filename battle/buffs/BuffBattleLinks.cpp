// What the status effects ask of the battle, in one place: its state, its units' life and its random
// source.
#include "battle/buffs/BuffBG.h"

#include "engine/platform/Random.h"

namespace buffs {

bool BattleTimersPaused() { return false; }

bool IsDead(const BattleUnitCtr* /*unit*/) { return false; }

int RollPermille() { return engine::Random::Range(0, 1000); }

bool RollChance(float chance) { return chance > RollPermille() * 0.001f; }

void RegisterOverTime(BattleUnitCtr* /*holder*/, IBuff* /*buff*/, std::function<void()> /*callback*/, float /*interval*/) {}

void UnregisterOverTime(BattleUnitCtr* /*holder*/, const IBuff* /*buff*/) {}

}  // namespace buffs
