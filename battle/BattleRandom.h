// The battle's own random stream. A battle replays exactly from its seed, so every draw of battle code
// (target rules, buff dice, hit rolls, tie-breaks, auto choices) comes from this one source, never from
// the engine-wide stream that screens share and never from the wall clock.
//
// While a battle scene is loaded the stream is the one its BattleSceneManager holds (seeded at set-up
// from BattleDataManager::battleSeed); outside a battle (tests of a single skill or buff) it is a
// stand-alone stream that SeedBattleRandom seeds.
#pragma once

#include <cstdint>

#include "engine/platform/Random.h"

engine::RandomSource& BattleRandom();
// Seeds the current battle's stream (or the stand-alone one when no battle is loaded).
void SeedBattleRandom(std::uint32_t seed);

// Percentage roll of the battle: a uniform float in [0, 100], success at or below `chance`.
bool BattlePercentRoll(float chance);
// A uniform int in [0, maxExclusive).
int BattlePick(int maxExclusive);
