// The damage routine over its steps: hit kind (first hit only), combo, kind factors, critical, defence,
// shield then barrier, floors, the escort's half, the fixed kinds, and the ends of the routine.
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "battle/presentation/ShowStatMessage.h"
#include "battle/tests/UnitMechanicsFixture.h"
#include "battle/units/BarrierSystem.h"
#include "battle/units/DamageResult.h"

namespace {

constexpr int kEarth = 130101, kWater = 130102, kWind = 130103;

using unittest::TestBuff;
using unittest::TestBuffSpec;

class BattleUnitDamageTest : public unittest::UnitMechanicsFixture {
  protected:
    float Lost(BattleUnitCtr* u, float before) { return before - u->unit.hp; }
};

enum class Entry { Skill, Bash, Pierce, AlwaysCritical, IgnoreDefence };

// One row is one hit with its expected kind flags and loss. Before the random factor, 1000 power
// gives 1000 plain, 1300 as a bash, 2000 without defence and 2500 as a critical; the bounds are
// those values times 0.9 and 1.1.
struct Case {
    const char* name;
    Entry entry;
    int attackerAttribute, defenderAttribute;
    float attackerCritical;
    bool cri, bash, mismatch;
    float low, high;  // hp lost for a power of 1000 against defence 300 (x1 at defence 300)
};

// One hit each, from a fresh tally. The random factor keeps every result within [0.9, 1.1] of its
// kind's value, and the kinds' ranges do not overlap.
const Case kCases[] = {
    {"plain", Entry::Skill, 0, 0, 0, false, false, false, 900, 1100},
    {"always critical: x(1 + 150%)", Entry::AlwaysCritical, 0, 0, 0, true, false, false, 2250, 2750},
    {"certain critical by rate", Entry::Skill, 0, 0, 100, true, false, false, 2250, 2750},
    {"bash entry: x1.3", Entry::Bash, 0, 0, 0, false, true, false, 1170, 1430},
    {"full pierce: no defence, x2", Entry::Pierce, 0, 0, 0, false, false, false, 1800, 2200},
    {"ignore defence on equal: no roll at all", Entry::IgnoreDefence, 0, 0, 100, false, false, false, 1800,
     2200},
};

// Names built from the row's text give each row its own pair of units, so the tally starts empty
// and comboCount ends at 1. A shared defender would carry the first row's hit kind into the later
// rows.
TEST_F(BattleUnitDamageTest, EachEntryGivesItsKindAndFactor) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        BattleUnitCtr* a =
            MakeUnit(std::string("A_") + c.name, UnitSide::PLAYER, 1000, 0, c.attackerAttribute);
        BattleUnitCtr* d =
            MakeUnit(std::string("D_") + c.name, UnitSide::NPC, 100000, 300, c.defenderAttribute);
        a->unit.critical = c.attackerCritical;
        // Taken after the rate is written, because the hit receives the attacker's stats as this
        // copy. A snapshot from before would not hold the rate of 100 that the certain critical
        // row depends on.
        const BattleUnitData stats = a->AllBuffStatApply();
        const float before = d->unit.hp;
        switch (c.entry) {
            case Entry::Skill:
                d->OnDamageForSkill(a, stats, 1000, false, 0, false);
                break;
            case Entry::Bash:
                d->OnBashDamageForSkill(a, stats, 1000, false);
                break;
            case Entry::Pierce:
                d->OnDefencePireceDamageForSkill(a, stats, 1000, 1.0f);
                break;
            case Entry::AlwaysCritical:
                d->OnAlwaysCriDamageForSkill(a, stats, 1000);
                break;
            case Entry::IgnoreDefence:
                // The attacker's rate is 100 in this row, yet isCri must stay false: on an equal
                // matchup ignoring defence skips the roll of the kind, so 2000 is the whole result
                // before the random factor.
                d->OnDamageForSkill(a, stats, 1000, true, 0, false);
                break;
        }
        const DamageResult& r = d->SkillDamageProp;
        EXPECT_EQ(r.isCri, c.cri);
        EXPECT_EQ(r.isBash, c.bash);
        EXPECT_EQ(r.isMismatch, c.mismatch);
        EXPECT_EQ(r.comboCount, 1);
        EXPECT_GE(Lost(d, before), c.low);
        EXPECT_LE(Lost(d, before), c.high);
        EXPECT_EQ(r.value, Lost(d, before)) << "the tally holds the floored hit";
        EXPECT_EQ(r.value, std::floor(r.value));
    }
}

