// BattleContext: what one battle owns and hands down to its units, skills and effects: its seed, the
// outcome's random stream, the presentation's streams seeded from the same seed, and the auto mode.
// The battle's scene makes it and puts it in play while it lives; a unit, skill or effect reads the
// context it was handed, never the scene's or the data manager's copies nor the stored settings.
#pragma once

#include <cstdint>

#include "battle/BattleRandom.h"
#include "engine/core/Object.h"

class BattleContext {
public:
    BattleContext() = default;
    BattleContext(const BattleContext&) = delete;
    BattleContext& operator=(const BattleContext&) = delete;

    std::uint32_t seed() const { return seed_; }
    // Seeds the outcome's stream; each presentation stream is seeded from `seed` at its first draw.
    void Seed(std::uint32_t seed);
    // Every draw that decides the battle.
    engine::RandomSource& random() { return random_; }
    // The stream of one kind of what is only shown.
    engine::RandomSource& presentation(PresentationStream stream);

    // Both sides choose their skills themselves (the player's auto button).
    bool autoSkill = false;

private:
    // A fixed start, so no battle opens the system's entropy source.
    engine::RandomSource random_{1u};
    PresentationStreams presentation_ = MakePresentationStreams(1u);
    std::uint32_t seed_ = 0;
    // The streams seeded from seed_ since it was set, one bit each; until Seed they hold seed 1's.
    std::uint32_t presentationSeeded_ = ~0u;
};

// The context of the battle in play; null between battles and once its owner is being destroyed.
BattleContext* CurrentBattleContext();
// Puts `context`, which `owner` holds, in play (null: none); the battle that goes takes its own out.
void SetCurrentBattleContext(BattleContext* context, const engine::Object* owner);
