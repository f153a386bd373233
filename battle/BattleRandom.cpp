#include "battle/BattleRandom.h"

engine::RandomSource& BattleRandom() {
    // A fixed seed until a battle seeds it, so nothing reads the system's entropy by accident.
    static engine::RandomSource source(0u);
    return source;
}

void SeedBattleRandom(std::uint32_t seed) { BattleRandom().Seed(seed); }