// The first hit fixes the kind, and later hits add to the same tally until ResetDamageProp. The
// test tells a kept critical by its size: a plain hit loses at most 1100, so 2250 or more cannot
// come from a fresh plain roll.
TEST_F(BattleUnitDamageTest, HitKindIsRolledOnTheFirstHitOnly) {
    BattleUnitCtr* a = MakeUnit("A", UnitSide::PLAYER);
    BattleUnitCtr* d = MakeUnit("D", UnitSide::NPC, 100000, 300);
    a->unit.critical = 100;
    d->OnDamageForSkill(a, a->AllBuffStatApply(), 1000, false, 0, false);
    ASSERT_TRUE(d->SkillDamageProp.isCri);
    // The later hits of the same skill keep the critical although the attacker could no longer roll one.
    a->unit.critical = 0;
    float sum = d->SkillDamageProp.value;
    for (int i = 0; i < 2; ++i) {
        const float before = d->unit.hp;
        d->OnDamageForSkill(a, a->AllBuffStatApply(), 1000, false, 0, false);
        EXPECT_GE(Lost(d, before), 2250);
        sum += Lost(d, before);
    }
    EXPECT_EQ(d->SkillDamageProp.comboCount, 3);
    // value is a running total, not the last hit: three criticals of around 2500 give a tally near
    // 7500, and the critical counter goes up by one with each.
    EXPECT_EQ(d->SkillDamageProp.value, sum);
    EXPECT_EQ(d->GetCntHitCritical(), 3);
    d->ResetDamageProp();
    EXPECT_EQ(d->SkillDamageProp.comboCount, 0);
    EXPECT_EQ(d->GetCntHitCritical(), 0);
}

// Many first hits, each from a fresh tally: the matchup's odds show in the counts.
struct Odds {
    int cri = 0, bash = 0, mismatch = 0, plain = 0;
};

// Plays n first hits and sorts them by kind. The flags are asked in the order critical, bash,
// mismatch, and a hit goes into one count, so the four counts add up to n.
Odds FirstHits(BattleUnitCtr* a, BattleUnitCtr* d, int n) {
    Odds o;
    for (int i = 0; i < n; ++i) {
        // Without this only the first of the n hits would roll, and the rest would repeat its
        // kind.
        d->ResetDamageProp();
        d->unit.hp = d->unit.max_hp;
        d->OnDamageForSkill(a, a->AllBuffStatApply(), 10, false, 0, false);
        const DamageResult& r = d->SkillDamageProp;
        (r.isCri ? o.cri : r.isBash ? o.bash : r.isMismatch ? o.mismatch : o.plain)++;
    }
    return o;
}

TEST_F(BattleUnitDamageTest, AdvantageAddsCriticalsAndBashes) {
    // Earth over water: 15 points more critical chance, and half the other hits are bashes.
    BattleUnitCtr* a = MakeUnit("A", UnitSide::PLAYER, 1000, 0, kEarth);
    BattleUnitCtr* d = MakeUnit("D", UnitSide::NPC, 1e9f, 300, kWater);
    Odds o = FirstHits(a, d, 1000);
    // 15 percent of 1000 is 150 criticals; of the other 850 half are bashes, 425. The spread of
    // such counts is about 11 and 16, so margins of 40 and 60 lie more than three standard
    // deviations out and chance seldom fails the test.
    EXPECT_NEAR(o.cri, 150, 40);
    EXPECT_NEAR(o.bash, 425, 60);
    EXPECT_EQ(o.mismatch, 0);
}

