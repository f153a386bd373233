// The battle's own random stream. A battle replays exactly from its seed, so every draw of battle code
// (target rules, buff dice, hit rolls, tie-breaks, auto choices) comes from this one source, never from
// the engine-wide stream that screens share and never from the wall clock.
//
// While a battle scene is loaded the stream is the one its BattleSceneManager holds (seeded at set-up
// from BattleDataManager::battleSeed); outside a battle (tests of a single skill or buff) it is a
// stand-alone stream that SeedBattleRandom seeds.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/platform/Random.h"

engine::RandomSource& BattleRandom();
// Seeds the current battle's stream (or the stand-alone one when no battle is loaded), and with it the
// presentation streams below.
void SeedBattleRandom(std::uint32_t seed);

// What is only shown draws from streams of its own, one per kind, each seeded from the battle seed: a
// voice row more in the master data, or an effect drawn for a target more, never moves a draw of the
// outcome's stream.
enum class PresentationStream {
    Voice,      // which voice of a list plays
    HitEffect,  // the offsets of hit effects on a target
    EnemyPlay,  // the offsets of the enemies' skill plays
    DrainOrb,   // the path of a drain orb
    Clip,       // which of a figure's attack clips plays
    TurnLine,   // the order of equal units on the turn line
    Camera,     // the camera's shakes
    Count,
};
engine::RandomSource& PresentationRandom(PresentationStream stream);
// The seed of one presentation stream of a battle seed.
std::uint32_t PresentationSeed(std::uint32_t battleSeed, PresentationStream stream);
// Every presentation stream of a battle seed, each seeded as it is made: a stream made unseeded would
// open the system's entropy source, which costs a battle's set-up more than the rest of it.
using PresentationStreams = std::array<engine::RandomSource, static_cast<size_t>(PresentationStream::Count)>;
PresentationStreams MakePresentationStreams(std::uint32_t battleSeed);

// Percentage roll of the battle: a uniform float in [0, 100], success at or below `chance`.
bool BattlePercentRoll(float chance);
// A uniform int in [0, maxExclusive).
int BattlePick(int maxExclusive);
