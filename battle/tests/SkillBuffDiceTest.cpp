#include <gtest/gtest.h>

#include "battle/skills/SkillInfoBG.h"
#include "battle/tests/SkillFieldFixture.h"
#include "engine/platform/Random.h"

namespace {

using battletest::SkillFieldFixture;

class SkillBuffDiceTest : public SkillFieldFixture {
protected:
    void SetUp() override {
        SkillFieldFixture::SetUp();
        SetPlayerTutorial(0, 0);
        caster = Unit("caster", UnitSide::PLAYER, {.position = 0});
        ally = Unit("ally", UnitSide::PLAYER, {.position = 1});
        npc = Unit("npc", UnitSide::NPC, {.position = 0});
        boss = Unit("boss", UnitSide::BOSS, {.position = 1});
    }
    void SetAccuracy(BattleUnitCtr* u, int accuracy, int immunity) {
        auto* row = const_cast<r_unit*>(u->r_unit);
        row->effect_accuracy = accuracy;
        row->effect_immunity = immunity;
    }
    // Rolls once from a known seed; returns the result and how many numbers it drew.
    std::pair<bool, int> Roll(BattleUnitCtr* from, BattleUnitCtr* to, float rate, std::uint32_t seed = 11) {
        SeedBattleRandom(seed);
        const bool result = SkillInfoBG::RunBuffDice(from, to, rate);
        const std::uint32_t next = BattleRandom().NextUInt32();
        for (int draws = 0; draws <= 3; ++draws) {
            engine::RandomSource replay(seed);
            for (int i = 0; i < draws; ++i) replay.Range(0, 1000);
            if (replay.NextUInt32() == next) return {result, draws};
        }
        return {result, -1};
    }

    BattleUnitCtr *caster, *ally, *npc, *boss;
};

TEST_F(SkillBuffDiceTest, ResultsAndDrawCounts) {
    SetAccuracy(caster, 0, 0);
    SetAccuracy(npc, 0, 100);  // immunity beats accuracy by 100: no resistance chance left
    EXPECT_EQ(Roll(caster, ally, 100), std::make_pair(true, 1)) << "own side: no resistance roll";
    EXPECT_EQ(Roll(caster, caster, 100), std::make_pair(true, 1)) << "on oneself";
    EXPECT_EQ(Roll(caster, ally, 0), std::make_pair(false, 1)) << "rate 0 never passes";
    EXPECT_EQ(Roll(caster, ally, -20), std::make_pair(false, 1)) << "a negative rate acts as 0";
    EXPECT_EQ(Roll(caster, npc, 100), std::make_pair(false, 2)) << "resisted";
    EXPECT_EQ(Roll(npc, boss, 100).second, 2) << "NPC and BOSS are different kinds";

    SetPlayerTutorial(891000, 0);
    EXPECT_EQ(Roll(caster, boss, 100), std::make_pair(false, 0)) << "skill-use tutorial: bosses are immune";
    EXPECT_EQ(Roll(caster, npc, 100).second, 2) << "the tutorial spares only bosses";
    SetPlayerTutorial(891001, 0);
    EXPECT_EQ(Roll(caster, boss, 100).second, 2) << "another step rolls normally";
}

TEST_F(SkillBuffDiceTest, TheResistanceChanceIsCappedAt85Percent) {
    SetAccuracy(caster, 50, 0);  // 1 + 0.5 - 0 = 1.5 before the cap
    SetAccuracy(npc, 0, 0);
    SeedBattleRandom(3);
    int landed = 0;
    constexpr int kRolls = 4000;
    for (int i = 0; i < kRolls; ++i) landed += SkillInfoBG::RunBuffDice(caster, npc, 100) ? 1 : 0;
    EXPECT_NEAR(static_cast<double>(landed) / kRolls, 0.85, 0.02);

    // The rate and the capped resistance multiply: rate 50 lands about 0.5 x 0.85.
    landed = 0;
    for (int i = 0; i < kRolls; ++i) landed += SkillInfoBG::RunBuffDice(caster, npc, 50) ? 1 : 0;
    EXPECT_NEAR(static_cast<double>(landed) / kRolls, 0.425, 0.02);

    // Own side: the rate alone.
    landed = 0;
    for (int i = 0; i < kRolls; ++i) landed += SkillInfoBG::RunBuffDice(caster, ally, 50) ? 1 : 0;
    EXPECT_NEAR(static_cast<double>(landed) / kRolls, 0.5, 0.02);
}

TEST_F(SkillBuffDiceTest, ImmunityLowersTheChance) {
    SetAccuracy(caster, 10, 0);
    SetAccuracy(npc, 0, 60);  // 1 + 0.1 - 0.6 = 0.5
    SeedBattleRandom(5);
    int landed = 0;
    constexpr int kRolls = 4000;
    for (int i = 0; i < kRolls; ++i) landed += SkillInfoBG::RunBuffDice(caster, npc, 100) ? 1 : 0;
    EXPECT_NEAR(static_cast<double>(landed) / kRolls, 0.5, 0.02);
}

}  // namespace