TEST_F(BattleUnitDamageTest, DisadvantageMismatchesAndNeverCriticals) {
    // Wind against water: 60 percent mismatch and no critical roll, even at a rate of 100.
    BattleUnitCtr* a = MakeUnit("A", UnitSide::PLAYER, 1000, 0, kWind);
    BattleUnitCtr* d = MakeUnit("D", UnitSide::NPC, 1e9f, 300, kWater);
    a->unit.critical = 100;
    Odds o = FirstHits(a, d, 1000);
    // 60 percent of 1000 hits, with a standard deviation of about 15. The 400 or so others are
    // plain, because this disadvantaged attacker gets neither a critical nor a bash.
    EXPECT_NEAR(o.mismatch, 600, 60);
    EXPECT_EQ(o.cri, 0);
    EXPECT_EQ(o.bash, 0);
    // Ignoring defence does not spare a disadvantaged hit its roll.
    d->ResetDamageProp();
    int mismatches = 0;
    for (int i = 0; i < 200; ++i) {
        d->ResetDamageProp();
        d->OnDamageForSkill(a, a->AllBuffStatApply(), 10, true, 0, false);
        mismatches += d->SkillDamageProp.isMismatch;
    }
    // About 120 of 200 are expected at 60 percent; 80 is far enough below to allow for chance and
    // far above the 0 that a skipped roll would give.
    EXPECT_GT(mismatches, 80);
}

TEST_F(BattleUnitDamageTest, ShieldTakesTheWholeHitBeforeTheBarrier) {
    BattleUnitCtr* a = MakeUnit("A", UnitSide::PLAYER);
    BattleUnitCtr* d = MakeUnit("D", UnitSide::NPC, 100000, 300);
    TestBuff* shield = AddBuff(d, a, {});
    TestBuff* barrier = AddBuff(d, a, {});
    d->GetShieldSystem().SetShield(1, shield);
    d->SetBarrier2(100, barrier);

    const float before = d->unit.hp;
    d->OnAlwaysCriDamageForSkill(a, a->AllBuffStatApply(), 10000);
    EXPECT_EQ(d->unit.hp, before) << "a shield eats a hit of any size";
    EXPECT_TRUE(shield->IsEnded());
    EXPECT_EQ(d->GetBarrierSystem().RemainingAmount(), 100) << "the barrier was not touched";

    // Starts a new skill: as a second hit of the one above, this hit could keep its critical and
    // land near 2500 instead of the plain 900 to 1100.
    d->ResetDamageProp();
    d->OnDamageForSkill(a, a->AllBuffStatApply(), 1000, false, 0, false);
    const float lost = Lost(d, before);
    // The plain 900 to 1100 less the 100 points of barrier. The start value is still good, since
    // the shielded hit took no hp.
    EXPECT_GE(lost, 800);
    EXPECT_LE(lost, 1000);
    EXPECT_TRUE(barrier->IsEnded()) << "the used-up barrier's buff goes";
    EXPECT_EQ(d->GetBarrierSystem().RemainingAmount(), 0);

    // With shield and barrier ignored the hit goes straight to hp.
    TestBuff* again = AddBuff(d, a, {});
    d->SetBarrier2(5000, again);
    d->ResetDamageProp();
    const float mid = d->unit.hp;
    d->OnDamageForSkill(a, a->AllBuffStatApply(), 1000, false, 0, true);
    EXPECT_GE(Lost(d, mid), 900);
    EXPECT_EQ(d->GetBarrierSystem().RemainingAmount(), 5000);
}

