// The battle hands its context (seed, streams, auto mode) to the units it makes; a unit draws from and
// reads the context it was handed, not the battle that happens to be in play.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "battle/BattleRandom.h"
#include "battle/tests/BattleFixture.h"
#include "battle/tests/UnitMechanicsFixture.h"

namespace {

class BattleContextTest : public unittest::UnitMechanicsFixture {};

TEST_F(BattleContextTest, AUnitDrawsFromTheContextItWasHandedAndLeavesTheBattleInPlayAlone) {
    BattleUnitCtr* unit = MakeUnit("A", UnitSide::PLAYER);
    scene()->SetSeed(5);
    engine::GameObject* owner = engine::GameObject::Create("OtherBattle");
    BattleContext other;
    other.Seed(77);
    unit->SetContext(&other, owner);

    engine::RandomSource expected(77), inPlay(5);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(unit->Random().Range(0, 1000000), expected.Range(0, 1000000));
    EXPECT_EQ(scene()->random().Range(0, 1000000), inPlay.Range(0, 1000000));
    EXPECT_EQ(unit->Presentation(PresentationStream::Voice).Range(0, 1000000),
              engine::RandomSource(PresentationSeed(77, PresentationStream::Voice)).Range(0, 1000000));

    // The auto mode is the handed battle's too.
    scene()->IsAutoSkill = true;
    EXPECT_FALSE(unit->AutoSkill());
    other.autoSkill = true;
    scene()->IsAutoSkill = false;
    EXPECT_TRUE(unit->AutoSkill());

    // Once the battle that owns the context goes, the unit reads the battle in play.
    engine::Object::Destroy(owner);
    EXPECT_EQ(unit->Context(), &scene()->context());
}

class HandedContextTest : public battletest::BattleFixture {};

TEST_F(HandedContextTest, TheUnitsOfBothSidesHoldTheirBattlesContext) {
    LoadSampleMasterData();
    OwnUnit(110001, 101);
    StartBattle(1002, {101}, /*seed=*/7);
    ASSERT_TRUE(RunUntil([this] {
        return scene() && !scene()->battleUnitCtrList_Player.empty() &&
               !scene()->battleUnitCtrList_Enemy.empty();
    }));
    // Another battle's context in play changes nothing for the units this one made.
    engine::GameObject* owner = engine::GameObject::Create("OtherBattle");
    BattleContext other;
    SetCurrentBattleContext(&other, owner);
    for (const auto* side : {&scene()->battleUnitCtrList_Player, &scene()->battleUnitCtrList_Enemy})
        for (BattleUnitCtr* u : *side) {
            if (!u)
                continue;  // an empty slot
            EXPECT_EQ(u->Context(), &scene()->context()) << u->gameObject()->name();
        }
    SetCurrentBattleContext(&scene()->context(), scene());
}

// A battle opened with no seed (the client's scene load) plays the next of the program's battle seeds,
// one a battle, however many battles came before; one opened with a seed in its context (the runner's)
// plays that seed and draws none of the program's.
TEST_F(HandedContextTest, EachBattlePlaysTheSeedItWasHandedElseTheNextOfTheProgramsSeeds) {
    LoadSampleMasterData();
    OwnUnit(110001, 101);
    ASSERT_NE(Area(1002), nullptr);
    SeedBattleSeeds(42);
    std::vector<std::uint32_t> next;
    for (int i = 0; i < 3; ++i)
        next.push_back(NextBattleSeed());

    struct Case {
        const char* what;
        std::vector<std::optional<std::uint32_t>> handed;
        std::vector<std::uint32_t> played;
    };
    const Case cases[] = {
        {"three battles, none handed a seed",
         {std::nullopt, std::nullopt, std::nullopt},
         {next[0], next[1], next[2]}},
        {"a handed seed first", {7u, std::nullopt}, {7u, next[0]}},
        {"a handed seed between two", {std::nullopt, 7u, std::nullopt}, {next[0], 7u, next[1]}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SeedBattleSeeds(42);
        std::vector<std::uint32_t> played;
        for (const std::optional<std::uint32_t>& seed : c.handed) {
            battlesim::SetUpBattle(*Area(1002), {101});
            if (seed)
                OpenBattleScene(seed);
            else
                ASSERT_TRUE(engine().scenes().LoadSceneNow("BattleScene"));
            ASSERT_NE(scene(), nullptr);
            played.push_back(scene()->seed());
            engine::Object::Destroy(scene()->gameObject());
            Step();
        }
        EXPECT_EQ(played, c.played);
    }
}

}  // namespace

// A program's battles take their seeds from a stream of their own: the screens' draws from the engine's
// shared stream between two battles (as many as the order of server replies makes) change no seed.
TEST(BattleSeedsTest, TheSeedsFollowTheirOwnStreamWhateverTheScreensDraw) {
    const int screenDraws[] = {0, 1, 17};
    std::vector<std::vector<std::uint32_t>> runs;
    for (int draws : screenDraws) {
        SeedBattleSeeds(42);
        std::vector<std::uint32_t> seeds;
        for (int battle = 0; battle < 3; ++battle) {
            for (int i = 0; i < draws; ++i)
                engine::Random::Range(0, 100);
            seeds.push_back(NextBattleSeed());
        }
        runs.push_back(seeds);
    }
    for (const std::vector<std::uint32_t>& seeds : runs) {
        EXPECT_EQ(seeds, runs.front());
        for (std::uint32_t seed : seeds)
            EXPECT_GE(seed, 1u);
    }
    EXPECT_NE(runs.front()[0], runs.front()[1]);
    SeedBattleSeeds(43);
    EXPECT_NE(NextBattleSeed(), runs.front()[0]) << "another seed, other battles";
}
