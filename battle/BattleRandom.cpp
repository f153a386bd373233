#include "battle/BattleRandom.h"

#include "battle/scene/BattleSceneManager.h"

namespace {
engine::RandomSource& StandAlone() {
    static engine::RandomSource source(1u);
    return source;
}
}  // namespace

engine::RandomSource& BattleRandom() {
    if (BattleSceneManager* scene = BattleSceneManager::Existing()) return scene->random();
    return StandAlone();
}

void SeedBattleRandom(std::uint32_t seed) {
    if (BattleSceneManager* scene = BattleSceneManager::Existing()) {
        scene->SetSeed(seed);
        return;
    }
    StandAlone().Seed(seed);
}

bool BattlePercentRoll(float chance) { return BattleRandom().Range(0.0f, 100.0f) <= chance; }

int BattlePick(int maxExclusive) { return BattleRandom().Range(0, maxExclusive); }
