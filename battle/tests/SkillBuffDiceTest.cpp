/*
 * Checks the dice that decide whether a buff lands: one roll against the rate, then, for a target
 * of another side, a second roll against a resistance chance built from the caster's accuracy and
 * the target's immunity. The first test rolls once per case from a known seed and also checks how
 * many numbers were drawn; the chance tests count successes over many rolls; the last one reads
 * the text left over the target.
 */
#include <gtest/gtest.h>

#include "battle/presentation/ShowStatMessage.h"
#include "battle/skills/SkillInfoBG.h"
#include "battle/tests/SkillFieldFixture.h"
#include "data/TextTranslator.h"
#include "engine/platform/Random.h"
#include "engine/ui/UILabel.h"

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
        // Unit() files every side but PLAYER in the enemy list, so the boss needs another place
        // than the npc or it would overwrite it there.
        boss = Unit("boss", UnitSide::BOSS, {.position = 1});
    }
    // The cast is legal because Unit() points r_unit at a record of the unit's own, held non-const
    // by the fixture; a change reaches that unit alone.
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
        // The draw count is found by replay: the number that follows the roll is compared with
        // what the same seed gives after 0, 1, 2 and 3 discarded draws. If the roll used two, next
        // equals the third number of the seed. No match gives -1, which no expected count equals.
        for (int draws = 0; draws <= 3; ++draws) {
            engine::RandomSource replay(seed);
            for (int i = 0; i < draws; ++i)
                replay.Range(0, 1000);
            if (replay.NextUInt32() == next)
                return {result, draws};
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
    // Both units stand in the enemy list, yet the second roll is made: the unit side decides, not
    // the list.
    EXPECT_EQ(Roll(npc, boss, 100).second, 2) << "NPC and BOSS are different kinds";

    // Zero draws means the immunity is decided before any dice, so this refusal leaves the
    // battle's random sequence where it was.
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
    // With 4000 rolls the standard deviation of the share is about 0.006 at 0.85 and 0.008 at 0.5,
    // so 0.02 leaves room, and the fixed seed makes each run repeat the same rolls.
    constexpr int kRolls = 4000;
    for (int i = 0; i < kRolls; ++i)
        landed += SkillInfoBG::RunBuffDice(caster, npc, 100) ? 1 : 0;
    // Without the cap, 1.5 would let every roll land and the share would be 1.
    EXPECT_NEAR(static_cast<double>(landed) / kRolls, 0.85, 0.02);

    // The rate and the capped resistance multiply: rate 50 lands about 0.5 x 0.85.
    landed = 0;
    for (int i = 0; i < kRolls; ++i)
        landed += SkillInfoBG::RunBuffDice(caster, npc, 50) ? 1 : 0;
    EXPECT_NEAR(static_cast<double>(landed) / kRolls, 0.425, 0.02);

    // Own side: the rate alone.
    landed = 0;
    for (int i = 0; i < kRolls; ++i)
        landed += SkillInfoBG::RunBuffDice(caster, ally, 50) ? 1 : 0;
    EXPECT_NEAR(static_cast<double>(landed) / kRolls, 0.5, 0.02);
}

TEST_F(SkillBuffDiceTest, ImmunityLowersTheChance) {
    SetAccuracy(caster, 10, 0);
    SetAccuracy(npc, 0, 60);  // 1 + 0.1 - 0.6 = 0.5
    SeedBattleRandom(5);
    int landed = 0;
    constexpr int kRolls = 4000;
    for (int i = 0; i < kRolls; ++i)
        landed += SkillInfoBG::RunBuffDice(caster, npc, 100) ? 1 : 0;
    EXPECT_NEAR(static_cast<double>(landed) / kRolls, 0.5, 0.02);
}

// The floating text a refusal leaves over the target: IMMUNE for the tutorial's boss, RESISTANCE for a
// resisted roll, nothing when the buff lands or the rate roll alone fails.
TEST_F(SkillBuffDiceTest, RefusalsShowTheirTextOverTheTarget) {
    SetAccuracy(caster, 0, 0);
    SetAccuracy(npc, 0, 100);
    SetAccuracy(boss, 0, 0);
    const std::string immune = TextTranslator::GetText("B_Immune");
    const std::string resisted = TextTranslator::GetText("RESISTANCE");
    struct Case {
        const char* what;
        int tutorial;
        BattleUnitCtr* target;
        float rate;
        std::string text;  // empty: no text
    } cases[] = {
        {"tutorial boss", 891000, boss, 100, immune},
        {"tutorial boss at rate 0", 891000, boss, 0, immune},
        {"resisted", 0, npc, 100, resisted},
        {"rate roll failed", 0, npc, 0, ""},
        {"own side", 0, ally, 100, ""},
        {"landed on a boss outside the tutorial", 0, boss, 100, ""},
    };
    // Unit() attaches no message display, so each unit used as a target gets one here.
    for (BattleUnitCtr* u : {ally, npc, boss}) {
        u->statMessage = u->gameObject()->AddComponent<ShowStatMessage>();
        u->statMessage->Init(u->transform(), u);
    }
    for (const Case& c : cases) {
        ShowStatMessage* messages = c.target->statMessage;
        // Messages may pile up on a unit that several cases use, so each case compares with the
        // count just before its own roll.
        const size_t before = messages->messages.size();
        SetPlayerTutorial(c.tutorial, 0);
        // Seed 1 passes a rate-100 roll and the boss's 0.85 resistance chance.
        Roll(caster, c.target, c.rate, 1);
        if (c.text.empty()) {
            EXPECT_EQ(messages->messages.size(), before) << c.what;
        } else {
            ASSERT_EQ(messages->messages.size(), before + 1) << c.what;
            ASSERT_NE(messages->messages.back()->label, nullptr) << c.what;
            EXPECT_EQ(messages->messages.back()->label->text(), c.text) << c.what;
        }
    }
}

}  // namespace