// POISON takes its floored amount, passes the barrier and leaves the tally alone; ESCORT runs
// through the formula and so meets the barrier. A shield stands before a tick as well.
TEST_F(BattleUnitDamageTest, FixedKindsDealTheirAmountFloored) {
    BattleUnitCtr* a = MakeUnit("A", UnitSide::PLAYER);
    BattleUnitCtr* d = MakeUnit("D", UnitSide::NPC, 1000, 300);
    TestBuff* barrier = AddBuff(d, a, {});
    d->SetBarrier2(500, barrier);
    // 123.7 is floored to 123, and 1000 - 123 leaves 877.
    d->OnDamageForBuff(a, nullptr, BuffDefine::POISON, 123.7f, false);
    EXPECT_EQ(d->unit.hp, 877) << "no defence, random factor, hit kind or barrier";
    EXPECT_EQ(d->SkillDamageProp.comboCount, 0);
    EXPECT_EQ(d->GetBarrierSystem().RemainingAmount(), 500);

    // A shield still eats a tick.
    TestBuff* shield = AddBuff(d, a, {});
    d->GetShieldSystem().SetShield(1, shield);
    d->OnDamageForBuff(a, nullptr, BuffDefine::BLEEDING, 50, false);
    EXPECT_EQ(d->unit.hp, 877);

    // Buff damage of another kind goes through the formula, and so through the barrier.
    d->OnDamageForBuff(a, nullptr, BuffDefine::ESCORT, 100, true);
    EXPECT_EQ(d->unit.hp, 877);
    // 100 without defence counts double, so the random factor gives 180 to 220, and the 500 points
    // swallow it whole. The shield was used up by the tick above.
    EXPECT_GE(d->GetBarrierSystem().RemainingAmount(), 500 - 220);
    EXPECT_LE(d->GetBarrierSystem().RemainingAmount(), 500 - 180);
}

// Two separate floors: SELF_DAMAGE stops at 1 hp because of its kind, while ENDURANCE is a buff
// that protects its holder against a hit from another unit.
TEST_F(BattleUnitDamageTest, FloorsKeepTheUnitAtOneHp) {
    BattleUnitCtr* d = MakeUnit("D", UnitSide::NPC, 100, 300);
    d->OnDamageForBuff(d, nullptr, BuffDefine::SELF_DAMAGE, 5000, false);
    EXPECT_EQ(d->unit.hp, 1) << "self damage never kills";

    BattleUnitCtr* a = MakeUnit("A", UnitSide::PLAYER);
    BattleUnitCtr* e = MakeUnit("E", UnitSide::NPC, 100, 300);
    AddBuff(e, a, {.define = BuffDefine::ENDURANCE});
    ASSERT_TRUE(e->unit.is_endurance);
    auto& deaths = Watch(BattleEventType::UNIT_DEAD);
    e->OnAlwaysCriDamageForSkill(a, a->AllBuffStatApply(), 100000);
    EXPECT_EQ(e->unit.hp, 1);
    EXPECT_TRUE(deaths.empty());
}

TEST_F(BattleUnitDamageTest, ALivingEscortTakesHalfTheHit) {
    BattleUnitCtr* a = MakeUnit("A", UnitSide::PLAYER);
    BattleUnitCtr* d = MakeUnit("D", UnitSide::NPC, 100000, 300);
    BattleUnitCtr* guard = MakeUnit("Guard", UnitSide::NPC, 100000, 300);
    // The escort is the buff's caster.
    AddBuff(d, guard, {.define = BuffDefine::ESCORT});
    d->OnDamageForSkill(a, a->AllBuffStatApply(), 1000, false, 0, false);
    EXPECT_EQ(d->unit.hp, 100000) << "the escorted unit takes nothing";
    EXPECT_EQ(d->SkillDamageProp.value, 0);
    // The half is formula damage without defence: about h x 0.5 x 2 x the random factor.
    const float lost = Lost(guard, 100000);
    // Traced: the hit on d comes to 900 to 1100, half is 450 to 550, doubled for no defence it is
    // 900 to 1100 again, and the second random factor widens that to 810 to 1210.
    EXPECT_GE(lost, 900 * 0.9f);
    EXPECT_LE(lost, 1100 * 1.1f);

    // A dead escort's buff is dropped and the unit takes the full hit.
    guard->unit.is_dead = true;
    // Setting the flag by hand posts no UNIT_DEAD, so the buff is still on d when the next hit
    // comes, and it is the hit that finds the caster dead and drops it.
    d->ResetDamageProp();
    d->OnDamageForSkill(a, a->AllBuffStatApply(), 1000, false, 0, false);
    EXPECT_GE(Lost(d, 100000), 900);
    EXPECT_FALSE(d->HasBuff(BuffDefine::ESCORT));
}

