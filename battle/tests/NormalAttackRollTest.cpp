// The plain normal attack's hit: its factors (matchup, critical, bash, a sleeping target's sure
// critical), the defence it meets and its spread, over many seeds.
#include <gtest/gtest.h>

#include "battle/scene/NormalAttackRoll.h"

namespace {

struct Case {
    const char* name;
    NormalAttackInput in;
    // Defence lowers this share smoothly: 100 defence gives 1000 x 100 / 200 = 500, and 300
    // defence half pierced counts as 150, giving 1000 x 100 / 250 = 400. Critical, bash and
    // mismatch factors stay out of it, since the loop divides them away separately.
    float base;  // attack x 100 / (effective defence + 100)
    // The kinds the case allows, and the ones it must show.
    bool mayCri, mayBash, mayMismatch;
    // Defaults to false, so that only the rows naming it last demand a critical from every seed.
    bool alwaysCri = false;
};

TEST(NormalAttackRollTest, FactorsDefenceAndSpread) {
    // A critical rate of -1 keeps criticals out. Advantage rows start at -16 because the matchup
    // adds 15, which again makes -1, and 85 + 15 gives the sure 100. A pierce ratio of 2 must stop
    // at zero defence, hence a base of 1000.
    const Case cases[] = {
        {"plain", {.attack = 1000, .defence = 100, .critical = -1}, 500, false, false, false},
        {"sure critical: x(1 + 150%)",
         {.attack = 1000, .defence = 100, .critical = 100, .criticalDamage = 150},
         500,
         true,
         false,
         false,
         true},
        {"half the defence pierced",
         {.attack = 1000, .defence = 300, .defencePierceRatio = 0.5f, .critical = -1},
         400,
         false,
         false,
         false},
        {"more than all of it pierced",
         {.attack = 1000, .defence = 300, .defencePierceRatio = 2, .critical = -1},
         1000,
         false,
         false,
         false},
        {"advantage: bash or plain",
         {.attack = 1000, .defence = 100, .critical = -16, .matchup = AttributeMatchup::WIN},
         500,
         false,
         true,
         false},
        {"advantage adds 15 to the rate",
         {.attack = 1000,
          .defence = 100,
          .critical = 85,
          .criticalDamage = 100,
          .matchup = AttributeMatchup::WIN},
         500,
         true,
         false,
         false,
         true},
        {"disadvantage: mismatch or plain, never critical",
         {.attack = 1000, .defence = 100, .critical = 100, .matchup = AttributeMatchup::LOSE},
         500,
         false,
         false,
         true},
        {"a sleeping target takes a critical, not a bash",
         {.attack = 1000,
          .defence = 100,
          .critical = -16,
          .criticalDamage = 100,
          .targetAsleep = true,
          .matchup = AttributeMatchup::WIN},
         500,
         true,
         false,
         false,
         true},
        {"a sleeping target on a disadvantage keeps the mismatch",
         {.attack = 1000,
          .defence = 100,
          .criticalDamage = 100,
          .targetAsleep = true,
          .matchup = AttributeMatchup::LOSE},
         500,
         true,
         false,
         true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int bashes = 0, mismatches = 0;
        // Fixed seeds make the counts below the same on every run.
        for (std::uint32_t seed = 1; seed <= 200; ++seed) {
            engine::RandomSource random(seed);
            const NormalAttackRoll roll = RollNormalAttack(c.in, random);
            EXPECT_TRUE(c.mayCri || !roll.isCri);
            EXPECT_TRUE(c.mayBash || !roll.isBash);
            EXPECT_TRUE(c.mayMismatch || !roll.isMismatch);
            // A hit is critical or a bash but not both, so one factor h is enough below.
            EXPECT_FALSE(roll.isCri && roll.isBash);
            EXPECT_TRUE(!c.alwaysCri || roll.isCri);
            bashes += roll.isBash;
            mismatches += roll.isMismatch;
            // A criticalDamage of 150 gives 2.5. The mismatch factor multiplies on top: a critical
            // of 100% on a disadvantage has 500 x 2 x 0.6 = 600 before the spread.
            const float h = roll.isCri ? 1 + c.in.criticalDamage * 0.01f : roll.isBash ? 1.3f : 1;
            const float m = roll.isMismatch ? 0.6f : 1;
            // With every factor divided out, only the random spread is left, so one range serves
            // all rows.
            const float spread = roll.raw / (m * h * c.base);
            EXPECT_GE(spread, 0.9f - 1e-5f) << seed;
            EXPECT_LE(spread, 1.1f + 1e-5f) << seed;
        }
        // The rolls that may happen do happen, about as often as their chance says.
        if (c.mayBash) {
            // Half of 200 seeds, so 65 to 135 bashes pass.
            EXPECT_NEAR(bashes, 100, 35);
        }
        if (c.mayMismatch) {
            // A chance of 60% over 200 seeds, so 85 to 155 pass.
            EXPECT_NEAR(mismatches, 120, 35);
        }
    }
}

}  // namespace
