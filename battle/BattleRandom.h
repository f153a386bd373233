// The battle's own random stream. A battle replays exactly from its seed, so every draw of battle code
// (target rules, buff dice, hit rolls, tie-breaks, auto choices) comes from this one source, never from
// the engine-wide stream that screens share and never from the wall clock.
//
// The streams belong to the battle's context (BattleContext below), which its scene holds and hands to
// the units it makes; while a battle is in play the free functions below read that battle's context;
// outside a battle (tests of a single skill or buff) they read stand-alone streams that SeedBattleRandom
// seeds.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/platform/Random.h"

class BattleField;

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
// open the system's entropy source, which costs a battle's set-up more than the rest of it. Seeding
// costs next to nothing until a stream is drawn from, so a battle seeds all of them.
using PresentationStreams = std::array<engine::RandomSource, static_cast<size_t>(PresentationStream::Count)>;
PresentationStreams MakePresentationStreams(std::uint32_t battleSeed);

// The seeds of the battles a program plays, one after another, from a stream of their own: what the
// screens draw before a battle (an order of server replies can change that) never changes which
// battle it is. Seeded once from the engine's shared stream unless SeedBattleSeeds seeded it first.
std::uint32_t NextBattleSeed();
void SeedBattleSeeds(std::uint32_t seed);

// Percentage roll of the battle: a uniform float in [0, 100], success at or below `chance`.
bool BattlePercentRoll(float chance);
// A uniform int in [0, maxExclusive).
int BattlePick(int maxExclusive);

// BattleContext: what one battle owns and hands down to its units, skills and effects: its seed, the
// outcome's random stream, the presentation's streams seeded from the same seed, and the auto mode.
// The battle's scene makes it and puts it in play while it lives; a unit, skill or effect reads the
// context it was handed, never the scene's or the data manager's copies nor the stored settings.
class BattleContext {
  public:
    BattleContext() = default;
    BattleContext(const BattleContext&) = delete;
    BattleContext& operator=(const BattleContext&) = delete;

    std::uint32_t seed() const { return seed_; }
    // Whether the battle was given its seed (a context not yet seeded plays the next of the program's
    // battle seeds).
    bool seeded() const { return seeded_; }
    // Seeds the outcome's stream and the presentation streams from `seed`.
    void Seed(std::uint32_t seed);
    // Every draw that decides the battle.
    engine::RandomSource& random() { return random_; }
    // The stream of one kind of what is only shown.
    engine::RandomSource& presentation(PresentationStream stream) {
        return presentation_[static_cast<size_t>(stream)];
    }

    // Both sides choose their skills themselves (the player's auto button).
    bool autoSkill = false;
    // What only shows the battle runs: the fact presenter, the units' tints and flashes, the turn
    // panel's and turn line's moves, the camera's moves. The battle runner turns it off; the rules,
    // their draws and their waits are the same either way.
    bool shown = true;
    // The battle these rules play in, as its scene answers for it; null outside a battle scene.
    BattleField* field = nullptr;

  private:
    // A fixed start, so no battle opens the system's entropy source.
    engine::RandomSource random_{1u};
    PresentationStreams presentation_ = MakePresentationStreams(1u);
    std::uint32_t seed_ = 0;
    bool seeded_ = false;
};

// The context of the battle in play; null between battles and once its owner is being destroyed.
BattleContext* CurrentBattleContext();
// Whether the battle in play is shown (no battle in play: shown).
bool BattleShown();
// Puts `context`, which `owner` holds, in play (null: none); the battle that goes takes its own out.
void SetCurrentBattleContext(BattleContext* context, const engine::Object* owner);
// The owner of the context in play (the battle's scene); null when none is in play.
engine::Object* CurrentBattleOwner();