TEST_F(BattleUnitDamageTest, WakingAndUnstealthingMakeTheHitCritical) {
    BattleUnitCtr* a = MakeUnit("A", UnitSide::PLAYER);
    BattleUnitCtr* d = MakeUnit("D", UnitSide::NPC, 100000, 300);
    AddBuff(d, a, {.define = BuffDefine::SLEEP, .type = BuffType::DEBUFF});
    ASSERT_TRUE(d->unit.is_sleep);
    // No critical rate and no attribute edge are set, so the critical comes from the sleep itself.
    // The same hit ends the sleep, so a later skill would find the unit awake.
    d->OnDamageForSkill(a, a->AllBuffStatApply(), 1000, false, 0, false);
    EXPECT_TRUE(d->SkillDamageProp.isCri);
    EXPECT_FALSE(d->unit.is_sleep);
    EXPECT_FALSE(d->HasBuff(BuffDefine::SLEEP));

    BattleUnitCtr* e = MakeUnit("E", UnitSide::NPC, 100000, 300);
    AddBuff(a, a, {.define = BuffDefine::STEALTH});
    e->OnDamageForSkill(a, a->AllBuffStatApply(), 1000, false, 0, false);
    EXPECT_TRUE(e->SkillDamageProp.isCri);
    EXPECT_FALSE(a->HasBuff(BuffDefine::STEALTH));
}

TEST_F(BattleUnitDamageTest, DeathIsPostedWithTheAttacker) {
    BattleUnitCtr* a = MakeUnit("A", UnitSide::PLAYER);
    BattleUnitCtr* d = MakeUnit("D", UnitSide::NPC, 50, 300);
    auto& deaths = Watch(BattleEventType::UNIT_DEAD);
    d->OnDamageForSkill(a, a->AllBuffStatApply(), 1000, false, 0, false);
    EXPECT_EQ(d->unit.hp, 0);
    EXPECT_EQ(d->unit.hp_ratio, 0);
    ASSERT_EQ(deaths.size(), 1u);
    EXPECT_EQ(deaths[0].first, d);
    EXPECT_EQ(deaths[0].second, a);
    EXPECT_TRUE(d->TurnEndUnitDeadCheck());
}

