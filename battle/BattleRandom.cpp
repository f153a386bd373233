#include "battle/BattleRandom.h"

#include <array>

#include "battle/scene/BattleSceneManager.h"

namespace {
engine::RandomSource& StandAlone() {
    static engine::RandomSource source(1u);
    return source;
}

using PresentationStreams = std::array<engine::RandomSource, static_cast<size_t>(PresentationStream::Count)>;

PresentationStreams& StandAlonePresentation() {
    static PresentationStreams streams = [] {
        PresentationStreams made;
        for (size_t i = 0; i < made.size(); ++i) made[i].Seed(PresentationSeed(1u, static_cast<PresentationStream>(i)));
        return made;
    }();
    return streams;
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
    PresentationStreams& streams = StandAlonePresentation();
    for (size_t i = 0; i < streams.size(); ++i) streams[i].Seed(PresentationSeed(seed, static_cast<PresentationStream>(i)));
}

std::uint32_t PresentationSeed(std::uint32_t battleSeed, PresentationStream stream) {
    // A fixed odd multiplier per kind keeps the streams of one seed apart from each other and from the
    // outcome's stream.
    return battleSeed ^ (0x9E3779B9u * (static_cast<std::uint32_t>(stream) + 1u));
}

engine::RandomSource& PresentationRandom(PresentationStream stream) {
    if (BattleSceneManager* scene = BattleSceneManager::Existing()) return scene->presentationRandom(stream);
    return StandAlonePresentation()[static_cast<size_t>(stream)];
}

bool BattlePercentRoll(float chance) { return BattleRandom().Range(0.0f, 100.0f) <= chance; }

int BattlePick(int maxExclusive) { return BattleRandom().Range(0, maxExclusive); }
