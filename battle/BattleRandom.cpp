/*
 * Routes each battle draw to the streams of the battle in play, or to stand-alone ones when there
 * is none. SetCurrentBattleContext records the context with its owner, and the accessors look that
 * record up afresh on each call. One battle seed feeds the outcome's stream directly and each
 * presentation stream through PresentationSeed, so seeding again restarts them together.
 */
#include "battle/BattleRandom.h"

#include <array>
#include <optional>
#include <utility>

namespace {
engine::RandomSource& StandAlone() {
    static engine::RandomSource source(1u);
    return source;
}

PresentationStreams& StandAlonePresentation() {
    static PresentationStreams streams = MakePresentationStreams(1u);
    return streams;
}

void SeedPresentation(PresentationStreams& streams, std::uint32_t battleSeed) {
    for (size_t i = 0; i < streams.size(); ++i)
        streams[i].Seed(PresentationSeed(battleSeed, static_cast<PresentationStream>(i)));
}

// The index pack builds one source per enumerator, in enum order, so a stream's position in the
// array equals its enum value.
template <size_t... I>
PresentationStreams MakeStreams(std::uint32_t battleSeed, std::index_sequence<I...>) {
    return {engine::RandomSource(PresentationSeed(battleSeed, static_cast<PresentationStream>(I)))...};
}
}  // namespace

PresentationStreams MakePresentationStreams(std::uint32_t battleSeed) {
    return MakeStreams(battleSeed,
                       std::make_index_sequence<static_cast<size_t>(PresentationStream::Count)>());
}

namespace {
struct InPlay {
    BattleContext* context = nullptr;
    engine::Ref<engine::Object> owner;
};
InPlay& Current() {
    static InPlay current;
    return current;
}

}  // namespace

// The context is a raw pointer, so the owner vouches for it: a context set with a null owner
// counts as none in play.
BattleContext* CurrentBattleContext() {
    InPlay& now = Current();
    return now.context && now.owner && !now.owner->destroyPending() ? now.context : nullptr;
}

bool BattleShown() {
    const BattleContext* context = CurrentBattleContext();
    return !context || context->shown;
}

void SetCurrentBattleContext(BattleContext* context, const engine::Object* owner) {
    Current().context = context;
    Current().owner = const_cast<engine::Object*>(owner);
}

namespace {
std::optional<engine::RandomSource>& BattleSeeds() {
    static std::optional<engine::RandomSource> seeds;
    return seeds;
}
}  // namespace

// The lower bound of 1 keeps 0 from being drawn as a seed.
std::uint32_t NextBattleSeed() {
    std::optional<engine::RandomSource>& seeds = BattleSeeds();
    if (!seeds)
        seeds.emplace(static_cast<std::uint32_t>(engine::Random::Range(1, 0x7fffffff)));
    return static_cast<std::uint32_t>(seeds->Range(1, 0x7fffffff));
}

void SeedBattleSeeds(std::uint32_t seed) {
    BattleSeeds().emplace(seed);
}

engine::Object* CurrentBattleOwner() {
    return CurrentBattleContext() ? Current().owner.get() : nullptr;
}

void BattleContext::Seed(std::uint32_t seed) {
    seed_ = seed;
    seeded_ = true;
    random_.Seed(seed);
    SeedPresentation(presentation_, seed);
}

engine::RandomSource& BattleRandom() {
    if (BattleContext* context = CurrentBattleContext())
        return context->random();
    return StandAlone();
}

// With a battle in play only its own streams restart; the stand-alone ones stay where they were.
void SeedBattleRandom(std::uint32_t seed) {
    if (BattleContext* context = CurrentBattleContext()) {
        context->Seed(seed);
        return;
    }
    StandAlone().Seed(seed);
    SeedPresentation(StandAlonePresentation(), seed);
}

// The +1 keeps stream 0 from reusing the battle seed itself. For battle seed 1, Voice gets
// 0x9E3779B8; HitEffect's product wraps to 0x3C6EF372 in 32 bits and gives 0x3C6EF373.
std::uint32_t PresentationSeed(std::uint32_t battleSeed, PresentationStream stream) {
    // A fixed odd multiplier per kind keeps the streams of one seed apart from each other and from the
    // outcome's stream.
    return battleSeed ^ (0x9E3779B9u * (static_cast<std::uint32_t>(stream) + 1u));
}

engine::RandomSource& PresentationRandom(PresentationStream stream) {
    if (BattleContext* context = CurrentBattleContext())
        return context->presentation(stream);
    return StandAlonePresentation()[static_cast<size_t>(stream)];
}

// A draw is taken even when `chance` is 100 or more, so a certain success still advances the
// stream.
bool BattlePercentRoll(float chance) {
    return BattleRandom().Range(0.0f, 100.0f) <= chance;
}

int BattlePick(int maxExclusive) {
    return BattleRandom().Range(0, maxExclusive);
}