// Damage is floored before it is taken off, so hp has no fraction left over. Five ticks of 123
// make 615 and leave 385; unfloored, 618.5 would leave 381.5 and hp would drift off whole numbers.
TEST_F(BattleUnitDamageTest, HpStaysAWholeNumberSoTheLastHitKills) {
    BattleUnitCtr* d = MakeUnit("D", UnitSide::NPC, 1000, 300);
    for (int tick = 0; tick < 5; ++tick)
        d->OnDamageForBuff(d, nullptr, BuffDefine::POISON, 123.7f, false);
    EXPECT_EQ(d->unit.hp, 385);
    auto& deaths = Watch(BattleEventType::UNIT_DEAD);
    d->OnDamageForBuff(d, nullptr, BuffDefine::ADD_DAMAGE, 385, false);
    EXPECT_EQ(d->unit.hp, 0);
    EXPECT_EQ(d->unit.hp_ratio, 0);
    EXPECT_EQ(deaths.size(), 1u);
    EXPECT_TRUE(d->TurnEndUnitDeadCheck());

    // Under a buff that changes max hp the copy's hp is a share of the unit's: written back it is whole
    // again, and a copy that still lives is never written back as 0.
    struct Case {
        float maxHpChange;
        float hit;
        float hpAfter;
        bool dead;
    } cases[] = {{-1000, 7, 2991, false}, {9000, 9999, 1, false}, {9000, 10000, 0, true}};
    // Traced: 7 off a buffed 2001 leaves 1994, which is 2990.5 of 3001 and is stored as 2991. 9999
    // off 10000 leaves 1, a share of 0.1 in 1000, and is stored as 1. 10000 off 10000 is 0, a real
    // death.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hit);
        // The shrinking row starts from 3001 because 1000 less 1000 would leave no maximum at all.
        BattleUnitCtr* w =
            MakeUnit("W" + std::to_string(c.hit), UnitSide::NPC, c.maxHpChange < 0 ? 3001 : 1000);
        AddBuff(w, w, {.time = BuffTimeKind::PASSIVE, .maxHp = c.maxHpChange});
        w->OnDamageForBuff(w, nullptr, BuffDefine::ADD_DAMAGE, c.hit, false);
        EXPECT_EQ(w->unit.hp, c.hpAfter);
        EXPECT_EQ(w->TurnEndUnitDeadCheck(), c.dead);
    }
}

