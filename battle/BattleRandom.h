// The battle's own random stream. A battle replays exactly from its seed, so every draw of battle code
// (target rules, buff dice, hit offsets, auto choices) comes from this one source, never from the
// engine-wide stream that screens share and never from the wall clock. The battle scene seeds it when a
// battle is set up; tests seed it directly.
#pragma once

#include <cstdint>

#include "engine/platform/Random.h"

engine::RandomSource& BattleRandom();
void SeedBattleRandom(std::uint32_t seed);
