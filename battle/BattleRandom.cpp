#include "battle/BattleRandom.h"

#include <array>
#include <utility>

#include "battle/scene/BattleSceneManager.h"

namespace {
engine::RandomSource& StandAlone() {
    static engine::RandomSource source(1u);
    return source;
}

PresentationStreams& StandAlonePresentation() {
    static PresentationStreams streams = MakePresentationStreams(1u);
    return streams;
}

template <size_t... I>
PresentationStreams MakeStreams(std::uint32_t battleSeed, std::index_sequence<I...>) {
    return {engine::RandomSource(PresentationSeed(battleSeed, static_cast<PresentationStream>(I)))...};
}
}  // namespace

PresentationStreams MakePresentationStreams(std::uint32_t battleSeed) {
    constexpr auto kStreams = std::make_index_sequence<static_cast<size_t>(PresentationStream::Count)>();
    // Every battle scene starts from seed 1 until its own seed is set: a copy costs less than seeding.
    static const PresentationStreams first = MakeStreams(1u, kStreams);
    return battleSeed == 1u ? first : MakeStreams(battleSeed, kStreams);
}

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