// Stats come from files: a hit, heal or barrier that no int holds shows as int's bound, and a second
// one does not wrap the shown total round.
TEST_F(BattleUnitDamageTest, NumbersNoIntHoldsShowAtTheBound) {
    constexpr int kMax = std::numeric_limits<int>::max();
    struct Case {
        const char* name;
        std::function<int(BattleUnitCtr* attacker, BattleUnitCtr* defender)> shown;
    } cases[] = {
        {"a hit",
         [](BattleUnitCtr* a, BattleUnitCtr* d) {
             d->OnAlwaysCriDamageForSkill(a, a->AllBuffStatApply(), 1e10f);
             return d->statMessage->lastNumber;
         }},
        {"two hits of one skill",
         [](BattleUnitCtr* a, BattleUnitCtr* d) {
             // Even the smallest critical, 1e9 x 2.5 x 0.9, is 2.25e9 and so above int's
             // 2147483647. The second hit therefore adds to a total that already stands at the
             // bound.
             d->OnAlwaysCriDamageForSkill(a, a->AllBuffStatApply(), 1e9f);
             d->OnAlwaysCriDamageForSkill(a, a->AllBuffStatApply(), 1e9f);
             return d->statMessage->lastNumber;
         }},
        {"a heal",
         [](BattleUnitCtr* a, BattleUnitCtr* d) {
             d->HealByPoint(a, 1e10f);
             return d->statMessage->lastNumber;
         }},
        {"a barrier",
         [this](BattleUnitCtr* a, BattleUnitCtr* d) {
             d->SetBarrier2(1e10f, AddBuff(d, a, {}));
             return d->GetBarrierSystem().RemainingAmount();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BattleUnitCtr* a = MakeUnit(std::string("A ") + c.name, UnitSide::PLAYER);
        BattleUnitCtr* d = MakeUnit(std::string("D ") + c.name, UnitSide::NPC, 1e12f, 0);
        d->statMessage = d->gameObject()->AddComponent<ShowStatMessage>();
        d->statMessage->Init(d->transform(), d);
        EXPECT_EQ(c.shown(a, d), kMax);
    }
}

// A dead unit still takes the later hits of the skill that killed it, and nothing after that.
TEST_F(BattleUnitDamageTest, ADeadUnitTakesOnlyTheRestOfTheKillingSkill) {
    struct Case {
        const char* name;
        bool withAttacker;
        bool attackerSkillEnded;
        bool hit;
    } cases[] = {
        {"a later hit of the killing skill", true, false, true},
        {"a new skill", true, true, false},
        {"effect damage without an attacker", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BattleUnitCtr* a = MakeUnit(std::string("A ") + c.name, UnitSide::PLAYER);
        BattleUnitCtr* d = MakeUnit(std::string("D ") + c.name, UnitSide::NPC, 1000, 300);
        d->unit.is_dead = true;
        // This is what tells the rest of the killing skill from a new one: false means the
        // attacker's skill is still running, and its hits are let in.
        a->isSkillAttackEnd = c.attackerSkillEnded;
        if (c.withAttacker) {
            d->OnDamageForSkill(a, a->AllBuffStatApply(), 100, false, 0, false);
        } else {
            // ESCORT goes through the formula as a skill hit does, but with a null attacker there
            // is no running skill to belong to, so the dead unit refuses it.
            d->OnDamageForBuff(nullptr, nullptr, BuffDefine::ESCORT, 100, true);
        }
        EXPECT_EQ(d->SkillDamageProp.comboCount, c.hit ? 1 : 0);
        EXPECT_EQ(d->unit.hp < 1000, c.hit);
    }
}

TEST_F(BattleUnitDamageTest, NothingHappensOnceTheFieldHasEnded) {
    BattleUnitCtr* a = MakeUnit("A", UnitSide::PLAYER);
    BattleUnitCtr* d = MakeUnit("D", UnitSide::NPC, 1000, 300);
    scene()->ChangeBattleState(BattleStateType::STATE_FIELD_END);
    scene()->StopAllCoroutines();
    d->OnDamageForSkill(a, a->AllBuffStatApply(), 1000, false, 0, false);
    EXPECT_EQ(d->unit.hp, 1000);
    EXPECT_EQ(d->SkillDamageProp.comboCount, 0);
}

TEST(AttributeMatchupTest, EarthWaterWindInACircle) {
    struct {
        int attacker, defender;
        AttributeMatchup expected;
    } cases[] = {
        {kEarth, kWater, AttributeMatchup::WIN},   {kWater, kWind, AttributeMatchup::WIN},
        {kWind, kEarth, AttributeMatchup::WIN},    {kWind, kWater, AttributeMatchup::LOSE},
        {kEarth, kWind, AttributeMatchup::LOSE},   {kWater, kEarth, AttributeMatchup::LOSE},
        {kEarth, kEarth, AttributeMatchup::EQUAL}, {0, kEarth, AttributeMatchup::EQUAL},
        {kWind, 0, AttributeMatchup::EQUAL},       {999, kEarth, AttributeMatchup::EQUAL},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AttributeMatchupOf(c.attacker, c.defender), c.expected)
            << c.attacker << " vs " << c.defender;
    }
}

TEST(DamageResultTest, ReadsItsDictionaryAndRefusesBadTexts) {
    DamageResult r;
    // Flags are read in either spelling, "True" or "true", and keys may be left out, as isBash is
    // here.
    r.SetFromDictionary({{"value", "120"},
                         {"isCri", "True"},
                         {"isAttributeUp", "false"},
                         {"isAttributeDown", "False"},
                         {"isDodge", "true"},
                         {"comboCount", "2"}});
    EXPECT_EQ(r.value, 120);
    EXPECT_TRUE(r.isCri);
    EXPECT_TRUE(r.isDodge);
    EXPECT_FALSE(r.isAttributeUp);
    EXPECT_EQ(r.comboCount, 2);
    // A text that is no number throws before the record changes, so a caller that catches the
    // error still holds the earlier values.
    EXPECT_THROW(r.SetFromDictionary({{"value", "x"}}), std::invalid_argument);
    EXPECT_EQ(r.value, 120) << "a failed read leaves the record as it was";
}

}  // namespace
